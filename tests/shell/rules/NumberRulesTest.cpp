// The number rules (counters, batch numbers, waybill number blocks, route numbers) against the
// real data server, without widgets.
// Test series and customers start with "Z"; series the screens use are saved and put back.

#include "shell/rules/NumberRules.h"
#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "shell/rules/RouteNumbers.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/TableColumns.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/WaybillNumbers.h"
#include "tests/support/ExtraDataServer.h"
#include "tests/support/LockWaits.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/WorkerDraws.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <future>
#include <map>
#include <set>

using namespace WaybillNumbers;

// Readable failures.
namespace {

// Registers one RulesEnvironment with Google Test, which owns it and runs it around the whole test
// program; the pointer itself is never read, so only the registration matters.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

// The session the rules see; the blocks' tests set its default carrier.
UserSession gSession;

// Resolves the series through numberSeries with gSession, so an empty series falls back to the
// session's default carrier, then reserves one number on the lock connection; an empty result
// means nothing was reserved.
QString reserve(const QString& series, const QString& sub, int aRow) {
    return NumberRules::reserveNumber(lock(), NumberRules::numberSeries(series, gSession), sub,
                                      aRow);
}

// A run as the callers take it: the first number, its prefix and first serial (0 and 0 when
// nothing was reserved).
QString reserveRun(const QString& series, const QString& sub, int aRow, int& fix, int& ser) {
    // fix and ser are written only when a run was reserved, so callers set both to 0 first and
    // read 0 and 0 as "nothing reserved".
    const auto run =
        NumberRules::reserveRun(lock(), NumberRules::numberSeries(series, gSession), sub, aRow);
    if (!run) return {};
    fix = run->fix;
    ser = run->firstSerial;
    return run->firstNumber;
}

// Reserves aRow consecutive serials under prefix fix in J111 and returns the first; an exhausted
// prefix gives -1, as CustomerRangeAndPrefixSerials shows.
int prefixSerial(int fix, int aRow) {
    return NumberRules::reservePrefixSerials(lock(), db(), trans(), fix, aRow).first;
}

// Runs through the admin connection, past the rules, and drops any result; used for setup and
// cleanup of test rows.
void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

// First column of the first row, "" without a row.
QString value(const QString& sql, const QList<SqlValue>& params = {}) {
    // Also empty when the statement returns no result set at all, so callers cannot tell a missing
    // row from an empty cell.
    const ExecResult r = admin().execute(sql, params);
    if (r.resultSets.empty() || r.resultSets[0].rowCount == 0) return {};
    return r.resultSets[0].cell(0, 0);
}

// One J110 row without its two key columns. use is USECHK ("Y" active, "N" retired). cur is the
// last serial handed out, so the next one is cur + 1 and serials start at frm + 1. nxtNum, nxtFrm
// and nxtToo describe the prepared successor block, with 0, 0, 0 meaning none. The defaulted ==
// lets a whole row be checked in one expectation.
struct BlockRow {
    QString use;
    qint64 frm, too, cur, nxtNum, nxtFrm, nxtToo;
    bool operator==(const BlockRow&) const = default;
};

// The successor arguments default to 0, which the rules read as "no successor prepared".
void putBlock(const QString& tak, const QString& sub, qint64 fix, const QString& use, qint64 frm,
              qint64 too, qint64 cur, qint64 nxtNum = 0, qint64 nxtFrm = 0, qint64 nxtToo = 0) {
    exec(QStringLiteral("insert into J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, "
                        "NXTNUM, NXTFRM, NXTTOO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {tak, sub, fix, use, frm, too, cur, nxtNum, nxtFrm, nxtToo});
}

// The series' rows by prefix.
std::map<qint64, BlockRow> blocks(const QString& tak, const QString& sub) {
    // Keyed by FIXNUM, so a test addresses a block as blocks(...).at(prefix); a second row with
    // the same prefix would overwrite the first in the map.
    const ExecResult r = admin().execute(
        QStringLiteral("select FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, NXTNUM, NXTFRM, NXTTOO "
                       "from J110 where TAKCDE = ? and TAKCD1 = ?"),
        {tak, sub});
    std::map<qint64, BlockRow> out;
    const ResultSet& rs = r.resultSets.at(0);
    for (int i = 0; i < rs.rowCount; ++i) {
        // Non-numeric cells become 0, since QString::toLongLong returns 0 when conversion fails.
        auto n = [&](int c) { return rs.cell(i, c).toLongLong(); };
        out[n(0)] = BlockRow{rs.cell(i, 1), n(2), n(3), n(4), n(5), n(6), n(7)};
    }
    return out;
}

// Empties the given series for the test and puts their rows back afterwards.
class SeriesScope : public NumberBlockScope {
public:
    // A fixture holds one as a member, so the series are emptied before each test body and
    // restored after it, even when the test fails.
    explicit SeriesScope(const QStringList& series) : NumberBlockScope(admin(), series) {}
};

// Another workstation can take the tables of the locked sections at once.
::testing::AssertionResult locksAreFree() {
    // First asks the lock connection whether it still holds anything, then opens a fresh session
    // and tries to write-lock the three tables the locked sections use. The two-second lock wait
    // makes a lock held elsewhere show up as a quick DataError instead of a long hang.
    if (lock().holdsLocks())
        return ::testing::AssertionFailure() << "the lock connection still holds locks";
    RemoteConnection probe;
    TestEnv::configure(probe, QStringLiteral("LockServer"), QStringLiteral("probe"));
    try {
        probe.execute(QStringLiteral("set session lock_wait_timeout = 2"));
        probe.execute(QStringLiteral("lock tables J110 write, J112 write, TJ11 write"));
        // Releases the probe's own lock so the check leaves nothing behind.
        probe.execute(QStringLiteral("unlock tables"));
    } catch (const DataError& e) {
        return ::testing::AssertionFailure()
               << "a second session cannot lock: " << e.message().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// Writes a string value under the number settings key; the Settings and RouteNumbers calls in the
// route tests read it back.
void setSetting(const char* name, const QString& v) {
    RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\numbers"))
        .writeString(QString::fromLatin1(name), v);
}

} // namespace

// ---- number forms and check digits ----

TEST(NumberForms, EveryFormOfTheSeries) {
    // An expected value of "" means FormatWaybillNumber refuses the prefix and serial.
    struct Case {
        const char* series;
        qint64 fix, serial;
        const char* expected;
    };
    // Worked checks of the modulo-7 form: prefix 7 with serial 99999999 gives 799999999, and
    // 799999999 = 7 × 114285714 + 1, so the digit is 1. Prefix 22 with serial 0 gives 2200000000
    // with remainder 2. For the S10 forms the prefix takes two digits and the serial six, so 12
    // and 345 become "12000345" with check digit 4, wrapped in "EG"…"KR" for "04" and "UP"…"KR"
    // for "05". "06" has no letters. The "SG" form is a six-digit month and a five-digit serial.
    const Case cases[] = {
        // The forwarder's own form: prefix, eight-digit serial, modulo 7.
        {"SB", 7, 99999999, "7999999991"},
        {"SB", 3, 1234, "3000012341"},
        {"03", 21, 47483647, "21474836471"}, // the largest that fitted 32 bits is unchanged
        {"SB", 21, 47483648, "21474836482"}, // and beyond it the digit is still right
        {"SB", 22, 0, "22000000002"},
        {"JP", 1234, 12345678, "1234123456786"}, // 12 digits and more
        {"SB", 99999999999LL, 1, ""},            // beyond 64 bits
        {"SB", -1, 5, ""},
        // EMS, EMS premium and K-Packet: the S10 digit over prefix and serial.
        {"04", 12, 345, "EG120003454KR"},
        {"05", 12, 345, "UP120003454KR"},
        {"06", 1, 1, "010000019"},
        {"06", 1, 4, "010000040"}, // r = 1 gives 0, not 10
        {"06", 1, 7, "010000075"}, // r = 0 gives 5, not 11
        {"04", 2, 0, "EG020000000KR"},
        {"04", 2, 3, "EG020000035KR"},
        {"04", 99, 999999, "EG999999995KR"},
        // Too long for the check digit to cover: no number at all.
        {"04", 100, 1, ""},
        {"05", 1, 1000000, ""},
        {"06", 123, 45, ""},
        {"04", -1, 1, ""},
        // Singapore courier numbers by month.
        {"SG", 202501, 42, "20250100042"},
        {"SG", 202501, 99999, "20250199999"},
        {"SG", 202501, 100000, ""},
        {"SG", 20251, 1, ""},
    };
    // SCOPED_TRACE names the series, prefix and serial of a failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + std::to_string(c.fix) + " " +
                     std::to_string(c.serial));
        EXPECT_EQ(FormatWaybillNumber(QString::fromLatin1(c.series), c.fix, c.serial),
                  QString::fromLatin1(c.expected));
    }
}

TEST(NumberForms, S10CheckDigitAndItsRefusals) {
    // S10 weights 8, 6, 4, 2, 3, 5, 9, 7 over the eight digits. For "12000345" the sum is 8 + 12 +
    // 15 + 36 + 35 = 106, and 106 mod 11 = 7, so the digit is 11 − 7 = 4. A remainder of 1 gives 0
    // and a remainder of 0 gives 5, as "01000004" and "01000007" show.
    const std::pair<const char*, int> digits[] = {
        {"12000345", 4}, {"01000001", 9}, {"01000004", 0}, {"01000007", 5},
        {"02000000", 0}, {"02000003", 5}, {"11043288", 7}, {"00000000", 5},
    };
    for (const auto& [d, c] : digits)
        EXPECT_EQ(S10CheckDigit(QString::fromLatin1(d)), c) << d;
    // Anything other than exactly eight ASCII digits throws ConvertError: seven or nine digits, a
    // letter, empty text, and full-width digits.
    for (const char* bad : {"1200034", "120003455", "1200034X", "", "１２０００３４５"})
        EXPECT_THROW(S10CheckDigit(QString::fromUtf8(bad)), ConvertError) << bad;
}

// Only single upper-case codes in the table map to a carrier; an unknown letter, lower case, two
// letters or an empty code give "".
TEST(NumberForms, SortCodeToCarrier) {
    const std::pair<const char*, const char*> cases[] = {
        {"A", "01"}, {"B", "01"}, {"S", "01"}, {"T", "01"}, {"X", "02"}, {"C", "02"},
        {"Z", "06"}, {"Q", ""},   {"", ""},    {"a", ""},   {"AB", ""},
    };
    for (const auto& [code, carrier] : cases)
        EXPECT_EQ(CarrierOfSortCode(QString::fromLatin1(code)), QString::fromLatin1(carrier))
            << code;
}

TEST(NumberForms, UspsServiceTypeAndCheckDigit) {
    // Outside the territory prefixes the weight decides. The cut lies between 0.4535 kg (748) and
    // 0.4536 kg (612). A zero weight with no ZIP gives 748.
    const std::tuple<double, const char*, const char*> types[] = {
        {0.4, "96701", "612"}, {0.4, "10001", "748"}, {0.5, "10001", "612"}, {0.4535, "1", "748"},
        {0.4536, "1", "612"},  {0.1, "00501", "748"}, {0.1, "00901", "612"}, {0.1, "09012", "612"},
        {0.1, "77101", "612"}, {0.1, "77201", "748"}, {0.1, "96199", "748"}, {0.1, "97001", "748"},
        {0.1, "97601", "612"}, {0.1, "98801", "612"}, {0.1, "99001", "748"}, {0.1, "99401", "748"},
        {0.1, "99950", "612"}, {0.0, "", "748"},
    };
    for (const auto& [kg, zip, type] : types)
        EXPECT_EQ(UspsServiceType(kg, QString::fromLatin1(zip)), QString::fromLatin1(type))
            << kg << " " << zip;
    // All 33 prefixes of the territories ride "612" at any weight.
    QStringList territories = {"006", "007", "008", "009", "771", "974", "975", "976",
                               "988", "989", "995", "996", "997", "998", "999"};
    // "090" to "099" (10) and "962" to "969" (8) added to the 15 listed make the 33 prefixes
    // asserted next.
    for (int p = 90; p <= 99; ++p)
        territories << QStringLiteral("0%1").arg(p);
    for (int p = 962; p <= 969; ++p)
        territories << QString::number(p);
    ASSERT_EQ(territories.size(), 33);
    // Counts every three-digit prefix from "000" to "999" at a light weight. A total of exactly
    // 33, together with each listed territory giving 612 below, proves that the list is the whole
    // set and no other prefix rides 612.
    int priority = 0;
    for (int p = 0; p <= 999; ++p)
        priority += UspsServiceType(0.01, ZeroPad(QString::number(p), 3) + "01") == "612";
    EXPECT_EQ(priority, 33);
    for (const QString& t : territories)
        EXPECT_EQ(UspsServiceType(0.01, t + "01"), QStringLiteral("612")) << t.toStdString();

    // The first string is the tail of the barcode that UsBarcodeNumbers expects, whose final digit
    // is this 9; a non-digit throws ConvertError.
    EXPECT_EQ(UspsCheckDigit(QStringLiteral("926121234567897000044111")), 9);
    EXPECT_EQ(UspsCheckDigit(QStringLiteral("926121234567897000044240")), 0);
    EXPECT_EQ(UspsCheckDigit(QStringLiteral("1")), 7);
    EXPECT_THROW(UspsCheckDigit(QStringLiteral("9261A")), ConvertError);
}

// ---- waybill number blocks ----

class Blocks : public ::testing::Test {
protected:
    // Each Blocks test starts with default carrier "04"; SubSeriesAndDefaultCarrier changes it
    // within its own body.
    void SetUp() override { gSession.defaultCarrier = QStringLiteral("04"); }
    // Empties the ZA and 04 series for the test and restores them afterwards.
    SeriesScope scope{{"ZA", "04"}};
};

// Block 5 covers 100 to 102 with cur 100, and successor 6 covers 500 to 600. The first two draws
// give serials 101 and 102 under prefix 5. The third finds block 5 used up, so it retires block 5
// and opens block 6.
TEST_F(Blocks, SingleNumbersRollOverToThePreparedSuccessor) {
    putBlock("ZA", "3", 5, "Y", 100, 102, 100, 6, 500, 600);
    EXPECT_EQ(reserve("ZA", "3", 1), QStringLiteral("5000001016"));
    EXPECT_EQ(reserve("ZA", "3", 1), QStringLiteral("5000001020"));
    // After the last serial of block 5 is handed out, the block is still "Y" with cur equal to
    // too; retirement happens on the next draw, not when the last number goes.
    EXPECT_EQ(blocks("ZA", "3").at(5), (BlockRow{"Y", 100, 102, 102, 6, 500, 600}));
    // Retiring keeps the old row's successor columns, and the new row for prefix 6 takes range 500
    // to 600 and serial 501, with no successor of its own.
    EXPECT_EQ(reserve("ZA", "3", 1), QStringLiteral("6000005012"));
    const auto rows = blocks("ZA", "3");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(5), (BlockRow{"N", 100, 102, 102, 6, 500, 600}));
    EXPECT_EQ(rows.at(6), (BlockRow{"Y", 500, 600, 501, 0, 0, 0}));
    EXPECT_TRUE(locksAreFree());
}

// A run of 3 needs 101 to 103, but block 5 ends at 102. The whole run therefore moves to the
// successor as 501 to 503, and block 5 is retired with cur still 100, skipping 101 and 102.
TEST_F(Blocks, ARunThatDoesNotFitStartsTheSuccessor) {
    putBlock("ZA", "3", 5, "Y", 100, 102, 100, 6, 500, 600);
    int fix = 0, ser = 0;
    EXPECT_EQ(reserveRun("ZA", "3", 3, fix, ser), QStringLiteral("6000005012"));
    EXPECT_EQ(fix, 6);
    EXPECT_EQ(ser, 501);
    const auto rows = blocks("ZA", "3");
    EXPECT_EQ(rows.at(5), (BlockRow{"N", 100, 102, 100, 6, 500, 600})) << "101, 102 never used";
    EXPECT_EQ(rows.at(6), (BlockRow{"Y", 500, 600, 503, 0, 0, 0}));

    // A run that fits exactly stays in its block.
    fix = ser = 0;
    // An empty sub-series for a run means "3", so this draws from the same block. 504 to 600 is
    // exactly 97 numbers, so the run ends on too without rolling over.
    EXPECT_FALSE(reserveRun("ZA", "", 97, fix, ser).isEmpty());
    EXPECT_EQ(fix, 6);
    EXPECT_EQ(ser, 504);
    EXPECT_EQ(blocks("ZA", "3").at(6).cur, 600);
    EXPECT_TRUE(locksAreFree());
}

TEST_F(Blocks, NothingIsHandedOutOrWrittenWithoutRoomForIt) {
    struct Case {
        const char* what;
        qint64 frm, too, cur, nxtNum, nxtFrm, nxtToo;
        int row; // 0: a single number
    };
    // row 0 draws a single number, a positive row draws a run of that size, and -1 draws both with
    // a count of 0. Every case leaves no room for the request.
    const Case cases[] = {
        {"used up, no successor", 100, 102, 102, 0, 0, 0, 0},
        {"run, no successor", 100, 102, 100, 0, 0, 0, 3},
        {"run larger than the successor", 100, 102, 100, 6, 500, 503, 5},
        {"successor range reversed", 100, 102, 102, 6, 600, 500, 0},
        {"count of zero", 100, 200, 120, 6, 500, 600, -1},
    };
    // Each case starts from a single fresh block, so no case sees another case's writes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("delete from J110 where TAKCDE = 'ZA'"));
        putBlock("ZA", "3", 5, "Y", c.frm, c.too, c.cur, c.nxtNum, c.nxtFrm, c.nxtToo);
        const auto before = blocks("ZA", "3");
        if (c.row == 0) {
            EXPECT_EQ(reserve("ZA", "3", 1), QString());
        } else if (c.row < 0) {
            EXPECT_EQ(reserve("ZA", "3", 0), QString());
            int fix = 0, ser = 0;
            EXPECT_EQ(reserveRun("ZA", "3", 0, fix, ser), QString());
            EXPECT_EQ(fix + ser, 0);
        } else {
            int fix = 0, ser = 0;
            EXPECT_EQ(reserveRun("ZA", "3", c.row, fix, ser), QString());
            EXPECT_EQ(fix, 0);
            EXPECT_EQ(ser, 0);
        }
        // The rows must be identical to those read before the call, so a refused request may not
        // retire a block, open a successor or move cur.
        EXPECT_EQ(blocks("ZA", "3"), before);
        EXPECT_TRUE(locksAreFree());
    }

