#include "terminal/RE1003.h"

#include "shell/Session.h"
#include "shell/rules/UserSession.h"
#include "terminal/RateUpload.h"

TfRE1003::TfRE1003(QWidget* owner)
    : TfRateMaster(owner,
                   {.code = QStringLiteral("RE1003"),
                    .title = QStringLiteral("EMS요금코드마스터"),
                    .table = QStringLiteral("R102"),
                    .mayEdit = gUserKind == UserKind::Employee,
                    .editorButtons = TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB, Nick1B},
                    .upload = &RateUpload::r102Layout(),
                    .keyFields = {QStringLiteral("WEIGHT")},
                    .cursorField = QStringLiteral("WEIGHT"),
                    .failCursorField = QStringLiteral("WEIGHT")}) {
    Build();
}

void TfRE1003::DeclareColumns(TkcGridColAttrs& cols) {
    DeclareWeightColumns(cols, QStringLiteral("R-102"), EmsZoneColumns());
}
