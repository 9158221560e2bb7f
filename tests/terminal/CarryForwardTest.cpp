// The monthly carry-forward without its screen, against the real data server: K120 rows written
// out by hand, the months carried on after a correction, the whole run undone when a row is
// refused, and every closing balance equal to the balance routine at the month's last day.
// The test months lie in 2091, where no other rows live, and every customer of L003 gets rows
// there; they are all removed again.

#include "platform/DataError.h"
#include "shell/rules/CustomerRules.h"
#include "terminal/BalanceCarryForward.h"
#include "tests/support/RulesEnvironment.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

QList<QStringList> rowsOf(const QString& sql, const QList<SqlValue>& params = {}) {
    const ExecResult r = admin().execute(sql, params);
    QList<QStringList> rows;
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i) {
            QStringList row;
            for (int c = 0; c < rs->columnCount(); ++c)
                row << rs->cell(i, c);
            rows << row;
        }
    return rows;
}

void clearTestMonths() {
    exec(QStringLiteral("delete from K120 where SUBYMM between '209001' and '209912'"));
}

void removeRows() {
    clearTestMonths();
    exec(QStringLiteral("DROP TRIGGER IF EXISTS KB38_K120_REFUSE"));
    exec(QStringLiteral("delete from L003 where CUSCDE like 'KB38%'"));
    exec(QStringLiteral("delete from L111 where DUNCDE like 'KB38-%'"));
    exec(QStringLiteral("delete from K110 where CUSCDE like 'KB38%'"));
    exec(QStringLiteral("delete from K113 where CUSCDE like 'KB38%'"));
}

class CarryForwardEnvironment : public RulesEnvironment {
public:
    void SetUp() override {
        RulesEnvironment::SetUp();
        removeRows();
        exec(QString::fromUtf8("insert into L003 (CUSCDE, CUSNME, ENDDAT) values "
                               "('KB38A', '이월갑', ''), ('KB38B', '이월을', ''), "
                               "('KB38C', '이월병', ''), ('KB38D', '이월정', '20901231'), "
                               "('KB38E', '이월무', '')"));
        // Customers enough for a run to fail at its 50th whatever else L003 holds.
        QString fillers;
        for (int i = 1; i <= 60; ++i)
            fillers += QStringLiteral("%1('KB38Z%2', '')")
                           .arg(i > 1 ? QStringLiteral(", ") : QString())
                           .arg(i, 3, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into L003 (CUSCDE, CUSNME) values ") + fillers);
        // KB38A in March 2091: the larger fare above, below, equal, and 10,000.50 against 0;
        // outside the month and not taken in: not charged.
        exec(QStringLiteral(
            "insert into L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, AIRAMT, DOOAMT) values "
            "('KB38-A1', 'KB38A', '20910301', '20910301', 5000, 3000), "
            "('KB38-A2', 'KB38A', '20910301', '20910310', 2000, 2500), "
            "('KB38-A3', 'KB38A', '20910301', '20910320', 1000, 1000), "
            "('KB38-A4', 'KB38A', '20910301', '20910331', 10000.50, 0), "
            "('KB38-A5', 'KB38A', '20910301', '20910401', 700, 0), "
            "('KB38-A6', 'KB38A', '20910301', '', 900, 0), "
            "('KB38-A7', 'KB38A', '20910228', '20910228', 300, 0), "
            "('KB38-C1', 'KB38C', '20910301', '20910305', 400, 0)"));
        exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                            "('KB38A', '20910301', 1, 50000), ('KB38A', '20910331', 1, 20000), "
                            "('KB38A', '20910401', 1, 9000), ('KB38C', '20910310', 1, 1000), "
                            "('KB38E', '20910302', 1, 1500000000), "
                            "('KB38E', '20910302', 2, 1500000000)"));
        exec(QStringLiteral("insert into K113 (CUSCDE, OUTDAT, OUTSER, OUTAMT) values "
                            "('KB38A', '20910315', 1, 3000), ('KB38A', '20910229', 1, 99)"));
    }
    void TearDown() override {
        removeRows();
        RulesEnvironment::TearDown();
    }
};
[[maybe_unused]] auto* const kEnv =
    ::testing::AddGlobalTestEnvironment(new CarryForwardEnvironment);

