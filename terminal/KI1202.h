#pragma once

// The per-customer totals: every prepaid customer (or the one typed) with the balance brought in
// at the start of a range, the counts and sums of deposits, waybill charges and other charges
// within it, and the closing balance; a double click lists the customer's charged waybills with
// their total. A customer user sees his own customer, a branch user the customers of his
// customer popup.

#include "terminal/BalanceInquiryForm.h"

class QTabWidget;

class TfKI1202 : public TfBalanceInquiry {
    Q_OBJECT

public:
    explicit TfKI1202(QWidget* owner = nullptr);

    void wf_Display() override;
    void wf_Display_Detail();
    void grdDblClick();

    QTabWidget* PageControl;
    TkcPanel* DG;
    TktGrid* grd;
    TkcPanel* DDG;
    TktGrid* GRD2;

protected:
    void FormShow() override;

private:
    TkcAreaAttr m_dgAttr, m_ddgAttr;
    TkcGridAttr m_gridAttr, m_grid2Attr;
    TkcGridColAttrs m_cols, m_cols2;
    // The range of the totals shown, which the shipment list keeps to.
    BalanceLedger::Range m_range;
};
