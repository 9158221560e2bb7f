#pragma once

// The balance ledger: one customer's prepaid account day by day over a range, the balance
// brought in, the day's deposits, waybill charges and other charges, and the running balance.

#include "terminal/BalanceInquiryForm.h"

class TfKI1201 : public TfBalanceInquiry {
    Q_OBJECT

public:
    explicit TfKI1201(QWidget* owner = nullptr);

    void wf_Display() override;

    // A customer the user may not see lists nothing.
    static inline const QString kNoRows = QStringLiteral("조회된 자료가 없습니다.");

    TkcPanel* DG;
    TktGrid* grd;

private:
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
