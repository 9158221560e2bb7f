// The number-block master's saves and deletes against the real data server, without widgets,
// also while client processes draw numbers.
// Test carriers start with "Z" and are removed before each case.

#include "shell/rules/NumberRules.h"
#include "tests/support/ResultRows.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/WorkerDraws.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

// Registering the environment at namespace scope makes gtest run its setup before any test here;
// gtest takes ownership of the object, and the returned pointer is kept only so the call runs
// during static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using NumberRules::BlockValues;

// Runs a statement on the admin connection and drops the result; used for setup and cleanup rows.
void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

// Returns the first cell of the first result set, or an empty string when there is no result set
// or no row, so a missing row compares unequal to any expected text.
QString value(const QString& sql, const QList<SqlValue>& params = {}) {
    const ExecResult r = admin().execute(sql, params);
    if (r.resultSets.empty() || r.resultSets[0].rowCount == 0) return {};
    return r.resultSets[0].cell(0, 0);
}

// Writes a block row straight into J110, past saveBlock's checks, so cases can store rows
// saveBlock would refuse, such as two active blocks. The values follow the column list in order,
// active becomes 'Y' or 'N', and TAKNUM defaults to empty.
void put(const BlockValues& b, const QString& taknum = {}) {
    exec(QStringLiteral("insert into J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, "
                        "NXTNUM, NXTFRM, NXTTOO, TAKNUM) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {b.carrier, b.sub, b.fix, b.active ? QStringLiteral("Y") : QStringLiteral("N"), b.frm,
          b.too, b.cur, b.nxtNum, b.nxtFrm, b.nxtToo, taknum});
}

// Builds a block for carrier "Z1", which the fixture's delete removes. The braces fill BlockValues
// in its declared order (carrier, sub, fix, frm, too, cur, active, nxtNum, nxtFrm, nxtToo). The
// successor fields default to 0, which the tests treat as having no successor.
BlockValues blk(const QString& sub, qint64 fix, qint64 frm, qint64 too, qint64 cur, bool active,
                qint64 nxtNum = 0, qint64 nxtFrm = 0, qint64 nxtToo = 0) {
    return BlockValues{
        QStringLiteral("Z1"), sub, fix, frm, too, cur, active, nxtNum, nxtFrm, nxtToo};
}

// Rows of the "Z" carriers are cleared before and after each test, and the demo rows of other
// carriers stay. Table-driven tests call SetUp again between cases because they share one test.
class NumberBlocks : public ::testing::Test {
protected:
    void SetUp() override { exec(QStringLiteral("delete from J110 where TAKCDE like 'Z%'")); }
    void TearDown() override { SetUp(); }
};

// A save against rows already stored: the listed row (none for a new one), the typed row, the
// outcome's message ("" when saved).
struct SaveCase {
    const char* name;
    // Rows put before the save, each with TAKNUM "T1"; the save is checked against them.
    std::vector<BlockValues> stored;
    // What the master would show as read from the server; its values must match the stored row, or
    // the save is stale.
    std::optional<BlockValues> listed;
    BlockValues typed;
    QString message;
};

