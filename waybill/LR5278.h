#pragma once

// The label of the Japanese partner KSE: one 150 x 103 mm landscape label per waybill with the
// partner's mark, the receiver's reference as a Code 128 barcode, the linked and local waybill
// numbers and the receiver. The record carries the whole label query (sender, goods, sums); the
// layout prints only the fields the partner reads.

#include "platform/Decimal.h"
#include "waybill/LabelPrintForm.h"

#include <QList>
#include <QString>

class TfLR5278 : public TLabelPrintForm {
    Q_OBJECT

public:
    explicit TfLR5278(QWidget* owner = nullptr);

    struct TLR1100Rec {
        QString duncde_1, chncde_1, revtel_1, memnme_1, guknme_1, sernme_1, ordcde_1;
        Decimal weight_1;
        // The sender as the waybill names it, else the customer.
        QString cusnme_1, cuszip_1, cusadd_1, custel_1;
        QString addres_1, owntel_1, modtel_1;
        QString tonhwa, laynme_1, pikchkdsc_1, admemo_1;
        QString itmnme_1; // the item text
        Decimal psum1, psum2, psum3;
        QString totamt_1; // the goods value
    };

    void wf_MakeLabelList() override;
    int LabelCount() const override { return static_cast<int>(m_labels.size()); }
    const QList<TLR1100Rec>& Labels() const { return m_labels; }
    QString frxUserDataSet1GetValue(const QString& name) const override;
    ReportLayout wf_Layout() const override;

    // "중량:" and the weight cut, not rounded, to two decimals.
    static QString WeightText(const Decimal& weight);

protected:
    bool wf_print_find() override;

private:
    QList<TLR1100Rec> m_labels;
};