    // The single number still comes from a block that the run did not fit.
    exec(QStringLiteral("delete from J110 where TAKCDE = 'ZA'"));
    // The successor 500 to 503 holds only 501 to 503, three numbers, too few for the run of 5
    // above; a single draw still takes 101 from block 5.
    putBlock("ZA", "3", 5, "Y", 100, 102, 100, 6, 500, 503);
    EXPECT_EQ(reserve("ZA", "3", 1), QStringLiteral("5000001016"));
}

TEST_F(Blocks, NoActiveBlockGivesNothingAndLeavesNoLock) {
    // A retired block is not promoted even though its successor is set; only a "Y" row is drawn
    // from.
    putBlock("ZA", "3", 5, "N", 100, 102, 102, 6, 500, 600);
    EXPECT_EQ(reserve("ZA", "3", 1), QString());
    int fix = 0, ser = 0;
    EXPECT_EQ(reserveRun("ZA", "3", 2, fix, ser), QString());
    EXPECT_EQ(fix + ser, 0);
    EXPECT_EQ(blocks("ZA", "3").at(5).use, QStringLiteral("N"));
    EXPECT_TRUE(locksAreFree());
}

TEST_F(Blocks, SubSeriesAndDefaultCarrier) {
    // Three active blocks of one series, told apart by sub-series, with prefixes 5, 7 and 8.
    putBlock("ZA", "3", 5, "Y", 0, 1000, 10);
    putBlock("ZA", "2", 7, "Y", 0, 1000, 20);
    putBlock("ZA", "9", 8, "Y", 0, 1000, 30);
    // The single number takes the sub-series as given.
    EXPECT_EQ(reserve("ZA", "9", 1), FormatWaybillNumber("ZA", 8, 31));
    EXPECT_EQ(reserve("ZA", "", 1), QString()) << "no ZA block without one";
    // The run knows "2" and takes "3" for anything else.
    const std::pair<const char*, int> runs[] = {{"2", 7}, {"", 5}, {"9", 5}, {"3", 5}};
    // Each run draws one number. Sub "2" takes block 7 (cur 20 to 21), and "", "9" and "3" all
    // take block 5 (cur 10 to 13).
    for (const auto& [sub, fix] : runs) {
        int f = 0, s = 0;
        reserveRun("ZA", QString::fromLatin1(sub), 1, f, s);
        EXPECT_EQ(f, fix) << sub;
    }
    // No series: the company's default carrier.
    gSession.defaultCarrier = QStringLiteral("ZA");
    EXPECT_EQ(reserve("", "2", 1), FormatWaybillNumber("ZA", 7, 22));
    int f = 0, s = 0;
    EXPECT_EQ(reserveRun("", "2", 2, f, s), FormatWaybillNumber("ZA", 7, 23));
    EXPECT_EQ(s, 23);
    EXPECT_EQ(blocks("ZA", "2").at(7).cur, 24);
}