TEST_F(NumberBlocks, SavesAndRefusals) {
    // CURNUM equals FRMNUM here, so nothing has been handed out. In usedBlock below, CURNUM 150
    // means serials 101 to 150 are out, so its key and FRMNUM are frozen and TOONUM may not drop
    // below 150.
    const BlockValues unused = blk("3", 10, 100, 200, 100, true, 11, 0, 500);
    const BlockValues usedBlock = blk("3", 10, 100, 200, 150, true, 11, 0, 500);
    const QString dup = QStringLiteral("중복된 자료입니다..");
    const QString usedMsg = QStringLiteral("이미 번호가 사용된 블록입니다..");
    const QString overlap = QStringLiteral("다른 블록과 번호가 겹칩니다..");
    const QString second = QStringLiteral("사용중인 블록이 이미 있습니다..");
    const QString stale = QStringLiteral("다른 곳에서 변경된 자료입니다. 다시 조회하세요..");
    // Typed rows carry CURNUM 0 because the save takes CURNUM from the stored row. In "TOONUM
    // below CURNUM", 149 < 150 gives usedMsg while 150 is accepted. In "overlap with an active
    // row's successor", the successor's 190 to 300 meets the typed 100 to 200; once that row is
    // retired the same successor no longer counts. In "stale row", the stored CURNUM is 120 but
    // the listed one is 100, so the save is refused as stale.
    const std::vector<SaveCase> cases{
        {"new block", {}, std::nullopt, blk("3", 10, 100, 200, 0, true, 11, 0, 500), ""},
        {"range change of an unused block",
         {unused},
         unused,
         blk("3", 10, 100, 300, 0, true, 11, 0, 500),
         ""},
        {"key change of an unused block",
         {unused},
         unused,
         blk("3", 12, 100, 200, 0, true, 11, 0, 500),
         ""},
        {"identity clash",
         {unused, blk("3", 12, 900, 950, 900, false)},
         unused,
         blk("3", 12, 100, 200, 0, true, 11, 0, 500),
         dup},
        {"key change of a used block",
         {usedBlock},
         usedBlock,
         blk("3", 12, 100, 200, 0, true, 11, 0, 500),
         usedMsg},
        {"FRMNUM change of a used block",
         {usedBlock},
         usedBlock,
         blk("3", 10, 90, 200, 0, true, 11, 0, 500),
         usedMsg},
        {"TOONUM below CURNUM",
         {usedBlock},
         usedBlock,
         blk("3", 10, 100, 149, 0, true, 11, 0, 500),
         usedMsg},
        {"TOONUM down to CURNUM",
         {usedBlock},
         usedBlock,
         blk("3", 10, 100, 150, 0, true, 11, 0, 500),
         ""},
        {"overlap across sub-codes",
         {blk("2", 10, 150, 250, 150, false)},
         std::nullopt,
         blk("3", 10, 100, 200, 0, true),
         overlap},
        {"overlap with an active row's successor",
         {blk("2", 20, 0, 10, 0, true, 10, 190, 300)},
         std::nullopt,
         blk("3", 10, 100, 200, 0, true),
         overlap},
        {"a retired row's successor is free",
         {blk("2", 20, 0, 10, 0, false, 10, 190, 300)},
         std::nullopt,
         blk("3", 10, 100, 200, 0, true),
         ""},
        {"successor over its own range",
         {},
         std::nullopt,
         blk("3", 10, 100, 200, 0, true, 10, 150, 400),
         overlap},
        {"successor below a key row's TOONUM",
         {blk("3", 11, 0, 50, 50, false)},
         std::nullopt,
         blk("3", 10, 100, 200, 0, true, 11, 40, 45),
         overlap},
        {"successor above a key row's TOONUM",
         {blk("3", 11, 0, 50, 50, false)},
         std::nullopt,
         blk("3", 10, 100, 200, 0, true, 11, 50, 90),
         ""},
        {"a retired block keeps the successor it has handed on to",
         {blk("3", 10, 100, 200, 200, false, 11, 200, 300), blk("3", 11, 200, 300, 250, true)},
         blk("3", 10, 100, 200, 200, false, 11, 200, 300),
         blk("3", 10, 100, 200, 0, false, 11, 200, 300),
         ""},
        {"the row under an active block's successor key moved above it",
         {blk("3", 10, 100, 200, 100, true, 11, 500, 600), blk("3", 11, 300, 400, 300, false)},
         blk("3", 11, 300, 400, 300, false),
         blk("3", 11, 600, 700, 0, false),
         overlap},
        {"TOONUM below FRMNUM", {}, std::nullopt, blk("3", 10, 100, 99, 0, true), overlap},
        {"successor ending below its start",
         {},
         std::nullopt,
         blk("3", 10, 100, 200, 0, true, 11, 500, 400),
         overlap},
        {"second active block",
         {blk("3", 30, 0, 10, 0, true)},
         std::nullopt,
         blk("3", 10, 100, 200, 0, true),
         second},
        {"a retired second block",
         {blk("3", 30, 0, 10, 0, true)},
         std::nullopt,
         blk("3", 10, 100, 200, 0, false),
         ""},
        {"stale row",
         {blk("3", 10, 100, 200, 120, false, 11, 0, 500)},
         unused,
         blk("3", 10, 100, 300, 0, true, 11, 0, 500),
         stale},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's rows, since every case reuses carrier Z1 and its keys.
        SetUp();
        for (const BlockValues& b : c.stored)
            put(b, QStringLiteral("T1"));
        // The same call serves new rows (listed empty) and edits, so one routine carries every
        // rule the cases expect.
        const auto outcome = NumberRules::saveBlock(lock(), c.listed, c.typed);
        EXPECT_EQ(outcome.message, c.message);
        // A save is done exactly when its message is empty, and every case checks both sides of
        // that.
        EXPECT_EQ(outcome.done, c.message.isEmpty());
    }
}

