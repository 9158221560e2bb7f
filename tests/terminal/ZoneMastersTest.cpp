// The zone master and the delivery availability screen offscreen against the real data server,
// on test countries XA to XD: the zones and marks a search shows, and what a row save writes,
// refuses and takes back.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/RE1005.h"
#include "terminal/RE1009.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"
#include "tests/terminal/RateScreenTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registers the client environment with gtest during static initialization; the pointer is kept
// only so that the call runs, and gtest takes ownership of the environment.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Reads a country's R019 rows as "service=zone" strings ordered by service code, so XA after SetUp
// gives {"04=2", "05=41"}; an empty list means the country has no zone rows.
QStringList zones(const char* country) {
    return rows(QStringLiteral("SELECT CONCAT(SERGBN, '=', GUNYOK) FROM R019 WHERE GUKGAA = ? "
                               "ORDER BY SERGBN"),
                {QString::fromLatin1(country)});
}

// Joins the country's SERG04 and SERG05 with a slash, "Y/Y" for XA after SetUp; value(0) gives an
// empty string when the country has no R001_BA row.
QString flags(const char* country) {
    return rows(QStringLiteral("SELECT CONCAT(SERG04, '/', SERG05) FROM R001_BA WHERE GUKGAA = ?"),
                {QString::fromLatin1(country)})
        .value(0);
}

class ZoneMastersTest : public RateScreenTest {
protected:
    void SetUp() override {
        // Cleaning before inserting removes rows that an interrupted earlier run left for XA to
        // XD, which would otherwise collide with the inserts below.
        clean();
        gUserKind = QStringLiteral("사원");
        exec(QStringLiteral("INSERT INTO R001 (GUKGAA, GUKNME) VALUES ('XA', 'ZZ시험A'), "
                            "('XB', 'ZZ시험B'), ('XC', 'ZZ시험C'), ('XD', 'ZZ시험D')"));
        // Each country gets a different pair of flags so that the search test checks one marking
        // case per row; XB's lowercase "x" checks that the flag's case does not matter.
        exec(QStringLiteral("INSERT INTO R001_BA (GUKGAA, SERG04, SERG05) VALUES ('XA', 'Y', "
                            "'Y'), ('XB', 'x', 'X'), ('XC', 'Y', 'X'), ('XD', 'Y', '')"));
        // Only XA has both zone rows and XD has only an EMS row; XB and XC have none, and XC's EMS
        // column comes from its J104 row instead.
        exec(QStringLiteral("INSERT INTO R019 (GUKGAA, SERGBN, GUNYOK) VALUES ('XA', '04', '2'), "
                            "('XA', '05', '41'), ('XD', '04', '3')"));
        // XC is priced by a column of its own.
        exec(QStringLiteral("INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES ('R-102', "
                            "'XC', 'XC', '99')"));
    }
    void TearDown() override {
        RateScreenTest::TearDown();
        // The trigger is dropped here as well, so a test that fails before its own DROP does not
        // leave XA's R019 inserts refused for the tests after it.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS ZRT_R019_REFUSE"));
        clean();
        gUserKind.clear();
    }
    static void clean() {
        // R019 and R001_BA rows are deleted before the R001 countries they name.
        for (const char* table : {"R019", "R001_BA", "R001"})
            exec(QStringLiteral("DELETE FROM %1 WHERE GUKGAA IN ('XA', 'XB', 'XC', 'XD')")
                     .arg(QLatin1String(table)));
        exec(QStringLiteral("DELETE FROM J104 WHERE JOBCDE = 'R-102' AND CDEKEY = 'XC'"));
    }
    // Finds a field's grid column with FindCi.
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    // The grid row of a country.
    int rowOf(const char* country) const {
        TktGrid* g = form->grd;
        // Grid rows count from 1 while the text array is indexed from 0, hence r - 1; the result
        // is 0 when the country is not in the grid, which the ASSERT_GT checks rely on.
        for (int r = 1; r <= g->RecordCount(); ++r)
            if (g->GetCellOfTextArray(col("GUKGAA"), r - 1).toString() == QLatin1String(country))
                return r;
        return 0;
    }
    QString cell(const char* field, const char* country) const {
        return form->grd->GetCellOfTextArray(col(field), rowOf(country) - 1).toString();
    }
    void typeInto(const char* field, const char* country, const QString& text) {
        // Passes the 1-based grid row that rowOf found.
        RateScreenTest::typeInto(form->grd, col(field), rowOf(country), text);
    }
    // Moves the cursor to another country's row, which ends the row's edit.
    void leaveFor(const char* country) { form->grd->goCell(col("GUKNME"), rowOf(country)); }
};

