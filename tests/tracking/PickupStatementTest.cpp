// The daily pickup statement and its detail on the real data server: the count per day and
// customer or per customer, what is not counted, the agency user's own agency, the detail of a
// row by double click and its workbook read back.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FileChoice.h"
#include "platform/SheetCellText.h"
#include "platform/WorkbookReader.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/tracking/PickupRows.h"
#include "tests/tracking/TrackingTestSupport.h"
#include "tracking/LI5145.h"
#include "tracking/LW5134.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Registers the client environment with gtest once for the whole binary.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using namespace PickupRows;

class PickupStatementScreen : public ::testing::Test {
protected:
    // Each test signs in as an employee of department 102 with no agency of its own, so the agency
    // edit starts enabled and empty.
    void SetUp() override {
        TrackingRows::clear();
        gUserKind = QStringLiteral("사원");
        gDPTCDE = QStringLiteral("102");
        gDAESAB.clear();
        PickupRows::add();
    }
    // The screen is destroyed before its rows are cleared, and the sign-in globals are reset so no
    // later test inherits this user.
    void TearDown() override {
        form.reset();
        TrackingRows::clear();
        gUserKind.clear();
        gDPTCDE.clear();
        gDAESAB.clear();
        gKORNM1.clear();
    }
    // Opens a fresh screen and waits until it is the active window, because the tests check which
    // widget has focus; the date range covers both fixture days.
    TfLI5145& open() {
        form = std::make_unique<TfLI5145>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->FRMDAT_SA->SetText(kDay1);
        form->TOODAT_SA->SetText(kDay2);
        return *form;
    }
    // Reads the five fields by name through FindCi, in the same order as the rules test, so both
    // files share their expected rows.
    QStringList listed() const {
        QStringList out;
        for (int r = 0; r < form->grd->RecordCount(); ++r) {
            QStringList cells;
            for (const char* field : {"COLCNT", "GIPDAT", "CUSCDE", "CUSNME", "ITMCNT"})
                cells << form->grd->GetCellOfTextArray(form->grd->FindCi(field), r).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Returns the messages shown since the last call and then forgets them, so each check sees
    // only what the latest action said.
    QStringList said() {
        QStringList texts;
        for (const MsgDlgCall& call : answers.calls())
            texts << call.text;
        answers.clearCalls();
        return texts;
    }
    std::unique_ptr<TfLI5145> form;
    // Answers every message dialog for the whole test and records each call, which said() reads.
    ScopedMsgDlgAnswers answers;
};

TEST_F(PickupStatementScreen, CountsPerDayAndCustomerOrPerCustomerUnderOneTotal) {
    TfLI5145& f = open();
    // The per-day view is selected by default.
    EXPECT_TRUE(f.RB1->isChecked());
    EXPECT_TRUE(f.GIPSAB_SA->isEnabled());
    ASSERT_TRUE(f.CA->Button(FindB)->isEnabled());
    ASSERT_TRUE(f.CA->Button(FindB)->isVisible());
    // A search without an agency is refused with a message and puts focus back on the agency edit.
    f.CA->Button(FindB)->click();
    EXPECT_EQ(said(), QStringList{"영업 대리점을 입력하여 주세요.."});
    EXPECT_EQ(f.focusWidget(), f.GIPSAB_SA);

    f.GIPSAB_SA->setText(kAgency);
    f.CA->Button(FindB)->click();
    EXPECT_TRUE(said().isEmpty());
    EXPECT_EQ(listed(),
              (QStringList{"|합   계|||7", "1|20261201|ZTC0302|가나무역|1",
                           "2|20261201|ZTC0301|하나상사|2", "3|20261202|ZTC0302|가나무역|3",
                           "4|20261202|ZTC0301|하나상사|1"}));
    const QString weekday = rows("SELECT KSYOIL FROM J107 WHERE CALDAT = ?", {kDay1}).value(0);
    EXPECT_EQ(f.grd->GetCellOfTextArray(f.grd->FindCi("GIPDAT1"), 1).toString(),
              kDay1 + "(" + weekday + ")");
    // Column 1 holds the date and is shown only in the per-day view.
    EXPECT_TRUE(f.grd->ColVisible(1));

    // Clicking RB2 runs the search again per customer and hides the date column.
    f.RB2->click();
    EXPECT_FALSE(f.grd->ColVisible(1));
    QStringList perCustomer = listed();
    // Dropping field 1 (the date) leaves COLCNT|CUSCDE|CUSNME|ITMCNT.
    for (QString& row : perCustomer) // the hidden date is any one of the group's
        row = row.section(u'|', 0, 0) + "|" + row.section(u'|', 2);
    EXPECT_EQ(perCustomer,
              (QStringList{"||합   계|7", "1|ZTC0302|가나무역|4", "2|ZTC0301|하나상사|3"}));
    // Switching back restores both the date column and the five per-day rows.
    f.RB1->click();
    EXPECT_TRUE(f.grd->ColVisible(1));
    EXPECT_EQ(f.grd->RecordCount(), 5);

    // One customer; another agency's customer finds nothing, even typed in.
    f.CUSCDE_SA->setText(kCusA);
    f.CA->Button(FindB)->click();
    EXPECT_EQ(listed(), (QStringList{"|합   계|||3", "1|20261201|ZTC0301|하나상사|2",
                                     "2|20261202|ZTC0301|하나상사|1"}));
    f.CUSCDE_SA->setText(kOtherCus);
    f.CA->Button(FindB)->click();
    // An empty result shows the message, empties the grid and moves focus to the from-date edit.
    EXPECT_EQ(said(), QStringList{"조회된 결과가 없습니다..."});
    EXPECT_EQ(f.grd->RecordCount(), 0);
    EXPECT_EQ(f.focusWidget(), f.FRMDAT_SA);
}

TEST_F(PickupStatementScreen, AnAgencyUserCountsItsOwnAgencyAndTheCustomerPopupFollowsTheAgency) {
    // Department 701 with gDAESAB set makes an agency user: the agency edit is filled from gDAESAB
    // and gKORNM1 and disabled, and the customer popup's query is bound to that agency.
    gDPTCDE = QStringLiteral("701");
    gDAESAB = kAgency;
    gKORNM1 = QStringLiteral("시험대리점");
    TfLI5145& f = open();
    EXPECT_EQ(f.GIPSAB_SA->text(), kAgency);
    EXPECT_EQ(f.GIPNME_SA->text(), "시험대리점");
    EXPECT_FALSE(f.GIPSAB_SA->isEnabled());
    EXPECT_EQ(f.CUSCDE_SA->Attribute()->Query.params(), QList<SqlValue>{kAgency});
    f.CA->Button(FindB)->click();
    EXPECT_EQ(f.grd->RecordCount(), 5);
    // The first screen is destroyed before open() builds the second one.
    form.reset();

    // Any other user picks the agency; leaving the edit lists that agency's active customers.
    gDPTCDE = QStringLiteral("102");
    gDAESAB.clear();
    TfLI5145& g = open();
    // Focus moves from the agency edit to the customer edit, and that focus change rebinds the
    // customer popup's query to the agency typed here.
    g.GIPSAB_SA->setFocus();
    g.GIPSAB_SA->setText(kOtherAgency);
    g.CUSCDE_SA->setFocus();
    EXPECT_EQ(g.CUSCDE_SA->Attribute()->Query.params(), QList<SqlValue>{kOtherAgency});
    EXPECT_TRUE(g.CUSCDE_SA->Attribute()->Query.text().contains("ENDDAT"));
}

TEST_F(PickupStatementScreen, ADoubleClickListsTheRowsWaybillsAndTheDetailSavesThemAll) {
    TfLI5145& f = open();
    f.GIPSAB_SA->setText(kAgency);
    f.CA->Button(FindB)->click();
    ASSERT_EQ(f.grd->RecordCount(), 5);

    // The totals row opens nothing.
    f.grd->goCell(3, 1);
    f.grdDblClick();
    EXPECT_EQ(f.findChild<TfLW5134*>(), nullptr);

    // "2|20261201|ZTC0301": a double click on its cell.
    f.grd->goCell(3, 3);
    const QRect cell = f.grd->visualRect(f.grd->model()->index(2, 3));
    // A real double click presses first; QTest's sends the double click alone.
    QTest::mouseClick(f.grd->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(f.grd->viewport(), Qt::LeftButton, {}, cell.center());
    TfLW5134* detail = nullptr;
    // The detail window appears as a child of the screen, possibly only after events are
    // processed, so the lookup is retried.
    QTRY_VERIFY((detail = f.findChild<TfLW5134*>()) != nullptr);
    EXPECT_TRUE(detail->isWindow());
    EXPECT_EQ(detail->windowTitle(), "일별내역서상세조회-[LW5134]");
    TktGrid* g = detail->grd1;
    // That row counts 2 items for ZTC0301 on the first day, so the detail lists exactly two
    // waybills.
    ASSERT_EQ(g->RecordCount(), 2);
    QStringList numbers;
    for (int r = 0; r < 2; ++r)
        numbers << g->GetCellOfTextArray(g->FindCi("DUNCDE"), r).toString();
    EXPECT_EQ(numbers, (QStringList{"ZTR0301", "ZTR0302"}));
    EXPECT_EQ(g->GetCellOfTextArray(g->FindCi("INNENDDSC"), 0).toString(), "미등록");

    QTemporaryDir folder;
    const QString path = folder.filePath("상세.xlsx");
    {
        // The file answer is a path without a suffix, yet the workbook is read from the .xlsx
        // path, so saving adds the suffix.
        const ScopedFileAnswers files{folder.filePath("상세")};
        detail->Button1->click();
    }
    // said() takes the messages it returns: the wait only looks.
    QTRY_VERIFY(!answers.calls().empty());
    // Completion is announced once and the Pln widget is hidden again afterwards.
    EXPECT_EQ(said(), QStringList{"작업을 완료하였습니다.."});
    EXPECT_FALSE(detail->Pln->isVisible());
    const WorkbookReader book = WorkbookReader::open(path);
    const Sheet sheet = book.readActiveSheet();
    // With no title row, grid row r is sheet row r+1, and sheet columns are 1-based, so grid
    // column c is sheet column c+1 for each of the 26 columns.
    ASSERT_EQ(sheet.rows(), 2) << "no title row";
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 26; ++c)
            EXPECT_EQ(plainCellText(sheet.cell(r + 1, c + 1)),
                      g->GetCellOfTextArray(c, r).toString())
                << "row " << r << " column " << c;
    // Hidden columns too: the customer code and the joined address.
    EXPECT_EQ(plainCellText(sheet.cell(1, 2)), kCusA);
    // Sheet column 23 is grid column 22.
    EXPECT_EQ(plainCellText(sheet.cell(1, 23)), "주소1");

    // The dialog itself: the saved name typed without its suffix is asked about, and "No"
    // gives nothing to save to.
    {
        bool asked = false;
        // The watch runs when the file dialog opens: it types the suffixless name of the file
        // saved above and presses Return. The nested watch then answers No to the question about
        // that name, and the dialog is rejected, so wf_Open_Dialog returns an empty string.
        auto watch = ModalWatch::on<QFileDialog>([&](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(folder.filePath("상세"));
            auto overwrite = ModalWatch::on<QMessageBox>([&asked](QMessageBox* box) {
                asked = true;
                box->button(QMessageBox::No)->click();
            });
            QTest::keyClick(name, Qt::Key_Return);
            static_cast<QDialog*>(d)->done(QDialog::Rejected);
        });
        EXPECT_EQ(detail->wf_Open_Dialog(), QString());
        EXPECT_TRUE(watch.seen());
        EXPECT_TRUE(asked);
    }

    // A file that cannot be written says so.
    EXPECT_FALSE(detail->wf_Save_Exl(folder.filePath("없는폴더/x.xlsx")));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_NE(answers.calls().front().text, "작업을 완료하였습니다..");
    EXPECT_FALSE(detail->Pln->isVisible());
    // Clearing the calls keeps this message out of anything that reads the answers later.
    answers.clearCalls();
}

TEST_F(PickupStatementScreen, ATitleClickKeepsTheTotalsOnTopAndEachRowsDetailListsWhatItCounts) {
    struct Case {
        const char* kind;
        bool perCustomer;
    };
    const Case cases[] = {{"per day and customer", false}, {"per customer", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TfLI5145& f = open();
        f.GIPSAB_SA->setText(kAgency);
        // Clicking RB2 searches by itself, so only the per-day case needs the find button.
        if (c.perCustomer)
            f.RB2->click();
        else
            f.CA->Button(FindB)->click();
        const QStringList before = listed();
        ASSERT_GT(before.size(), 1);
        // Clicking these headers sorts by them, yet the listing must come back in exactly the same
        // order, with the totals row still on top.
        for (const char* field : {"CUSNME", "ITMCNT", "COLCNT"})
            f.grd->horizontalHeader()->sectionClicked(f.grd->FindCi(field));
        EXPECT_EQ(listed(), before);

        // Rows start at 2 to skip the totals row. before[row-1] is the same grid row, and its
        // field 4 (ITMCNT) must equal the number of waybills in that row's detail.
        for (int row = 2; row <= f.grd->RecordCount(); ++row) {
            SCOPED_TRACE(before.at(row - 1).toStdString());
            f.grd->goCell(3, row);
            f.grdDblClick();
            TfLW5134* detail = nullptr;
            QTRY_VERIFY((detail = f.findChild<TfLW5134*>()) != nullptr);
            EXPECT_EQ(QString::number(detail->grd1->RecordCount()),
                      before.at(row - 1).section(u'|', 4));
            // Deleting the detail means the next findChild can only find the window opened for the
            // next row.
            delete detail;
        }
        form.reset();
    }
}

} // namespace
