#pragma once

// The order-sheet print form: the labels of the chosen waybills on plain A4 sheets, eight a sheet
// in two columns of four. A label carries the recipient, a Code 128 barcode of the waybill
// number, the service, sender, country, order number and the customer's service alias for Japan,
// and up to ten gift and item lines; a waybill with more lines goes on over continuation labels
// marked "연속", and its last label carries the total quantity.

#include "waybill/LabelPrintForm.h"

#include <QList>
#include <QString>
#include <QStringList>

class TfLR5369 : public TLabelPrintForm {
    Q_OBJECT

public:
    explicit TfLR5369(QWidget* owner = nullptr);

    // One printed label.
    struct TLR1100Rec {
        QString memnme_1; // empty on a continuation label
        QString duncde_1;
        QString gukgaa_1;
        QString sndnme_1;
        QString bulnme;
        QString ordcde_1;
        QString sernme;
        QString yunsok;       // "1" on a waybill's first label, "연속" on the others
        QStringList itmMemo;  // the item lines
        QStringList itmMemo1; // their quantities
        QStringList itmMemo2; // their amounts
        int psum1 = 0;        // total quantity, on the waybill's last label only
        int psum2 = 0;        // total amount, likewise
    };

    // Lines a label holds, and characters a line holds.
    static constexpr int kLinesPerLabel = 10;
    static constexpr int kLineLength = 184;

    void wf_MakeLabelList() override;
    int LabelCount() const override { return static_cast<int>(m_labels.size()); }
    const QList<TLR1100Rec>& Labels() const { return m_labels; }
    QString frxUserDataSet1GetValue(const QString& name) const override;
    ReportLayout wf_Layout() const override;

    // The item text cut at each separator; the remainder after the last cut is a piece unless
    // blank. A text without the separator, or an empty separator, is one piece.
    static QStringList wf_SplitItems(const QString& text, const QString& separator);
    // Pieces of at most kLineLength characters; none for an empty text.
    static QStringList wf_hanCheck(const QString& text);

protected:
    bool wf_print_find() override;
    // Waybills outside the selection get no label: no blank sheet goes to the printer.
    bool PrintsWithoutLabels() const override { return false; }

private:
    // The labels of the waybill at the label query's current row.
    void wf_MakeWaybillLabels(const RemoteDataset& row);
    static TLR1100Rec wf_Rec_Create(const RemoteDataset& row);
    static void wf_over_itmcde_Display(TLR1100Rec& rec);

    QList<TLR1100Rec> m_labels;
};
