// The number-block master's saves and deletes against the real data server, without widgets.
// Test carriers start with "Z" and are removed before each case.

#include "shell/rules/NumberRules.h"
#include "tests/support/RulesEnvironment.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using NumberRules::BlockValues;

void exec(const QString& sql, const QList<SqlValue>& params = {}) {
    admin().execute(sql, params);
}

QString value(const QString& sql, const QList<SqlValue>& params = {}) {
    const ExecResult r = admin().execute(sql, params);
    if (r.resultSets.empty() || r.resultSets[0].rowCount == 0) return {};
    return r.resultSets[0].cell(0, 0);
}

void put(const BlockValues& b, const QString& taknum = {}) {
    exec(QStringLiteral("insert into J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, "
                        "NXTNUM, NXTFRM, NXTTOO, TAKNUM) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {b.carrier, b.sub, b.fix, b.active ? QStringLiteral("Y") : QStringLiteral("N"), b.frm,
          b.too, b.cur, b.nxtNum, b.nxtFrm, b.nxtToo, taknum});
}

BlockValues blk(const QString& sub, qint64 fix, qint64 frm, qint64 too, qint64 cur, bool active,
                qint64 nxtNum = 0, qint64 nxtFrm = 0, qint64 nxtToo = 0) {
    return BlockValues{
        QStringLiteral("Z1"), sub, fix, frm, too, cur, active, nxtNum, nxtFrm, nxtToo};
}

class NumberBlocks : public ::testing::Test {
protected:
    void SetUp() override { exec(QStringLiteral("delete from J110 where TAKCDE like 'Z%'")); }
    void TearDown() override { SetUp(); }
};

// A save against rows already stored: the listed row (none for a new one), the typed row, the
// outcome's message ("" when saved).
struct SaveCase {
    const char* name;
    std::vector<BlockValues> stored;
    std::optional<BlockValues> listed;
    BlockValues typed;
    QString message;
};

TEST_F(NumberBlocks, SavesAndRefusals) {
    const BlockValues unused = blk("3", 10, 100, 200, 100, true, 11, 0, 500);
    const BlockValues usedBlock = blk("3", 10, 100, 200, 150, true, 11, 0, 500);
    const QString dup = QStringLiteral("중복된 자료입니다..");
    const QString usedMsg = QStringLiteral("이미 번호가 사용된 블록입니다..");
    const QString overlap = QStringLiteral("다른 블록과 번호가 겹칩니다..");
    const QString second = QStringLiteral("사용중인 블록이 이미 있습니다..");
    const QString stale = QStringLiteral("다른 곳에서 변경된 자료입니다. 다시 조회하세요..");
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
        {"TOONUM below FRMNUM", {}, std::nullopt, blk("3", 10, 100, 99, 0, true), overlap},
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
        SetUp();
        for (const BlockValues& b : c.stored)
            put(b, QStringLiteral("T1"));
        const auto outcome = NumberRules::saveBlock(lock(), c.listed, c.typed);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.done, c.message.isEmpty());
    }
}

TEST_F(NumberBlocks, NewBlockHandsOutItsFirstSerialPlusOne) {
    ASSERT_TRUE(NumberRules::saveBlock(lock(), std::nullopt, blk("3", 10, 100, 200, 0, true)).done);
    EXPECT_EQ(value(QStringLiteral("select CURNUM from J110 where TAKCDE = 'Z1' and FIXNUM = 10")),
              QStringLiteral("100"));
    const auto run = NumberRules::reserveRun(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 1);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->fix, 10);
    EXPECT_EQ(run->firstSerial, 101);
}

TEST_F(NumberBlocks, KeyChangeKeepsTaknumAndFollowsFrmnum) {
    const BlockValues unused = blk("3", 10, 100, 200, 100, true);
    put(unused, QStringLiteral("T1"));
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
    ASSERT_TRUE(NumberRules::saveBlock(lock(), usedBlock, blk("3", 10, 100, 300, 0, false)).done);
    EXPECT_EQ(value(QStringLiteral("select concat(USECHK, CURNUM, '/', TOONUM) from J110 where "
                                   "TAKCDE = 'Z1' and FIXNUM = 10")),
              QStringLiteral("N150/300"));
    BlockValues listed = blk("3", 10, 100, 300, 150, false);
    const auto refused = NumberRules::deleteBlock(lock(), listed);
    EXPECT_EQ(refused.message, QStringLiteral("이미 번호가 사용된 블록입니다.."));
    const BlockValues unused = blk("3", 20, 500, 600, 500, false);
    put(unused);
    EXPECT_TRUE(NumberRules::deleteBlock(lock(), unused).done);
    EXPECT_EQ(value(QStringLiteral("select count(*) from J110 where TAKCDE = 'Z1'")),
              QStringLiteral("1"));
}

TEST_F(NumberBlocks, TwoActiveBlocksHandOutNothing) {
    put(blk("3", 10, 100, 200, 100, true));
    put(blk("3", 20, 300, 400, 300, true));
    EXPECT_FALSE(NumberRules::reserveRun(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 1));
    EXPECT_EQ(value(QStringLiteral("select sum(CURNUM) from J110 where TAKCDE = 'Z1'")),
              QStringLiteral("400"));
}

} // namespace