// Like blk, but for any carrier: CURNUM 0 and active, with the carrier and sub-code given as
// Latin-1 text.
BlockValues of(const char* carrier, const char* sub, qint64 fix, qint64 frm, qint64 too,
               qint64 nxtNum = 0, qint64 nxtFrm = 0, qint64 nxtToo = 0) {
    return BlockValues{QString::fromLatin1(carrier),
                       QString::fromLatin1(sub),
                       fix,
                       frm,
                       too,
                       0,
                       true,
                       nxtNum,
                       nxtFrm,
                       nxtToo};
}

// Takes the block by value and returns a retired copy, leaving the caller's block unchanged.
BlockValues retired(BlockValues b) {
    b.active = false;
    return b;
}

// A typed block the numbering would never draw from, or not in a form, is refused before
// anything is read or written; its message names what to type instead, the cursor goes there.
TEST_F(NumberBlocks, BlocksTheNumberingCannotDrawFromAreRefused) {
    const QString packet =
        QStringLiteral("06(K-Packet) 번호는 04 블록에서 나갑니다. 택배사 04로 등록하세요..");
    const QString postal = QStringLiteral("03, 04, 05 블록은 모택배사를 비워 두세요..");
    const QString subSeries = QStringLiteral("모택배사는 3(일반) 또는 2(반품)만 쓸 수 있습니다..");
    const QString negative = QStringLiteral("시작번호는 0보다 작을 수 없습니다..");
    const QString noForm = QStringLiteral("번호 형식에 맞지 않는 고정번호 또는 번호입니다..");
    // focus names the column the cursor is sent to for each refusal.
    const struct {
        const char* name;
        BlockValues typed;
        QString message;
        const char* focus;
    } cases[] = {
        {"K-Packet is drawn from the EMS blocks", of("06", "", 10, 0, 100), packet, "TAKCDE"},
        {"K-Packet with a sub-code", of("06", "3", 10, 0, 100), packet, "TAKCDE"},
        {"EMS with a sub-code", of("04", "3", 10, 0, 100), postal, "TAKCD1"},
        {"EMS premium with a sub-code", of("05", "2", 10, 0, 100), postal, "TAKCD1"},
        {"the domestic courier with a sub-code", of("03", "3", 10, 0, 100), postal, "TAKCD1"},
        {"a carrier without a sub-code", of("Z1", "", 10, 0, 100), subSeries, "TAKCD1"},
        {"a carrier code as sub-code", of("Z1", "Z3", 10, 0, 100), subSeries, "TAKCD1"},
        {"a sub-code the numbering never asks for", of("Z1", "1", 10, 0, 100), subSeries, "TAKCD1"},
        {"a negative start", of("Z1", "3", 10, -1, 100), negative, "FRMNUM"},
        {"a successor's negative start", of("Z1", "3", 10, 0, 100, 11, -5, 100), negative,
         "NXTFRM"},
        {"a negative fixed number", of("Z1", "3", -1, 0, 100), noForm, "FIXNUM"},
        {"an EMS prefix of three digits", of("04", "", 100, 0, 100), noForm, "FIXNUM"},
        {"an EMS serial of seven digits", of("04", "", 10, 999990, 1000000), noForm, "FIXNUM"},
        {"an EMS successor of seven digits", of("04", "", 10, 0, 100, 10, 100, 1000000), noForm,
         "NXTNUM"},
        {"a month prefix of five digits", of("SG", "3", 20261, 0, 100), noForm, "FIXNUM"},
    };
    // A snapshot of every J110 row across all carriers. Comparing it after the loop shows the
    // refusals wrote nothing, which is also why the cases need no SetUp between them.
    const auto before = resultRows(admin().execute(
        QStringLiteral("select concat_ws('|', TAKCDE, TAKCD1, FIXNUM, CURNUM) from J110")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is typed as a new row (nothing listed), so only the form checks can refuse it.
        // For example, the EMS case with TOONUM 1000000 fails on its seven-digit serial, and the
        // cursor goes to FIXNUM.
        const auto outcome = NumberRules::saveBlock(lock(), std::nullopt, c.typed);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.focus, QString::fromLatin1(c.focus));
    }
    EXPECT_EQ(resultRows(admin().execute(QStringLiteral(
                  "select concat_ws('|', TAKCDE, TAKCD1, FIXNUM, CURNUM) from J110"))),
              before);
}

