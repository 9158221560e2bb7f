#include "terminal/KI1201.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/AreaKit.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/InquiryParts.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

#include <QVBoxLayout>

namespace {

ColumnOptions hidden() {
    ColumnOptions o = TfBalanceInquiry::ShownColumn();
    o.visible = false;
    return o;
}

} // namespace

TfKI1201::TfKI1201(QWidget* owner)
    : TfBalanceInquiry(owner, QStringLiteral("잔액수불원장"), QStringLiteral("KI1201"),
                       QStringLiteral("수불일자")) {
    DG = gridOnlyArea(this, QStringLiteral("DG"), amDG, CA, QStringLiteral("K120"), m_dgAttr, grd,
                      QStringLiteral("grd"));
    Body()->addWidget(DG, 1);
    ColumnOptions centred = ShownColumn();
    centred.align = alCenter;
    m_cols.add(InquiryRowNumberColumn(itNone));
    m_cols.add(gridColumn(QStringLiteral("수불일자"), QStringLiteral("SUBDAT"), 90, hidden()));
    m_cols.add(gridColumn(QStringLiteral("수불일자"), QStringLiteral("SUBDAT_1"), 90, centred));
    m_cols.add(gridColumn(QStringLiteral("거래처코드"), QStringLiteral("CUSCDE"), 90, hidden()));
    m_cols.add(gridColumn(QStringLiteral("거래처"), QStringLiteral("CUSNME"), 100, hidden()));
    m_cols.add(
        gridColumn(QStringLiteral("이월금액"), QStringLiteral("PRVAMT"), 100, AmountColumn()));
    m_cols.add(gridColumn(QStringLiteral("입금액"), QStringLiteral("INNAMT"), 90, AmountColumn()));
    m_cols.add(gridColumn(QStringLiteral("매출"), QStringLiteral("OUTAMT"), 90, AmountColumn()));
    m_cols.add(
        gridColumn(QStringLiteral("기타매출"), QStringLiteral("ETCAMT"), 90, AmountColumn()));
    m_cols.add(gridColumn(QStringLiteral("잔액"), QStringLiteral("STKAMT"), 100, AmountColumn()));
    InitInquiryList(grd, DG, m_gridAttr, m_cols);
}

void TfKI1201::wf_Display() {
    const QString customer = CUSCDE_SA->text().trimmed();
    if (customer.isEmpty()) {
        Notice(QStringLiteral("거래처를 입력하여 주세요..."), CUSCDE_SA);
        return;
    }
    const BalanceLedger::Range range = SearchRange();
    grd->ClearAll();
    std::optional<QList<BalanceLedger::DayRow>> days;
    try {
        days = BalanceLedger::ledger(fKDM->db, customer, range);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    if (!days) {
        Notice(kBalanceFailed);
        return;
    }
    const QString name = CUSNME_SA->text();
    QList<QStringList> rows;
    rows.reserve(days->size());
    for (const BalanceLedger::DayRow& d : *days)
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
