#pragma once

// What the balance ledger (TfKI1201) and the per-customer totals (TfKI1202) share: the Find-only
// navigator, the search area with the date range and the customer, the opening values (this
// month by the server's clock; a customer user's own customer fixed), the range as both correct
// it, and the messages. The sums are BalanceLedger's, without widgets.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "framework/kit/ColumnKit.h"
#include "terminal/BalanceLedger.h"

class QLabel;
class QVBoxLayout;
class TkcCalEdit;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfBalanceInquiry : public TSuperForm {
    Q_OBJECT

public:
    void wf_InitForm() override;
    void wf_Find_CA() override { wf_Display(); }
    virtual void wf_Display() = 0;

    // Shown when the opening balance cannot be read; the search then stops with an empty grid.
    static inline const QString kBalanceFailed =
        QStringLiteral("잔액 계산중 에러가 발생하였습니다.");

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcCalEdit* FRMDAT_SA;
    TkcCalEdit* TOODAT_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;

protected:
    // caption "잔액수불원장", code "KI1201", the date label "수불일자".
    TfBalanceInquiry(QWidget* owner, const QString& caption, const QString& code,
                     const QString& dateLabel);

    void FormShow() override;

    // The layout below the search area, for the screen's grids.
    QVBoxLayout* Body() const { return m_layout; }
    // The range the boxes give, a from-date after the to-date corrected in the to-date box.
    BalanceLedger::Range SearchRange();
    // One grid row per text list, in column order, then the grid recounted.
    static void Fill(TktGrid* grid, const QList<QStringList>& rows);

private:
    QVBoxLayout* m_layout;
    TkcAreaAttr m_saAttr;
};
