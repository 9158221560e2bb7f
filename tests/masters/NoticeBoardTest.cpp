// The notice board offscreen against the real data server: the pages and their label, paging at
// either end, the navigator by department, the read count (also against a second connection
// counting at the same time) and the author's delete.

#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "masters/LE5401.h"
#include "masters/LE5401_1.h"
#include "masters/Notices.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Registering the environment hands it to gtest, which owns and deletes it; the variable exists
// only for this initializer's side effect, hence [[maybe_unused]].
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

class NoticeBoardTest : public ::testing::Test {
protected:
    // The department and employee globals are saved because several tests overwrite them, and S105
    // is emptied so each test sees only the rows it inserts.
    void SetUp() override {
        m_department = gDPTCDE;
        m_agency = gDAESAB;
        exec(QStringLiteral("DELETE FROM S105"));
    }
    void TearDown() override {
        // The form is destroyed first, then the globals and the table are put back as SetUp found
        // them.
        form.reset();
        gDPTCDE = m_department;
        gDAESAB = m_agency;
        exec(QStringLiteral("DELETE FROM S105"));
    }
    // Inserts serials 1 to count by one author, all dated 20260105 with a read count of zero; a
    // count of 0 inserts nothing.
    static void notices(int count, const QString& author) {
        for (int i = 1; i <= count; ++i)
            exec(QStringLiteral("INSERT INTO S105 (BBSSER, SABUNN, USRTTL, CONTXT, REGDAT, "
                                "SCHCNT) VALUES (?, ?, ?, '', '20260105', 0)"),
                 {i, author, QStringLiteral("공지 %1").arg(i)});
    }
    // Replaces any earlier form, so a test holds one board at a time, and the returned reference
    // is valid until the next open() or TearDown.
    TfLE5401& open() {
        form = std::make_unique<TfLE5401>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    // Looks up the column by its field name and reads that cell of grd4; rows count from 1 at the
    // top of the page shown.
    QString cell(const char* field, int row) const {
        return form->grd4->CellText(form->grd4->FindCi(QString::fromLatin1(field)), row);
    }

    std::unique_ptr<TfLE5401> form;

private:
    QString m_department, m_agency;
};

// With 25 rows to a page, 26 notices make two pages: page 1 holds serials 26 down to 2, numbered 1
// to 25 in COLCNT, and page 2 holds serial 1 alone, numbered 26.
TEST_F(NoticeBoardTest, TwentySixNoticesPageByPage) {
    notices(26, QStringLiteral("22300001"));
    TfLE5401& board = open();
    EXPECT_EQ(board.Label1->text(), QStringLiteral("Total : 26   Page : 1/2"));
    ASSERT_EQ(board.grd4->RecordCount(), 25);
    EXPECT_EQ(cell("COLCNT", 1), QStringLiteral("1"));
    EXPECT_EQ(cell("BBSSER", 1), QStringLiteral("26"));
    // A notice without an attachment shows X, and the stored 20260105 comes back as 2026-01-05.
    EXPECT_EQ(cell("ADFILE", 1), QStringLiteral("X"));
    EXPECT_EQ(cell("REGDAT", 1), QStringLiteral("2026-01-05"));

    QTest::mouseClick(board.RbButton7, Qt::LeftButton); // "<<" on page 1: nothing
    EXPECT_EQ(board.CurrentPage(), 1);
    EXPECT_EQ(board.grd4->RecordCount(), 25);

    // From page 1 the forward button shows page 2, whose single row is the oldest notice.
    QTest::mouseClick(board.RbButton5, Qt::LeftButton);
    EXPECT_EQ(board.Label1->text(), QStringLiteral("Total : 26   Page : 2/2"));
    ASSERT_EQ(board.grd4->RecordCount(), 1);
    EXPECT_EQ(cell("COLCNT", 1), QStringLiteral("26"));
    EXPECT_EQ(cell("BBSSER", 1), QStringLiteral("1"));

    QTest::mouseClick(board.RbButton5, Qt::LeftButton); // ">>" on the last page: nothing
    EXPECT_EQ(board.CurrentPage(), 2);
    EXPECT_EQ(board.grd4->RecordCount(), 1);

    // cxButton1 goes back to page 1 with its 25 rows and label.
    QTest::mouseClick(board.cxButton1, Qt::LeftButton);
    EXPECT_EQ(board.Label1->text(), QStringLiteral("Total : 26   Page : 1/2"));
    EXPECT_EQ(board.grd4->RecordCount(), 25);
}

// With no rows the label reads page 1 of 0; the double-click and the delete are only required to
// return without a row to act on.
TEST_F(NoticeBoardTest, AnEmptyBoardKeepsTheListEmpty) {
    TfLE5401& board = open();
    EXPECT_EQ(board.grd4->RecordCount(), 0);
    EXPECT_EQ(board.Label1->text(), QStringLiteral("Total : 0   Page : 1/0"));
    board.grd4DblClick();
    board.wf_Delete_CA();
}

// department is the gDPTCDE value set before the board opens; shown is whether its navigator CA is
// expected visible.
struct NavigatorCase {
    const char* department;
    bool shown;
};

class NoticeBoardNavigator : public NoticeBoardTest,
                             public ::testing::WithParamInterface<NavigatorCase> {};

TEST_P(NoticeBoardNavigator, OnlyForThePostingDepartments) {
    gDPTCDE = QString::fromLatin1(GetParam().department);
    EXPECT_EQ(!open().CA->isHidden(), GetParam().shown);
}

// Departments 103 and 701 get the navigator; 102 and an empty department do not.
INSTANTIATE_TEST_SUITE_P(Departments, NoticeBoardNavigator,
                         ::testing::Values(NavigatorCase{"103", true}, NavigatorCase{"701", true},
                                           NavigatorCase{"102", false}, NavigatorCase{"", false}));

// Each double-click on row 1 adds one read to both the grid cell and the stored SCHCNT, so three
// double-clicks give 3 in each.
TEST_F(NoticeBoardTest, ThreeOpensAddThree) {
    notices(1, QStringLiteral("22300001"));
    TfLE5401& board = open();
    board.grd4->gotoRow(1);
    for (int i = 0; i < 3; ++i)
        board.grd4DblClick();
    EXPECT_EQ(cell("SCHCNT", 1), QStringLiteral("3"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SCHCNT FROM S105 WHERE BBSSER = 1")),
              QStringList{QStringLiteral("3")});
}

TEST_F(NoticeBoardTest, DoubleClicksOpenTheNoticeAndCountWithAnotherConnectionCounting) {
    notices(2, QStringLiteral("22300001"));
    TfLE5401& board = open();
    // Model row 1 is the second grid row, which with the newest first is serial 1; its title cell
    // is the click target.
    const QRect at = board.grd4->visualRect(
        board.grd4->model()->index(1, board.grd4->FindCi(QStringLiteral("USRTTL"))));
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(board.grd4->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(board.grd4->viewport(), Qt::LeftButton, {}, at.center());
        ASSERT_NE(board.LastView(), nullptr);
        EXPECT_EQ(board.LastView()->g_BASSER, 1);
        // g_Row is the clicked model row, 1, not the grid's 1-based row 2.
        EXPECT_EQ(board.LastView()->g_Row, 1);
        EXPECT_TRUE(board.LastView()->isVisible());
    }
    // The three opens of serial 1 show in grid row 2.
    EXPECT_EQ(cell("SCHCNT", 2), QStringLiteral("3"));

    // The second connection of the data module counts on its own thread meanwhile.
    constexpr int kEach = 50;
    // The thread counts through fKDM->Transdb while the main thread double-clicks, so both
    // connections update the same row at the same time.
    std::thread other([] {
        for (int i = 0; i < kEach; ++i)
            Notices::countRead(fKDM->Transdb, 1);
    });
    for (int i = 0; i < kEach; ++i)
        board.grd4DblClick();
    other.join();
    // Each side adds 50, so serial 1 must store 3 + 2 × 50 = 103 and serial 2 stays 0; any lost
    // update leaves the total below 103.
    EXPECT_EQ(rows(QStringLiteral("SELECT BBSSER, SCHCNT FROM S105 ORDER BY BBSSER")),
              QStringList({QStringLiteral("1|%1").arg(3 + 2 * kEach), QStringLiteral("2|0")}));
    // One more double-click stores 104, and the grid shows 104 rather than the 54 its own clicks
    // alone would give, so the cell follows the stored count.
    board.grd4DblClick();
    EXPECT_EQ(cell("SCHCNT", 2), QString::number(4 + 2 * kEach));
}

// The user is 22300001 in department 103; serial 1 belongs to 41000001 and serial 2 to the user,
// so with the newest first row 1 is the user's own.
TEST_F(NoticeBoardTest, AnotherAuthorsNoticeIsRefusedOnesOwnGoesAfterTheQuestion) {
    gDPTCDE = QStringLiteral("103");
    gDAESAB = QStringLiteral("22300001");
    notices(1, QStringLiteral("41000001"));
    exec(QStringLiteral("INSERT INTO S105 (BBSSER, SABUNN, USRTTL, CONTXT, REGDAT, SCHCNT) "
                        "VALUES (2, '22300001', '본사 공지', '', '20260105', 0)"));
    TfLE5401& board = open();
    // Records each message shown and answers them from its queue.
    ScopedMsgDlgAnswers answers;
    board.grd4->gotoRow(2); // another author's
    // Delete on another author's row only shows the refusal; both rows stay.
    QTest::mouseClick(board.CA->Button(DeleteB), Qt::LeftButton);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("작업권한이 없습니다"));
    EXPECT_EQ(board.grd4->RecordCount(), 2);

    board.grd4->gotoRow(1);
    // Answering No to the delete question keeps both rows.
    answers.queue(mrNo);
    QTest::mouseClick(board.CA->Button(DeleteB), Qt::LeftButton);
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[1].text, QStringLiteral("자료를 삭제 하시겠습니까..?"));
    EXPECT_EQ(answers.calls()[1].caption, QStringLiteral("삭제"));
    EXPECT_EQ(board.grd4->RecordCount(), 2);

    // Yes removes serial 2 from the grid and the table, leaving serial 1.
    answers.queue(mrYes);
    QTest::mouseClick(board.CA->Button(DeleteB), Qt::LeftButton);
    EXPECT_EQ(board.grd4->RecordCount(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT BBSSER FROM S105")), QStringList{QStringLiteral("1")});
}

} // namespace
