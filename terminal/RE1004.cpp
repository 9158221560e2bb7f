/*
 * Builds a weight-matrix TfRateMaster from the r103 upload layout. The empty code list skips the
 * J104 query, so the fee columns are only zones 1 to 4 from EmsZoneColumns, followed by the fixed
 * fields 41YOGM and 05YOGM.
 */
#include "terminal/RE1004.h"

#include "terminal/RateUpload.h"

TfRE1004::TfRE1004(QWidget* owner)
    : TfRateMaster(owner, WeightMatrix(QStringLiteral("RE1004"),
                                       QStringLiteral("EMS 프리미엄요금코드마스터"),
                                       RateUpload::r103Layout())) {
    Build();
}

void TfRE1004::DeclareColumns(TkcGridColAttrs& cols) {
    DeclareWeightColumns(cols, QString(),
                         EmsZoneColumns() +
                             QList<std::pair<QString, QString>>{
                                 {QStringLiteral("41YOGM"), QStringLiteral("4.1지역")},
                                 {QStringLiteral("05YOGM"), QStringLiteral("5지역")}});
}
