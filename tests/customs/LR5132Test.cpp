// The customs declaration output on the real data server: the count per country under each
// filter of the search area, and the pop-up menu through the file question.

#include "customs/LR5132.h"
#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FileChoice.h"
#include "platform/WorkbookReader.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Drives the LR5132 form against the live data server set up by the global ClientEnvironment
// registered here. It checks the picked and direct counts per country under each search filter,
// which pop-up menu items are enabled for the current row, and the Excel files written through the
// file question. The fixture sets the login globals before each form is built and clears them
// afterwards, and it opens a fresh form per test. Its ScopedMsgDlgAnswers member records every
// message dialog, so each test checks what was said and clears that record between steps.
// ScopedFileAnswers answers the file question: with no path it cancels, and with a path it answers
// with that path.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// The demo's waybills for the customs papers: received on the 3rd, picked up on the 4th.
const QString kReceived = QStringLiteral("20251103");
// Passing one of these as both the from and the to date counts that single day, in the yyyyMMdd
// form the date fields take.
const QString kPicked = QStringLiteral("20251104");

// Owns the form under test. A test calls open() or counted() before touching any field, because
// form stays null until then.
class DeclarationScreen : public ::testing::Test {
protected:
    // The form reads these globals when it is built, so they must hold before open(); a test that
    // needs another user kind overwrites them after SetUp and before open().
    void SetUp() override {
        gUserKind = QStringLiteral("사원");
        gDPTCDE = QStringLiteral("102");
        gDAESAB.clear();
    }
    // The form is released before the globals are cleared, which undoes SetUp's steps in reverse.
    void TearDown() override {
        form.reset();
        gUserKind.clear();
        gDPTCDE.clear();
        gDAESAB.clear();
    }
    // Replaces any form from an earlier call. The wait uses EXPECT rather than ASSERT so the form
    // is still returned, and key clicks and focus checks need the window to be active.
    TfLR5132& open() {
        form = std::make_unique<TfLR5132>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Country|name|picked|direct per row.
    QStringList listed() const {
        // Builds one string per grid row in grid order, so a comparison also checks the order of
        // the rows, for example SG with 2 picked and 2 direct. An empty grid gives an empty list.
        QStringList out;
        for (int r = 0; r < form->grd->RecordCount(); ++r) {
            QStringList cells;
            for (const char* field : {"GUKGAA", "GUKNME", "GIPQTY", "GICQTY"})
                cells << form->grd->GetCellOfTextArray(form->grd->FindCi(field), r).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // An ASSERT inside a void helper returns only from find() itself, so with a disabled button
    // the calling test goes on and compares the previous results.
    void find() {
        ASSERT_TRUE(form->CA->Button(FindB)->isEnabled());
        form->CA->Button(FindB)->click();
    }
    // Counts from..to and makes the country's row current.
    TfLR5132& counted(const QString& from, const QString& to, const QString& country = {}) {
        TfLR5132& f = open();
        f.ADDDAT_SA->SetText(from);
        f.ADDDA1_SA->SetText(to);
        find();
        // An empty country leaves whichever row the search made current.
        if (!country.isEmpty()) selectCountry(country);
        return f;
    }
    void selectCountry(const QString& country) {
        for (int r = 0; r < form->grd->RecordCount(); ++r)
            if (form->grd->GetCellOfTextArray(form->grd->FindCi("GUKGAA"), r).toString() ==
                country) {
                // The loop reads rows from 0, while the move is given r + 1, so the row found is
                // the row made current.
                form->grd->goCell(form->grd->FindCi("GUKGAA"), r + 1);
                return;
            }
        // This failure is not fatal, so the caller goes on with whichever row was current before.
        ADD_FAILURE() << "no row of " << country.toStdString();
    }
    std::unique_ptr<TfLR5132> form;
    ScopedMsgDlgAnswers answers;
};

// Searches one form through every case in turn. Each case sets all six search fields, so no filter
// from the case before carries over.
TEST_F(DeclarationScreen, CountsPickedWaybillsPerCountry) {
    const struct {
        const char* name;
        bool byReceipt;
        QString from, to;
        const char *customer, *service, *courier, *master;
        QStringList rows;
    } cases[] = {
        // Direct counts '03' only; the inbound parcel, CN and the unpicked one stay out.
        {"pick-up date",
         false,
         kPicked,
         kPicked,
         "",
         "",
         "",
         "",
         {"JP|일본|1|1", "MY|말레이시아|1|1", "SG|싱가포르|2|2", "TH|태국|1|1", "US|미국|3|1"}},
        // By receipt the unpicked waybill counts as direct, but not as picked.
        {"receipt date",
         true,
         kReceived,
         kReceived,
         "",
         "",
         "",
         "",
         {"JP|일본|1|1", "MY|말레이시아|1|1", "SG|싱가포르|2|2", "TH|태국|1|1", "US|미국|3|2"}},
        {"customer",
         false,
         kPicked,
         kPicked,
         "QX00003",
         "",
         "",
         "",
         {"SG|싱가포르|2|2", "TH|태국|1|1", "US|미국|1|0"}},
        {"service", false, kPicked, kPicked, "", "01", "", "", {"JP|일본|1|1"}},
        {"courier", false, kPicked, kPicked, "", "", "02", "", {"US|미국|1|0"}},
        // The waybill in two boxes counts once.
        {"master number", false, kPicked, kPicked, "", "", "", "MP20251104-01", {"US|미국|1|1"}},
        {"nothing", false, "20251101", "20251102", "", "", "", "", {}},
    };
    TfLR5132& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 searches by pick-up date and index 1 by receipt date. This changes the direct
        // count of US from 1 to 2 in the first two cases.
        f.Combodat->setCurrentIndex(c.byReceipt ? 1 : 0);
        f.ADDDAT_SA->SetText(c.from);
        f.ADDDA1_SA->SetText(c.to);
        f.CUSCDE_SA->setText(QString::fromUtf8(c.customer));
        f.WUNTYP_SA->setText(QString::fromUtf8(c.service));
        f.TAKCDE_SA->setText(QString::fromUtf8(c.courier));
        f.REVNUM_SA->setText(QString::fromUtf8(c.master));
        find();
        EXPECT_EQ(listed(), c.rows);
        // No valid search raises a dialog, including the "nothing" case, which leaves an empty
        // grid without any message.
        EXPECT_TRUE(answers.texts().isEmpty());
    }
    // A cleared master number is no condition any more.
    f.Combodat->setCurrentIndex(0);
    f.ADDDAT_SA->SetText(kPicked);
    f.ADDDA1_SA->SetText(kPicked);
    f.CUSCDE_SA->setText({});
    f.WUNTYP_SA->setText({});
    f.TAKCDE_SA->setText({});
    // Searching with the master number first and then without it shows the condition is dropped,
    // since all 5 countries of the first case come back.
    f.REVNUM_SA->setText(QStringLiteral("MP20251104-01"));
    find();
    f.REVNUM_SA->setText({});
    find();
    EXPECT_EQ(f.grd->RecordCount(), 5);
    EXPECT_FALSE(f.GUKGAA_SA->isEnabled());
}

// A far end date of 99991231 and an empty end date must give the same list. The TH row proves that
// list is not empty.
TEST_F(DeclarationScreen, AnEmptyEndDateCountsFromTheStartOn) {
    TfLR5132& f = open();
    f.ADDDAT_SA->SetText(kPicked);
    f.ADDDA1_SA->SetText(QStringLiteral("99991231"));
    find();
    const QStringList upToTheEnd = listed();
    f.ADDDA1_SA->SetText({});
    find();
    EXPECT_EQ(listed(), upToTheEnd);
    EXPECT_TRUE(upToTheEnd.contains(QStringLiteral("TH|태국|1|1")));
}

TEST_F(DeclarationScreen, AnEmptyStartDateIsAskedFor) {
    // Counts first, so there is a grid whose contents the refused search must leave untouched.
    TfLR5132& f = counted(kPicked, kPicked);
    const QStringList before = listed();
    f.ADDDAT_SA->SetText({});
    find();
    EXPECT_EQ(answers.texts(), QStringList{"조회일자를 입력하여 주세요"});
    ASSERT_FALSE(answers.calls().empty());
    EXPECT_EQ(answers.calls().front().caption, QStringLiteral("세관신고서출력-[LR5132]"));
    EXPECT_EQ(listed(), before);
    // After the message, focus is back on the start date so it can be typed straight away.
    EXPECT_EQ(f.focusWidget(), f.ADDDAT_SA);
}

TEST_F(DeclarationScreen, ABranchUserPicksOnlyItsOwnCustomers) {
    // All three globals are overwritten before open(), because the customer pop-up's query is
    // built from them when the form is made.
    gDPTCDE = QStringLiteral("701");
    gUserKind = QStringLiteral("지사");
    gDAESAB = QStringLiteral("41000001");
    TfLR5132& f = open();
    const PopupQuery& query = f.CUSCDE_SA->Attribute()->Query;
    EXPECT_TRUE(query.text().contains(QStringLiteral("BIZSAB = ?"))) << query.text().toStdString();
    ASSERT_EQ(query.params().size(), 1);
    // The employee number in gDAESAB is bound as the query's only parameter instead of being
    // written into the text.
    EXPECT_EQ(query.params().front().text(), QStringLiteral("41000001"));
}

TEST_F(DeclarationScreen, MenuItemsLeadOnlyWhereTheyWrite) {
    TfLR5132& f = open();
    // A day range with no waybills leaves the grid empty, and then every item is off.
    f.ADDDAT_SA->SetText(QStringLiteral("20251101"));
    f.ADDDA1_SA->SetText(QStringLiteral("20251102"));
    find();
    f.UpdatePopupItems();
    for (QAction* item : {f.HS2, f.N1, f.EDI1, f.N2, f.N3})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    {
        // A path is queued but must never be asked for, so the handler gives up before the file
        // question.
        ScopedFileAnswers files{QStringLiteral("/tmp/never.xlsx")};
        f.HS2Click();
        EXPECT_TRUE(files.asked().empty());
    }

    f.ADDDAT_SA->SetText(kPicked);
    f.ADDDA1_SA->SetText(kPicked);
    find();
    const struct {
        const char* country;
        bool manifest, importer;
    } cases[] = {{"US", true, true},
                 {"JP", true, true},
                 {"SG", true, false},
                 {"MY", true, false},
                 {"TH", false, false}};
    // HS2, N2 and N3 are enabled for any country with rows, while the other two items follow the
    // country, as the table sets out case by case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        selectCountry(QString::fromLatin1(c.country));
        f.UpdatePopupItems();
        EXPECT_TRUE(f.HS2->isEnabled());
        EXPECT_EQ(f.N1->isEnabled(), c.manifest);
        EXPECT_EQ(f.EDI1->isEnabled(), c.importer);
        EXPECT_TRUE(f.N2->isEnabled());
        EXPECT_TRUE(f.N3->isEnabled());
    }
}

TEST_F(DeclarationScreen, TheFileChosenIsTheFileWritten) {
    QTemporaryDir dir;
    TfLR5132& f = counted(kPicked, kPicked, QStringLiteral("US"));

    {
        // A cancelled question writes nothing and says nothing.
        ScopedFileAnswers files; // cancelled
        f.HS2Click();
        ASSERT_EQ(files.asked().size(), 1u);
        EXPECT_EQ(files.asked().front().caption, QStringLiteral("Save Excel File"));
        EXPECT_TRUE(files.asked().front().save);
        // The desktop, every time: the folder last chosen is not remembered.
        EXPECT_EQ(files.asked().front().folder, TfLR5132::GetSpecialFolder(16));
        // The folder is handed over with a trailing slash.
        EXPECT_TRUE(files.asked().front().folder.endsWith(u'/'));
        EXPECT_EQ(files.asked().front().filter, QStringLiteral("Excel Files (*.XLSX)"));
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        EXPECT_TRUE(answers.texts().isEmpty());
    }
    // ".XLSX" is appended unless the name already ends in xlsx in any letter case. "notes.txt"
    // therefore becomes "notes.txt.XLSX" rather than having its suffix replaced.
    const struct {
        const char* typed;
        const char* written;
    } names[] = {{"report.xlsx", "report.xlsx"},
                 {"list.XlSx", "list.XlSx"},
                 {"report", "report.XLSX"},
                 {"notes.txt", "notes.txt.XLSX"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.typed);
        ScopedFileAnswers files{dir.filePath(QString::fromUtf8(n.typed))};
        f.HS2Click();
        const QString written = dir.filePath(QString::fromUtf8(n.written));
        EXPECT_TRUE(QFile::exists(written));
        // LastFileName holds the full path actually written, with the added suffix.
        EXPECT_EQ(f.LastFileName(), written);
        EXPECT_EQ(answers.texts(), QStringList{"완료 되었습니다..\r"});
        // Clears the record so the next name's message check starts from nothing.
        answers.clearCalls();
        const Sheet sheet = WorkbookReader::open(written).readSheet(0);
        // Row 7 is the first data row under the headings, and its first cell carries the US
        // waybill from the server.
        EXPECT_EQ(sheet.cell(7, 1).text, QStringLiteral("JX3000500011US"));
        EXPECT_EQ(sheet.cell(1, 2).text, QStringLiteral("2025.11.04"));
    }
    // A name the suffix changes into an existing file's is asked about; No writes nothing.
    {
        // report.XLSX exists only because the loop above wrote it from "report", so this block
        // depends on running after that loop.
        QFile old(dir.filePath(QStringLiteral("report.XLSX")));
        const qint64 size = old.size();
        ScopedFileAnswers files{dir.filePath(QStringLiteral("report"))};
        // The queued answer is taken by the overwrite confirmation, and the unchanged size proves
        // nothing was written.
        answers.queue(7); // No
        f.HS2Click();
        ASSERT_FALSE(answers.calls().empty());
        EXPECT_EQ(answers.calls().front().kind, mkConfirmation);
        EXPECT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(old.size(), size);
        answers.clearCalls();
    }
}

TEST_F(DeclarationScreen, AFailedWriteSaysSoAndLeavesNoFile) {
    QTemporaryDir dir;
    TfLR5132& f = counted(kPicked, kPicked, QStringLiteral("US"));
    // The subfolder "missing" is never created, so the write fails.
    const QString target = dir.filePath(QStringLiteral("missing/edi.xlsx"));
    ScopedFileAnswers files{target};
    f.HS2Click();
    ASSERT_EQ(answers.calls().size(), 1u);
    const MsgDlgCall& call = answers.calls().front();
    EXPECT_TRUE(call.text.startsWith(QStringLiteral("엑셀 파일 작성중 에러가 발생하였습니다.\r")))
        << call.text.toStdString();
    // The message carries more than the fixed first line, so the error's own text is appended
    // after it.
    EXPECT_GT(call.text.size(), QStringLiteral("엑셀 파일 작성중 에러가 발생하였습니다.\r").size());
    EXPECT_EQ(call.kind, mkError);
    EXPECT_EQ(call.caption, QStringLiteral("세관신고서출력-[LR5132]"));
    // The failed write leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(DeclarationScreen, AnEmptySelectionWritesTheHeadingsOnly) {
    QTemporaryDir dir;
    // The grid counts with an empty end date, but the export then finds no rows. The no-data
    // message comes first, and the file is still written with the six heading rows only.
    TfLR5132& f = counted(kPicked, {}, QStringLiteral("TH"));
    const QString target = dir.filePath(QStringLiteral("edi.xlsx"));
    ScopedFileAnswers files{target};
    f.HS2Click();
    EXPECT_EQ(answers.texts(), (QStringList{"해당 자료가 없습니다.\r", "완료 되었습니다..\r"}));
    const Sheet sheet = WorkbookReader::open(target).readSheet(0);
    EXPECT_EQ(sheet.cell(5, 1).text, QStringLiteral("HAWB NO(16)"));
    EXPECT_EQ(sheet.rows(), 6);
}

TEST_F(DeclarationScreen, F2FindsAndTheArrowsLeaveTheGridToo) {
    TfLR5132& f = open();
    f.ADDDAT_SA->SetText(kPicked);
    f.ADDDA1_SA->SetText(kPicked);
    f.ADDDAT_SA->setFocus();
    // F2 runs the search from the date field, just as the find button does.
    QTest::keyClick(f.ADDDAT_SA, Qt::Key_F2);
    EXPECT_EQ(f.grd->RecordCount(), 5);
    // Enter moves on from the date as from any field.
    QTest::keyClick(f.ADDDAT_SA, Qt::Key_Return);
    EXPECT_NE(f.focusWidget(), f.ADDDAT_SA);
    f.grd->setFocus();
    ASSERT_TRUE(f.grd->hasFocus());
    const int row = f.grd->CurrentDataRow;
    // Down moves focus out of the grid altogether, and the current data row stays where it was.
    QTest::keyClick(f.grd, Qt::Key_Down);
    EXPECT_FALSE(f.grd->isAncestorOf(f.focusWidget()) || f.focusWidget() == f.grd);
    EXPECT_EQ(f.grd->CurrentDataRow, row);
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(DeclarationScreen, ALostConnectionSaysSoAndLeavesAnOlderFileAsItWas) {
    QTemporaryDir dir;
    TfLR5132& f = counted(kPicked, kPicked, QStringLiteral("US"));
    const QString target = dir.filePath(QStringLiteral("edi.xlsx"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older");
    }
    // The data server goes away between the count and the document.
    const QString server = fKDM->db.serverUri();
    // Only the server address is changed, and it is put back straight after the click and before
    // any assertion, so a failing check cannot leave later tests without a server.
    fKDM->db.setServerUri(QStringLiteral("http://127.0.0.1:9/Velmorant/Server1"));
    // Nothing listens there: the statement fails at once.
    ScopedFileAnswers files{target};
    f.HS2Click();
    fKDM->db.setServerUri(server);
    const QStringList said = answers.texts();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.back().startsWith(QStringLiteral("엑셀 파일 작성중 에러가 발생하였습니다.\r")))
        << said.back().toStdString();
    EXPECT_EQ(answers.calls().back().kind, mkError);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The older file keeps its contents, so the failure happened before the target was replaced.
    EXPECT_EQ(old.readAll(), QByteArray("older"));
}

TEST_F(DeclarationScreen, TheManifestAndTheListDeclarationOfTheRowsCountry) {
    QTemporaryDir dir;
    // One search serves every case, and each case only changes the current row before clicking.
    TfLR5132& f = counted(kPicked, kPicked);
    const struct {
        const char *item, *country;
        int row, col;
        const char* text;
    } cases[] = {
        {"N1", "US", 15, 7, "Emily Johnson\n1458 Maple Ave Los Angeles CA"},
        {"N1", "SG", 15, 1, "SG7700123"},
        {"N1", "MY", 15, 1, "MY5500088"},
        {"N1", "JP", 15, 1, "JX3000500099JP"},
        {"N2", "TH", 7, 13, "Somchai Wong"},
        {"N2", "US", 7, 2, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.country);
        selectCountry(QString::fromLatin1(c.country));
        const QString target =
            dir.filePath(QString::fromLatin1(c.item) + QString::fromLatin1(c.country) + ".xlsx");
        ScopedFileAnswers files{target};
        if (QLatin1String(c.item) == QLatin1String("N1"))
            f.N1Click();
        else
            f.N2Click();
        EXPECT_EQ(answers.texts(), QStringList{"완료 되었습니다..\r"});
        answers.clearCalls();
        const Sheet sheet = WorkbookReader::open(target).readSheet(0);
        EXPECT_EQ(sheet.cell(c.row, c.col).text, QString::fromUtf8(c.text));
    }
}

TEST_F(DeclarationScreen, TheManifestAndTheListDeclarationCancelledOrUnwritable) {
    QTemporaryDir dir;
    TfLR5132& f = counted(kPicked, kPicked, QStringLiteral("JP"));
    // Member-function pointers let both handlers go through the same cancel check and the same
    // unwritable check.
    for (auto click : {&TfLR5132::N1Click, &TfLR5132::N2Click}) {
        {
            ScopedFileAnswers files; // cancelled
            (f.*click)();
            EXPECT_EQ(files.asked().size(), 1u);
            EXPECT_TRUE(QDir(dir.path()).isEmpty());
            EXPECT_TRUE(answers.texts().isEmpty());
        }
        const QString target = dir.filePath(QStringLiteral("missing/manifest.xlsx"));
        // The subfolder does not exist, so the write must fail with the error message and leave no
        // file.
        ScopedFileAnswers files{target};
        (f.*click)();
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_TRUE(answers.calls().front().text.startsWith(
            QStringLiteral("엑셀 파일 작성중 에러가 발생하였습니다.\r")));
        EXPECT_EQ(answers.calls().front().kind, mkError);
        EXPECT_FALSE(QFile::exists(target));
        // Clears the record so the second handler's single-call check counts only its own dialog.
        answers.clearCalls();
    }
}

TEST_F(DeclarationScreen, AnEmptyManifestSaysSoAndIsWrittenAll) {
    QTemporaryDir dir;
    // An empty end date gives no rows to either handler. This one still writes its whole sheet
    // after the no-data message, with a zero total of "0.00".
    TfLR5132& f = counted(kPicked, {}, QStringLiteral("JP"));
    const QString target = dir.filePath(QStringLiteral("manifest.xlsx"));
    ScopedFileAnswers files{target};
    f.N1Click();
    EXPECT_EQ(answers.texts(), (QStringList{"해당 자료가 없습니다.\r", "완료 되었습니다..\r"}));
    const Sheet sheet = WorkbookReader::open(target).readSheet(0);
    EXPECT_EQ(sheet.cell(13, 1).text, QStringLiteral("HAWB NO"));
    EXPECT_EQ(sheet.cell(15, 2).text, QStringLiteral("0.00"));
}

} // namespace
