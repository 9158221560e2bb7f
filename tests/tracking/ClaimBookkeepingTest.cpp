// The claims kept with the customer-service lines, without a window, against the real data
// server: the time and closed-claim forms, and closed claims and penalties that a later line
// leaves as they are; and the stored file a line names.

#include "tracking/ClaimBookkeeping.h"
#include "shell/rules/RuleQueries.h"
#include "tests/support/QtPrint.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/TestDb.h"
#include "tests/tracking/TrackingRows.h"
#include "tracking/CsLineFile.h"
#include "tracking/TrackingRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

const QString kCus = QStringLiteral("ZTC0101");
const QString kAgency = QStringLiteral("ZTA0101");
const QString kAgencyName = QStringLiteral("시험지사");
const QString kBranch = QStringLiteral("ZTA0109");
const QString kWaybill = QStringLiteral("ZTR0101");
const QString kDay = QStringLiteral("20261201");

QString today() {
    return RuleQueries::serverDateTime(db(), QStringLiteral("YYYYMMDD"));
}

QStringList penalties() {
    return rows(QStringLiteral("SELECT JUPDAT, CLILST, CSSCDE, CLIAMT, ENDDAT FROM G302 WHERE "
                               "DUNCDE = ?"),
                {kWaybill});
}

class ClaimBookkeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearClaimTables();
        TrackingRows::clear();
        exec(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES (?, ?, '701'), "
                            "(?, '클레임지사', '401')"),
             {kAgency, kAgencyName, kBranch});
        TrackingRows::addCustomer(kCus, kAgency);
        TrackingRows::addWaybill(kWaybill, kCus, kDay, {{"ORDCDE", "ZTO-101"}});
        exec(QStringLiteral("INSERT INTO L222 (ADDDAT, DUNCDE) VALUES (?, ?)"), {kDay, kWaybill});
    }
    void TearDown() override {
        TrackingRows::clear();
        clearClaimTables();
    }
    static void clearClaimTables() {
        for (const char* table : {"L114", "L118", "L131", "G302", "L222"})
            exec(QStringLiteral("DELETE FROM %1 WHERE DUNCDE LIKE 'ZTR%'")
                     .arg(QLatin1String(table)));
    }
};

} // namespace

TEST(CsLineRules, TimesAreWrittenAsHoursAndMinutes) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"930", "09:30"}, {"0930", "09:30"}, {"09:30", "09:30"}, {"1405", "14:05"}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeCsTime(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored))
            << c.typed;
    EXPECT_TRUE(IsClosedClaim(QStringLiteral("20261201"), QString()));
    EXPECT_TRUE(IsClosedClaim(QString(), QStringLiteral("y")));
    EXPECT_FALSE(IsClosedClaim(QString(), QStringLiteral("N")));
}