TEST_F(Blocks, KPacketIsDrawnFromTheEmsBlock) {
    // One "04" row with an empty sub-series; the "04" and "06" draws below use it even when asked
    // for sub-series "3".
    putBlock("04", "", 1, "Y", 0, 999999, 0, 2, 0, 999999);
    // Serials follow each other across the forms: 1 as K-Packet, 2 as EMS, 3 through emsNumber,
    // then the run 4 and 5, leaving cur 5.
    EXPECT_EQ(reserve("06", "3", 1), QStringLiteral("010000019"));
    EXPECT_EQ(reserve("04", "3", 1), QStringLiteral("EG010000022KR"));
    EXPECT_EQ(RouteNumbers::emsNumber(lock(), "04"), QStringLiteral("EG010000036KR"));
    int fix = 0, ser = 0;
    EXPECT_EQ(reserveRun("06", "3", 2, fix, ser), QStringLiteral("010000040"));
    EXPECT_EQ(fix, 1);
    EXPECT_EQ(ser, 4);
    EXPECT_EQ(blocks("04", "").at(1).cur, 5);
    // Series "03" yields no EMS number.
    EXPECT_EQ(RouteNumbers::emsNumber(lock(), "03"), QString());
}

TEST_F(Blocks, ANumberWithoutAValidFormCostsNothing) {
    // A three-digit prefix or a seven-digit serial leaves the S10 digit short of the number.
    putBlock("04", "", 123, "Y", 0, 999999, 10);
    EXPECT_EQ(reserve("04", "", 1), QString());
    int fix = 0, ser = 0;
    EXPECT_EQ(reserveRun("04", "", 3, fix, ser), QString());
    EXPECT_EQ(fix + ser, 0);
    EXPECT_EQ(blocks("04", "").at(123).cur, 10);

    exec(QStringLiteral("delete from J110 where TAKCDE = '04'"));
    // With cur 999998, a run of 3 would be 999999 to 1000001, and 1000001 has seven digits, so the
    // whole run is refused. A run of 1 takes 999999, and the next single draw (1000000) is refused
    // with cur left at 999999.
    putBlock("04", "", 12, "Y", 0, 1000005, 999998);
    fix = ser = 0;
    EXPECT_EQ(reserveRun("04", "", 3, fix, ser), QString())
        << "the run's last number would have seven digits";
    EXPECT_EQ(reserveRun("04", "", 1, fix, ser), FormatWaybillNumber("04", 12, 999999));
    EXPECT_EQ(reserve("04", "", 1), QString());
    EXPECT_EQ(blocks("04", "").at(12).cur, 999999);
    EXPECT_TRUE(locksAreFree());
}

// ---- failures inside the locked sections ----

class LockedFailures : public ::testing::Test {
protected:
    // Triggers make the rules' own writes on ZF rows fail with SQLSTATE 45000 inside the locked
    // sections. Dropping first keeps a trigger left from an interrupted run from making the create
    // fail. The insert trigger fires only for ADMCHH 1, the first counter row of a day.
    static void SetUpTestSuite() {
        // Statements on the test's own keys fail; everything else runs as ever.
        for (const char* t : {"ZF_J110_U", "ZF_J112_U", "ZF_J112_I"})
            exec(QStringLiteral("drop trigger if exists %1").arg(QLatin1String(t)));
        exec(QStringLiteral("create trigger ZF_J110_U before update on J110 for each row begin "
                            "if NEW.TAKCDE = 'ZF' then signal sqlstate '45000' set "
                            "message_text = 'refused by the test'; end if; end"));
        exec(QStringLiteral("create trigger ZF_J112_U before update on J112 for each row begin "
                            "if NEW.CUSCDE = 'ZFAIL' then signal sqlstate '45000' set "
                            "message_text = 'refused by the test'; end if; end"));
        exec(QStringLiteral("create trigger ZF_J112_I before insert on J112 for each row begin "
                            "if NEW.CUSCDE = 'ZFAIL' and NEW.ADMCHH = 1 then signal sqlstate "
                            "'45000' set message_text = 'refused by the test'; end if; end"));
    }
    // Removing the triggers lets later suites write to J110 and J112 normally.
    static void TearDownTestSuite() {
        for (const char* t : {"ZF_J110_U", "ZF_J112_U", "ZF_J112_I"})
            exec(QStringLiteral("drop trigger if exists %1").arg(QLatin1String(t)));
    }
    // Clears the ZF rows each test made, so the next test starts with empty J110, J112 and L111
    // rows for them.
    void TearDown() override {
        exec(QStringLiteral("delete from J110 where TAKCDE = 'ZF'"));
        exec(QStringLiteral("delete from J112 where CUSCDE like 'ZF%'"));
        exec(QStringLiteral("delete from L111 where CUSCDE like 'ZF%'"));
    }
};

TEST_F(LockedFailures, ReservationsFailEmptyAndUnlock) {
    // Block with numbers left: the CURNUM update fails. Used-up block: the retire fails.
    const std::pair<qint64, const char*> blocksToTry[] = {{100, "update"}, {102, "retire"}};
    for (const auto& [cur, what] : blocksToTry) {
        SCOPED_TRACE(what);
        exec(QStringLiteral("delete from J110 where TAKCDE = 'ZF'"));
        putBlock("ZF", "3", 5, "Y", 100, 102, cur, 6, 500, 600);
        // A refused write gives an empty number rather than an exception, and the lock is already
        // released when the call returns.
        EXPECT_EQ(reserve("ZF", "3", 1), QString());
        EXPECT_TRUE(locksAreFree());
        int fix = 0, ser = 0;
        EXPECT_EQ(reserveRun("ZF", "3", 2, fix, ser), QString());
        EXPECT_EQ(fix, 0);
        EXPECT_EQ(ser, 0);
        EXPECT_TRUE(locksAreFree());
        // Row 5 is exactly as it was put, so neither a partial cur move nor a retirement survives
        // the failure.
        EXPECT_EQ(blocks("ZF", "3").at(5), (BlockRow{"Y", 100, 102, cur, 6, 500, 600}));
    }
}