// Closing balances as if February 2091 (and December 2090) had been run before.
void setOpeningRows() {
    clearTestMonths();
    exec(QStringLiteral("insert into K120 (CUSCDE, SUBYMM, PRVAMT, INNAMT, OUTAMT, ETCAMT, "
                        "STKAMT) values "
                        "('KB38A', '209102', 0, 0, 0, 0, 100000), "
                        "('KB38B', '209102', 0, 0, 0, 0, 7777), "
                        "('KB38D', '209012', 0, 0, 0, 0, 5000)"));
}

// customer, month → PRV, INN, OUT, ETC, STK as the database holds them.
using K120Rows = std::map<std::pair<QString, QString>, QStringList>;

K120Rows k120(const QString& like = QStringLiteral("KB38%")) {
    K120Rows rows;
    for (const QStringList& r :
         rowsOf(QStringLiteral("select CUSCDE, SUBYMM, PRVAMT, INNAMT, OUTAMT, ETCAMT, STKAMT "
                               "from K120 where CUSCDE like ? and SUBYMM between '209001' and "
                               "'209912'"),
                {like}))
        rows[{r[0], r[1]}] = r.mid(2);
    return rows;
}

QStringList amounts(qint64 prv, qint64 inn, qint64 out, qint64 etc, qint64 stk) {
    return {QString::number(prv), QString::number(inn), QString::number(out), QString::number(etc),
            QString::number(stk)};
}

QString lastDayOf(const QString& month) {
    const QDate d(month.left(4).toInt(), month.mid(4, 2).toInt(), 1);
    return d.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

// Every fixture customer's closing balance of the month is its balance at the month's last day.
void expectClosingIsBalance(const QString& month) {
    for (const auto& [key, row] : k120()) {
        if (key.second != month) continue;
        SCOPED_TRACE((key.first + u' ' + month).toStdString());
        EXPECT_EQ(CustomerRules::balance(db(), key.first, lastDayOf(month)), row[4].toLongLong());
    }
}

TEST(CarryForward, MonthRowsWrittenByHand) {
    setOpeningRows();
    const BalanceCarryForward::Outcome o = BalanceCarryForward::run(db(), QStringLiteral("209103"));
    EXPECT_EQ(o.months, QStringList{QStringLiteral("209103")});
    const qint64 customers = rowsOf(QStringLiteral("select count(*) from L003"))[0][0].toLongLong();
    EXPECT_EQ(o.customers, customers);
    const K120Rows rows = k120();
    // 5000 + 2500 + 1000 + 10000.50 = 18500.50 → 18501; deposits of the 1st and the 31st.
    EXPECT_EQ(rows.at({"KB38A", "209103"}), amounts(100000, 70000, 18501, 3000, 148499));
    EXPECT_EQ(rows.at({"KB38B", "209103"}), amounts(7777, 0, 0, 0, 7777));  // no movements
    EXPECT_EQ(rows.at({"KB38C", "209103"}), amounts(0, 1000, 400, 0, 600)); // no February row
    EXPECT_EQ(rows.at({"KB38D", "209103"}), amounts(0, 0, 0, 0, 0));        // ended: a row too
    // 3,000,000,000 passes 32 bits.
    EXPECT_EQ(rows.at({"KB38E", "209103"}), amounts(0, 3000000000LL, 0, 0, 3000000000LL));
    EXPECT_EQ(rows.at({"KB38Z060", "209103"}), amounts(0, 0, 0, 0, 0));
    expectClosingIsBalance(QStringLiteral("209103"));

    // Run again: the same rows, replaced rather than added.
    BalanceCarryForward::run(db(), QStringLiteral("209103"));
    EXPECT_EQ(k120(), rows);
    EXPECT_EQ(rowsOf(QStringLiteral("select count(*) from K120 where SUBYMM = '209103'"))[0][0]
                  .toLongLong(),
              customers);
}

TEST(CarryForward, JanuaryTakesDecemberOfTheYearBefore) {
    setOpeningRows();
    BalanceCarryForward::run(db(), QStringLiteral("209101"));
    const K120Rows rows = k120();
    EXPECT_EQ(rows.at({"KB38D", "209101"}), amounts(5000, 0, 0, 0, 5000));
    EXPECT_EQ(rows.at({"KB38A", "209101"}), amounts(0, 0, 0, 0, 0));
    expectClosingIsBalance(QStringLiteral("209101"));
}

TEST(CarryForward, CorrectionOfAMonthCarriesOnThroughTheMonthsAlreadyRun) {
    setOpeningRows();
    for (const char* m : {"209103", "209104", "209105"})
        BalanceCarryForward::run(db(), QString::fromLatin1(m));
    K120Rows rows = k120();
    // April: 9,000 deposited, 700 charged.
    EXPECT_EQ(rows.at({"KB38A", "209104"}), amounts(148499, 9000, 700, 0, 156799));
    EXPECT_EQ(rows.at({"KB38A", "209105"}), amounts(156799, 0, 0, 0, 156799));
    for (const char* m : {"209103", "209104", "209105"})
        expectClosingIsBalance(QString::fromLatin1(m));

    exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                        "('KB38A', '20910331', 2, 1000)"));
    qint64 steps = 0;
    qint64 lastDone = 0;
    qint64 lastTotal = 0;
    const BalanceCarryForward::Outcome o = BalanceCarryForward::run(
        db(), QStringLiteral("209103"),
        [&](qint64 done, qint64 total) {
            ++steps;
            EXPECT_GT(done, lastDone);
            lastDone = done;
            lastTotal = total;
        },
        40);
    EXPECT_EQ(o.months, (QStringList{QStringLiteral("209103"), QStringLiteral("209104"),
                                     QStringLiteral("209105")}));
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_EQ(lastTotal, qint64(o.customers) * 3);
    EXPECT_GE(steps, 6); // at least two blocks of 40 per month
    rows = k120();
    EXPECT_EQ(rows.at({"KB38A", "209103"}), amounts(100000, 71000, 18501, 3000, 149499));
    EXPECT_EQ(rows.at({"KB38A", "209104"}), amounts(149499, 9000, 700, 0, 157799));
    EXPECT_EQ(rows.at({"KB38A", "209105"}), amounts(157799, 0, 0, 0, 157799));
    for (const char* m : {"209103", "209104", "209105"})
        expectClosingIsBalance(QString::fromLatin1(m));
    exec(QStringLiteral("delete from K110 where CUSCDE = 'KB38A' and INNSER = 2"));
}

