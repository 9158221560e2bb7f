// A database made before the number blocks kept the ranges of replaced blocks: J110 with its first
// columns only. Until it is upgraded the numbering, the number-block master and the number stock
// monitor refuse, naming what is missing; scripts/upgrade-db.sh, run twice, adds the columns with
// every row kept, and the numbering goes on from the prepared successor. J110 is put back exactly
// as it was afterwards, whatever happens, for the other tests of the shared database.
//
// Then the databases that earlier versions of db/ made, with their demo rows (old-databases/,
// made by its make.sh), each loaded into a database of its own on the fixture's instance: the
// upgrade makes each one this version's schema with every row kept, the rules work on it through
// a data server of its own, and what the upgrade cannot change without losing data stops it with
// nothing changed.

#include "intake/OrderTemplate.h"
#include "masters/GiftItems.h"
#include "shell/rules/LoginLookup.h"
#include "shell/rules/NumberRules.h"
#include "shell/rules/OutdatedDatabase.h"
#include "shell/rules/PasswordHash.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/WaybillNumbers.h"
#include "tests/support/ExtraDataServer.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ResultRows.h"
#include "tests/support/RulesEnvironment.h"
#include "tracking/CsProgressQuery.h"
#include "waybill/NumberStock.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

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
// after a run that died on the way). The copy waits in a database of its own, where the upgrade
// of the tests' database does not see it as a table db/ lacks.
class FirstFormOfJ110 {
public:
    FirstFormOfJ110() {
        restore();
        admin().execute(QStringLiteral("CREATE DATABASE upg_kept"));
        admin().execute(QStringLiteral("CREATE TABLE upg_kept.J110 LIKE J110"));
        admin().execute(QStringLiteral("INSERT INTO upg_kept.J110 SELECT * FROM J110"));
        admin().execute(QStringLiteral(
            "ALTER TABLE J110 DROP COLUMN TAKNUM, DROP COLUMN OLDFRM, DROP COLUMN OLDTOO"));
    }
    ~FirstFormOfJ110() { restore(); }
    FirstFormOfJ110(const FirstFormOfJ110&) = delete;
    FirstFormOfJ110& operator=(const FirstFormOfJ110&) = delete;

private:
    static void restore() {
        if (rows(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                "TABLE_SCHEMA = 'upg_kept' AND TABLE_NAME = 'J110'")) ==
            QStringList{QStringLiteral("1")}) {
            admin().execute(QStringLiteral("DROP TABLE J110"));
            admin().execute(QStringLiteral("RENAME TABLE upg_kept.J110 TO J110"));
        }
        admin().execute(QStringLiteral("DROP DATABASE IF EXISTS upg_kept"));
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
        {"the number stock monitor", [&] { return thrown([] { NumberStock::Load(db()); }); }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // The stock monitor reads TAKNUM alone of the added columns.
        EXPECT_EQ(r.run(), std::string_view(r.what) == "the number stock monitor"
                               ? DatabaseUpgrade::missingColumnsMessage(QStringLiteral("J110"),
                                                                        {QStringLiteral("TAKNUM")})
                               : why);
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

// ---- databases of earlier versions ----

struct Ran {
    int code = -1;
    QString out, err;
};

// Several programs at once, for speed; their results in order.
struct Job {
    QString program;
    QStringList args;
    QByteArray input;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};
std::vector<Ran> runTogether(const std::vector<Job>& jobs) {
    std::vector<std::unique_ptr<QProcess>> ps;
    for (const Job& j : jobs) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(j.env);
        p->start(j.program, j.args);
        EXPECT_TRUE(p->waitForStarted(-1)) << j.program.toStdString();
        p->write(j.input);
        p->closeWriteChannel();
        ps.push_back(std::move(p));
    }
    std::vector<Ran> out;
    for (auto& p : ps) {
        EXPECT_TRUE(p->waitForFinished(-1));
        out.push_back(Ran{p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1,
                          QString::fromUtf8(p->readAllStandardOutput()),
                          QString::fromUtf8(p->readAllStandardError())});
    }
    return out;
}

// The mariadb client as root over the fixture instance's socket (scripts/lib.sh, vel_mariadb).
Job mariadbJob(const QString& sql, const QString& database = {}, const QByteArray& input = {}) {
    QFile socketFile(QString::fromLocal8Bit(qgetenv("VEL_TEST_DB_SOCKET_FILE")));
    EXPECT_TRUE(socketFile.open(QIODevice::ReadOnly));
    const QString socket = QString::fromUtf8(socketFile.readAll()).trimmed();
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--protocol=socket"),
                     QStringLiteral("--socket=") + socket,
                     QStringLiteral("--user=root"),
                     QStringLiteral("--default-character-set=utf8mb4"),
                     QStringLiteral("-N"),
                     QStringLiteral("-B")};
    if (!database.isEmpty()) args << QStringLiteral("--database=") + database;
    if (!sql.isEmpty()) args << QStringLiteral("-e") << sql;
    return Job{QStringLiteral("mariadb"), args, input};
}