// Several carriers form their numbers alike: two blocks whose numbers would print the same are
// refused whichever carrier holds them, blocks of different forms never print alike.
TEST_F(NumberBlocks, BlocksPrintingTheSameNumbersAreRefusedAcrossCarriers) {
    const QString overlap = QStringLiteral("다른 블록과 번호가 겹칩니다..");
    // Carriers 04 and 05 don't start with "Z", so the fixture's delete misses them. This removes
    // the FIXNUM-below-10 rows the cases store and save under prefix 5, leaving the demo's other
    // 04/05 rows in place.
    const auto cleanPostal = [] {
        exec(QStringLiteral("delete from J110 where TAKCDE in ('04', '05') and FIXNUM < 10"));
    };
    // The nine-digit case expects serials under prefix 1 to print like serials under prefix 11,
    // and so to clash even though the keys differ.
    const struct {
        const char* name;
        std::vector<BlockValues> stored;
        BlockValues typed;
        QString message;
        const char* focus;
    } cases[] = {
        {"one prefix, another carrier",
         {of("Z2", "3", 10, 150, 250)},
         of("Z1", "3", 10, 100, 200),
         overlap,
         "FRMNUM"},
        {"one prefix, another carrier's successor",
         {of("Z2", "2", 20, 0, 10, 10, 190, 300)},
         of("Z1", "3", 10, 100, 200),
         overlap,
         "FRMNUM"},
        {"a successor over another carrier's range",
         {of("Z2", "3", 11, 0, 100)},
         of("Z1", "3", 10, 100, 200, 11, 50, 150),
         overlap,
         "NXTFRM"},
        {"a nine-digit serial printing as another prefix's number",
         {of("Z2", "3", 1, 123456780, 123456800)},
         of("Z1", "3", 11, 23456700, 23456790),
         overlap,
         "FRMNUM"},
        {"side by side under one prefix",
         {of("Z2", "3", 10, 200, 300)},
         of("Z1", "3", 10, 100, 200),
         "",
         ""},
        {"EMS and EMS premium print apart",
         {of("05", "", 5, 100, 200)},
         retired(of("04", "", 5, 100, 200)),
         "",
         ""},
        {"EMS and the domestic form print apart",
         {of("04", "", 5, 100, 200)},
         of("Z1", "3", 5, 100, 200),
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        cleanPostal();
        // Stored rows are put retired so several carriers' rows can stand without any active-block
        // rule applying. A retired row's successor doesn't count, so the next step activates the
        // first row when it has one.
        for (BlockValues b : c.stored) {
            b.active = false;
            put(b, QStringLiteral("T1"));
        }
        // A stored active block with a successor counts with it.
        if (!c.stored.empty() && c.stored.front().nxtNum != 0)
            exec(QStringLiteral("update J110 set USECHK = 'Y' where TAKCDE = ? and FIXNUM = ?"),
                 {c.stored.front().carrier, c.stored.front().fix});
        // Typed as a new row; focus shows which range clashed, FRMNUM for the block's own range
        // and NXTFRM for its successor.
        const auto outcome = NumberRules::saveBlock(lock(), std::nullopt, c.typed);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.focus, QString::fromLatin1(c.focus));
        EXPECT_EQ(outcome.done, c.message.isEmpty());
    }
    // Final cleanup of the 04/05 rows, which TearDown's "Z" delete doesn't reach.
    cleanPostal();
}

