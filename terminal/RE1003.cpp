/*
 * Builds a weight-matrix TfRateMaster from the r102 upload layout, whose table names the grid's
 * table, then adds code list R-102's country fees before the four EMS zone columns.
 */
#include "terminal/RE1003.h"

#include "terminal/RateUpload.h"

TfRE1003::TfRE1003(QWidget* owner)
    : TfRateMaster(owner,
                   WeightMatrix(QStringLiteral("RE1003"), QStringLiteral("EMS요금코드마스터"),
                                RateUpload::r102Layout())) {
    Build();
}

void TfRE1003::DeclareColumns(TkcGridColAttrs& cols) {
    DeclareWeightColumns(cols, QStringLiteral("R-102"), EmsZoneColumns());
}
