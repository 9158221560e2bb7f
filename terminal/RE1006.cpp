#include "terminal/RE1006.h"

#include "shell/Session.h"
#include "shell/rules/UserSession.h"
#include "terminal/RateUpload.h"

TfRE1006::TfRE1006(QWidget* owner)
    : TfRateMaster(owner,
                   {.code = QStringLiteral("RE1006"),
                    .title = QStringLiteral("EMS추가할증요금코드마스터"),
                    .table = QStringLiteral("R106"),
                    .mayEdit = gUserKind == UserKind::Employee,
                    .editorButtons = TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB, Nick1B},
                    .upload = &RateUpload::r106Layout(),
                    .keyFields = {QStringLiteral("WEIGHT")},
                    .cursorField = QStringLiteral("WEIGHT"),
                    .failCursorField = QStringLiteral("WEIGHT")}) {
    Build();
}

void TfRE1006::DeclareColumns(TkcGridColAttrs& cols) {
    DeclareWeightColumns(cols, QStringLiteral("R-106"), {});
}