// The numbering switches to a successor by replacing the row under its key: the numbers the
// replaced row handed out stay taken for every block saved later, of any sub-code. Each block
// accepted is drawn until used up and never hands out a number handed out before.
TEST_F(NumberBlocks, ARangeHandedOutStaysTakenAfterItsRowIsReplaced) {
    const QString overlap = QStringLiteral("다른 블록과 번호가 겹칩니다..");
    // draws is how many single numbers carrier Z1, sub-code "3", hands out before the typed block
    // is saved.
    const struct {
        const char* name;
        std::vector<BlockValues> stored;
        int draws;
        BlockValues typed;
        QString message;
    } cases[] = {
        {"a successor under the block's own key, then another sub-code over the first range",
         {blk("3", 10, 0, 2, 0, true, 10, 2, 4)},
         3,
         blk("2", 10, 0, 2, 0, true),
         overlap},
        {"a successor under the block's own key, then another sub-code above",
         {blk("3", 10, 0, 2, 0, true, 10, 2, 4)},
         3,
         blk("2", 10, 4, 6, 0, true),
         ""},
        {"a successor over a used retired row, then another sub-code over that row's range",
         {blk("3", 11, 0, 50, 50, false), blk("3", 10, 100, 101, 101, true, 11, 50, 90)},
         1,
         blk("2", 11, 0, 50, 0, true),
         overlap},
        {"twice under one key, then another sub-code over the first range",
         {blk("3", 10, 0, 2, 0, true, 10, 2, 4)},
         5,
         blk("2", 10, 1, 2, 0, true),
         overlap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const BlockValues& b : c.stored)
            put(b, QStringLiteral("T1"));
        std::set<QString> handed;
        // Each draw must give a number and one not seen before; handed collects them for the check
        // after the save.
        for (int i = 0; i < c.draws; ++i) {
            const QString n =
                NumberRules::reserveNumber(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 1);
            ASSERT_FALSE(n.isEmpty()) << i;
            ASSERT_TRUE(handed.insert(n).second) << n.toStdString();
            // Once switched, the block under the key prepares the next successor there.
            if (i == 2 && c.draws > 3) {
                ASSERT_TRUE(NumberRules::saveBlock(lock(), blk("3", 10, 2, 4, 3, true),
                                                   blk("3", 10, 2, 4, 0, true, 10, 4, 6))
                                .done);
            }
        }
        // Accepted only when the typed range avoids every serial the replaced rows handed out, not
        // just the rows now stored.
        const auto outcome = NumberRules::saveBlock(lock(), std::nullopt, c.typed);
        EXPECT_EQ(outcome.message, c.message);
        if (!outcome.done) continue;
        // Drains the accepted block of its own sub-code until reserveNumber gives an empty string.
        // None of its numbers may repeat one from the draws above.
        for (;;) {
            const QString n =
                NumberRules::reserveNumber(lock(), QStringLiteral("Z1"), c.typed.sub, 1);
            if (n.isEmpty()) break;
            EXPECT_FALSE(handed.count(n)) << n.toStdString();
        }
    }
}

TEST_F(NumberBlocks, NewBlockHandsOutItsFirstSerialPlusOne) {
    // The typed CURNUM of 0 is ignored: a new block starts with CURNUM at FRMNUM, so the first
    // serial is 101.
    ASSERT_TRUE(NumberRules::saveBlock(lock(), std::nullopt, blk("3", 10, 100, 200, 0, true)).done);
    EXPECT_EQ(value(QStringLiteral("select CURNUM from J110 where TAKCDE = 'Z1' and FIXNUM = 10")),
              QStringLiteral("100"));
    const auto run = NumberRules::reserveRun(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 1);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->fix, 10);
    EXPECT_EQ(run->firstSerial, 101);
}

TEST_F(NumberBlocks, KeyChangeKeepsTaknumAndFollowsFrmnum) {
    // CURNUM equals FRMNUM, so the block is unused and its key may change.
    const BlockValues unused = blk("3", 10, 100, 200, 100, true);
    put(unused, QStringLiteral("T1"));
    // The key change replaces row 10 with row 12. TAKNUM "T1" comes over from the stored row, and
    // CURNUM follows the new FRMNUM (300), not the typed 0.
    ASSERT_TRUE(NumberRules::saveBlock(lock(), unused, blk("3", 12, 300, 400, 0, true)).done);
    EXPECT_EQ(
        value(QStringLiteral("select count(*) from J110 where TAKCDE = 'Z1' and FIXNUM = 10")),
        QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select concat(TAKNUM, '/', CURNUM) from J110 where TAKCDE = "
                                   "'Z1' and FIXNUM = 12")),
              QStringLiteral("T1/300"));
}

