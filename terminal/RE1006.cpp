/*
 * Builds a weight-matrix TfRateMaster from the r106 upload layout. Its fee columns come only from
 * code list R-106, with no zone columns appended.
 */
#include "terminal/RE1006.h"

#include "terminal/RateUpload.h"

TfRE1006::TfRE1006(QWidget* owner)
    : TfRateMaster(owner, WeightMatrix(QStringLiteral("RE1006"),
                                       QStringLiteral("EMS추가할증요금코드마스터"),
                                       RateUpload::r106Layout())) {
    Build();
}

void TfRE1006::DeclareColumns(TkcGridColAttrs& cols) {
    DeclareWeightColumns(cols, QStringLiteral("R-106"), {});
}
