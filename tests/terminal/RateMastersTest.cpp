// The rate master screens offscreen against the real data server: rights settled at creation,
// key cells of stored brackets, the refused row save, a code-list country without a column, and
// the upload behind its button.

#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FileChoice.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/RE1002.h"
#include "terminal/RE1003.h"
#include "terminal/RE1004.h"
#include "terminal/RE1006.h"
#include "terminal/RE1007.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/terminal/RateScreenTest.h"
#include "tests/terminal/RateTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Registers the client environment with gtest for the whole test program; the pointer is kept only
// so the call runs during static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// The full button set an entry grid shows to a user with editing rights; the Sagawa head-office
// cases below expect a smaller set, without Save and Nick1B.
const TButtonSet kEditorButtons{FindB, NewB, SaveB, CancelB, DeleteB, Nick1B};

// Each test starts with the 10000 kg band cleared in every rate table and the employee kind set,
// so a screen opened without a case of its own gets editing rights.
class RateMastersTest : public RateScreenTest {
protected:
    void SetUp() override {
        RateTest::removeBandRows();
        // Set before any screen is made, because a screen settles its rights when it is
        // constructed.
        gUserKind = QStringLiteral("사원");
    }
    void TearDown() override {
        // The base TearDown destroys the screen first, so no open form is left holding the grid
        // while its rows are deleted.
        RateScreenTest::TearDown();
        RateTest::removeBandRows();
        // The QZ row is the one ACodeWithoutAColumnIsLeftOutAndNamed adds; deleting it after every
        // test does nothing when it is absent.
        exec(QStringLiteral("DELETE FROM J104 WHERE JOBCDE = 'R-102' AND CDEKEY = 'QZ'"));
        // Both globals are cleared so the next test never inherits a user kind or department from
        // a case loop.
        gUserKind.clear();
        gDPTCDE.clear();
    }
    // Grid rows are counted from 1 and model rows from 0, so gridRow 1 is model row 0; the result
    // is true only if the model flags the cell editable.
    static bool editable(TktGrid* g, int col, int gridRow) {
        return g->gridModel()->flags(g->gridModel()->index(gridRow - 1, col)) & Qt::ItemIsEditable;
    }
};