TEST_F(NumberBlocks, UsedBlockKeepsItsCurnumAndIsNotDeleted) {
    const BlockValues usedBlock = blk("3", 10, 100, 200, 150, true);
    put(usedBlock);
    // Widening a used block and retiring it is allowed. CURNUM stays 150 despite the typed 0, and
    // USECHK becomes N.
    ASSERT_TRUE(NumberRules::saveBlock(lock(), usedBlock, blk("3", 10, 100, 300, 0, false)).done);
    EXPECT_EQ(value(QStringLiteral("select concat(USECHK, CURNUM, '/', TOONUM) from J110 where "
                                   "TAKCDE = 'Z1' and FIXNUM = 10")),
              QStringLiteral("N150/300"));
    BlockValues listed = blk("3", 10, 100, 300, 150, false);
    // A used block can't be deleted, retired or not.
    const auto refused = NumberRules::deleteBlock(lock(), listed);
    EXPECT_EQ(refused.message, QStringLiteral("이미 번호가 사용된 블록입니다.."));
    const BlockValues unused = blk("3", 20, 500, 600, 500, false);
    // An unused retired block can be deleted, leaving only the used block 10.
    put(unused);
    EXPECT_TRUE(NumberRules::deleteBlock(lock(), unused).done);
    EXPECT_EQ(value(QStringLiteral("select count(*) from J110 where TAKCDE = 'Z1'")),
              QStringLiteral("1"));
}

// A row entered before the master kept CURNUM at FRMNUM still hands out nothing below its range.
TEST_F(NumberBlocks, ABlockWhoseCurnumLiesBelowItsRangeStartsAfterFrmnum) {
    // Stored with CURNUM 0, below FRMNUM 100, straight through put. The first draw must still be
    // serial 101, not 1.
    put(blk("3", 10, 100, 200, 0, true));
    EXPECT_EQ(NumberRules::reserveNumber(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 1),
              WaybillNumbers::DomesticNumber(10, 101));
    // A run of two continues at 102 and 103, and CURNUM keeps the last serial handed out (103).
    const auto run = NumberRules::reserveRun(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 2);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->firstSerial, 102);
    EXPECT_EQ(value(QStringLiteral("select CURNUM from J110 where TAKCDE = 'Z1'")),
              QStringLiteral("103"));
}

TEST_F(NumberBlocks, TwoActiveBlocksHandOutNothing) {
    // Two active blocks for one carrier and sub-code, possible only by writing rows directly.
    put(blk("3", 10, 100, 200, 100, true));
    put(blk("3", 20, 300, 400, 300, true));
    // With no single active block, reserveRun gives nothing. CURNUM stays 100 + 300 = 400, so
    // neither row was drawn from.
    EXPECT_FALSE(NumberRules::reserveRun(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 1));
    EXPECT_EQ(value(QStringLiteral("select sum(CURNUM) from J110 where TAKCDE = 'Z1'")),
              QStringLiteral("400"));
}

// The demo's blocks keep the master's rules: each one, saved as listed, is accepted unchanged.
TEST_F(NumberBlocks, TheDemoBlocksAreSavedAsTheyAre) {
    const QString columns =
        QStringLiteral("TAKCDE, TAKCD1, FIXNUM, FRMNUM, TOONUM, CURNUM, USECHK, NXTNUM, NXTFRM, "
                       "NXTTOO, TAKNUM");
    // The whole table, TAKNUM included, so the final compare also shows the saves kept a column
    // BlockValues lacks.
    const auto all = [&] {
        return resultRows(admin().execute(
            QStringLiteral("select concat_ws('|', %1) from J110 order by TAKCDE, TAKCD1, FIXNUM")
                .arg(columns)));
    };
    const QStringList before = all();
    // The fixture has removed the "Z" rows, so only demo rows remain; at least eight are expected.
    ASSERT_GE(before.size(), 8);
    for (const QString& row : before) {
        SCOPED_TRACE(row.toStdString());
        const QStringList v = row.split(QLatin1Char('|'));
        // Rebuilds each row in the select's column order; v[10], TAKNUM, stays out of BlockValues.
        const BlockValues b{v[0],
                            v[1],
                            v[2].toLongLong(),
                            v[3].toLongLong(),
                            v[4].toLongLong(),
                            v[5].toLongLong(),
                            v[6] == QLatin1String("Y"),
                            v[7].toLongLong(),
                            v[8].toLongLong(),
                            v[9].toLongLong()};
        // Listed and typed are the same row, so any refusal means a demo row breaks a rule, not
        // that an edit did.
        const auto outcome = NumberRules::saveBlock(lock(), b, b);
        EXPECT_TRUE(outcome.done) << outcome.message.toStdString();
    }
    EXPECT_EQ(all(), before);
}

