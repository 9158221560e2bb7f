/*
 * Screen for the balance ledger inquiry: it adds one grid under the shared search area, with a row
 * number column followed by kColumns. Find runs wf_Display, which needs a customer, corrects the
 * range, clears the grid and asks BalanceLedger::ledger for that customer's days. A DataError
 * shows its message, no result shows the balance failure message, and a customer the user may not
 * see gets the no-rows notice. Each day becomes one row of texts filled into the grid.
 */
#include "terminal/KI1201.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/InquiryParts.h"
#include "framework/kit/ListColumns.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QVBoxLayout>

namespace {

// The order here must match the texts wf_Display builds after the row number: day, label,
// customer, name, then previous, deposits, shipped, other and closing.
const ListColumn kColumns[] = {
    {"수불일자", "SUBDAT", 90, alLeft, false},
    {"수불일자", "SUBDAT_1", 90, alCenter},
    {"거래처코드", "CUSCDE", 90, alLeft, false},
    {"거래처", "CUSNME", 100, alLeft, false},
    {"이월금액", "PRVAMT", 100, alRight, true, "#,##0", dttNumeric},
    {"입금액", "INNAMT", 90, alRight, true, "#,##0", dttNumeric},
    {"매출", "OUTAMT", 90, alRight, true, "#,##0", dttNumeric},
    {"기타매출", "ETCAMT", 90, alRight, true, "#,##0", dttNumeric},
    {"잔액", "STKAMT", 100, alRight, true, "#,##0", dttNumeric},
};

} // namespace

TfKI1201::TfKI1201(QWidget* owner)
    : TfBalanceInquiry(owner, QStringLiteral("잔액수불원장"), QStringLiteral("KI1201"),
                       QStringLiteral("수불일자")) {
    DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("K120"), m_dgAttr, grd,
                      QStringLiteral("grd"));
    Body()->addWidget(DG, 1);
    // The row number column comes first, matching the number text that leads each row in
    // wf_Display.
    m_cols.add(InquiryRowNumberColumn(itNone));
    for (const ListColumn& c : kColumns)
        m_cols.add(listColumn(c));
    InitInquiryList(grd, DG, m_gridAttr, m_cols);
}

void TfKI1201::wf_Display() {
    const QString customer = CUSCDE_SA->text().trimmed();
    // The customer is checked before the range is read, so an empty customer leaves the date boxes
    // uncorrected.
    if (customer.isEmpty()) {
        Notice(QStringLiteral("거래처를 입력하여 주세요..."), CUSCDE_SA);
        return;
    }
    const BalanceLedger::Range range = SearchRange();
    // Clearing before the query means every failure or notice below leaves an empty grid.
    grd->ClearAll();
    std::optional<BalanceLedger::Ledger> ledger;
    try {
        ledger = BalanceLedger::ledger(fKDM->db, CurrentUserSession(), customer, range);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    if (!ledger) {
        Notice(kBalanceFailed);
        return;
    }
    if (!ledger->visible) {
        Notice(kNoRows);
        return;
    }
    // The name comes from the search box, not from the ledger, and is repeated on every row.
    const QString name = CUSNME_SA->text();
    QList<QStringList> rows;
    rows.reserve(ledger->days.size());
    for (const BalanceLedger::DayRow& d : ledger->days)
        rows << QStringList{QString::number(rows.size() + 1),
                            d.day,
                            d.label,
                            customer,
                            name,
                            d.previous.toString(),
                            d.deposits.toString(),
                            d.shipped.toString(),
                            d.other.toString(),
                            d.closing().toString()};
    Fill(grd, rows);
}