TEST_F(LockedFailures, BatchNumberFallsBackToTheShipmentsAfterUnlockingAndLogging) {
    struct Case {
        const char* what;
        bool j112Row; // the update fails; without a row the REPLACE fails
        QList<int> batches;
        const char* expected;
    };
    // The expected numbers follow from the ADMCHH values of the day's shipments. 5, 997 and 999
    // give 998, so 997 counts and 999 does not. Only 993 to 996, 998 and 999 gives 1, so these are
    // all passed over. 3, 12 and 7 give 12 + 1 = 13. No shipments gives 1.
    const Case cases[] = {
        {"5, 997 and 999", true, {5, 997, 999}, "998"},
        {"no shipments", false, {}, "1"},
        {"only special batches", true, {993, 994, 995, 996, 998, 999}, "1"},
        {"ordinary batches", false, {3, 12, 7}, "13"},
    };
    const QString day = QStringLiteral("20990315");
    // The exact text the fallback writes to ERRLOG.CURLOG; entries are counted by it.
    const QString message = QStringLiteral("거래처 최종차수 실행시 에러");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("delete from J112 where CUSCDE = 'ZFAIL'"));
        exec(QStringLiteral("delete from L111 where CUSCDE = 'ZFAIL'"));
        if (c.j112Row)
            exec(QStringLiteral("insert into J112 (ADDDAT, CUSCDE, ADMCHH) values (?, 'ZFAIL', 4)"),
                 {day});
        int n = 0;
        for (int b : c.batches)
            exec(QStringLiteral("insert into L111 (DUNCDE, CUSCDE, ADDDAT, ADMCHH, ADMSER) values "
                                "(?, 'ZFAIL', ?, ?, ?)"),
                 {QStringLiteral("ZFAIL%1").arg(++n), day, b, n});
        // The count is taken first, so the check allows earlier entries and requires exactly one
        // new entry per call.
        const int logged = value("select count(*) from ERRLOG where CURLOG = ?", {message}).toInt();

        EXPECT_EQ(NumberRules::nextBatchNumber(lock(), "ZFAIL", day),
                  QString::fromLatin1(c.expected));

        EXPECT_TRUE(locksAreFree());
        EXPECT_EQ(value("select count(*) from ERRLOG where CURLOG = ?", {message}).toInt(),
                  logged + 1);
        const QString logtim =
            value("select LOGTIM from ERRLOG where CURLOG = ? order by ID desc limit 1", {message});
        // LOGTIM must be eight digits, a space, then hours and minutes.
        EXPECT_TRUE(QRegularExpression("^[0-9]{8} [0-9]{2}:[0-9]{2}$").match(logtim).hasMatch())
            << logtim.toStdString();
        EXPECT_EQ(
            value("select SVRIPP from ERRLOG where CURLOG = ? order by ID desc limit 1", {message}),
            QString());
        // The failed counter write leaves J112 as it was: ADMCHH 4 when the row existed, and no
        // row at all otherwise.
        EXPECT_EQ(value("select ADMCHH from J112 where CUSCDE = 'ZFAIL'"),
                  c.j112Row ? QStringLiteral("4") : QString())
            << "J112 unchanged";
    }
}

TEST_F(LockedFailures, ADeadLockConnectionReachesTheCaller) {
    const QString uri = lock().serverUri();
    // Port 1 on the local host takes no connections, so every call on the lock connection fails at
    // connect. The expectations below do not abort the test, so the real address is always
    // restored.
    lock().setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/LockServer"));
    int fix = 0, ser = 0;
    EXPECT_THROW(reserve("ZF", "3", 1), DataError);
    EXPECT_THROW(reserveRun("ZF", "3", 2, fix, ser), DataError);
    // A broken lock connection surfaces as DataError, unlike the refused writes above, which
    // return an empty number.
    EXPECT_THROW(NumberRules::nextBatchNumber(lock(), "ZFAIL", "20990315"), DataError);
    EXPECT_EQ(fix + ser, 0);
    lock().setServerUri(uri);
    EXPECT_TRUE(locksAreFree());
}

// ---- counters ----

class Counters : public ::testing::Test {
protected:
    // Removes the ZB customers' rows and the 2099 daily counters each test wrote.
    void TearDown() override {
        exec(QStringLiteral("delete from J112 where CUSCDE like 'ZB%'"));
        exec(QStringLiteral("delete from L111 where CUSCDE like 'ZB%'"));
        exec(QStringLiteral("delete from J800 where CURDAT like '2099%'"));
    }
    // Inserts a bare shipment with the given batch (ADMCHH) and serial (ADMSER).
    void shipment(const QString& duncde, const QString& cus, const QString& day, int chh, int ser) {
        exec(QStringLiteral("insert into L111 (DUNCDE, CUSCDE, ADDDAT, ADMCHH, ADMSER) values "
                            "(?, ?, ?, ?, ?)"),
             {duncde, cus, day, chh, ser});
    }
};

// The counter is per customer and day: a new day or a new customer starts again at 1, and
// J112.ADMCHH keeps the last value handed out.
TEST_F(Counters, BatchNumbersPerCustomerAndDay) {
    EXPECT_EQ(NumberRules::nextBatchNumber(lock(), "ZB001", "20990101"), QStringLiteral("1"));
    EXPECT_EQ(NumberRules::nextBatchNumber(lock(), "ZB001", "20990101"), QStringLiteral("2"));
    EXPECT_EQ(NumberRules::nextBatchNumber(lock(), "ZB001", "20990102"), QStringLiteral("1"));
    EXPECT_EQ(NumberRules::nextBatchNumber(lock(), "ZB002", "20990101"), QStringLiteral("1"));
    EXPECT_EQ(value("select ADMCHH from J112 where CUSCDE = 'ZB001' and ADDDAT = '20990101'"),
              QStringLiteral("2"));
    EXPECT_TRUE(locksAreFree());
}

TEST_F(Counters, OrderSerialsAndTheReadModel) {
    // With no shipments every counter starts at 1.
    EXPECT_EQ(NumberRules::nextOrderSerial(db(), "ZB001", "20990101"), 1);
    EXPECT_EQ(NumberRules::nextReadModelSerial(db(), "ZB001", "20990101"), 1);
    EXPECT_EQ(NumberRules::nextReadModelBatch(db(), "ZB001", "20990101", ""), 1.0);
    shipment("ZB-1", "ZB001", "20990101", 2, 4);
    shipment("ZB-2", "ZB001", "20990101", 999, 9);
    shipment("ZB-3", "ZB001", "20990102", 1, 30);
    shipment("ZB-4", "ZB002", "20990101", 1, 50);
    // Only ZB001's shipments of 20990101 count. Serials 4 and 9 give 9 + 1 = 10, and batches 2 and
    // 999 give 1000.0 for the empty fourth argument. With "P1" these shipments do not count, and
    // the result is 1.0.
    EXPECT_EQ(NumberRules::nextOrderSerial(db(), "ZB001", "20990101"), 10);
    EXPECT_EQ(NumberRules::nextReadModelSerial(db(), "ZB001", "20990101"), 10);
    EXPECT_EQ(NumberRules::nextReadModelBatch(db(), "ZB001", "20990101", ""), 1000.0);
    EXPECT_EQ(NumberRules::nextReadModelBatch(db(), "ZB001", "20990101", "P1"), 1.0);
}

TEST_F(Counters, DailyCounter) {
    // The day's counter lives in J800.CURSER, one row per day.
    EXPECT_EQ(NumberRules::nextDailyKey(db(), "20990101"), QStringLiteral("1"));
    EXPECT_EQ(NumberRules::nextDailyKey(db(), "20990101"), QStringLiteral("2"));
    EXPECT_EQ(NumberRules::nextDailyKey(db(), "20990102"), QStringLiteral("1"));
    EXPECT_EQ(value("select CURSER from J800 where CURDAT = '20990101'"), QStringLiteral("2"));
}

// ---- lookups around the blocks ----

