#include "terminal/BalanceLedger.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/CustomerRules.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/ScopeStatements.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/WaybillCharges.h"

#include <QDate>
#include <QHash>
#include <QMap>

namespace BalanceLedger {

namespace {

// A book of movements: its table, its date column and the exact sum of its amounts.
struct Book {
    const char* table;
    const char* date;
    QString amount;
};

const Book& deposits() {
    static const Book b{"K110", "INNDAT", QStringLiteral("SUM(T.INNAMT)")};
    return b;
}
const Book& charges() {
    static const Book b{"L111", "GIPDAT", WaybillCharges::exactSumSql(QStringLiteral("T"))};
    return b;
}
const Book& others() {
    static const Book b{"K113", "OUTDAT", QStringLiteral("SUM(T.OUTAMT)")};
    return b;
}

Decimal numberOf(const QString& cell) {
    // Sums over no rows come back NULL (read as ""): they count 0.
    return Decimal::parse(cell).value_or(Decimal());
}

Decimal won(const Decimal& exact) {
    return Decimal(RuleQueries::wholeWon(exact));
}

// A month's exact running sum, rounded as the balance routine rounds it: each addition
// counts by what the rounded month-to-date sum grows.
class MonthToDate {
public:
    Decimal add(const QString& month, const Decimal& exact) {
        if (month != m_month) {
            m_month = month;
            m_sum = Decimal();
        }
        const Decimal before = won(m_sum);
        m_sum += exact;
        return won(m_sum) - before;
    }

private:
    QString m_month;
    Decimal m_sum;
};

QDate dateOf(const QString& ymd) {
    return ymd.size() == 8 ? QDate::fromString(ymd, QStringLiteral("yyyyMMdd")) : QDate();
}

QString monthStart(const QString& ymd) {
    return ymd.left(6) + QStringLiteral("01");
}

// The customers the user may see, as a condition beginning with AND on L003 aliased C: a
// customer user's own, a branch user's those of his popup; empty for everyone else.
SqlFragment userScope(const UserSession& session) {
    if (session.kind == UserKind::Customer)
        return SqlFragment(QStringLiteral("AND C.CUSCDE = ? "), {session.customer});
    return ScopeStatements::customerCondition(session, QStringLiteral("C"));
}

// The books of a scoped user are read through the customer's L003 row, so that they hold
// nothing of a customer outside the scope.
QString scopedJoin(const SqlFragment& scope) {
    return scope.isEmpty() ? QString() : QStringLiteral("join L003 C on C.CUSCDE = T.CUSCDE ");
}

// day → exact sum of the customer's book from `from` to `to`.
QMap<QString, Decimal> dailySums(RemoteConnection& db, const Book& book, const QString& customer,
                                 const SqlFragment& scope, const QString& from, const QString& to) {
    const QString sql = QStringLiteral("select T.%1, %2 from %3 T %4where T.CUSCDE = ? and T.%1 "
                                       "between ? and ? %5group by T.%1")
                            .arg(QLatin1String(book.date), book.amount, QLatin1String(book.table),
                                 scopedJoin(scope), scope.text);
    const ExecResult r = db.execute(sql, QList<SqlValue>{customer, from, to} + scope.params);
    QMap<QString, Decimal> sums;
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            sums[rs->cell(i, 0)] = numberOf(rs->cell(i, 1));
    return sums;
}

// The customers' condition on L003 aliased C, beginning with WHERE.
SqlFragment customerWhere(const TotalsFilter& filter) {
    SqlFragment where(QStringLiteral(" where C.JPSANG = 'Y' "));
    if (!filter.customer.isEmpty())
        where += SqlFragment(QStringLiteral("and C.CUSCDE = ? "), {filter.customer});
    where += filter.scope;
    return where;
}

// One customer's movements in one book: before the range (within the month of the day before
// it) and, per month, within it.
struct Movements {
    Decimal before;
    QMap<QString, Decimal> within; // month → exact sum
    int count = 0;
};

SqlFragment customerSumsStatement(const Book& book, const TotalsFilter& filter,
                                  const QString& windowStart) {
    const SqlFragment where = customerWhere(filter);
    const QString sql =
        QStringLiteral("select C.CUSCDE, LEFT(T.%1, 6), T.%1 < ?, %2, COUNT(*) from L003 C "
                       "join %3 T on T.CUSCDE = C.CUSCDE and T.%1 between ? and ? %4 "
                       "group by C.CUSCDE, LEFT(T.%1, 6), T.%1 < ?")
            .arg(QLatin1String(book.date), book.amount, QLatin1String(book.table), where.text);
    QList<SqlValue> params{filter.range.from, windowStart, filter.range.to};
    params += where.params;
    params << filter.range.from;
    return SqlFragment(sql, params);
}

QHash<QString, Movements> customerSums(const ExecResult& r) {
    QHash<QString, Movements> sums;
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i) {
            Movements& m = sums[rs->cell(i, 0)];
            const Decimal amount = numberOf(rs->cell(i, 3));
            if (rs->cell(i, 2) == QLatin1String("1")) {
                m.before += amount;
            } else {
                m.within[rs->cell(i, 1)] += amount;
                m.count += rs->cell(i, 4).toInt();
            }
        }
    return sums;
}

// What the book adds to the opening balance (the rounded sum before the range) and within
// the range (each month's rounded growth past what lay before), with the count.
struct Counted {
    Decimal before, within;
    int count = 0;
};

Counted counted(const Movements& m, const QString& openingMonth) {
    Counted c{.before = won(m.before), .count = m.count};
    for (auto it = m.within.cbegin(); it != m.within.cend(); ++it) {
        MonthToDate month;
        if (it.key() == openingMonth) month.add(it.key(), m.before);
        c.within += month.add(it.key(), it.value());
    }
    return c;
}

} // namespace

