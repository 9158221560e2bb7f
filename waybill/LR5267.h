#pragma once

// The waybill for deliveries in Singapore on roll-label printers: the partner's return address,
// the postage-paid imprint, the recipient block and, by service, the registered-mail marks
// ("02"), the number near the top ("03") or a Code 39 barcode with the number framed by "*"
// ("04").

#include "waybill/LabelPrinterForm.h"

class TfLR5267 : public TLabelPrinterForm {
    Q_OBJECT

public:
    explicit TfLR5267(QWidget* owner = nullptr);

    QString frxUserDataSet1GetValue(const QString& name) const override;

protected:
    ReportLayout frxReport1() const override;
    ReportLayout frxReport3() const override;
    QString NumberText(const QString& chncde) const override { return chncde; }
    bool TotalsProducts() const override { return true; }

private:
    ReportLayout layout(bool labelPrinter) const;
};
