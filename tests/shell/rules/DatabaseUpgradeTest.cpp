// A database made before the number blocks kept the ranges of replaced blocks: J110 with its first
// columns only. Until it is upgraded the numbering and the number-block master refuse, naming what
// is missing; scripts/upgrade-db.sh, run twice, adds the columns with every row kept, and the
// numbering goes on from the prepared successor. J110 is put back exactly as it was afterwards,
// whatever happens, for the other tests of the shared database.

#include "shell/rules/NumberRules.h"
#include "shell/rules/OutdatedDatabase.h"
#include "shell/rules/WaybillNumbers.h"
#include "tests/support/ResultRows.h"
#include "tests/support/RulesEnvironment.h"

#include <QProcess>

#include <functional>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using NumberRules::BlockValues;

QStringList rows(const QString& sql) {
    return resultRows(admin().execute(sql));
}

// The columns J110 had when it was first made.
const QString kFirstColumns = QStringLiteral(
    "TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, NXTNUM, NXTFRM, NXTTOO");
const QStringList kAdded = {QStringLiteral("TAKNUM"), QStringLiteral("OLDFRM"),
                            QStringLiteral("OLDTOO")};

// Takes J110 back to its first columns; puts the table, columns and rows, back when it goes (also
// after a run that died on the way).
class FirstFormOfJ110 {
public:
    FirstFormOfJ110() {
        restore();
        admin().execute(QStringLiteral("CREATE TABLE J110_KEPT LIKE J110"));
        admin().execute(QStringLiteral("INSERT INTO J110_KEPT SELECT * FROM J110"));
        admin().execute(QStringLiteral(
            "ALTER TABLE J110 DROP COLUMN TAKNUM, DROP COLUMN OLDFRM, DROP COLUMN OLDTOO"));
    }
    ~FirstFormOfJ110() { restore(); }
    FirstFormOfJ110(const FirstFormOfJ110&) = delete;
    FirstFormOfJ110& operator=(const FirstFormOfJ110&) = delete;

private:
    static void restore() {
        if (rows(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'J110_KEPT'")) !=
            QStringList{QStringLiteral("1")})
            return;
        admin().execute(QStringLiteral("DROP TABLE J110"));
        admin().execute(QStringLiteral("RENAME TABLE J110_KEPT TO J110"));
    }
};

// Runs the upgrade command on the tests' database; its output.
QString upgrade() {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"),
            {QStringLiteral(VEL_SOURCE_DIR) + QStringLiteral("/scripts/upgrade-db.sh")});
    EXPECT_TRUE(p.waitForFinished(-1));
    const QString out = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    return out;
}

BlockValues blk(qint64 fix, qint64 frm, qint64 too, qint64 cur, bool active, qint64 nxtNum = 0,
                qint64 nxtFrm = 0, qint64 nxtToo = 0) {
    return BlockValues{QStringLiteral("Z1"),
                       QStringLiteral("3"),
                       fix,
                       frm,
                       too,
                       cur,
                       active,
                       nxtNum,
                       nxtFrm,
                       nxtToo};
}

TEST(DatabaseUpgrade, NumberBlocksOfTheFirstFormRefuseUntilUpgradedThenGoOn) {
    admin().execute(QStringLiteral("DELETE FROM J110 WHERE TAKCDE LIKE 'Z%'"));
    FirstFormOfJ110 firstForm;
    // A used-up block with its prepared successor, and a retired block before it.
    const BlockValues usedUp = blk(10, 100, 200, 200, true, 11, 300, 400);
    const BlockValues retired = blk(9, 0, 100, 100, false);
    for (const BlockValues& b : {usedUp, retired})
        admin().execute(
            QStringLiteral("INSERT INTO J110 (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(kFirstColumns),
            {b.carrier, b.sub, b.fix, b.active ? QStringLiteral("Y") : QStringLiteral("N"), b.frm,
             b.too, b.cur, b.nxtNum, b.nxtFrm, b.nxtToo});
    const QString everyRow =
        QStringLiteral("SELECT %1 FROM J110 ORDER BY TAKCDE, TAKCD1, FIXNUM").arg(kFirstColumns);
    const QStringList before = rows(everyRow);

    // Refused with what is missing and what to run; nothing is written, no lock stays.
    const QString why = DatabaseUpgrade::missingColumnsMessage(QStringLiteral("J110"), kAdded);
    for (const QString& part : {QStringLiteral("J110"), QStringLiteral("TAKNUM, OLDFRM, OLDTOO"),
                                QStringLiteral("scripts/upgrade-db.sh")})
        EXPECT_TRUE(why.contains(part)) << part.toStdString();
    struct Refusal {
        const char* what;
        std::function<QString()> run;
    };
    const auto thrown = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const OutdatedDatabase& e) {
            return e.message();
        }
        return QStringLiteral("(not refused)");
    };
    const Refusal refusals[] = {
        {"one number",
         [&] {
             return thrown([] {
                 NumberRules::reserveNumber(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 1);
             });
         }},
        {"a run",
         [&] {
             return thrown([] {
                 NumberRules::reserveRun(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 2);
             });
         }},
        {"the master's save",
         [&] {
             return NumberRules::saveBlock(lock(), usedUp, blk(10, 100, 200, 0, true, 11, 300, 500))
                 .message;
         }},
        {"the master's new block",
         [&] {
             return NumberRules::saveBlock(lock(), std::nullopt, blk(12, 500, 600, 0, false))
                 .message;
         }},
        {"the master's delete", [&] { return NumberRules::deleteBlock(lock(), retired).message; }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.run(), why);
        EXPECT_FALSE(lock().holdsLocks());
        EXPECT_EQ(rows(everyRow), before);
    }

    // The upgrade, twice: the columns come back in their places, every row as it was.
    EXPECT_TRUE(upgrade().contains(QStringLiteral("TAKNUM, OLDFRM, OLDTOO added")));
    EXPECT_TRUE(upgrade().contains(QStringLiteral("was up to date")));
    EXPECT_EQ(rows(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                  "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'J110' AND "
                                  "ORDINAL_POSITION > 10 ORDER BY ORDINAL_POSITION")),
              kAdded);
    EXPECT_EQ(rows(everyRow), before);
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT CONCAT('[', TAKNUM, ']', OLDFRM, '/', OLDTOO) "
                                  "FROM J110 WHERE TAKCDE = 'Z1'")),
              QStringList{QStringLiteral("[]0/0")});

    // The next number comes from the prepared successor, and the master works again.
    EXPECT_EQ(NumberRules::reserveNumber(lock(), QStringLiteral("Z1"), QStringLiteral("3"), 1),
              WaybillNumbers::DomesticNumber(11, 301));
    EXPECT_TRUE(NumberRules::saveBlock(lock(), std::nullopt, blk(12, 500, 600, 0, false)).done);
    admin().execute(QStringLiteral("DELETE FROM J110 WHERE TAKCDE LIKE 'Z%'"));
}

} // namespace