TEST(CarryForward, ARefusedRowUndoesTheWholeRun) {
    setOpeningRows();
    BalanceCarryForward::run(db(), QStringLiteral("209103"));
    BalanceCarryForward::run(db(), QStringLiteral("209104"));
    const K120Rows before = k120(QStringLiteral("%"));
    exec(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                        "('KB38A', '20910331', 2, 1000)"));
    // The 50th customer of the run, in the month carried on after the one asked for: the asked
    // month and the first blocks of the next are written before the refusal.
    const QString fiftieth =
        rowsOf(QStringLiteral("select CUSCDE from L003 order by CUSCDE limit 49, 1"))[0][0];
    exec(QStringLiteral("CREATE TRIGGER KB38_K120_REFUSE BEFORE INSERT ON K120 FOR EACH ROW "
                        "IF NEW.CUSCDE = '%1' AND NEW.SUBYMM = '209104' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(fiftieth));
    qint64 written = 0;
    try {
        BalanceCarryForward::run(
            db(), QStringLiteral("209103"), [&](qint64 done, qint64) { written = done; }, 10);
        ADD_FAILURE() << "the run went through";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("refused"))) << e.what();
    }
    // March whole and April's first four blocks of ten were written before the refusal.
    const qint64 customers = rowsOf(QStringLiteral("select count(*) from L003"))[0][0].toLongLong();
    EXPECT_EQ(written, customers + 40);
    exec(QStringLiteral("DROP TRIGGER KB38_K120_REFUSE"));
    EXPECT_EQ(k120(QStringLiteral("%")), before);
    exec(QStringLiteral("delete from K110 where CUSCDE = 'KB38A' and INNSER = 2"));
    // The connection goes on working after the rollback.
    BalanceCarryForward::run(db(), QStringLiteral("209103"));
    EXPECT_EQ(k120().at({"KB38A", "209103"}), amounts(100000, 70000, 18501, 3000, 148499));
}

TEST(CarryForward, MonthTexts) {
    struct Case {
        const char* month;
        bool valid;
    };
    const Case cases[] = {{"209103", true},  {"209112", true},  {"209113", false},
                          {"209100", false}, {"", false},       {"2091-3", false},
                          {"20913", false},  {"2091031", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(BalanceCarryForward::isValidMonth(QString::fromLatin1(c.month)), c.valid);
        if (!c.valid) {
            EXPECT_THROW(BalanceCarryForward::run(db(), QString::fromLatin1(c.month)),
                         std::invalid_argument);
        }
    }
}

} // namespace