TEST(BlockLookups, FixedNumbersAndCarrierCodes) {
    // Empties ZA. The active block 5 and the retired block 4 let activeBlockPrefix show that it
    // reads only "Y" rows.
    SeriesScope scope({"ZA"});
    putBlock("ZA", "3", 5, "Y", 0, 100, 0);
    putBlock("ZA", "3", 4, "N", 0, 100, 100);
    // The demo's own fixed-number rows come back afterwards, whatever happens here.
    struct KeepFixedNumbers {
        // Copies the C-016 rows into a temporary table on the admin session; the destructor puts
        // them back when the test leaves its scope, whether or not expectations failed. The
        // temporary table exists only for that session, so all three statements must go through
        // admin().
        KeepFixedNumbers() {
            exec(QStringLiteral("create temporary table ZC016 as select * from J104 "
                                "where JOBCDE = 'C-016'"));
        }
        ~KeepFixedNumbers() {
            exec(QStringLiteral("delete from J104 where JOBCDE = 'C-016' or CDEKEY = 'ZK'"));
            exec(QStringLiteral("insert into J104 select * from ZC016"));
            exec(QStringLiteral("drop temporary table ZC016"));
        }
    } keep;
    // Starts the lookups from an empty C-016 and ZK state, so the -1 results below are for missing
    // rows.
    exec(QStringLiteral("delete from J104 where JOBCDE = 'C-016' or CDEKEY = 'ZK'"));
    EXPECT_EQ(NumberRules::activeBlockPrefix(db(), "ZA"), 5);
    // -1 stands for "no active block" and "no fixed number".
    EXPECT_EQ(NumberRules::activeBlockPrefix(db(), "ZX"), -1);
    EXPECT_EQ(NumberRules::daehanFixNumber(db()), -1);
    // The C-016 row's CDENME "6001" becomes 6001. The C-009 REMAR3 " 04 " comes back trimmed as
    // "04", and the C-025 CDENME comes back trimmed the same way.
    exec(QStringLiteral("insert into J104 (JOBCDE, CDEKEY, CDENME, REMAR3) values "
                        "('C-016', '01', '6001', ''), ('C-009', 'ZK', '', ' 04 '), "
                        "('C-025', 'ZK', ' 테스트택배 ', '')"));
    EXPECT_EQ(NumberRules::daehanFixNumber(db()), 6001);
    EXPECT_EQ(NumberRules::carrierCodeOfGroup(db(), "ZK"), QStringLiteral("04"));
    EXPECT_EQ(NumberRules::carrierCodeOfGroup(db(), "ZZ"), QString());
    EXPECT_EQ(NumberRules::carrierName(db(), "ZK"), QStringLiteral("테스트택배"));
    EXPECT_EQ(NumberRules::carrierName(db(), "ZZ"), QString());
}

TEST(BlockLookups, SortCodeOfAPostalCode) {
    exec(QStringLiteral("delete from J707 where ZIPCDE like 'Z%'"));
    exec(QStringLiteral("delete from J708 where ZIPCDE like 'Z%'"));
    // J707 gives each test ZIP its stored sort code; J708 lists Z03, Z05 and Z06.
    exec(QStringLiteral("insert into J707 (ZIPCDE, BUNRUU) values ('Z01', 'A'), ('Z02', 'C'), "
                        "('Z03', 'C'), ('Z04', 'X'), ('Z05', 'X'), ('Z07', 'B'), ('Z08', 'T')"));
    exec(QStringLiteral("insert into J708 (ZIPCDE) values ('Z03'), ('Z05'), ('Z06')"));
    struct Case {
        const char *zip, *pikchk, *pikpst, *pstuse, *expected;
    };
    // Read from the cases: A, B and T come back as stored. A stored C stays C when postalUse is
    // "Y" or the ZIP is in J708, and becomes J otherwise. A stored X becomes C only when the ZIP
    // is in J708. A ZIP without a J707 row gives J. A pickup code other than "1" with pickupPostal
    // "Y" gives C.
    const Case cases[] = {
        {"Z01", "2", "Y", "N", "C"}, // pickups other than "1" under the option
        {"Z01", "1", "Y", "N", "A"}, {"Z01", "2", "N", "N", "A"}, {"Z07", "1", "N", "N", "B"},
        {"Z08", "1", "N", "Y", "T"}, {"Z02", "1", "N", "Y", "C"}, {"Z02", "1", "N", "N", "J"},
        {"Z03", "1", "N", "N", "C"}, {"Z04", "1", "N", "Y", "J"}, {"Z05", "1", "N", "N", "C"},
        {"Z06", "1", "N", "N", "J"}, // in J708 only
        {"Z09", "1", "N", "N", "J"}, // nowhere
    };
    for (const Case& c : cases) {
        // A fresh session for each case keeps one case's settings from carrying into the next.
        UserSession session;
        session.pickupPostal = QString::fromLatin1(c.pikpst);
        session.postalUse = QString::fromLatin1(c.pstuse);
        EXPECT_EQ(NumberRules::sortCodeOfPostalCode(db(), c.zip, c.pikchk, session),
                  QString::fromLatin1(c.expected))
            << c.zip << " " << c.pikchk << " " << c.pikpst << c.pstuse;
    }
    exec(QStringLiteral("delete from J707 where ZIPCDE like 'Z%'"));
    exec(QStringLiteral("delete from J708 where ZIPCDE like 'Z%'"));
}

TEST(BlockLookups, CustomerRangeAndPrefixSerials) {
    exec(QStringLiteral("delete from J113 where CUSCDE like 'ZC%'"));
    // ZC001 has used up to 150 of 100 to 200; ZC002 has reached its end at 200.
    exec(QStringLiteral("insert into J113 (CUSCDE, FRMNUM, TOONUM, LSTNUM) values "
                        "('ZC001', 100, 200, 150), ('ZC002', 100, 200, 200)"));
    // ZC001 gives 150 + 1 = 151. ZC002, at its end, starts over at 100 + 1 = 101. A customer
    // without a row gives 1, and carrier "03" gives 0.
    EXPECT_EQ(NumberRules::customerRangeNumber(lock(), "01", "ZC001"), 151);
    EXPECT_EQ(NumberRules::customerRangeNumber(lock(), "05", "ZC002"), 101);
    EXPECT_EQ(NumberRules::customerRangeNumber(lock(), "04", "ZC003"), 1);
    EXPECT_EQ(NumberRules::customerRangeNumber(lock(), "03", "ZC001"), 0);
    EXPECT_EQ(value("select LSTNUM from J113 where CUSCDE = 'ZC001'"), QStringLiteral("150"))
        << "the customer's range is never written";
    exec(QStringLiteral("delete from J113 where CUSCDE like 'ZC%'"));

    exec(QStringLiteral("delete from J111 where FIXNUM in (9901, 9902)"));
    // A fresh prefix starts at 1. The five serials after it are 2 to 6, so the next single serial
    // is 7, and LSTSER records the last serial handed out.
    EXPECT_EQ(prefixSerial(9901, 1), 1);
    EXPECT_EQ(prefixSerial(9901, 5), 2);
    EXPECT_EQ(prefixSerial(9901, 1), 7);
    EXPECT_EQ(value("select LSTSER from J111 where FIXNUM = 9901"), QStringLiteral("7"));
    EXPECT_TRUE(locksAreFree());
    // With LSTSER at 999999998 only one serial is left, so a request for 2 is refused as Exhausted
    // with first -1 and LSTSER unchanged, while a request for 1 still gets 999999999.
    exec(QStringLiteral("insert into J111 (FIXNUM, LSTSER) values (9902, 999999998)"));
    const NumberRules::PrefixSerials exhausted =
        NumberRules::reservePrefixSerials(lock(), db(), trans(), 9902, 2);
    EXPECT_EQ(exhausted.outcome, NumberRules::PrefixSerials::Outcome::Exhausted);
    EXPECT_EQ(exhausted.first, -1);
    EXPECT_TRUE(locksAreFree()) << "unlocked before the caller shows its message";
    EXPECT_EQ(prefixSerial(9902, 1), 999999999);
    EXPECT_EQ(value("select LSTSER from J111 where FIXNUM = 9902"), QStringLiteral("999999999"));
    exec(QStringLiteral("delete from J111 where FIXNUM in (9901, 9902)"));
}

// ---- K-Packet and the country settings ----

class Countries : public ::testing::Test {
protected:
    void SetUp() override {
        // Countries whose code starts with X are the test's own. A non-empty SERG13 or SERG14
        // turns that K-Packet kind off for the country. CHKP13 and CHKP14 hold the letters put in
        // front of the number, and XD has none.
        exec(QStringLiteral("delete from R001_BA where GUKGAA like 'X%'"));
        exec(QStringLiteral("insert into R001_BA (GUKGAA, SERG13, SERG14, CHKP13, CHKP14) values "
                            "('XA', '', '', 'RR', 'LK'), ('XB', '', 'X', 'RS', 'LM'), "
                            "('XC', 'x', 'x', 'RT', 'LN'), ('XD', '', '', '', '')"));
        // One "04" block with prefix 1 and cur 0, so the first K-Packet serial is 1.
        putBlock("04", "", 1, "Y", 0, 999999, 0);
    }
    void TearDown() override { exec(QStringLiteral("delete from R001_BA where GUKGAA like 'X%'")); }
    // Empties series 04 for each test, so the block put in SetUp is the only one.
    SeriesScope scope{{"04"}};
};

TEST_F(Countries, ColumnNamesAreCheckedAgainstTheTable) {
    EXPECT_TRUE(TableColumns::hasColumn(db(), "R001_BA", "SERG14"));
    // Table and column names match regardless of case, and text with anything beyond a column name
    // is not taken as one.
    EXPECT_TRUE(TableColumns::hasColumn(db(), "r001_ba", "chkp13"));
    EXPECT_FALSE(TableColumns::hasColumn(db(), "R001_BA", "SERG99"));
    EXPECT_FALSE(TableColumns::hasColumn(db(), "R001_BA", "SERG14 or 1=1"));
    // None of these kinds names an existing column or is plain ASCII digits, so each is refused
    // before any lookup can match.
    for (const char* aser : {"99", "7", "140", "1'", "'X'", "", "１４"})
        EXPECT_FALSE(RouteNumbers::kPacketOffered(db(), QString::fromUtf8(aser), "XA")) << aser;
}

