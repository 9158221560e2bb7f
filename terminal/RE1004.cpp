#include "terminal/RE1004.h"

#include "shell/Session.h"
#include "shell/rules/UserSession.h"
#include "terminal/RateUpload.h"

TfRE1004::TfRE1004(QWidget* owner)
    : TfRateMaster(owner,
                   {.code = QStringLiteral("RE1004"),
                    .title = QStringLiteral("EMS 프리미엄요금코드마스터"),
                    .table = QStringLiteral("R103"),
                    .mayEdit = gUserKind == UserKind::Employee,
                    .editorButtons = TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB, Nick1B},
                    .upload = &RateUpload::r103Layout(),
                    .keyFields = {QStringLiteral("WEIGHT")},
                    .cursorField = QStringLiteral("WEIGHT"),
                    .failCursorField = QStringLiteral("WEIGHT")}) {
    Build();
}

void TfRE1004::DeclareColumns(TkcGridColAttrs& cols) {
    DeclareWeightColumns(cols, QString(),
                         EmsZoneColumns() +
                             QList<std::pair<QString, QString>>{
                                 {QStringLiteral("41YOGM"), QStringLiteral("4.1지역")},
                                 {QStringLiteral("05YOGM"), QStringLiteral("5지역")}});
}