// The expected cells follow SetUp: XA shows both R019 zones, XC shows its own code in the EMS
// column through its J104 row, and XD, with an EMS zone but no premium zone, is the only marked
// row.
TEST_F(ZoneMastersTest, TheSearchShowsZonesAndMarksServedCountriesWithoutOne) {
    TfRE1005& f = open<TfRE1005>();
    EXPECT_EQ(f.grd->RecordCount(), 0); // nothing is searched on opening
    // F2 runs the search that fills the grid.
    QTest::keyClick(f.grd, Qt::Key_F2);
    const struct {
        const char* country;
        const char* ems;
        const char* premium;
        bool marked;
    } cases[] = {
        {"XA", "2", "41", false},
        {"XB", "", "", false}, // "x" is not served, whatever its case
        {"XC", "XC", "", false},
        {"XD", "3", "", true},
    };
    for (const auto& c : cases) {
        // Names the country in every failure inside this case.
        SCOPED_TRACE(c.country);
        // An ASSERT inside the loop ends the whole test, not only this case.
        ASSERT_GT(rowOf(c.country), 0);
        EXPECT_EQ(cell("EMSGUN", c.country), QLatin1String(c.ems));
        EXPECT_EQ(cell("EMPGUN", c.country), QLatin1String(c.premium));
        EXPECT_EQ(f.RowMarked(rowOf(c.country)), c.marked);
    }
}