TEST_F(Countries, KPacketOffersAndNumbers) {
    // XA has both switches empty, XB has SERG14 set, XC has both set, and XD is offered nowhere
    // because its prefixes are empty. XZ has no row. Country codes match regardless of case.
    const std::tuple<const char*, const char*, bool> offers[] = {
        {"14", "XA", true},  {"14", "xa", true},  {"13", "XA", true},  {"14", "XB", false},
        {"13", "XB", true},  {"13", "XC", false}, {"14", "XD", false}, // no prefix
        {"14", "XZ", false},                                           // no row
    };
    for (const auto& [aser, guk, yes] : offers)
        EXPECT_EQ(RouteNumbers::kPacketOffered(db(), aser, guk), yes) << aser << " " << guk;

    // US, JP, SG and MY give "0" in any case. The X countries give "1", "2" and "0" as shown, and
    // XZ, which has no row, gives "1".
    const std::pair<const char*, const char*> services[] = {
        {"US", "0"}, {"jp", "0"}, {"Sg", "0"}, {"MY", "0"},
        {"XA", "1"}, {"XB", "2"}, {"XC", "0"}, {"XZ", "1"},
    };
    for (const auto& [guk, kind] : services)
        EXPECT_EQ(RouteNumbers::kPacketService(db(), guk), QString::fromLatin1(kind)) << guk;

    // Kind 14 for XA puts CHKP14 "LK" in front of serial 1 under prefix 1. XB is not offered kind
    // 14 and gets serial 2 without letters. Kind "99" is rejected before drawing, so cur stays at
    // 2.
    EXPECT_EQ(RouteNumbers::kPacketNumber(db(), lock(), "14", "xa"),
              QStringLiteral("LK010000019KR"));
    EXPECT_EQ(RouteNumbers::kPacketNumber(db(), lock(), "14", "XB"), QStringLiteral("010000022KR"))
        << "not offered: no prefix";
    EXPECT_EQ(RouteNumbers::kPacketNumber(db(), lock(), "99", "XA"), QString());
    EXPECT_EQ(blocks("04", "").at(1).cur, 2) << "a rejected column costs no number";
    // Without a number there is no K-Packet number, not the prefix and "KR".
    exec(QStringLiteral("update J110 set USECHK = 'N' where TAKCDE = '04'"));
    EXPECT_EQ(RouteNumbers::kPacketNumber(db(), lock(), "14", "XA"), QString());
}

// ---- builders of the foreign routes ----

class RouteBuilders : public ::testing::Test {
protected:
    void TearDown() override {
        exec(QStringLiteral("delete from L111 where DUNCDE like 'ZJ%'"));
        exec(QStringLiteral("delete from L003 where CUSCDE like 'ZJ%'"));
    }
    // Empties every series the route builders draw from, and restores them afterwards.
    SeriesScope scope{{"RG", "LA", "SR", "SP", "SG", "JP", "JR", "59"}};
};

TEST_F(RouteBuilders, PostalRoutesAndJapan) {
    putBlock("RG", "3", 5501, "Y", 0, 9999999, 12);
    putBlock("LA", "3", 5601, "Y", 0, 9999999, 9);
    putBlock("SR", "3", 5401, "Y", 0, 9999999, 260);
    putBlock("SP", "3", 5301, "Y", 0, 9999999, 17);
    putBlock("JP", "3", 51, "Y", 0, 9999999, 880);
    putBlock("JR", "3", 52, "Y", 0, 9999999, 45);
    EXPECT_EQ(RouteNumbers::rgNumber(lock()), QStringLiteral("RG550100005MY"));
    EXPECT_EQ(RouteNumbers::laNumber(lock()), QStringLiteral("LA560100000MY"));
    // Kind "99" draws from the SR block, and kinds "01" and "81" draw in turn from the SP block
    // (serials 18 and 19, after cur 17).
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "12345678", "99"),
              QStringLiteral("RX540100005SG"));
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "12345678", "01"),
              QStringLiteral("CJ5301000000181"));
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "12345678", "81"),
              QStringLiteral("CJ5301000000192"));

    // ZJ001's JP_KIX "Y" sends its shipment to the JR block. ZJ002 and an unknown shipment number
    // go to the JP block.
    exec(QStringLiteral("insert into L003 (CUSCDE, JP_KIX) values ('ZJ001', 'Y'), ('ZJ002', '')"));
    exec(QStringLiteral("insert into L111 (DUNCDE, CUSCDE) values ('ZJ-1', 'ZJ001'), "
                        "('ZJ-2', 'ZJ002')"));
    // JR has cur 45, so ZJ-1 gets serial 46 under prefix 52. JP has cur 880, so ZJ-2 gets 881 and
    // the unknown ZJ-9 gets 882.
    EXPECT_EQ(RouteNumbers::japanNumber(db(), lock(), "ZJ-1"), QStringLiteral("52000000463"));
    EXPECT_EQ(RouteNumbers::japanNumber(db(), lock(), "ZJ-2"), QStringLiteral("51000008813"));
    EXPECT_EQ(RouteNumbers::japanNumber(db(), lock(), "ZJ-9"), FormatWaybillNumber("JP", 51, 882));

    // Nothing reserved, nothing to format.
    exec(QStringLiteral("update J110 set USECHK = 'N' where TAKCDE in ('RG', 'SR')"));
    EXPECT_EQ(RouteNumbers::rgNumber(lock()), QString());
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "12345678", "02x"), QString());
}

TEST_F(RouteBuilders, SingaporePostalAccountNumbers) {
    setSetting("SgPostAccount", "SP123456A");
    // CHNCDE holds the account, an eight-digit phone and a four-digit sequence. Only CHNCDE
    // starting with this account and phone counts, which is why ZJ-4's other account does not.
    exec(QStringLiteral("insert into L111 (DUNCDE, OWNTEL, CHNCDE) values "
                        "('ZJ-1', '65-9912345678', 'SP123456A123456780041'), "
                        "('ZJ-2', '6512345678', 'SP123456A123456780007'), "
                        "('ZJ-3', '6587654321', 'SP123456A876543219999'), "
                        "('ZJ-4', '6511112222', 'SP99999911111222200123')"));
    // Phone 12345678 already has 0041 and 0007, so the next is 0042. A phone with no earlier
    // number starts at 0001, and "4321" is zero-padded to 00004321.
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "12345678", "04"),
              QStringLiteral("SP123456A123456780042"));
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "55556666", "04"),
              QStringLiteral("SP123456A555566660001"));
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "11112222", "04"),
              QStringLiteral("SP123456A111122220001"))
        << "another account's number starts again";
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "4321", "04"),
              QStringLiteral("SP123456A000043210001"));
    // An account one digit short of the earlier one is refused, and no number is built.
    setSetting("SgPostAccount", "SP12345A");
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "12345678", "04"), QString())
        << "malformed setting";
}

TEST_F(RouteBuilders, SingaporeCourierNumbersMoveToTheMonthOnceAndNeverRepeat) {
    setSetting("SgCourierAccount", "CJ1234N");
    // The month block is keyed by the server's YYYYMM, so the expected numbers use the same clock.
    const QString month = RuleQueries::serverDateTime(db(), "YYYYMM");
    ASSERT_EQ(month.size(), 6);
    // An active block from an older month. The first draw replaces it with a row for the current
    // month, range 1 to 99999, so serials start at 2.
    putBlock("SG", "3", 202001, "Y", 0, 99999, 311);
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "", "02"), "CJ1234N" + month + "00002");
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "", "02"), "CJ1234N" + month + "00003");
    auto rows = blocks("SG", "3");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at(month.toLongLong()), (BlockRow{"Y", 1, 99999, 3, 0, 0, 0}));

    // A month that already had its block is never started again.
    exec(QStringLiteral("delete from J110 where TAKCDE = 'SG'"));
    // The current month already has a retired row, so it is not opened again and the call returns
    // "". Here the old month's active row still advances from cur 5 to 6, and the month's row
    // stays at 99999.
    putBlock("SG", "3", month.toLongLong(), "N", 1, 99999, 99999, 202001, 0, 99999);
    putBlock("SG", "3", 202001, "Y", 0, 99999, 5);
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "", "02"), QString());
    rows = blocks("SG", "3");
    EXPECT_EQ(rows.at(month.toLongLong()).cur, 99999);
    EXPECT_EQ(rows.at(202001).cur, 6);

    // The month's running number has five digits and no more.
    exec(QStringLiteral("delete from J110 where TAKCDE = 'SG'"));
    // Serial 100000 would need six digits. The draw is refused even though too allows it, and cur
    // stays at 99999.
    putBlock("SG", "3", month.toLongLong(), "Y", 0, 200000, 99999);
    EXPECT_EQ(RouteNumbers::singaporeNumber(db(), lock(), "", "02"), QString());
    EXPECT_EQ(blocks("SG", "3").at(month.toLongLong()).cur, 99999);
    EXPECT_TRUE(locksAreFree());
}