Ran mariadb(const QString& sql, const QString& database = {}, const QByteArray& input = {}) {
    const Ran r = runTogether({mariadbJob(sql, database, input)}).front();
    EXPECT_EQ(r.code, 0) << sql.left(300).toStdString() << r.err.toStdString();
    return r;
}

QStringList lines(const QString& sql, const QString& database = {}) {
    return mariadb(sql, database).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The upgrade command on database.
Job upgradeJob(const QString& database) {
    Job j{QStringLiteral("bash"),
          {QStringLiteral(VEL_SOURCE_DIR) + QStringLiteral("/scripts/upgrade-db.sh")}};
    j.env.insert(QStringLiteral("VEL_DB_NAME"), database);
    return j;
}

Ran upgradeOf(const QString& database) {
    return runTogether({upgradeJob(database)}).front();
}

QByteArray fileText(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A database of its own, made anew from the SQL files.
void makeDatabase(const QString& name, const QStringList& files) {
    mariadb(
        QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` CHARACTER SET utf8mb4 "
                       "COLLATE utf8mb4_general_ci")
            .arg(name));
    for (const QString& f : files)
        mariadb({}, name, fileText(f));
}

QString oldDump(const QString& commit) {
    return QStringLiteral(VEL_SOURCE_DIR "/tests/shell/rules/old-databases/") + commit +
           QStringLiteral(".sql");
}

void loadOld(const QString& name, const QString& commit) {
    makeDatabase(name, {oldDump(commit)});
}

// This version's db/ files in load order, without rows.
QStringList schemaFiles() {
    QStringList files;
    for (const char* part : {"shell", "framework", "intake", "waybill", "tracking", "terminal",
                             "customs", "masters", "launcher", "views"})
        files << QStringLiteral(VEL_SOURCE_DIR "/db/%1.sql").arg(QLatin1String(part));
    return files;
}

// A fresh load of this version's db/.
const QString& freshDatabase() {
    static const QString name = [] {
        makeDatabase(QStringLiteral("upg_fresh"), schemaFiles());
        return QStringLiteral("upg_fresh");
    }();
    return name;
}

// Tables, columns, keys, views and routines of a database, as information_schema tells them.
QStringList schemaOf(const QString& database) {
    return lines(
        QStringLiteral(
            "select concat_ws('|', 'table', TABLE_NAME, TABLE_TYPE, ENGINE, TABLE_COLLATION) "
            "from information_schema.TABLES where TABLE_SCHEMA = '%1' "
            "union all select concat_ws('|', 'column', TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, "
            "COLUMN_TYPE, IS_NULLABLE, ifnull(COLUMN_DEFAULT, '(none)'), "
            "ifnull(COLLATION_NAME, '-'), EXTRA, COLUMN_COMMENT) "
            "from information_schema.COLUMNS where TABLE_SCHEMA = '%1' "
            "union all select concat_ws('|', 'key', TABLE_NAME, INDEX_NAME, NON_UNIQUE, "
            "SEQ_IN_INDEX, COLUMN_NAME, ifnull(SUB_PART, '-')) "
            "from information_schema.STATISTICS where TABLE_SCHEMA = '%1' "
            "union all select concat_ws('|', 'view', TABLE_NAME, "
            "replace(VIEW_DEFINITION, '`%1`.', ''), CHECK_OPTION, SECURITY_TYPE) "
            "from information_schema.VIEWS where TABLE_SCHEMA = '%1' "
            "union all select concat_ws('|', 'routine', ROUTINE_NAME, ROUTINE_TYPE) "
            "from information_schema.ROUTINES where ROUTINE_SCHEMA = '%1' order by 1")
            .arg(database));
}

// A statement that lists every row of every table of database, in the columns the tables have
// now, so that it reads the same rows after columns were added (rows of a table that where holds
// for only, when given).
QString everyRowSql(const QString& database, const QString& table = {}, const QString& where = {}) {
    const QStringList tables =
        lines(QStringLiteral("select TABLE_NAME, group_concat(concat('ifnull(`', COLUMN_NAME, "
                             "'`, ''(null)'')') order by ORDINAL_POSITION) "
                             "from information_schema.COLUMNS c join information_schema.TABLES t "
                             "using (TABLE_SCHEMA, TABLE_NAME) where TABLE_SCHEMA = '%1' and "
                             "TABLE_TYPE = 'BASE TABLE' group by TABLE_NAME order by TABLE_NAME")
                  .arg(database));
    QString sql;
    for (const QString& line : tables) {
        const QString name = line.section(QLatin1Char('\t'), 0, 0);
        const QString columns = line.section(QLatin1Char('\t'), 1);
        sql += QStringLiteral("select '== %1'; select concat_ws('|', %2) as r from `%1`%3 "
                              "order by r;\n")
                   .arg(name, columns,
                        name == table && !where.isEmpty() ? QStringLiteral(" where ") + where
                                                          : QString());
    }
    return sql;
}

// The old versions: the first; the one before the joined addresses were widened; the one before
// A111 was keyed by customer and serial; the one before J110 kept the replaced ranges.
struct OldVersion {
    const char* commit;
    bool giftItemsByTitle;   // A111 keyed (CUSCDE, TITLES), without ADMSLN
    bool blocksByRangeStart; // J110 keyed (TAKCDE, TAKCD1, FIXNUM, FRMNUM)
};
const OldVersion kOldVersions[] = {
    {"8bf10d2", false, true},
    {"8702f17", true, false},
    {"248e9ea", true, false},
    {"533eca1", false, false},
};

// The retired block of the first version's demo rows that shares its prefix with the active one.
const QString kRetiredUnderSharedPrefix =
    QStringLiteral("not (TAKCDE = '04' and FIXNUM = 1123 and FRMNUM = 40001)");

TEST(DatabaseUpgrade, EveryEarlierVersionBecomesThisOneWithEveryRowKept) {
    const QStringList fresh = schemaOf(freshDatabase());
    const auto nameOf = [](const OldVersion& v) {
        return QStringLiteral("upg_%1").arg(QLatin1String(v.commit));
    };
    // The old databases, side by side; beside each a database that merely has the name a scratch
    // copy once had, which the upgrade must never touch.
    std::vector<Job> loads;
    for (const OldVersion& v : kOldVersions) {
        const QString name = nameOf(v);
        mariadb(
            QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1`; "
                           "DROP DATABASE IF EXISTS `%1_upgrade`; CREATE DATABASE `%1_upgrade`; "
                           "CREATE TABLE `%1_upgrade`.KEEP (A INT); "
                           "INSERT INTO `%1_upgrade`.KEEP VALUES (7)")
                .arg(name));
        loads.push_back(mariadbJob({}, name, fileText(oldDump(QLatin1String(v.commit)))));
    }
    for (const Ran& r : runTogether(loads))
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    std::vector<QString> everyRow;
    std::vector<QStringList> before;
    std::vector<Job> upgrades;
    for (const OldVersion& v : kOldVersions) {
        everyRow.push_back(
            everyRowSql(nameOf(v), QStringLiteral("j110"),
                        v.blocksByRangeStart ? kRetiredUnderSharedPrefix : QString()));
        before.push_back(lines(everyRow.back(), nameOf(v)));
        upgrades.push_back(upgradeJob(nameOf(v)));
    }

    // Twice, the databases at once.
    const std::vector<Ran> first = runTogether(upgrades);
    const std::vector<Ran> second = runTogether(upgrades);
    for (size_t i = 0; i < std::size(kOldVersions); ++i) {
        const OldVersion& v = kOldVersions[i];
        const QString name = nameOf(v);
        SCOPED_TRACE(v.commit);
        EXPECT_EQ(first[i].code, 0) << first[i].err.toStdString();
        EXPECT_TRUE(first[i].out.endsWith(QStringLiteral("database %1 upgraded\n").arg(name)))
            << first[i].out.toStdString();
        EXPECT_EQ(second[i].code, 0) << second[i].err.toStdString();
        EXPECT_EQ(second[i].out,
                  QStringLiteral("upgrade-db.sh: database %1 was up to date\n").arg(name));

        EXPECT_EQ(schemaOf(name), fresh);
        EXPECT_EQ(lines(QStringLiteral("select * from `%1_upgrade`.KEEP").arg(name)),
                  QStringList{"7"});
        EXPECT_TRUE(
            lines(QStringLiteral("show databases like '%1\\_upgrade\\_%%'").arg(name)).isEmpty());

        // Every row kept, in the columns it had (but the block folded into another, below).
        EXPECT_EQ(lines(everyRow[i], name), before[i]);

        if (v.giftItemsByTitle) {
            // The old items, kept whole, numbered per customer by title.
            EXPECT_EQ(lines(QStringLiteral("select CUSCDE, ADMSLN, TITLES from A111 where CUSCDE = "
                                           "'QX00001' order by ADMSLN"),
                            name),
                      (QStringList{"QX00001\t1\t마스크팩", "QX00001\t2\t샘플파우치",
                                   "QX00001\t3\t핸드크림"}));
            EXPECT_EQ(lines(QStringLiteral("select count(*) from A111 group by CUSCDE, ADMSLN "
                                           "having count(*) > 1"),
                            name),
                      QStringList{});
        }
        if (v.blocksByRangeStart) {
            // The retired block folded into the active one under its prefix, its range kept.
            EXPECT_EQ(lines(QStringLiteral("select FRMNUM, TOONUM, CURNUM, USECHK, NXTNUM, NXTFRM, "
                                           "NXTTOO, OLDFRM, OLDTOO from J110 where TAKCDE = '04' "
                                           "and FIXNUM = 1123"),
                            name),
                      QStringList{"43001\t46000\t43287\tY\t1123\t46001\t49000\t40001\t43000"});
        }
        mariadb(QStringLiteral("DROP DATABASE `%1`; DROP DATABASE `%1_upgrade`").arg(name));
    }
}

// A run cut off after its first statement on a table (the columns added, the rows not yet made
// right, the old key still there) finishes on the next run.
TEST(DatabaseUpgrade, ARunCutOffFinishesOnTheNext) {
    struct Case {
        const char* what;
        const char* commit;
        const char* done; // what the cut-off run did
        const char* check;
        QStringList expected;
    };
    const Case cases[] = {
        {"gift items",
         "248e9ea",
         "ALTER TABLE A111 ADD COLUMN ADMSLN INT NOT NULL DEFAULT 0 AFTER CUSCDE",
         "select ADMSLN, TITLES from A111 where CUSCDE = 'QX00001' order by ADMSLN",
         {"1\t마스크팩", "2\t샘플파우치", "3\t핸드크림"}},
        {"number blocks",
         "8bf10d2",
         "ALTER TABLE J110 ADD COLUMN TAKNUM VARCHAR(4) NOT NULL DEFAULT '', "
         "ADD COLUMN OLDFRM BIGINT NOT NULL DEFAULT 0, ADD COLUMN OLDTOO BIGINT NOT NULL DEFAULT 0",
         "select FRMNUM, USECHK, OLDFRM, OLDTOO from J110 where TAKCDE = '04'",
         {"43001\tY\t40001\t43000"}},
    };
    std::vector<Job> upgrades;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("upg_cut_%1").arg(QLatin1String(c.commit));
        loadOld(name, QLatin1String(c.commit));
        mariadb(QLatin1String(c.done), name);
        upgrades.push_back(upgradeJob(name));
    }
    const std::vector<Ran> ran = runTogether(upgrades);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("upg_cut_%1").arg(QLatin1String(c.commit));
        EXPECT_EQ(ran[i].code, 0) << ran[i].err.toStdString();
        EXPECT_TRUE(ran[i].out.contains(QLatin1String("upgraded"))) << ran[i].out.toStdString();
        EXPECT_EQ(lines(QLatin1String(c.check), name), c.expected);
        mariadb(QStringLiteral("DROP DATABASE `%1`").arg(name));
    }
}

// The rules on a database of their own, through a data server of its own.
class OnDatabase {
public:
    explicit OnDatabase(const QString& database)
        : m_server({QStringLiteral("--db_name"), database}) {
        EXPECT_TRUE(m_server.running()) << m_server.failure().toStdString();
        m_server.configure(db);
        m_server.configure(lock, QStringLiteral("LockServer"));
    }
    RemoteConnection db, lock;

private:
    ExtraDataServer m_server;
};

TEST(DatabaseUpgrade, GiftSetsAndBlockSwitchesWorkOnUpgradedDatabases) {
    {
        SCOPED_TRACE("gift items keyed by title");
        const QString name = QStringLiteral("upg_gifts");
        loadOld(name, QStringLiteral("248e9ea"));
        const Ran upgraded = upgradeOf(name);
        ASSERT_EQ(upgraded.code, 0) << upgraded.err.toStdString();
        OnDatabase on(name);
        const UserSession staff{.kind = UserKind::Employee};
        // A gift set: two items under one title.
        for (const char* item : {"Toner", "Lotion"}) {
            GiftItems::Item i{.customer = QStringLiteral("QX00001"),
                              .title = QStringLiteral("선물세트"),
                              .localName = QString::fromUtf8(item),
                              .englishName = QString::fromUtf8(item),
                              .currency = QStringLiteral("USD"),
                              .price = Decimal::fromText(u"1.00"),
                              .inUse = QStringLiteral("Y")};
            const GiftItems::Outcome o = GiftItems::add(on.db, staff, i);
            EXPECT_TRUE(o.done) << o.message.toStdString();
        }
        // Deleting one marked item deletes that one alone.
        EXPECT_TRUE(GiftItems::remove(on.db, staff, {{QStringLiteral("QX00001"), 2}}).done);
        EXPECT_EQ(lines(QStringLiteral("select ADMSLN, TITLES from A111 where CUSCDE = 'QX00001' "
                                       "order by ADMSLN"),
                        name),
                  (QStringList{"1\t마스크팩", "3\t핸드크림", "4\t선물세트", "5\t선물세트"}));
        mariadb(QStringLiteral("DROP DATABASE `%1`").arg(name));
    }
    {
        SCOPED_TRACE("number blocks keyed by range start");
        const QString name = QStringLiteral("upg_blocks");
        loadOld(name, QStringLiteral("8bf10d2"));
        // EMS blocks under one prefix, as the first version kept them: a used-up retired block,
        // and the active one, used up too, with its successor prepared under the same prefix.
        mariadb(QStringLiteral(
                    "DELETE FROM J110 WHERE TAKCDE = '04'; INSERT INTO J110 (TAKCDE, TAKCD1, "
                    "FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, NXTNUM, NXTFRM, NXTTOO) VALUES "
                    "('04', '', 11, 'N', 40001, 43000, 43000, 11, 43001, 46000), "
                    "('04', '', 11, 'Y', 43001, 46000, 46000, 11, 46001, 49000)"),
                name);
        const Ran upgraded = upgradeOf(name);
        ASSERT_EQ(upgraded.code, 0) << upgraded.err.toStdString();
        OnDatabase on(name);
        // The run comes from the successor, which takes the block's row; what the two blocks
        // handed out stays taken with it.
        const auto run = NumberRules::reserveRun(on.lock, QStringLiteral("04"), QString(), 3);
        ASSERT_TRUE(run.has_value());
        EXPECT_EQ(run->fix, 11);
        EXPECT_EQ(run->firstSerial, 46002);
        const QString blocks = QStringLiteral(
            "select FRMNUM, TOONUM, CURNUM, USECHK, NXTNUM, OLDFRM, OLDTOO from J110 "
            "where TAKCDE = '04'");
        EXPECT_EQ(lines(blocks, name), QStringList{"46001\t49000\t46004\tY\t0\t40001\t46000"});
        // The master edits the active block as the list shows it.
        const BlockValues listed{QStringLiteral("04"), QString(), 11, 46001, 49000, 46004, true};
        BlockValues typed = listed;
        typed.too = 49500;
        const NumberRules::BlockOutcome saved = NumberRules::saveBlock(on.lock, listed, typed);
        EXPECT_TRUE(saved.done) << saved.message.toStdString();
        EXPECT_EQ(lines(blocks, name), QStringList{"46001\t49500\t46004\tY\t0\t40001\t46000"});
        mariadb(QStringLiteral("DROP DATABASE `%1`").arg(name));
    }
}

// Before the upgrade, the readers of columns added since name what is missing and the upgrade.
TEST(DatabaseUpgrade, ReadersOfAddedColumnsNameTheUpgradeUntilItRan) {
    const QString name = QStringLiteral("upg_readers");
    loadOld(name, QStringLiteral("248e9ea"));
    // R001 as it was before it kept the countries' POD codes.
    mariadb(QStringLiteral("ALTER TABLE R001 DROP COLUMN PODCOD"), name);
    OnDatabase on(name);
    const UserSession staff{.kind = UserKind::Employee};
    const QString noSerials =
        DatabaseUpgrade::missingColumnsMessage(QStringLiteral("A111"), {QStringLiteral("ADMSLN")});
    const GiftItems::Item item{.customer = QStringLiteral("QX00001"),
                               .title = QStringLiteral("선물세트"),
                               .localName = QStringLiteral("Toner"),
                               .englishName = QStringLiteral("Toner")};
    EXPECT_EQ(GiftItems::add(on.db, staff, item).message, noSerials);
    EXPECT_EQ(GiftItems::remove(on.db, staff, {{QStringLiteral("QX00001"), 1}}).message, noSerials);
    try {
        GiftItems::find(on.db, staff, QStringLiteral("QX00001"));
        ADD_FAILURE() << "the gift items were listed";
    } catch (const OutdatedDatabase& e) {
        EXPECT_EQ(e.message(), noSerials);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("template.xlsx"));
    try {
        writeOrderTemplate(on.db, QStringLiteral("QX00001"), 1, file);
        ADD_FAILURE() << "the order template was written";
    } catch (const OutdatedDatabase& e) {
        EXPECT_EQ(e.message(), DatabaseUpgrade::missingColumnsMessage(QStringLiteral("R001"),
                                                                      {QStringLiteral("PODCOD")}));
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(lines(QStringLiteral("select count(*) from A111"), name), QStringList{"3"});
    mariadb(QStringLiteral("DROP DATABASE `%1`").arg(name));
}

TEST(DatabaseUpgrade, WhatCannotChangeWithoutLossStopsItWithNothingChanged) {
    struct Case {
        const char* what;
        const char* commit;
        const char* change; // on the old database, before the upgrade
        const char* undo;   // after it
        const char* named;  // in the upgrade's errors
    };
    const Case cases[] = {
        {"a column wider than db/'s, holding data", "533eca1",
         "ALTER TABLE J110 MODIFY TAKCDE VARCHAR(10) NOT NULL DEFAULT ''; "
         "INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM) VALUES ('LONGSERIES', '3', 1)",
         "DELETE FROM J110 WHERE TAKCDE = 'LONGSERIES'; "
         "ALTER TABLE J110 MODIFY TAKCDE VARCHAR(4) NOT NULL DEFAULT ''",
         "column j110.TAKCDE is varchar(10)"},
        {"a column db/ lacks", "533eca1", "ALTER TABLE L111 ADD COLUMN XTRA INT",
         "ALTER TABLE L111 DROP COLUMN XTRA", "column l111.XTRA is not in db/"},
        {"a table db/ lacks", "533eca1", "CREATE TABLE MINE (A INT)", "DROP TABLE MINE",
         "table mine is not in db/"},
        {"a key db/ lacks", "533eca1", "ALTER TABLE L111 ADD KEY MYKEY (CUSCDE)",
         "ALTER TABLE L111 DROP KEY MYKEY", "key MYKEY BTREE (CUSCDE) of l111 is not in db/"},
        {"two active blocks under one prefix and range starts", "8bf10d2",
         "INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM) "
         "VALUES ('04', '', 1123, 'Y', 50000, 60000, 50000)",
         "", "number blocks 04//1123 cannot be folded"},
    };
    QString loaded;
    const QString name = QStringLiteral("upg_refused");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (loaded != QLatin1String(c.commit)) loadOld(name, QLatin1String(c.commit));
        loaded = QLatin1String(c.commit);
        mariadb(QLatin1String(c.change), name);
        const QStringList schema = schemaOf(name);
        const QString everyRow = everyRowSql(name);
        const QStringList rows = lines(everyRow, name);
        const Ran r = upgradeOf(name);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.named))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("nothing was changed"))) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QLatin1String("upgraded")) ||
                     r.out.contains(QLatin1String("up to date")))
            << r.out.toStdString();
        EXPECT_EQ(schemaOf(name), schema);
        EXPECT_EQ(lines(everyRow, name), rows);
        if (*c.undo) mariadb(QLatin1String(c.undo), name);
    }
    mariadb(QStringLiteral("DROP DATABASE `%1`").arg(name));
}

// ---- database names as the server keeps them ----

// What the programs do first on a database, through a data server of its own: a login (its
// lookup joins V101), a batch number from the shipments' read model (V111), and the C/S progress
// inquiry (V224), each against what the database's own tables hold.
void programsWorkOn(const QString& name) {
    OnDatabase on(name);
    {
        SCOPED_TRACE("login");
        RuleQueries::OpenedQuery q(on.db, QString::fromLatin1(kLoginLookupSql),
                                   {QStringLiteral("branch3")});
        ASSERT_TRUE(q.hasRow());
        EXPECT_TRUE(VerifyPassword(QStringLiteral("demo1234"),
                                   q.field(QStringLiteral("PASSWD")).asString()));
        // The user's own staff row, found through V101.
        EXPECT_EQ(q.field(QStringLiteral("C_SABUNN")).asString(), QStringLiteral("30100011"));
        EXPECT_EQ(q.field(QStringLiteral("KORNME")).asString(), QStringLiteral("한지민"));
    }
    {
        SCOPED_TRACE("batch number");
        const QStringList day = lines(QStringLiteral("select CUSCDE, ADDDAT, max(ADMCHH) + 1 from "
                                                     "L111 group by CUSCDE, ADDDAT limit 1"),
                                      name)
                                    .value(0)
                                    .split(QLatin1Char('\t'));
        ASSERT_EQ(day.size(), 3);
        EXPECT_EQ(NumberRules::nextReadModelBatch(on.db, day[0], day[1], QString()),
                  day[2].toDouble());
    }
    {
        SCOPED_TRACE("C/S progress inquiry");
        CsProgressFilter filter;
        filter.fromDate = QStringLiteral("00000000");
        filter.toDate = QStringLiteral("99999999");
        const CsProgressStatements st = BuildCsProgressStatements(filter);
        RuleQueries::OpenedQuery count(on.db, st.count, st.params);
        ASSERT_TRUE(count.hasRow());
        // The waybills whose latest line is open or done.
        EXPECT_EQ(QString::number(count.field(QStringLiteral("ALLCNT")).asInteger()),
                  lines(QStringLiteral("select count(*) from L114 a where a.CSSGBN in ('1', '2') "
                                       "and a.SLINEE = (select max(c.SLINEE) from L114 c where "
                                       "c.DUNCDE = a.DUNCDE)"),
                        name)
                      .value(0));
        RuleQueries::OpenedQuery list(on.db, st.list + CsProgressPage(0), st.params);
        EXPECT_EQ(list.hasRow(), count.field(QStringLiteral("ALLCNT")).asInteger() > 0);
    }
}

// The fixture's server keeps database names in lower case, as the project's own instance and
// servers on Windows do. A database named with capitals is compared and changed under the name
// the server keeps, whatever letters the name is typed in, and its views read its own tables.
TEST(DatabaseUpgrade, ADatabaseNamedWithCapitalsIsUpgradedUnderTheNameTheServerKeeps) {
    struct Case {
        const char* what;
        QString name, typedAgain; // as loaded and first upgraded, and as typed on the second run
        const char* firstSays;
    };
    const Case cases[] = {
        {"this version, with its demo rows", QStringLiteral("UpgNow"), QStringLiteral("UPGNOW"),
         "was up to date"},
        {"an earlier version", QStringLiteral("UpgOld"), QStringLiteral("upgold"), "upgraded"},
    };
    Job current{QStringLiteral("bash"),
                {QStringLiteral(VEL_SOURCE_DIR) + QStringLiteral("/scripts/load-db.sh")}};
    current.env.insert(QStringLiteral("VEL_DB_NAME"), cases[0].name);
    mariadb(QStringLiteral("DROP DATABASE IF EXISTS UpgOld; CREATE DATABASE UpgOld"));
    for (const Ran& r :
         runTogether({current, mariadbJob({}, cases[1].name, fileText(oldDump("533eca1")))}))
        ASSERT_EQ(r.code, 0) << r.err.toStdString();

    std::vector<Job> firstRuns, secondRuns;
    for (const Case& c : cases) {
        firstRuns.push_back(upgradeJob(c.name));
        secondRuns.push_back(upgradeJob(c.typedAgain));
    }
    const std::vector<Ran> first = runTogether(firstRuns);
    const std::vector<Ran> second = runTogether(secondRuns);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(first[i].code, 0) << first[i].err.toStdString();
        EXPECT_TRUE(first[i].out.endsWith(
            QStringLiteral("database %1 %2\n").arg(c.name, QLatin1String(c.firstSays))))
            << first[i].out.toStdString();
        EXPECT_EQ(second[i].code, 0) << second[i].err.toStdString();
        EXPECT_EQ(second[i].out,
                  QStringLiteral("upgrade-db.sh: database %1 was up to date\n").arg(c.typedAgain));
        EXPECT_TRUE(
            lines(QStringLiteral("show databases like '%1\\_upgrade\\_%%'").arg(c.name.toLower()))
                .isEmpty());
    }

    // A database that the upgrade once left with its views over its dropped scratch copy gets
    // them back over its own tables.
    mariadb(QStringLiteral(
        "CREATE DATABASE upgnow_upgrade_0bad; CREATE TABLE upgnow_upgrade_0bad.L111 LIKE "
        "UpgNow.L111; CREATE OR REPLACE VIEW UpgNow.V111 AS SELECT CUSCDE, ADDDAT, ADMCHH, "
        "ADMSER, CAST('' AS CHAR(10)) AS PANCDE FROM upgnow_upgrade_0bad.L111; "
        "DROP DATABASE upgnow_upgrade_0bad"));
    const Ran mended = upgradeOf(QStringLiteral("UpgNow"));
    EXPECT_EQ(mended.code, 0) << mended.err.toStdString();
    EXPECT_EQ(mended.out, QStringLiteral("upgrade-db.sh: view v111 made\n"
                                         "upgrade-db.sh: database UpgNow upgraded\n"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        programsWorkOn(c.name);
        mariadb(QStringLiteral("DROP DATABASE `%1`").arg(c.name));
    }
}

// A database that matches db/ but would not work is named, never called upgraded or up to date.
TEST(DatabaseUpgrade, WhatKeepsAMatchingDatabaseFromWorkingIsNamed) {
    struct Case {
        const char* what;
        QString name;
        const char* change;
        const char* named; // in the upgrade's errors
    };
    const Case cases[] = {
        {"a view whose definer is gone", QStringLiteral("upg_definer"),
         "CREATE OR REPLACE DEFINER = 'gone'@'localhost' VIEW V111 AS SELECT CUSCDE, ADDDAT, "
         "ADMCHH, ADMSER, CAST('' AS CHAR(10)) AS PANCDE FROM L111",
         "view v111 cannot be read: ERROR 1449"},
        {"a routine that reads another database", QStringLiteral("upg_elsewhere"),
         "CREATE DATABASE IF NOT EXISTS upg_urls; CREATE TABLE IF NOT EXISTS upg_urls.URLS "
         "(U VARCHAR(200)); DROP PROCEDURE SP_GET_SERVER_URL; CREATE PROCEDURE SP_GET_SERVER_URL() "
         "SELECT CAST(U AS CHAR(200)) AS sURL FROM upg_urls.URLS",
         "procedure SP_GET_SERVER_URL refers to upg_urls.urls of another database"},
    };
    std::vector<Job> upgrades;
    for (const Case& c : cases) {
        makeDatabase(c.name, schemaFiles());
        mariadb(QLatin1String(c.change), c.name);
        upgrades.push_back(upgradeJob(c.name));
    }
    const std::vector<Ran> ran = runTogether(upgrades);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ran[i].code, 1);
        EXPECT_TRUE(ran[i].err.contains(QLatin1String(c.named))) << ran[i].err.toStdString();
        EXPECT_TRUE(ran[i].err.contains(
            QStringLiteral("database %1 does not work as db/ defines it").arg(c.name)))
            << ran[i].err.toStdString();
        EXPECT_EQ(ran[i].out, QString());
        mariadb(QStringLiteral("DROP DATABASE `%1`").arg(c.name));
    }
    mariadb(QStringLiteral("DROP DATABASE upg_urls"));
}

} // namespace