// The rows of the test carrier's sub-code "3", by fixed number.
std::map<qint64, BlockValues> storedBlocks() {
    // Only sub-code "3" of carrier Z1, the series the workers draw from. at(0) throws if the
    // select gives no result set.
    const ExecResult r = admin().execute(
        QStringLiteral("select FIXNUM, FRMNUM, TOONUM, CURNUM, USECHK, NXTNUM, NXTFRM, NXTTOO "
                       "from J110 where TAKCDE = 'Z1' and TAKCD1 = '3'"));
    std::map<qint64, BlockValues> out;
    const ResultSet& rs = r.resultSets.at(0);
    for (int i = 0; i < rs.rowCount; ++i) {
        auto n = [&](int c) { return rs.cell(i, c).toLongLong(); };
        // Keyed by FIXNUM, so each key keeps one row.
        out[n(0)] =
            blk("3", n(0), n(1), n(2), n(3), rs.cell(i, 4) == QLatin1String("Y"), n(5), n(6), n(7));
    }
    return out;
}

std::optional<BlockValues> activeBlock() {
    // The map is ordered by FIXNUM, so this returns the active row with the lowest key, or nullopt
    // when none is active.
    for (const auto& [fix, b] : storedBlocks())
        if (b.active) return b;
    return std::nullopt;
}