TEST_F(RouteBuilders, UsBarcodeNumbers) {
    putBlock("59", "3", 7, "Y", 0, 99999999, 4410);
    // An empty mailer identifier gives "" before anything is drawn, so cur stays at 4410.
    setSetting("UspsMailerId", "");
    EXPECT_EQ(RouteNumbers::uspsNumber(lock(), 0.4, "96701", Settings::uspsMailerId()), QString())
        << "no mailer identifier";
    EXPECT_EQ(blocks("59", "3").at(7).cur, 4410) << "and no number spent";
    setSetting("UspsMailerId", "123456789");
    setSetting("UspsMailerId2", "987654321");
    EXPECT_EQ(RouteNumbers::uspsNumber(lock(), 0.4, "96701", Settings::uspsMailerId()),
              QStringLiteral("420967019261212345678970000441119"));
    // Only the first five digits of a ZIP+4 are used. The heavier-than-cut rule gives 748 here
    // because of the ZIP, as in UspsServiceTypeAndCheckDigit, and the second mailer identifier
    // replaces the first.
    EXPECT_EQ(RouteNumbers::uspsNumber(lock(), 0.4, "10001-1234", Settings::uspsMailerId2()),
              QStringLiteral("420100019274898765432170000441221"));
}

// ---- many workstations at once ----

TEST(Concurrency, ManyProcessesNeverShareANumber) {
    const QString series = QStringLiteral("ZM");
    exec(QStringLiteral("delete from J110 where TAKCDE = ?"), {series});
    const qint64 size = 80;
    // Each block holds 80 numbers. Six workers drawing 80 times each need several rollovers, so
    // successors must keep being prepared while they run.
    putBlock(series, "3", 100, "Y", 0, size, 0, 101, 0, size);
    qint64 nextFix = 102;

    const int workers = 6, draws = 80;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < workers; ++i) {
        auto p = std::make_unique<QProcess>();
        // NUMBERS_WORKER is the worker program. Each process draws from ZM sub-series "3" with its
        // own numeric argument, and its stderr is forwarded to the test's.
        p->setProgram(QStringLiteral(NUMBERS_WORKER));
        p->setArguments({"draw", series, "3", QString::number(draws), QString::number(1000 + i)});
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        procs.push_back(std::move(p));
    }
    QElapsedTimer clock;
    clock.start();
    for (auto& p : procs)
        p->start();
    for (auto& p : procs)
        ASSERT_TRUE(p->waitForStarted(5000));

    // Meanwhile the number-range master prepares a successor whenever the active block has
    // none.
    int prepared = 0;
    // True while any worker process is still running.
    auto running = [&] {
        for (auto& p : procs)
            if (p->state() != QProcess::NotRunning) return true;
        return false;
    };
    // The update matches only the active row that has no successor yet (NXTTOO 0), so at most one
    // successor is prepared for each block. rowsAffected tells whether this pass prepared one, and
    // only then does nextFix move on. The 60-second bound stops the loop if a worker hangs.
    while (running() && clock.elapsed() < 60000) {
        const ExecResult r = admin().execute(
            QStringLiteral("update J110 set NXTNUM = ?, NXTFRM = 0, NXTTOO = ? where TAKCDE = ? "
                           "and TAKCD1 = '3' and USECHK = 'Y' and NXTTOO = 0"),
            {nextFix, size, series});
        if (r.rowsAffected > 0) {
            ++nextFix;
            ++prepared;
        }
        // Lets QProcess deliver its state changes, so that running() sees the workers finish.
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    const qint64 elapsed = clock.elapsed();
    HandedOut handed;
    // Reads every worker's output into handed; a fatal failure there stops the test.
    ASSERT_NO_FATAL_FAILURE(readDraws(procs, draws, handed));

    // Every number inside its block; each block's CURNUM is the last number handed out from it.
    const auto rows = blocks(series, "3");
    int active = 0;
    // cur must equal the last serial handed out from that block, or frm when none was, so no draw
    // moved a cur without handing its number out.
    for (const auto& [fix, row] : rows) {
        active += row.use == QLatin1String("Y");
        const auto last = handed.lastOfBlock.find(fix);
        EXPECT_EQ(row.cur, last == handed.lastOfBlock.end() ? row.frm : last->second)
            << "block " << fix;
    }
    // Every handed-out serial lies in frm + 1 to too of a block that exists.
    for (const auto& [fix, serial] : handed.numbers) {
        ASSERT_TRUE(rows.count(fix)) << "no block " << fix;
        EXPECT_GT(serial, rows.at(fix).frm);
        EXPECT_LE(serial, rows.at(fix).too);
    }
    // Exactly one block stays active, every block used before it has been retired, and at least
    // three successors were prepared during the run.
    EXPECT_EQ(active, 1);
    EXPECT_GE(prepared, 3) << "the blocks rolled over";
    EXPECT_GE(rows.size(), 4u);
    EXPECT_GT(handed.count, workers * draws);
    EXPECT_TRUE(locksAreFree());
    RecordProperty("numbers", handed.count);
    RecordProperty("failed_draws", handed.failedDraws);
    RecordProperty("milliseconds", int(elapsed));
    // The ZM rows are removed by hand, since this test has no SeriesScope.
    exec(QStringLiteral("delete from J110 where TAKCDE = ?"), {series});
}

// ---- clients that die ----

namespace {

// The worker, the other sessions and the waiting() check all use the same text; statements are
// matched by this text to count lock waiters. The alias A is locked as well, since LOCK TABLES
// makes a session name every alias it will use.
const QString kLockJ110 = QStringLiteral("lock tables J110 write, J110 AS A READ ");

// A worker client process on the given server.
void startWorker(QProcess& p, const ExtraDataServer& server, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // VEL_TEST_URL points the worker at the extra server instead of the shared one.
    env.insert("VEL_TEST_URL", server.baseUrl());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(NUMBERS_WORKER), args);
}

// Whether the worker printed line as its first line (within a bound against a hang).
bool said(QProcess& p, const char* line) {
    // Each wait for output is bounded to 30 seconds, so a worker that hangs gives false instead of
    // blocking the test.
    while (!p.canReadLine())
        if (!p.waitForReadyRead(30000)) return false;
    return p.readLine().trimmed() == QByteArray(line);
}

// Whether the database comes to show exactly `count` statements starting with `statement`
// waiting for a table lock.
bool waiting(const QString& statement, int count) {
    // Asks the admin connection whether exactly count statements with this text are waiting for a
    // table lock.
    return statementsWaitingForLock(admin(), statement, count);
}

using Clock = std::chrono::steady_clock;

// Runs sql on conn in a thread of its own; answers when it returned.
std::future<Clock::time_point> runAside(RemoteConnection& conn, const QString& sql) {
    // conn is captured by reference, so it must outlive the future; std::async's future waits for
    // the task when destroyed. In the tests the connection is declared before the future and is
    // destroyed after it.
    return std::async(std::launch::async, [&conn, sql] {
        conn.execute(sql);
        return Clock::now();
    });
}

qint64 msSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// What the sessions the server next closed for the reason held, one word per session
// ("nothing", "locks", "tx", ...), space-separated.
std::string heldAtClose(ExtraDataServer& server, const QString& reason, int count) {
    // Collects one log line per session close that matches the reason, in order. An empty line
    // from waitForLog stops early, so the result is shorter and the caller's comparison fails.
    QStringList held;
    const QRegularExpression line(QStringLiteral(" held=(\\S+) reason=%1$").arg(reason));
    for (int i = 0; i < count; ++i) {
        const QString l = server.waitForLog(line);
        if (l.isEmpty()) break;
        held << line.match(l).captured(1);
    }
    return held.join(u' ').toStdString();
}

} // namespace

// The server's held-lock time-out stays at its default: the lock is freed because the client's
// connection ended, not because time passed.
TEST(DeadClients, ALockHeldByAKilledClientIsFreedAtOnce) {
    ExtraDataServer server;
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    // The ZD series holds one active block from 0, so the first number after recovery is serial 1.
    exec(QStringLiteral("delete from J110 where TAKCDE = 'ZD'"));
    putBlock("ZD", "3", 9, "Y", 0, 1000, 0);
    {
        QProcess client;
        startWorker(client, server, {"hold"});
        // The worker holds the write lock on J110 once it has printed "locked".
        ASSERT_TRUE(said(client, "locked"));

        RemoteConnection next;
        server.configure(next, QStringLiteral("LockServer"), QStringLiteral("next"));
        // The second session queues behind the worker's lock; waiting() confirms that it is queued
        // before the kill.
        auto locked = runAside(next, kLockJ110);
        ASSERT_TRUE(waiting(kLockJ110, 1)) << "the next workstation never waited for the lock";

        const auto killed = Clock::now();
        client.kill();
        ASSERT_EQ(locked.wait_for(std::chrono::seconds(30)), std::future_status::ready)
            << "the dead client's lock was never freed";
        // The queued lock must succeed within 2 seconds of the kill, far sooner than any held-lock
        // time-out.
        EXPECT_LT(msSince(killed, locked.get()), 2000);
        client.waitForFinished(10000);
        // The server log must show that the worker's session closed while holding locks.
        EXPECT_EQ(heldAtClose(server, QStringLiteral("connection-closed"), 1), "locks")
            << server.log().toStdString();

        next.execute(QStringLiteral("unlock tables"));
        // The recovered connection takes the first number, serial 1 under prefix 9, from the block
        // the dead client had locked.
        EXPECT_EQ(NumberRules::reserveNumber(next, "ZD", "3", 1), FormatWaybillNumber("ZD", 9, 1));
    }
    // No session was closed for idleness, so the disconnect freed the lock and not a time-out.
    EXPECT_FALSE(server.log().contains(QStringLiteral("reason=idle")));
    exec(QStringLiteral("delete from J110 where TAKCDE = 'ZD'"));
}

