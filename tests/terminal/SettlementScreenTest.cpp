// The settlement data inquiry offscreen against the real data server: the 31-day check, the
// columns as shown (the charge set chosen by weight, the zone, the discount rate with its
// percent sign), the exact total amount, the branch and customer users' searches, and the
// workbook save read back with WorkbookReader, with its cancel, its empty list and its failure.
// Rows live under customers KJ39S and KJ39T (agencies KJ39AG3, KJ39AG4) in November 2026.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/ListGrid.h"
#include "framework/kit/FileChoice.h"
#include "platform/WorkbookReader.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LI5136.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/terminal/ScopedUser.h"
#include "tests/terminal/SettlementRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The rows are added once for the whole program, inside the client environment's lifetime; they
// are removed first so that leftovers from an interrupted run cannot collide with the inserts.
class SettlementEnvironment : public ClientEnvironment {
public:
    void SetUp() override {
        ClientEnvironment::SetUp();
        SettlementRows::remove();
        SettlementRows::add();
    }
    void TearDown() override {
        SettlementRows::remove();
        ClientEnvironment::TearDown();
    }
};
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new SettlementEnvironment);

// The settlement inquiry's messages, written out.
const QString kNoDate = QStringLiteral("조회일자를 입력하여 주세요");
const QString kNotFound = QStringLiteral("조건에 맞는 자료가 없습니다.");
// The spaces before the periods and the leading space belong to the messages as the screen shows
// them, because texts are compared exactly.
const QString kSaved = QStringLiteral("완료되었습니다 .");
const QString kSearchFirst = QStringLiteral(" 조회를 한 다음 작업해 주세요 .");
const QString kTooLong = QStringLiteral("조회일자 기간은 31일 범위 이내여야 합니다. ");

// Gives each column's text as the grid formats it for the user, with thousands separators and
// rounding, not the stored value.
QStringList shownRow(const ListGrid* g, int row) {
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c)
        out << g->displayText(row, c);
    return out;
}

// S1 as shown: 30.4 and 10.6 round to "30" and "11", 27000.50 to "27,001", 1500.25 to "1,500" and
// 28500.75 to "28,501", while HALRAT 12.5 becomes "12.5%".
const QStringList kS1 = {"1",      "2026-11-10", "샘플",   "CN1", "OR1", "정산갑", "2",  "30",
                         "20",     "11",         "2.5",    " ",   "EMS", "Q7",     "Z7", "30,000",
                         "27,001", "1,500",      "28,501", "KRW", "Y",   "12.5%"};
// S2 as shown: its zone is empty because Q8 has none, 37000.30 reads "37,000", 39100.3 reads
// "39,100", and HALRAT 10 reads "10%".
const QStringList kS2 = {"2",      "2026-11-11", "선물",   "CN2", "OR2", "정산갑", "1", "10",
                         "10",     "10",         "3",      " ",   "EMS", "Q8",     "",  "41,000",
                         "37,000", "2,100",      "39,100", "USD", "N",   "10%"};

class SettlementScreenTest : public ::testing::Test {
protected:
    // The form is destroyed before the file-choice handler that open() replaced is installed
    // again.
    void TearDown() override {
        form.reset();
        FileChoiceSeam::install(std::move(previousChoice));
    }

    // Each call builds a new form and waits until it is the active window so key clicks reach it;
    // the file chooser then answers `chosen` and counts its calls, and OpenUrl records local paths
    // instead of opening them.
    TfLI5136& open() {
        form = std::make_unique<TfLI5136>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        previousChoice = FileChoiceSeam::install([this](const FileChoice&) {
            ++chooserCalls;
            return chosen;
        });
        form->OpenUrl = [this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        };
        return *form;
    }
    // The customer is typed only while its box is enabled, because a customer user's box is
    // locked; F2 on the from-date box starts the search.
    void search(const char* from, const char* to, const char* customer) {
        form->FRMDAT_SA->SetText(QString::fromLatin1(from));
        form->TOODAT_SA->SetText(QString::fromLatin1(to));
        if (form->CUSCDE_SA->isEnabled()) form->CUSCDE_SA->setText(QString::fromLatin1(customer));
        form->FRMDAT_SA->setFocus();
        QTest::keyClick(form->FRMDAT_SA, Qt::Key_F2);
    }

