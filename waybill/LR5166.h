#pragma once

// The Hanjin waybill on roll-label printers: one label per waybill in three blocks (upper left,
// lower left, right) with Interleaved 2 of 5 barcodes of the carrier's number, which the label
// reads grouped by "-".

#include "waybill/LabelPrinterForm.h"

class TfLR5166 : public TLabelPrinterForm {
    Q_OBJECT

public:
    explicit TfLR5166(QWidget* owner = nullptr);

    // 10 characters as 3-4-3, 12 as 4-4-4; any other length gives no grouped number.
    static QString GroupedNumber(const QString& chncde);

protected:
    ReportLayout frxReport1() const override;
    ReportLayout frxReport3() const override;
    QString NumberText(const QString& chncde) const override { return GroupedNumber(chncde); }
    bool TotalsProducts() const override { return false; }
};
