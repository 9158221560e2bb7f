// The importer EDI and shipment information items of the customs declaration output on the real
// data server: which sheet each country gets, the notices around it and what a refusal leaves.

#include "customs/LR5132.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FileChoice.h"
#include "platform/WorkbookReader.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Drives the two output items of TfLR5132 against the real data server and checks the workbooks
// they write. The fixture logs in with a fixed user kind. counted opens a fresh form, searches
// between two dates and makes the given country's row current, and that row is what the items
// export. File choices are answered by ScopedFileAnswers and messages are collected by answers.
// Each output goes into a temporary directory that is removed along with the fixture.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// The date used for both bounds; a search from it to an empty end finds nothing.
const QString kPicked = QStringLiteral("20241205");

class DeclarationDocuments : public ::testing::Test {
protected:
    void SetUp() override { gUserKind = QStringLiteral("사원"); }
    void TearDown() override {
        form.reset();
        gUserKind.clear();
    }
    // Counts from..to and makes the country's row current.
    TfLR5132& counted(const QString& from, const QString& to, const QString& country) {
        form = std::make_unique<TfLR5132>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->ADDDAT_SA->SetText(from);
        form->ADDDA1_SA->SetText(to);
        form->wf_Find_CA();
        // Rows are scanned 0-based while goCell takes 1-based rows. If no row matches, the current
        // row stays wherever the search left it.
        for (int r = 0; r < form->grd->RecordCount(); ++r)
            if (form->grd->GetCellOfTextArray(form->grd->FindCi("GUKGAA"), r).toString() == country)
                form->grd->goCell(form->grd->FindCi("GUKGAA"), r + 1);
        return *form;
    }
    std::unique_ptr<TfLR5132> form;
    ScopedMsgDlgAnswers answers;
    QTemporaryDir dir;
};

TEST_F(DeclarationDocuments, TheImporterEdiFollowsTheCountry) {
    const struct {
        const char* country;
        const char* title; // of column A
        const char* first; // row 2's waybill cell
        int column;
    } cases[] = {{"US", "SiteID", "Maria Cruz", 25}, {"JP", "NO", "JX2412050055JP", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        TfLR5132& f = counted(kPicked, kPicked, QString::fromLatin1(c.country));
        const QString target = dir.filePath(QString::fromLatin1(c.country) + ".xlsx");
        ScopedFileAnswers files{target};
        f.EDI1Click();
        EXPECT_EQ(answers.texts(), QStringList{"완료 되었습니다..\r"});
        // Cleared so the next case sees only its own messages.
        answers.clearCalls();
        const Sheet sheet = WorkbookReader::open(target).readSheet(0);
        EXPECT_EQ(sheet.cell(1, 1).text, QString::fromLatin1(c.title));
        EXPECT_EQ(sheet.cell(2, c.column).text, QString::fromLatin1(c.first));
    }
}

TEST_F(DeclarationDocuments, AnEmptyImporterEdiHasItsHeadings) {
    for (const char* country : {"US", "JP"}) {
        SCOPED_TRACE(country);
        // Counted without an end date, selected up to an empty one: nothing.
        TfLR5132& f = counted(kPicked, QString(), QString::fromLatin1(country));
        const QString target = dir.filePath(QString::fromLatin1(country) + "-empty.xlsx");
        ScopedFileAnswers files{target};
        f.EDI1Click();
        // An empty selection still writes a sheet, after a no-data notice, and that sheet holds
        // only its heading row.
        EXPECT_EQ(answers.texts(), (QStringList{"해당 자료가 없습니다.\r", "완료 되었습니다..\r"}));
        answers.clearCalls();
        const Sheet sheet = WorkbookReader::open(target).readSheet(0);
        EXPECT_EQ(sheet.rows(), 1);
    }
}

TEST_F(DeclarationDocuments, ShipmentInformationWritesOnlyWhatThereIs) {
    TfLR5132& f = counted(kPicked, kPicked, QStringLiteral("JP"));
    const QString target = dir.filePath(QStringLiteral("out.xlsx"));
    {
        // Scoped so this file answer ends before the second form asks for a file.
        ScopedFileAnswers files{target};
        f.N3Click();
    }
    EXPECT_EQ(answers.texts(), QStringList{" 완료 되었습니다.  "});
    answers.clearCalls();
    // JP's data gives four rows here.
    EXPECT_EQ(WorkbookReader::open(target).readSheet(0).rows(), 4);

    TfLR5132& g = counted(kPicked, QString(), QStringLiteral("JP"));
    const QString none = dir.filePath(QStringLiteral("none.xlsx"));
    ScopedFileAnswers files{none};
    g.N3Click();
    EXPECT_EQ(answers.texts(), QStringList{"해당 자료가 없습니다.\r"});
    // With nothing to write, no file is made and only the notice is shown.
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(DeclarationDocuments, CancelWritesNothingAndAFailedWriteSaysSo) {
    TfLR5132& f = counted(kPicked, kPicked, QStringLiteral("US"));
    // Both items must behave alike, so they run through member pointers.
    for (void (TfLR5132::*item)() : {&TfLR5132::EDI1Click, &TfLR5132::N3Click}) {
        {
            ScopedFileAnswers files; // cancelled
            (f.*item)();
            // A cancelled dialog is asked once, and then nothing is written and no message
            // appears.
            EXPECT_EQ(files.asked().size(), 1u);
        }
        EXPECT_TRUE(answers.texts().isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());

        // A path inside a subdirectory that does not exist makes the write fail.
        const QString target = dir.filePath(QStringLiteral("missing/edi.xlsx"));
        ScopedFileAnswers files{target};
        (f.*item)();
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_TRUE(answers.calls().front().text.startsWith(
            QStringLiteral("엑셀 파일 작성중 에러가 발생하였습니다.\r")));
        // The failure shows one error-kind message starting with the fixed text and leaves no file
        // behind.
        EXPECT_EQ(answers.calls().front().kind, mkError);
        EXPECT_FALSE(QFile::exists(target));
        answers.clearCalls();
    }
}

} // namespace