    std::unique_ptr<TfLI5136> form;
    QString chosen;
    int chooserCalls = 0;
    FileChoiceSeam::Handler previousChoice;
    QStringList opened;
};

// The 2027 dates hold no rows: 31 days searches and finds nothing, 32 days is refused, a reversed
// range passes and finds nothing, and an empty end date asks for the date; the grid stays empty in
// every case.
TEST_F(SettlementScreenTest, AtMostThirtyOneDays) {
    ScopedMsgDlgAnswers answers;
    open();
    struct Case {
        const char* from;
        const char* to;
        QString message;
    };
    const Case cases[] = {
        {"20270101", "20270201", kNotFound}, // 31 days: searched
        {"20270101", "20270202", kTooLong},
        {"20270105", "20270101", kNotFound}, // passes, finds nothing
        {"20270101", "", kNoDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        answers.clearCalls();
        search(c.from, c.to, "KJ39S");
        EXPECT_EQ(answers.texts(), QStringList{c.message});
        EXPECT_EQ(form->grd->rowCount(), 0);
    }
}

TEST_F(SettlementScreenTest, TheColumnsAndTheExactTotal) {
    ScopedMsgDlgAnswers answers;
    TfLI5136& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("정산 데이터조회-[LI5136]"));
    // There are 22 columns, with HALRAT last at index 21; an unknown column name gives -1.
    EXPECT_EQ(f.grd->columnCount(), 22);
    EXPECT_EQ(f.grdcol(QStringLiteral("HALRAT")), 21);
    EXPECT_EQ(f.grdcol(QStringLiteral("NONE")), -1);
    search("20261110", "20261112", "KJ39S");
    EXPECT_EQ(answers.texts(), QStringList{});
    ASSERT_EQ(f.grd->rowCount(), 2);
    EXPECT_EQ(shownRow(f.grd, 0), kS1);
    EXPECT_EQ(shownRow(f.grd, 1), kS2);
    EXPECT_EQ(f.NumTotCount->Value(), 2);
    // 28,500.75 + 39,100.30, to the jeon.
    EXPECT_EQ(f.TotalAmount(), Decimal::fromText(u"67601.05"));
    // The cell keeps the exact 39100.30, although it displays "39,100".
    EXPECT_EQ(f.grd->number(1, f.grdcol(QStringLiteral("TOTAMT"))), Decimal::fromText(u"39100.30"));
    EXPECT_DOUBLE_EQ(f.totamt_mr->Value(), 67601.05);

    // A search that fails: the error shown, the list, its count and total emptied.
    answers.clearCalls();
    // Nothing listens on port 1 of the loopback address, so the search fails; the server is
    // restored before the first ASSERT, so an early return cannot leave the connection pointing
    // there.
    fKDM->db.setServerUri(QStringLiteral("http://127.0.0.1:1/Velmorant/Server1"));
    search("20261110", "20261112", "KJ39S");
    TestEnv::configure(fKDM->db);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].kind, mkError);
    EXPECT_EQ(f.grd->rowCount(), 0);
    EXPECT_EQ(f.NumTotCount->Value(), 0);
    EXPECT_EQ(f.TotalAmount(), Decimal());
}