Range Range::corrected(const QString& from, const QString& to) {
    QString padded = PadRightFill(to, 8);
    if (from.compare(padded) > 0) padded = from;
    return {from, padded};
}

std::optional<Ledger> ledger(RemoteConnection& db, const UserSession& session,
                             const QString& customer, const Range& range) {
    const SqlFragment scope = userScope(session);
    if (!ScopeStatements::customerInScope(db, scope, customer)) return Ledger{.visible = false};
    const QDate first = dateOf(range.from);
    const QDate last = dateOf(range.to);
    if (!first.isValid() || !last.isValid() || first > last) return Ledger{};
    const std::optional<qint64> opening =
        CustomerRules::balanceIfKnown(db, customer, AddDaysYmd(range.from, -1));
    if (!opening) return std::nullopt;

    // The month of the first day is read from its 1st, so that its running sum starts where
    // the balance routine's does.
    const QString start = monthStart(range.from);
    struct Daily {
        QMap<QString, Decimal> sums;
        MonthToDate run;
    };
    Daily books[] = {{dailySums(db, deposits(), customer, scope, start, range.to), {}},
                     {dailySums(db, charges(), customer, scope, start, range.to), {}},
                     {dailySums(db, others(), customer, scope, start, range.to), {}}};
    for (Daily& book : books)
        for (auto it = book.sums.cbegin(); it != book.sums.cend() && it.key() < range.from; ++it)
            book.run.add(range.from.left(6), it.value());
    QHash<QString, QString> weekdays;
    {
        const ExecResult r = db.execute(
            QStringLiteral("select CALDAT, KSYOIL from J107 where CALDAT between ? and ?"),
            {range.from, range.to});
        if (const ResultSet* rs = r.firstSet())
            for (int i = 0; i < rs->rowCount; ++i)
                weekdays.insert(rs->cell(i, 0), rs->cell(i, 1));
    }

    Ledger ledger;
    QList<DayRow>& rows = ledger.days;
    Decimal balance(*opening);
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const QString day = d.toString(QStringLiteral("yyyyMMdd"));
        const QString month = day.left(6);
        const auto weekday = weekdays.constFind(day);
        DayRow row{.day = day,
                   .label = weekday == weekdays.cend() ? day : day + u'(' + weekday.value() + u')',
                   .previous = balance,
                   .deposits = books[0].run.add(month, books[0].sums.value(day)),
                   .shipped = books[1].run.add(month, books[1].sums.value(day)),
                   .other = books[2].run.add(month, books[2].sums.value(day))};
        balance = row.closing();
        rows.append(row);
    }
    return ledger;
}

