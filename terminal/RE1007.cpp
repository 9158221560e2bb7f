#include "terminal/RE1007.h"

#include "shell/Session.h"
#include "shell/rules/UserSession.h"
#include "terminal/RateUpload.h"

TfRE1007::TfRE1007(QWidget* owner)
    : TfRateMaster(owner,
                   {.code = QStringLiteral("RE1007"),
                    .title = QStringLiteral("KPACKET요금코드마스터"),
                    .table = QStringLiteral("R104"),
                    .mayEdit = gUserKind == UserKind::Employee,
                    .editorButtons = TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB, Nick1B},
                    .upload = &RateUpload::r104Layout(),
                    .keyFields = {QStringLiteral("WEIGHT")},
                    .cursorField = QStringLiteral("WEIGHT"),
                    .failCursorField = QStringLiteral("WEIGHT")}) {
    Build();
}

void TfRE1007::DeclareColumns(TkcGridColAttrs& cols) {
    DeclareWeightColumns(cols, QStringLiteral("R-102"), {});
}
