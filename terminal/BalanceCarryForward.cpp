#include "terminal/BalanceCarryForward.h"

#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/WaybillCharges.h"

#include <QDate>

#include <stdexcept>

namespace BalanceCarryForward {

namespace {

qint64 wonOf(const QString& cell) {
    // Sums over no rows come back NULL (read as ""): they count 0.
    const std::optional<Decimal> d = Decimal::parse(cell);
    return d ? RuleQueries::wholeWon(*d) : 0;
}

void writeRows(RemoteConnection& db, const QString& month, const QList<MonthRow>& rows,
               qsizetype from, qsizetype count) {
    QString sql = QStringLiteral("REPLACE INTO K120 (CUSCDE, SUBYMM, PRVAMT, INNAMT, OUTAMT, "
                                 "ETCAMT, STKAMT) VALUES ");
    QList<SqlValue> params;
    params.reserve(count * 7);
    for (qsizetype i = from; i < from + count; ++i) {
        const MonthRow& r = rows[i];
        if (i > from) sql += u',';
        sql += QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
        params << r.customer << month << r.previous << r.deposits << r.shipped << r.other
               << r.closing();
    }
    db.execute(sql, params);
}

} // namespace

bool isValidMonth(const QString& month) {
    if (month.size() != 6 || !IsAllDigits(month)) return false;
    return QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 1).isValid();
}

QList<MonthRow> readMonth(RemoteConnection& db, const QString& month) {
    const QString previous = AddMonthsYm(month, -1);
    const QString from = month + QStringLiteral("01");
    const QString to = month + QStringLiteral("31");
    // One pass over each table, grouped by customer, instead of four statements per customer;
    // the joins match codes by the column's collation as the per-customer statements did.
    const QString sql =
        QStringLiteral("select C.CUSCDE, P.STKAMT, I.AMT, W.AMT, E.AMT from L003 C "
                       "left join K120 P on P.CUSCDE = C.CUSCDE and P.SUBYMM = ? "
                       "left join (select CUSCDE, SUM(INNAMT) as AMT from K110 "
                       "where INNDAT between ? and ? group by CUSCDE) I on I.CUSCDE = C.CUSCDE "
                       "left join (select CUSCDE, %1 as AMT from L111 "
                       "where GIPDAT between ? and ? group by CUSCDE) W on W.CUSCDE = C.CUSCDE "
                       "left join (select CUSCDE, SUM(OUTAMT) as AMT from K113 "
                       "where OUTDAT between ? and ? group by CUSCDE) E on E.CUSCDE = C.CUSCDE "
                       "order by C.CUSCDE")
            .arg(WaybillCharges::wholeWonSumSql());
    const ExecResult r = db.execute(sql, {previous, from, to, from, to, from, to});
    QList<MonthRow> rows;
    const ResultSet* rs = r.firstSet();
    if (rs == nullptr) return rows;
    rows.reserve(rs->rowCount);
    for (int i = 0; i < rs->rowCount; ++i)
        rows.append({.customer = rs->cell(i, 0),
                     .previous = wonOf(rs->cell(i, 1)),
                     .deposits = wonOf(rs->cell(i, 2)),
                     .shipped = wonOf(rs->cell(i, 3)),
                     .other = wonOf(rs->cell(i, 4))});
    return rows;
}

QString doneMessage(const Outcome& outcome) {
    QString text = QStringLiteral("잔액이월작업을 완료하였습니다.");
    if (outcome.months.size() < 2) return text;
    QStringList later;
    for (qsizetype i = 1; i < outcome.months.size(); ++i)
        later << outcome.months.at(i).left(4) + u'-' + outcome.months.at(i).mid(4);
    // Months the user did not name changed too: he is told which.
    return text + u'\r' + QStringLiteral("다음 월도 다시 이월하였습니다: ") +
           later.join(QStringLiteral(", "));
}

Outcome run(RemoteConnection& db, const QString& month, const Progress& progress,
            int rowsPerStatement) {
    if (!isValidMonth(month)) throw std::invalid_argument("no month to carry forward");
    rowsPerStatement = std::max(rowsPerStatement, 1);

    TransactionGuard transaction(db);
    Outcome outcome;
    outcome.months << month;
    // A month already run after this one holds an opening balance taken from this one: it is
    // run again, in order, so the chain that the balance check reads stays whole.
    {
        const ExecResult later = db.execute(
            QStringLiteral("select distinct SUBYMM from K120 where SUBYMM > ? order by SUBYMM"),
            {month});
        if (const ResultSet* rs = later.firstSet())
            for (int i = 0; i < rs->rowCount; ++i)
                if (isValidMonth(rs->cell(i, 0))) outcome.months << rs->cell(i, 0);
    }

    qint64 done = 0;
    qint64 total = 0;
    for (const QString& m : std::as_const(outcome.months)) {
        const QList<MonthRow> rows = readMonth(db, m);
        // The customers stay the same within the transaction's snapshot of L003.
        if (total == 0) total = qint64(rows.size()) * outcome.months.size();
        outcome.customers = int(rows.size());
        for (qsizetype at = 0; at < rows.size(); at += rowsPerStatement) {
            const qsizetype count = std::min<qsizetype>(rowsPerStatement, rows.size() - at);
            writeRows(db, m, rows, at, count);
            done += count;
            if (progress) progress(done, total);
        }
    }
    transaction.commit();
    return outcome;
}

} // namespace BalanceCarryForward
