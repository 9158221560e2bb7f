#pragma once

// The base of the roll-label waybill forms: one label per waybill, read by one label query with
// the customer's options, sender, carrier setting and the destination's currency, and printed
// on the label-printer layout when the printer's name shows a label-printer maker ("TEC",
// "TSC"), else on the form's second layout. The forms differ in their layouts, in how the
// carrier's number reads and in their amount total.

#include "platform/Decimal.h"
#include "waybill/LabelPrintForm.h"

#include <QList>
#include <QString>
#include <QStringList>

class TLabelPrinterForm : public TLabelPrintForm {
    Q_OBJECT

public:
    TLabelPrinterForm(QWidget* owner, const QString& formName, const QString& caption);

    // One label; the fields the label query fills.
    struct TLR1100Rec {
        QString laynme_1;
        QString duncde_1;  // the carrier's number
        QString duncde1_1; // the carrier's number as the label reads it
        QString adddat_1, gipdat_1;
        int admser_1 = 0; // the label's number within the run
        QString admser1_1;
        QString memnme_1, addres_1, ownad1_1, ownad2_1, owntel_1, modtel_1, ownzip_1;
        QString cusnme_1, sndzip_1, cusadd_1, custel_1;
        QString tonhwa;
        Decimal weight_1;
        QString daajng, bunruu;
        QString fixtakcde, snjuse, deftak;
        QString banadd_1;
        QString ordcde_1, ordqty_1, ordamt_1;
        QString wipgbndsc_1, wipgbndsc1_1, itmamt_1, airgbndsc_1, airamt_1, pikchkdsc_1;
        QString balcode;
        QString itmnme_1, admemo_1;
        QString sergbn;
        QString woncde_1; // the own waybill number
        QStringList itmMemo;
        int psum1 = 0;
        Decimal psum2;
        Decimal psum3;
    };

    void wf_MakeLabelList() override;
    int LabelCount() const override { return static_cast<int>(m_labels.size()); }
    const QList<TLR1100Rec>& Labels() const { return m_labels; }
    QString frxUserDataSet1GetValue(const QString& name) const override;
    ReportLayout wf_Layout() const override;

    // Whether a printer's name shows a label printer, in any letter case.
    static bool IsLabelPrinter(const QString& printerName);
    // The recipient's postal code brought to five characters, in parentheses.
    static QString OwnZipText(const QString& ownzip);

    // The label margins from the registry, where the installation keeps them; a value that is
    // not all digits is left out.
    void wf_ReadMargins();

protected:
    bool wf_print_find() override;

    // The label-printer layout and the other printers' one.
    virtual ReportLayout frxReport1() const = 0;
    virtual ReportLayout frxReport3() const = 0;
    // The carrier's number as the label reads it.
    virtual QString NumberText(const QString& chncde) const = 0;
    // Whether the form totals quantity times amount (psum3); its amount total is then that.
    virtual bool TotalsProducts() const = 0;

    const TLR1100Rec* CurrentLabel() const;

private:
    TLR1100Rec wf_Rec_Create(const RemoteDataset& row, const QString& deftak) const;
    void wf_MakeWaybillLabels(const RemoteDataset& row, TLR1100Rec& rec) const;

    QList<TLR1100Rec> m_labels;
};
