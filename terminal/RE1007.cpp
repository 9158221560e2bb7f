/*
 * Builds a weight-matrix TfRateMaster from the r104 upload layout, with fee columns taken from
 * code list R-102 and no zone columns.
 */
#include "terminal/RE1007.h"

#include "terminal/RateUpload.h"

TfRE1007::TfRE1007(QWidget* owner)
    : TfRateMaster(owner,
                   WeightMatrix(QStringLiteral("RE1007"), QStringLiteral("KPACKET요금코드마스터"),
                                RateUpload::r104Layout())) {
    Build();
}

void TfRE1007::DeclareColumns(TkcGridColAttrs& cols) {
    DeclareWeightColumns(cols, QStringLiteral("R-102"), {});
}