TEST(DeadClients, KilledWaitersNeverTakeTheLock) {
    ExtraDataServer server;
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    RemoteConnection holder;
    server.configure(holder, QStringLiteral("LockServer"), QStringLiteral("holder"));
    // The holder takes the lock first, so every worker queues behind it.
    holder.execute(kLockJ110);

    const int dead = 3;
    std::vector<std::unique_ptr<QProcess>> waiters;
    for (int i = 0; i < dead; ++i) {
        waiters.push_back(std::make_unique<QProcess>());
        startWorker(*waiters.back(), server, {"hold"});
    }
    ASSERT_TRUE(waiting(kLockJ110, dead)) << "the workers never queued for the lock";
    RemoteConnection live;
    server.configure(live, QStringLiteral("LockServer"), QStringLiteral("live"));
    auto liveLocked = runAside(live, kLockJ110);
    // The live session is the fourth in the queue, behind the three workers.
    ASSERT_TRUE(waiting(kLockJ110, dead + 1));

    for (auto& w : waiters)
        w->kill();
    for (auto& w : waiters)
        w->waitForFinished(10000);
    // Their sessions end holding nothing, and their statements leave the queue.
    EXPECT_EQ(heldAtClose(server, QStringLiteral("connection-closed"), dead),
              "nothing nothing nothing")
        << server.log().toStdString();
    EXPECT_TRUE(waiting(kLockJ110, 1)) << "a dead waiter is still queued";

    const auto unlocked = Clock::now();
    // Once the holder unlocks, only the live session is left to take the lock, and it must do so
    // within 2 seconds.
    holder.execute(QStringLiteral("unlock tables"));
    ASSERT_EQ(liveLocked.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the live waiter never got the lock";
    EXPECT_LT(msSince(unlocked, liveLocked.get()), 2000);
    live.execute(QStringLiteral("unlock tables"));
    // No killed waiter ever printed "locked", and no session anywhere was closed while holding
    // locks.
    for (auto& w : waiters)
        EXPECT_FALSE(w->readAllStandardOutput().contains("locked"));
    EXPECT_FALSE(server.log().contains(QStringLiteral("held=locks")));
}

TEST(DeadClients, AKilledClientsTransactionIsRolledBack) {
    ExtraDataServer server;
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    const QString customer = QStringLiteral("ZKILLTX");
    exec(QStringLiteral("delete from J112 where CUSCDE = ?"), {customer});

    QProcess client;
    // The worker inserts a J112 row for the customer in a transaction it leaves open, then prints
    // "inserted".
    startWorker(client, server, {"insert", customer});
    ASSERT_TRUE(said(client, "inserted"));
    // Its open transaction keeps the table from being locked.
    RemoteConnection other;
    server.configure(other, QStringLiteral("Server1"), QStringLiteral("other"));
    const QString lock = QStringLiteral("lock tables J112 write");
    // The open transaction keeps other's write lock waiting; it goes through the Server1 endpoint
    // rather than LockServer.
    auto locked = runAside(other, lock);
    ASSERT_TRUE(waiting(lock, 1));

    const auto killed = Clock::now();
    client.kill();
    ASSERT_EQ(locked.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_LT(msSince(killed, locked.get()), 2000);
    // Read inside other's lock: the inserted row is gone, so the killed client's transaction was
    // rolled back, not committed.
    EXPECT_EQ(
        other.execute(QStringLiteral("select count(*) from J112 where CUSCDE = ?"), {customer})
            .resultSets.at(0)
            .cell(0, 0),
        QStringLiteral("0"));
    other.execute(QStringLiteral("unlock tables"));
    client.waitForFinished(10000);
    // The worker's session closed with an open transaction, logged as "tx".
    EXPECT_EQ(heldAtClose(server, QStringLiteral("connection-closed"), 1), "tx")
        << server.log().toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from J112 where CUSCDE = ?"), {customer}),
              QStringLiteral("0"));
}

// Workers draw from one block while some of them are killed in mid-draw: the others go on at
// once, and no number is handed out twice.
TEST(DeadClients, KilledDrawingWorkersHoldUpNoOne) {
    const QString series = QStringLiteral("ZK");
    exec(QStringLiteral("delete from J110 where TAKCDE = ?"), {series});
    // A range of ten million with a million draws per worker means the workers are still drawing
    // when the test kills them.
    putBlock(series, "3", 100, "Y", 0, 10000000, 0);

    const int workers = 5, victims = 3;
    std::vector<std::unique_ptr<QProcess>> procs;
    std::vector<QByteArray> out(workers);
    for (int i = 0; i < workers; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(NUMBERS_WORKER),
                 {"draw", series, "3", "1000000", QString::number(2000 + i)});
        procs.push_back(std::move(p));
    }
    // Appends whatever the worker has printed since the last call and returns the number of
    // complete and partial lines counted by newlines.
    const auto lines = [&](int i) {
        out[i] += procs[i]->readAllStandardOutput();
        return out[i].count('\n');
    };
    // Output arrives as events; waits until pred holds (within a bound against a hang).
    const auto waitUntil = [&](const std::function<bool()>& pred) {
        QElapsedTimer clock;
        clock.start();
        while (!pred()) {
            if (clock.elapsed() > 30000) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        return true;
    };

    // Victims are killed one at a time, in worker order, and each kill must be followed by a new
    // line from a worker still alive within 2 seconds.
    for (int victim = 0; victim < victims; ++victim) {
        SCOPED_TRACE("victim " + std::to_string(victim));
        // The victim is in its drawing loop, contending with the others for the lock.
        ASSERT_TRUE(waitUntil([&] { return lines(victim) >= 20; }));
        std::vector<qsizetype> before(workers);
        for (int i = victim + 1; i < workers; ++i)
            before[i] = lines(i);
        const auto killed = Clock::now();
        procs[victim]->kill();
        ASSERT_TRUE(waitUntil([&] {
            for (int i = victim + 1; i < workers; ++i)
                if (lines(i) > before[i]) return true;
            return false;
        })) << "nobody drew a number after the kill";
        EXPECT_LT(msSince(killed, Clock::now()), 2000);
        procs[victim]->waitForFinished(10000);
        // Drains the victim's last output so its lines are checked below.
        lines(victim);
    }
    // The survivors are killed too, so that all output is final before it is checked.
    for (int i = victims; i < workers; ++i) {
        procs[i]->kill();
        procs[i]->waitForFinished(10000);
        lines(i);
    }

    // Whole lines only: a killed worker may have been half-way through one.
    std::set<qint64> seen;
    qint64 last = 0;
    const auto take = [&](qint64 fix, qint64 serial) {
        EXPECT_EQ(fix, 100);
        EXPECT_TRUE(seen.insert(serial).second) << "twice: " << serial;
        last = std::max(last, serial);
    };
    for (const QByteArray& o : out) {
        // Cuts the output after its last newline, dropping a line a killed worker may have left
        // half written.
        const QList<QByteArray> all = o.left(o.lastIndexOf('\n') + 1).split('\n');
        for (const QByteArray& raw : all) {
            if (raw.isEmpty()) continue;
            const QStringList w = QString::fromUtf8(raw).split(' ');
            // An "S" line holds one formatted number, which decodeDomestic splits back into prefix
            // and serial. An "R" line holds prefix, first serial and count, and each serial of the
            // run is checked. Every serial may appear once across all workers.
            if (w[0] == QLatin1String("S") && w.size() == 2) {
                Drawn d{};
                ASSERT_TRUE(decodeDomestic(w[1], d)) << raw.toStdString();
                take(d.fix, d.serial);
            } else if (w[0] == QLatin1String("R") && w.size() == 5) {
                for (int k = 0; k < w[3].toInt(); ++k)
                    take(w[1].toLongLong(), w[2].toLongLong() + k);
            } else {
                ADD_FAILURE() << "unexpected line " << raw.toStdString();
            }
        }
    }
    // cur must be at least the highest serial printed. It may be higher, because a worker can be
    // killed after its draw was stored but before its line was printed.
    EXPECT_GE(blocks(series, "3").at(100).cur, last);
    // Each of the three victims printed at least 20 lines, so more than 60 distinct serials must
    // have been seen.
    EXPECT_GT(seen.size(), std::size_t(victims * 20));
    EXPECT_TRUE(locksAreFree());
    exec(QStringLiteral("delete from J110 where TAKCDE = ?"), {series});
}