// Client processes draw single numbers and runs from one series while the master, through its
// own routine, prepares successors, moves the active block's end up and down and hands the series
// to another block. Each save the numbering overtakes is refused as stale and tried again from a
// fresh read; no number is handed out twice or outside its block. The clients draw on until the
// numbering has switched blocks and the master has handed the series over, however slowly the
// machine lets either side go.
TEST_F(NumberBlocks, MasterSavesWhileClientsDrawNeverShareANumber) {
    const QString stale = QStringLiteral("다른 곳에서 변경된 자료입니다. 다시 조회하세요..");
    const QString second = QStringLiteral("사용중인 블록이 이미 있습니다..");
    // Every block spans serials 0 to 60. Key 100 is the first block, and each successor or standby
    // takes the next key from nextFix.
    const qint64 size = 60;
    qint64 nextFix = 101;
    ASSERT_TRUE(NumberRules::saveBlock(lock(), std::nullopt, blk("3", 100, 0, size, 0, true)).done);

    const int workers = 4, draws = 100;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < workers; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // NUMBERS_WORKER is the worker program's path, defined by the build. Each of the four
        // workers draws from Z1, sub-code "3", until stopDrawing closes its input.
        p->start(QStringLiteral(NUMBERS_WORKER),
                 {"draw", "Z1", "3", QString::number(draws), QString::number(3000 + i), "more"});
        procs.push_back(std::move(p));
    }
    for (auto& p : procs)
        ASSERT_TRUE(p->waitForStarted(5000));
    // True while any worker still runs; the master loop ends only when all have exited.
    const auto running = [&] {
        for (auto& p : procs)
            if (p->state() != QProcess::NotRunning) return true;
        return false;
    };

    // Any refusal but a stale row (the numbering moved it since it was read) fails the test.
    std::map<QString, int> outcomes;
    // Tallies outcomes by message for the recorded properties. A failed expectation there marks
    // any refusal other than stale, and the loop carries on.
    const auto save = [&](const std::optional<BlockValues>& listed, const BlockValues& typed) {
        const NumberRules::BlockOutcome o = NumberRules::saveBlock(lock(), listed, typed);
        ++outcomes[o.done ? QStringLiteral("saved") : o.message];
        if (!o.done) {
            EXPECT_EQ(o.message, stale);
        }
        return o.done;
    };
    std::set<qint64> successorFixes;
    int rangeEdits = 0, handovers = 0;
    // Successors the numbering has switched to: a prepared block takes a row of its own then.
    const auto switchedTo = [&](const std::map<qint64, BlockValues>& rows) {
        int n = 0;
        for (const qint64 fix : successorFixes)
            n += rows.count(fix) > 0;
        return n;
    };
    bool stopped = false;
    // Closing each worker's input is how the test ends the drawing.
    const auto stopDrawing = [&] {
        for (auto& p : procs)
            p->closeWriteChannel();
        stopped = true;
    };
    QElapsedTimer clock;
    clock.start();
    int step = 0;
    // Each step re-reads the rows, so every save starts from a fresh read and a stale refusal is
    // simply retried next step.
    for (; running(); ++step) {
        QCoreApplication::processEvents();
        const auto rows = storedBlocks();
        // A guard only: the clients stop once both have been seen.
        if (!stopped && ((handovers >= 1 && switchedTo(rows) >= 2) || clock.elapsed() > 120000))
            stopDrawing();
        std::optional<BlockValues> active;
        for (const auto& [fix, b] : rows)
            if (b.active) active = b;
        // There is always at least one active row: a save retires one block only when it activates
        // another in its place.
        ASSERT_TRUE(active) << "no active block between the master's saves";
        BlockValues typed = *active;
        // No successor yet, so one is prepared under nextFix with range 0 to 60. The key is
        // recorded and advanced only when the save succeeds; after a stale refusal, the next step
        // tries the same key again.
        if (active->nxtNum == 0) {
            typed.nxtNum = nextFix;
            typed.nxtFrm = 0;
            typed.nxtToo = size;
            if (save(active, typed)) successorFixes.insert(nextFix++);
        } else if (successorFixes.count(active->fix) && active->cur > active->frm) {
            // Once the numbering has switched to a successor and drawn from it, the master hands
            // the series to a standby block: entered retired, it cannot be made a second active
            // one, but takes over once the active block is retired.
            const BlockValues standby = blk("3", nextFix++, 0, size, 0, false);
            ASSERT_TRUE(save(std::nullopt, standby));
            BlockValues activated = standby;
            activated.active = true;
            // Activating the standby while another block is active must be refused as a second
            // active block. This goes around the save lambda, so it isn't tallied.
            EXPECT_EQ(NumberRules::saveBlock(lock(), standby, activated).message, second);
            std::optional<BlockValues> now = active;
            // Retires the active block, re-reading it after each stale refusal, for up to 100
            // tries.
            for (int attempt = 0; now && attempt < 100; ++attempt) {
                BlockValues retired = *now;
                retired.active = false;
                if (save(now, retired)) break;
                now = activeBlock();
            }
            // Activating the standby succeeds once no other block is active.
            ASSERT_TRUE(save(standby, activated));
            ++handovers;
        } else {
            // The end moves up while the block is no longer than entered, else down to just
            // above the last number handed out.
            typed.too = active->too - active->frm <= size ? active->too + 20
                                                          : std::max(active->cur + 2, active->frm);
            rangeEdits += save(active, typed);
        }
    }
    if (!stopped) stopDrawing();
    HandedOut handed;
    // Collects what every worker handed out into handed and fails on any fatal problem in the
    // workers' output.
    ASSERT_NO_FATAL_FAILURE(readDraws(procs, draws, handed, true));
    // Every number inside the block entered under its prefix; each block's CURNUM is the last
    // number handed out from it.
    const auto rows = storedBlocks();
    // Every serial must lie above FRMNUM and at or below TOONUM of the row under its key at the
    // end.
    for (const auto& [fix, serial] : handed.numbers) {
        ASSERT_TRUE(rows.count(fix)) << "no block " << fix;
        EXPECT_GT(serial, rows.at(fix).frm) << fix;
        EXPECT_LE(serial, rows.at(fix).too) << fix;
    }
    int active = 0;
    for (const auto& [fix, row] : rows) {
        active += row.active;
        const auto last = handed.lastOfBlock.find(fix);
        // CURNUM must equal the last serial handed out from the block, or FRMNUM when none was.
        EXPECT_EQ(row.cur, last == handed.lastOfBlock.end() ? row.frm : last->second)
            << "block " << fix;
    }
    EXPECT_EQ(active, 1);
    // The workers go on drawing past their first 100 each, so the total must exceed 400.
    EXPECT_GT(handed.count, workers * draws);
    // The numbering switched to prepared successors, and the master handed the series over.
    EXPECT_GE(switchedTo(rows), 2);
    EXPECT_GE(handovers, 1);
    // Every lock the master and numbering took has been released.
    EXPECT_FALSE(lock().holdsLocks());
    // Records counts and timing in the test results, with no effect on pass or fail.
    RecordProperty("numbers", handed.count);
    RecordProperty("steps", step);
    RecordProperty("successors", int(successorFixes.size()));
    RecordProperty("range_edits", rangeEdits);
    RecordProperty("handovers", handovers);
    RecordProperty("stale_saves", outcomes[stale]);
    RecordProperty("milliseconds", int(clock.elapsed()));
}

} // namespace