// Only SERG05 changes, so the F4 save writes the flags ("Y/Y") and leaves R019 without rows for
// XC, with no dialog shown.
TEST_F(ZoneMastersTest, ChangingOnlyAFlagWritesNoZone) {
    ScopedMsgDlgAnswers answers;
    TfRE1005& f = open<TfRE1005>();
    QTest::keyClick(f.grd, Qt::Key_F2);
    typeInto("SERG05", "XC", QStringLiteral("Y"));
    QTest::keyClick(f.grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(flags("XC"), QStringLiteral("Y/Y"));
    EXPECT_TRUE(zones("XC").isEmpty());
    // Left, the row is marked: premium is served now, without a zone.
    EXPECT_TRUE(f.RowMarked(rowOf("XC")));
}

// Clearing the premium zone and leaving the row saves it without F4; the 05 row is kept with an
// empty zone, giving {"04=2", "05="}, and the row is marked only after it is left.
TEST_F(ZoneMastersTest, AClearedPremiumZoneIsWrittenEmptyAndMarkedWhenLeft) {
    ScopedMsgDlgAnswers answers;
    TfRE1005& f = open<TfRE1005>();
    QTest::keyClick(f.grd, Qt::Key_F2);
    typeInto("EMPGUN", "XA", QString());
    EXPECT_FALSE(f.RowMarked(rowOf("XA")));
    leaveFor("XB");
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(zones("XA"), (QStringList{"04=2", "05="}));
    EXPECT_TRUE(f.RowMarked(rowOf("XA")));
}

TEST_F(ZoneMastersTest, AZoneThatNamesNoRateColumnIsRefused) {
    ScopedMsgDlgAnswers answers;
    TfRE1005& f = open<TfRE1005>();
    QTest::keyClick(f.grd, Qt::Key_F2);
    // "7" names no EMS rate column, so the save shows the code dialog, keeps the cursor on EMSGUN
    // and leaves XD's 04 row unchanged.
    typeInto("EMSGUN", "XD", QStringLiteral("7"));
    QTest::keyClick(f.grd, Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text,
              QStringLiteral("EMS권역 칼럼의 코드값은 유효하지 않습니다."));
    EXPECT_EQ(answers.calls().front().caption, QStringLiteral("코드Error"));
    EXPECT_EQ(f.grd->CursorCol(), col("EMSGUN"));
    EXPECT_EQ(zones("XD"), QStringList{"04=3"});
    // A zone of the rates goes in with the flags.
    answers.clearCalls();
    // "4" is accepted, and it is saved in the same F4 as the flag change to "Y/X".
    typeInto("EMSGUN", "XD", QStringLiteral("4"));
    typeInto("SERG05", "XD", QStringLiteral("X"));
    QTest::keyClick(f.grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(zones("XD"), QStringList{"04=4"});
    EXPECT_EQ(flags("XD"), QStringLiteral("Y/X"));
}

TEST_F(ZoneMastersTest, AFailingZoneWriteTakesTheFlagsBack) {
    // The trigger refuses every R019 insert for XA with SQLSTATE 45000, so the zone write fails
    // and the flags that this save also changed must be taken back.
    exec(QStringLiteral("CREATE TRIGGER ZRT_R019_REFUSE BEFORE INSERT ON R019 FOR EACH ROW "
                        "IF NEW.GUKGAA = 'XA' THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused'; END IF"));
    ScopedMsgDlgAnswers answers;
    TfRE1005& f = open<TfRE1005>();
    QTest::keyClick(f.grd, Qt::Key_F2);
    typeInto("SERG04", "XA", QStringLiteral("X"));
    typeInto("EMSGUN", "XA", QStringLiteral("3"));
    QTest::keyClick(f.grd, Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("데이타 저장중 에러 발생."));
    EXPECT_EQ(flags("XA"), QStringLiteral("Y/Y"));
    EXPECT_EQ(zones("XA"), (QStringList{"04=2", "05=41"}));
    // The row stays in edit mode, so the next F4 saves the same typed values again without
    // retyping them.
    EXPECT_EQ(f.CA->GetCurStateMode(), smEdit);
    // Once the server takes it, the same row saves whole.
    exec(QStringLiteral("DROP TRIGGER ZRT_R019_REFUSE"));
    answers.clearCalls();
    // After the trigger is gone, both the SERG04 change and the EMS zone 3 are written.
    QTest::keyClick(f.grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(flags("XA"), QStringLiteral("X/Y"));
    EXPECT_EQ(zones("XA"), (QStringList{"04=3", "05=41"}));
}

TEST_F(ZoneMastersTest, TheZoneMasterMovesAZoneToAnotherCountry) {
    // XB now holds a 04 zone, so changing XD's country to XB collides with an existing key.
    exec(QStringLiteral("INSERT INTO R019 (GUKGAA, SERGBN, GUNYOK) VALUES ('XB', '04', '1')"));
    ScopedMsgDlgAnswers answers;
    TfRE1009& f = open<TfRE1009>();
    f.SERGBN_SA->setText(QStringLiteral("04"));
    QTest::keyClick(f.grd, Qt::Key_F2);
    ASSERT_GT(rowOf("XD"), 0);
    // XB already has an EMS zone: the key is taken.
    typeInto("GUKGAA", "XD", QStringLiteral("XB"));
    QTest::keyClick(f.grd, Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("데이타가 저장이 안되었습니다"));
    // After the refused save the cursor is back on the country cell, and neither XB nor XD
    // changed.
    EXPECT_EQ(f.grd->CursorCol(), col("GUKGAA"));
    EXPECT_EQ(zones("XB"), QStringList{"04=1"});
    EXPECT_EQ(zones("XD"), QStringList{"04=3"});
    answers.clearCalls();
    QTest::keyClick(f.grd, Qt::Key_Escape);
    // Moving the row to XC, which has no 04 zone, replaces XD's row: XD ends with no zones and XC
    // takes "04=3".
    typeInto("GUKGAA", "XD", QStringLiteral("XC"));
    QTest::keyClick(f.grd, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_TRUE(zones("XD").isEmpty());
    EXPECT_EQ(zones("XC"), QStringList{"04=3"});
}

// The zone is the last cell: Tab leaves the row, which saves it.
TEST_F(ZoneMastersTest, TheZoneMasterRefusesAZoneOutsideTheRates) {
    ScopedMsgDlgAnswers answers;
    TfRE1009& f = open<TfRE1009>();
    f.GUKGAA_SA->setText(QStringLiteral("XD"));
    QTest::keyClick(f.grd, Qt::Key_F2);
    // With the country set to XD only its single 04 row is listed, so it is grid row 1.
    ASSERT_EQ(f.grd->RecordCount(), 1);
    // "7" is refused as soon as the row is left; the cursor stays on row 1 in GUNYOK and R019
    // keeps "04=3".
    typeInto("GUNYOK", "XD", QStringLiteral("7"));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text,
              QStringLiteral("지역코드 칼럼의 코드값은 유효하지 않습니다."));
    EXPECT_EQ(f.grd->CursorRow(), 1);
    EXPECT_EQ(f.grd->CursorCol(), col("GUNYOK"));
    EXPECT_EQ(zones("XD"), QStringList{"04=3"});
    answers.clearCalls();
    // "4" names a rate column, so leaving the row saves it at once with no dialog.
    typeInto("GUNYOK", "XD", QStringLiteral("4"));
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(zones("XD"), QStringList{"04=4"});
}

} // namespace