// Who may edit is settled when the screen is made: an entry grid with the editing buttons, or a
// read-only list with Find alone.
TEST_F(RateMastersTest, RightsGiveTheGridTypeAndTheButtons) {
    using Make = std::function<TfRateMaster*()>;
    // Factories rather than screens, so each case builds its screen only after its own user kind
    // and department are set.
    const Make ems = [] { return new TfRE1003; };
    const Make sagawa = [] { return new TfRE1002; };
    const struct {
        const char* what;
        const char* kind;
        const char* department;
        Make make;
        TGridType grid;
        TButtonSet buttons;
    } cases[] = {
        {"employee on the EMS rates", "사원", "", ems, gtEntry, kEditorButtons},
        {"super user on the EMS rates", "슈퍼", "", ems, gtListBox, TButtonSet{FindB}},
        {"customer on the EMS rates", "거래처", "", ems, gtListBox, TButtonSet{FindB}},
        {"surcharges", "사원", "", [] { return new TfRE1006; }, gtEntry, kEditorButtons},
        {"premium", "사원", "", [] { return new TfRE1004; }, gtEntry, kEditorButtons},
        {"K-Packet", "거래처", "", [] { return new TfRE1007; }, gtListBox, TButtonSet{FindB}},
        {"head office 102 on Sagawa", "사원", "102", sagawa, gtEntry,
         TButtonSet{FindB, NewB, CancelB, DeleteB}},
        {"head office 103 on Sagawa", "슈퍼", "103", sagawa, gtEntry,
         TButtonSet{FindB, NewB, CancelB, DeleteB}},
        {"an agency on Sagawa", "사원", "701", sagawa, gtListBox, TButtonSet{FindB}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gUserKind = QString::fromUtf8(c.kind);
        // The department matters only to the Sagawa screen: head offices 102 and 103 get an entry
        // grid, agency 701 a read-only list.
        gDPTCDE = QString::fromLatin1(c.department);
        // reset destroys the previous case's screen before the new one is kept, so one screen
        // exists at a time.
        form.reset(c.make());
        EXPECT_EQ(form->grd->getGridAttr()->GridType, c.grid);
        EXPECT_TRUE(form->CA->VisibleButtons() == c.buttons);
    }
}

// A stored bracket keeps its weight; only the appended row takes one.
TEST_F(RateMastersTest, KeyCellsAreFixedInStoredRows) {
    // Weight 10001 lies in the test band, so removeBandRows clears it again; only zone 1 is given,
    // the other zones take their defaults.
    exec(QStringLiteral("INSERT INTO R103 (WEIGHT, `01YOGM`) VALUES (10001, 5)"));
    TfRE1004& f = open<TfRE1004>();
    TktGrid* g = f.grd;
    // Grid row 1 is some stored row; at least one must exist for the checks on row 1 to mean
    // anything.
    ASSERT_GT(g->RecordCount(), 0);
    const int weight = g->FindCi(QStringLiteral("WEIGHT"));
    const int zone1 = g->FindCi(QStringLiteral("01YOGM"));
    EXPECT_FALSE(editable(g, weight, 1));
    EXPECT_TRUE(editable(g, zone1, 1));
    // F3 appends an empty row and moves the cursor onto it.
    QTest::keyClick(g, Qt::Key_F3);
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
    EXPECT_TRUE(editable(g, weight, g->CursorRow()));
    // The row just above the appended one is stored, so its weight stays fixed.
    EXPECT_FALSE(editable(g, weight, g->CursorRow() - 1));
}

TEST_F(RateMastersTest, ADuplicateWeightIsNotSavedAndTheCursorGoesToIt) {
    exec(QStringLiteral("INSERT INTO R103 (WEIGHT, `01YOGM`) VALUES (10001, 5)"));
    // Collects the message dialogs shown while in scope, each with its text and caption, so the
    // test can check them without a user.
    ScopedMsgDlgAnswers answers;
    TfRE1004& f = open<TfRE1004>();
    TktGrid* g = f.grd;
    const int weight = g->FindCi(QStringLiteral("WEIGHT"));
    QTest::keyClick(g, Qt::Key_F3);
    const int row = g->CursorRow();
    // 10001 is already stored at 133, so this weight duplicates it.
    typeInto(g, weight, row, QStringLiteral("10001"));
    typeInto(g, g->FindCi(QStringLiteral("02YOGM")), row, QStringLiteral("7"));
    // F4 is Save; the duplicate makes the server refuse the row.
    QTest::keyClick(g, Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("데이타가 저장이 안되었습니다"));
    EXPECT_EQ(answers.calls().front().caption, f.windowTitle());
    EXPECT_EQ(g->CursorCol(), weight);
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
    // Only the row stored at 133 is in the band, with zone 2 at its default 0.00; the refused row
    // wrote nothing.
    EXPECT_EQ(RateTest::bandRows(QStringLiteral("R103"), {QStringLiteral("02YOGM")}),
              QStringList{"10001.000|0.00"});
    // Another weight goes in, and Save moves the cursor off the row.
    answers.clearCalls();
    // The same appended row is typed over; the 7 typed into zone 2 earlier is still in it.
    typeInto(g, weight, row, QStringLiteral("10002"));
    QTest::keyClick(g, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
    // Both rows, ordered by weight, the new one carrying the 7 from zone 2.
    EXPECT_EQ(RateTest::bandRows(QStringLiteral("R103"), {QStringLiteral("02YOGM")}),
              (QStringList{"10001.000|0.00", "10002.000|7.00"}));
    // Once saved, the row counts as stored, so its weight is no longer editable.
    EXPECT_FALSE(editable(g, weight, row));
}

// A country of the code list whose column the table lacks is left out and named once.
TEST_F(RateMastersTest, ACodeWithoutAColumnIsLeftOutAndNamed) {
    // A code-list entry of group R-102 with key QZ; the screen builds the column name QZYOGM from
    // it, and the EMS table has no such column.
    exec(QStringLiteral("INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME) VALUES ('R-102', "
                        "'QZ', 'QZ', '99')"));
    ScopedMsgDlgAnswers answers;
    TfRE1003& f = open<TfRE1003>();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text,
              QStringLiteral(" 요금테이블에 없는 컬럼입니다 : QZYOGM"));
    // The missing column is left out of the grid, while the other codes, such as JP and 04, still
    // get theirs.
    EXPECT_EQ(f.grd->FindCi(QStringLiteral("QZYOGM")), -1);
    EXPECT_GE(f.grd->FindCi(QStringLiteral("JPYOGM")), 0);
    EXPECT_GE(f.grd->FindCi(QStringLiteral("04YOGM")), 0);
    // Running the form setup again does not name the missing column a second time.
    f.wf_InitForm();
    EXPECT_EQ(answers.calls().size(), 1u);
}

TEST_F(RateMastersTest, TheUploadButtonAsksForAFileAndReports) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.xlsx"));
    // One row with weight 10001 and fees 1 to 20; the 20th fee lands in VNYOGM, checked at 206.
    RateTest::Row row{QStringLiteral("10001")};
    for (int i = 0; i < 20; ++i)
        row << QString::number(i + 1);
    RateTest::writeXlsx(path, {row});
    ScopedMsgDlgAnswers answers;
    TfRE1007& f = open<TfRE1007>();
    // Supplies path as the answer to the first file choice; the second F6 finds no answer left and
    // is treated as a cancel.
    const ScopedFileAnswers files{path};
    // F6 is the upload key on this screen.
    QTest::keyClick(f.grd, Qt::Key_F6);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text,
              QStringLiteral("완료 되었습니다. (저장 1행, 건너뛴 행 0행)"));
    EXPECT_EQ(RateTest::bandRows(QStringLiteral("R104"), {QStringLiteral("VNYOGM")}),
              QStringList{"10001.000|20.00"});
    // A cancelled dialog ends without a word.
    QTest::keyClick(f.grd, Qt::Key_F6);
    // The cancelled upload shows no dialog, so the count is still the one from the first upload.
    EXPECT_EQ(answers.calls().size(), 1u);
}

} // namespace
