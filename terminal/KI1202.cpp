/*
 * Builds a two-tab balance screen: the first tab lists per-customer totals over a date range, the
 * second lists the charged shipments of one customer. wf_Display reads the range, narrows it to
 * what the session may see, clears both grids and fills the totals grid. It ends each row with the
 * closing balance. A double click on the totals switches to the second tab and runs
 * wf_Display_Detail, which loads the chosen row's shipments for the range kept by the last
 * wf_Display and appends a sum row. The detail therefore depends on wf_Display having run first.
 */
#include "terminal/KI1202.h"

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
#include "shell/rules/ScopeStatements.h"

#include <QAbstractItemView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Column order must match the string list built per row in wf_Display: the row-number column comes
// first, then these ten fields, one cell each.
const ListColumn kTotals[] = {
    {"거래처코드", "CUSCDE", 90},
    {"거래처", "CUSNME", 100},
    {"이월금액", "PRVAMT", 100, alRight, true, "#,##0", dttNumeric},
    {"입금건수", "INNCNT", 80, alRight, true, "#,##0", dttNumeric},
    {"입금액", "INNAMT", 90, alRight, true, "#,##0", dttNumeric},
    {"매출건수", "OUTCNT", 80, alRight, true, "#,##0", dttNumeric},
    {"매출", "OUTAMT", 90, alRight, true, "#,##0", dttNumeric},
    {"기타건수", "ETCCNT", 80, alRight, true, "#,##0", dttNumeric},
    {"기타매출", "ETCAMT", 90, alRight, true, "#,##0", dttNumeric},
    {"잔액", "STKAMT", 100, alRight, true, "#,##0", dttNumeric},
};

// The shipments counted as sales of the chosen row.
const ListColumn kShipments[] = {
    {"일자", "GIPDAT", 60},
    {"수령인명", "MEMNME", 140},
    {"국가", "GUKNME", 100},
    {"예약번호", "DUNCDE", 90},
    {"요금", "AIRAMT", 100, alRight, true, "#,##0", dttNumeric},
};

// Tabs take the index of their call order, so DG sits at index 0 and DDG at index 1; FormShow and
// grdDblClick select the tabs by those indexes.
QWidget* sheet(QTabWidget* pages, const QString& title, TkcPanel* area) {
    auto* page = new QWidget(pages);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    area->setParent(page);
    box->addWidget(area);
    pages->addTab(page, title);
    return page;
}

} // namespace

TfKI1202::TfKI1202(QWidget* owner)
    : TfBalanceInquiry(owner, QStringLiteral("거래처별집계"), QStringLiteral("KI1202"),
                       QStringLiteral("일 자")) {
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    DG = gridOnlyArea(PageControl, QStringLiteral("DG"), amDG, CA, QStringLiteral("K120"), m_dgAttr,
                      grd, QStringLiteral("grd"));
    // Added before DDG so the totals are tab 0.
    sheet(PageControl, QStringLiteral("집계"), DG);
    DDG = gridOnlyArea(PageControl, QStringLiteral("DDG"), amDDG, CA, QStringLiteral("K120"),
                       m_ddgAttr, GRD2, QStringLiteral("GRD2"));
    sheet(PageControl, QStringLiteral("매출건수 상세"), DDG);
    Body()->addWidget(PageControl, 1);

    // The row-number column is added ahead of the field columns, which is why every row list
    // starts with its running number.
    m_cols.add(InquiryRowNumberColumn(itNone));
    for (const ListColumn& c : kTotals)
        m_cols.add(listColumn(c));
    InitInquiryList(grd, DG, m_gridAttr, m_cols);

    m_cols2.add(InquiryRowNumberColumn(itNone));
    for (const ListColumn& c : kShipments)
        m_cols2.add(listColumn(c));
    InitInquiryList(GRD2, DDG, m_grid2Attr, m_cols2);
    // Only the totals grid opens the detail; a double click on GRD2 does nothing here.
    connect(grd, &QAbstractItemView::doubleClicked, this, [this] { grdDblClick(); });
}

void TfKI1202::FormShow() {
    TfBalanceInquiry::FormShow();
    // Each showing starts on the totals tab, whatever tab was open before.
    PageControl->setCurrentIndex(0);
}

void TfKI1202::wf_Display() {
    // Kept in m_range so a later double click lists shipments for the same range as the totals
    // shown, even if the range box has changed since.
    m_range = SearchRange();
    BalanceLedger::TotalsFilter filter{.range = m_range};
    // A customer user's totals are his own, whatever the box holds; a branch user's hold the
    // customers his popup offers.
    const UserSession session = CurrentUserSession();
    filter.customer =
        session.kind == UserKind::Customer ? session.customer : CUSCDE_SA->text().trimmed();
    filter.scope = ScopeStatements::customerCondition(session, QStringLiteral("C"));
    // Both grids are cleared before the query, so a failed query leaves both empty and no old
    // shipment list stays beside new totals.
    grd->ClearAll();
    GRD2->ClearAll();
    const std::optional<QList<BalanceLedger::CustomerRow>> totals =
        BalanceLedger::totals(fKDM->db, filter);
    // An empty optional means the query failed; the notice is shown and the grids stay empty.
    if (!totals) {
        Notice(kBalanceFailed);
        return;
    }
    QList<QStringList> rows;
    rows.reserve(totals->size());
    // rows.size() + 1 numbers from 1: the first customer gets "1", because rows is still empty
    // when its list is built.
    for (const BalanceLedger::CustomerRow& c : *totals)
        rows << QStringList{QString::number(rows.size() + 1),
                            c.customer,
                            c.name,
                            c.previous.toString(),
                            QString::number(c.depositCount),
                            c.deposits.toString(),
                            QString::number(c.shippedCount),
                            c.shipped.toString(),
                            QString::number(c.otherCount),
                            c.other.toString(),
                            c.closing().toString()};
    Fill(grd, rows);
}

void TfKI1202::grdDblClick() {
    PageControl->setCurrentIndex(1);
    wf_Display_Detail();
}

void TfKI1202::wf_Display_Detail() {
    // CursorRow counts from 1, so an empty grid or no selection (row 0) returns without touching
    // GRD2; the cell array below is read at row - 1.
    const int row = grd->CursorRow();
    if (row < 1 || row > grd->RecordCount()) return;
    // The customer column is found by field name, so a change in column order does not break the
    // lookup.
    const QString customer =
        TktGrid::SlotText(grd->GetCellOfTextArray(grd->FindCi(QStringLiteral("CUSCDE")), row - 1));
    QList<BalanceLedger::ShipmentRow> shipments;
    // Failure arrives as a DataError; GRD2 is cleared so no earlier customer's shipments stay on
    // screen under the error.
    try {
        shipments = BalanceLedger::shipments(fKDM->db, customer, m_range);
    } catch (const DataError& e) {
        GRD2->ClearAll();
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    QList<QStringList> rows;
    Decimal total; // exact: the sum equals the customer's charges to the jeon
    for (const BalanceLedger::ShipmentRow& s : shipments) {
        rows << QStringList{
            QString::number(rows.size() + 1), s.date, s.recipient, s.country, s.number,
            s.charge.normalized().toString()};
        total += s.charge;
    }
    // The sum row is appended even with no shipments: the list then holds one row, numbered 1,
    // whose total is zero. With two charges it is row 3, carrying their exact sum.
    rows << QStringList{QString::number(rows.size() + 1), QStringLiteral("합계"), {}, {}, {},
                        total.normalized().toString()};
    Fill(GRD2, rows);
}