QList<SqlFragment> totalsStatements(const TotalsFilter& filter) {
    // The opening balance is the balance routine's at the day before the range: the K120
    // closing of the month before that day's month, and that month's movements up to it.
    const QString dayBefore = AddDaysYmd(filter.range.from, -1);
    const SqlFragment where = customerWhere(filter);
    QList<SqlValue> params{AddMonthsYm(dayBefore.left(6), -1)};
    params += where.params;
    const QString windowStart = monthStart(dayBefore);
    return {SqlFragment(QStringLiteral("select C.CUSCDE, C.CUSNME, P.STKAMT from L003 C "
                                       "left join K120 P on P.CUSCDE = C.CUSCDE and P.SUBYMM = ? "
                                       "%1 order by C.CUSCDE")
                            .arg(where.text),
                        params),
            customerSumsStatement(deposits(), filter, windowStart),
            customerSumsStatement(charges(), filter, windowStart),
            customerSumsStatement(others(), filter, windowStart)};
}

std::optional<QList<CustomerRow>> totals(RemoteConnection& db, const TotalsFilter& filter) {
    const Range& range = filter.range;
    if (!dateOf(range.from).isValid()) return QList<CustomerRow>{};
    try {
        const QString openingMonth = AddDaysYmd(range.from, -1).left(6);
        const QList<SqlFragment> statements = totalsStatements(filter);
        QList<ExecResult> results;
        for (const SqlFragment& st : statements)
            results << db.execute(st.text, st.params);
        const ExecResult& list = results[0];
        const QHash<QString, Movements> in = customerSums(results[1]);
        const QHash<QString, Movements> out = customerSums(results[2]);
        const QHash<QString, Movements> etc = customerSums(results[3]);

        QList<CustomerRow> rows;
        const ResultSet* rs = list.firstSet();
        if (rs == nullptr) return rows;
        rows.reserve(rs->rowCount);
        for (int i = 0; i < rs->rowCount; ++i) {
            const QString customer = rs->cell(i, 0);
            const Counted ci = counted(in.value(customer), openingMonth);
            const Counted co = counted(out.value(customer), openingMonth);
            const Counted ce = counted(etc.value(customer), openingMonth);
            rows.append(
                {.customer = customer,
                 .name = rs->cell(i, 1),
                 .previous = won(numberOf(rs->cell(i, 2))) + ci.before - co.before - ce.before,
                 .deposits = ci.within,
                 .shipped = co.within,
                 .other = ce.within,
                 .depositCount = ci.count,
                 .shippedCount = co.count,
                 .otherCount = ce.count});
        }
        return rows;
    } catch (const DataError&) {
        return std::nullopt;
    } catch (const ConvertError&) {
        return std::nullopt; // a from-date that is no date fails like the balance routine
    }
}

QList<ShipmentRow> shipments(RemoteConnection& db, const QString& customer, const Range& range) {
    const ExecResult r =
        db.execute(QStringLiteral("select A.GIPDAT, A.MEMNME, R.GUKNME, A.DUNCDE, "
                                  "GREATEST(IFNULL(A.AIRAMT, 0), IFNULL(A.DOOAMT, 0)) from L111 A "
                                  "left outer join R001 R on R.GUKGAA = A.GUKGAA "
                                  "where A.CUSCDE = ? and A.GIPDAT between ? and ? "
                                  "order by A.ADDDAT, A.ADMCHH, A.ORDSER"),
                   {customer, range.from, range.to});
    QList<ShipmentRow> rows;
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            rows.append({.date = rs->cell(i, 0),
                         .recipient = rs->cell(i, 1),
                         .country = rs->cell(i, 2),
                         .number = rs->cell(i, 3),
                         .charge = numberOf(rs->cell(i, 4))});
    return rows;
}

} // namespace BalanceLedger