// For a branch user the agency comes from the session and its box is locked; KJ39AG3 typed into
// the box anyway still lists only KJ39AG4's customer "정산을", so the search follows the session, not
// the box.
TEST_F(SettlementScreenTest, BranchAndCustomerUsersSearchTheirOwn) {
    {
        ScopedUser branch({.kind = UserKind::Branch,
                           .agency = QStringLiteral("KJ39AG4"),
                           .agencyName = QStringLiteral("대리점")});
        TfLI5136& f = open();
        EXPECT_EQ(f.BIZSAB_SA->text(), QStringLiteral("KJ39AG4"));
        EXPECT_FALSE(f.BIZSAB_SA->isEnabled());
        EXPECT_TRUE(f.CUSCDE_SA->isEnabled());
        f.BIZSAB_SA->setText(QStringLiteral("KJ39AG3")); // behind the screen's back
        search("20261110", "20261112", "");
        ASSERT_GE(f.grd->rowCount(), 1);
        for (int r = 0; r < f.grd->rowCount(); ++r)
            EXPECT_EQ(f.grd->text(r, QStringLiteral("CUSNME")), QStringLiteral("정산을"));
    }
    {
        // For a customer user both boxes are locked; the one row is CN3, shown at its volume
        // weight of 4 with a total of 4,500, and HALRAT 0 reads "0%".
        ScopedUser customer({.kind = UserKind::Customer,
                             .customer = QStringLiteral("KJ39T"),
                             .customerName = QStringLiteral("정산을")});
        TfLI5136& f = open();
        EXPECT_EQ(f.CUSCDE_SA->text(), QStringLiteral("KJ39T"));
        EXPECT_FALSE(f.CUSCDE_SA->isEnabled());
        EXPECT_FALSE(f.BIZSAB_SA->isEnabled());
        search("20261110", "20261112", "");
        ASSERT_EQ(f.grd->rowCount(), 1);
        EXPECT_EQ(f.grd->text(0, QStringLiteral("CHNCDE")), QStringLiteral("CN3"));
        EXPECT_EQ(f.grd->displayText(0, f.grdcol(QStringLiteral("WEIGHT"))), QStringLiteral("4"));
        EXPECT_EQ(f.grd->displayText(0, f.grdcol(QStringLiteral("TOTAMT"))),
                  QStringLiteral("4,500"));
        EXPECT_EQ(f.grd->text(0, QStringLiteral("HALRAT")), QStringLiteral("0%"));
        EXPECT_EQ(f.TotalAmount(), Decimal(4500));
    }
}

TEST_F(SettlementScreenTest, TheSavedWorkbookHoldsTheListsTexts) {
    ScopedMsgDlgAnswers answers;
    QTemporaryDir dir;
    TfLI5136& f = open();

    // An empty list: one message, no dialog.
    f.CA->Button(Nick1B)->click();
    // With an empty grid the save only asks for a search first, and the file chooser is never
    // called.
    EXPECT_EQ(answers.texts(), QStringList{kSearchFirst});
    EXPECT_EQ(chooserCalls, 0);

    search("20261110", "20261112", "KJ39S");
    ASSERT_EQ(f.grd->rowCount(), 2);

    // Cancelled: nothing said, nothing written, nothing opened.
    answers.clearCalls();
    // An empty chosen path is how the chooser reports a cancel.
    chosen.clear();
    f.CA->Button(Nick1B)->click();
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_TRUE(opened.isEmpty());

    // Saved: ".xlsx" added, the file opened, then the message.
    chosen = dir.filePath(QStringLiteral("settlement"));
    // The chosen name has no extension, so ".xlsx" is appended to it.
    const QString path = chosen + QStringLiteral(".xlsx");
    f.CA->Button(Nick1B)->click();
    EXPECT_EQ(answers.texts(), QStringList{kSaved});
    EXPECT_EQ(opened, QStringList{path});
    const WorkbookReader book = WorkbookReader::open(path);
    const Sheet sheet = book.readSheet(0);
    // There is one header row and the two listed rows; cells are counted from 1, header column 19
    // is "Total Amount", and sheet row r+2, column c+1 holds the grid's display text.
    EXPECT_EQ(sheet.rows(), 3);
    EXPECT_EQ(sheet.cols(), 22);
    EXPECT_EQ(sheet.cell(1, 1).text, QStringLiteral("행번"));
    EXPECT_EQ(sheet.cell(1, 19).text, QStringLiteral("Total Amount"));
    const QStringList* expected[] = {&kS1, &kS2};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 22; ++c)
            EXPECT_EQ(sheet.cell(r + 2, c + 1).text, expected[r]->at(c))
                << "row " << r + 2 << " column " << c + 1;

    // A folder that cannot be written to: the error, no file, no closing message.
    answers.clearCalls();
    opened.clear();
    // The folder "missing" does not exist inside the temporary directory, so writing fails.
    chosen = dir.filePath(QStringLiteral("missing/settlement.xlsx"));
    f.CA->Button(Nick1B)->click();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_TRUE(answers.calls()[0].text.startsWith(
        QStringLiteral(" 파일 저장도중에러발생- WorkbookWriteError error raised, with message : ")))
        << answers.calls()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_TRUE(opened.isEmpty());
    // Only the workbook saved earlier remains in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("settlement.xlsx")});
}

} // namespace