// The rules without a window: a closed claim or penalty (ENDDAT set, or CLIEND "Y" in either
// case) is neither replaced nor removed, and a penalty type without an amount charges nothing.
TEST_F(ClaimBookkeepingTest, ClosedClaimsAndPenaltiesStayAsTheyAre) {
    struct Case {
        const char* what;
        std::optional<QString> before; // none: a new line
        QString now;
        const char* table; // the row present before, closed as given
        QString enddat;
        QString cliend;
        int rowsAfter;
    };
    const std::vector<Case> cases = {
        {"open loss undone", QStringLiteral("12"), QStringLiteral("10"), "L118", {}, {}, 0},
        {"closed loss kept",
         QStringLiteral("12"),
         QStringLiteral("10"),
         "L118",
         QStringLiteral("20261130"),
         {},
         1},
        {"confirmed claim kept",
         QStringLiteral("20"),
         QStringLiteral("10"),
         "L118",
         {},
         QStringLiteral("y"),
         1},
        {"closed claim not replaced",
         std::nullopt,
         QStringLiteral("12"),
         "L118",
         {},
         QStringLiteral("Y"),
         1},
        {"open penalty undone", QStringLiteral("44"), QStringLiteral("10"), "G302", {}, {}, 0},
        {"confirmed penalty kept",
         QStringLiteral("44"),
         QStringLiteral("10"),
         "G302",
         {},
         QStringLiteral("Y"),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("INSERT INTO %1 (DUNCDE, CLILST, ENDDAT, CLIEND) VALUES (?, 'old', ?, "
                            "?)")
                 .arg(QLatin1String(c.table)),
             {kWaybill, c.enddat, c.cliend});
        ClaimBookkeeping books(db(), ClaimPolicy::trackingScreen(), kWaybill, kDay, kCus);
        std::optional<CsLine> before;
        if (c.before) before = CsLine{QStringLiteral("2"), *c.before, today(), kAgencyName, {}};
        books.AfterSave(before, {QStringLiteral("2"), c.now, today(), kAgencyName, kBranch}, true);
        const QStringList left = rows(
            QStringLiteral("SELECT CLILST FROM %1 WHERE DUNCDE = ?").arg(QLatin1String(c.table)),
            {kWaybill});
        EXPECT_EQ(left.size(), c.rowsAfter);
        if (c.rowsAfter == 1 && left.size() == 1) {
            EXPECT_EQ(left.front(), QStringLiteral("old"));
        }
        clearClaimTables();
        exec(QStringLiteral("INSERT INTO L222 (ADDDAT, DUNCDE) VALUES (?, ?)"), {kDay, kWaybill});
    }

    // A penalty type the policy names but J104 gives no amount: nothing charged, and said so.
    exec(QStringLiteral("INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, REMARK, REMAR3) VALUES "
                        "('C-032', '49', 'ZT시험', 'Y', '')"));
    ClaimPolicy policy = ClaimPolicy::trackingScreen();
    policy.texts.insert(QStringLiteral("49"), QStringLiteral("시험 [상담자:"));
    ClaimBookkeeping books(db(), policy, kWaybill, kDay, kCus);
    books.AfterSave(std::nullopt, {QStringLiteral("2"), QStringLiteral("49"), today(), {}, {}},
                    true);
    exec(QStringLiteral("DELETE FROM J104 WHERE JOBCDE = 'C-032' AND CDEKEY = '49'"));
    EXPECT_TRUE(penalties().empty());
    EXPECT_EQ(books.notes().size(), 1);
}

// A line comes to name its stored file whatever it named before, the same file included (the
// store hands a name out again once its file is gone); only a line that is not there is told.
TEST_F(ClaimBookkeepingTest, ALineNamesItsFileAlsoWhenItNamedItAlready) {
    const QString stored = QStringLiteral("202612/IMAGE_ZTR0101-1-box.jpg");
    const struct {
        const char* what;
        std::optional<std::pair<const char*, QString>> line; // CHURII, FLNAME; none: no line
        bool named;
    } cases[] = {
        {"no file yet", std::pair{"", QString()}, true},
        {"another file", std::pair{"Y", QStringLiteral("202611/IMAGE_ZTR0101-1-old.jpg")}, true},
        {"this file already", std::pair{"Y", stored}, true},
        {"this file, not marked", std::pair{"", stored}, true},
        {"no line", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM L114 WHERE DUNCDE = ?"), {kWaybill});
        if (c.line)
            exec(QStringLiteral("INSERT INTO L114 (DUNCDE, SLINEE, CHURII, FLNAME) VALUES (?, 1, "
                                "?, ?)"),
                 {kWaybill, QString::fromLatin1(c.line->first), c.line->second});
        EXPECT_EQ(NameCsLineFile(db(), kWaybill, QStringLiteral("1"), stored), c.named);
        EXPECT_EQ(
            rows(QStringLiteral("SELECT CHURII, FLNAME FROM L114 WHERE DUNCDE = ?"), {kWaybill}),
            c.named ? QStringList{"Y|" + stored} : QStringList{});
    }
}
