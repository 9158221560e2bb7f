// The order-creation screen on real widgets against the real data server: the form by user kind,
// the load through the file dialog and its folder, the create command's checks, the error list
// with its colours and the re-checks, moving between rows in error, deleting rows, the grid's
// lookups, the hex panel, the busy rule while a load runs, and the hand-over to a stand-in of the
// print list. Test customers begin with "ZLB".

#include "intake/LB5101.h"
#include "app/LM0002.h"
#include "app/ScreenTabBar.h"
#include "framework/ScreenRegistry.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
#include "framework/grid/Grid.h"
#include "framework/lookups/LI5702.h"
#include "framework/lookups/LI5704.h"
#include "framework/lookups/LI5705.h"
#include "intake/IntakeGridView.h"
#include "intake/IntakeScreens.h"
#include "intake/TargetFields.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/TestDb.h"
#include "tests/support/XlsxFile.h"
#include "waybill/LR5112.h"
#include "waybill/PrintListLink.h"
#include "waybill/WaybillScreens.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// ClientEnvironment is registered with gtest once, at static initialisation. gtest owns it and
// runs its set-up before the first test. The pointer is kept only so that the call has somewhere
// to go.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using TF = TargetField;
using Rows = std::vector<QStringList>;

// The test customer. cleanup() deletes every row whose CUSCDE begins with "ZLB", so everything
// written under this code is removed.
const QString kCus = QStringLiteral("ZLB1");
const QString kCusName = QStringLiteral("생성 시험");
// The refusal that the create button shows when the load markers do not describe a complete load.
// Three of the four cases in CreateRefusesWhatNoCompleteLoadLeft expect it.
const QString kNotLoaded =
    QStringLiteral("엑셀을 온전하게 로드하지 못했습니다.  다시 불러와 주세요.");
// The registry name of the print list: registerScreen, FindScreen and unregisterClass all use it.
const QString kPrintList = QStringLiteral("TfLR5112");

// The layout's fields in sheet columns A, B, ...
const QList<TF> kFields = {TF::MEMNME, TF::OWNAD1, TF::ITMLST, TF::ORDQTY, TF::ORDAMT, TF::SERGBN,
                           TF::GUKGAA, TF::OWNAD5, TF::OWNZIP, TF::HSCODE, TF::ITMSIN, TF::WONSAN,
                           TF::SGAROO, TF::SSEROO, TF::HEIGHT, TF::OWNTE1, TF::OWNTE2, TF::OWNTE3,
                           TF::OWNTE4, TF::BOOHUM, TF::ITMTYP};

// The sheet's header row is each field's title in kFields order, so column A holds MEMNME's title
// and column U holds ITMTYP's. These are the same titles that storeCustomer writes into J118.
QStringList header() {
    QStringList h;
    for (TF f : kFields)
        h << TargetFields::title(f);
    return h;
}

// A row every check passes; with an empty first address line it is in error.
QStringList order(const QString& name, const QString& address = QStringLiteral("1458 Maple Ave"),
                  const QString& country = QStringLiteral("JP")) {
    // Twenty-one cells in kFields order. The name is in A, the address in B, the country in G, the
    // empty state in H and the postal code "12345" in I. Passing QString() as the address is how
    // the tests make a row fail.
    return {name,
            address,
            QStringLiteral("Cream"),
            QStringLiteral("1"),
            QStringLiteral("1000"),
            QStringLiteral("4"),
            country,
            QString(),
            QStringLiteral("12345"),
            QStringLiteral("3304990000"),
            QStringLiteral("COSMETIC CREAM"),
            QStringLiteral("KR"),
            QStringLiteral("10"),
            QStringLiteral("20"),
            QStringLiteral("30"),
            QStringLiteral("1"),
            QStringLiteral("213"),
            QStringLiteral("555"),
            QStringLiteral("0147"),
            QStringLiteral("N"),
            QStringLiteral("EM")};
}

// The trigger created by the refusal test is dropped first, so it cannot outlive a test that
// stopped early. L109 is emptied before L111 because its DUNCDEs are found through L111's rows.
// Once L111 is cleared, that subquery would find nothing.
void cleanup() {
    exec(QStringLiteral("DROP TRIGGER IF EXISTS ZLB_L111_REFUSE"));
    exec(QStringLiteral("DELETE FROM L109 WHERE DUNCDE IN (SELECT DUNCDE FROM L111 WHERE CUSCDE "
                        "LIKE 'ZLB%')"));
    // Each table is cleared of every customer code that begins with "ZLB". The customer master
    // L003 comes last.
    for (const char* table : {"L111", "J112", "J117", "J118", "J119", "L008", "L004", "L003"})
        exec(QStringLiteral("DELETE FROM %1 WHERE CUSCDE LIKE 'ZLB%'").arg(QLatin1String(table)));
}

// Writes the customer master, its options in L004 (MULTII from the argument, "0" by default) and
// one layout 1 named "시험양식". The form shows that name in CUSSLNDSC_SA. For each field it also
// writes a mapping to a sheet column.
void storeCustomer(const QString& multii = QStringLiteral("0")) {
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, CUSZIP, CUSTEL, CUSADD, CUSAD1, CUSCTY, "
                        "CTCBAE, CUSDAN, PIKAMT) VALUES (?, ?, '04520', '02-123-4567', '서울시 "
                        "중구', '세종대로 1', 'SEOUL', 'N', 1500, 3000)"),
         {kCus, kCusName});
    exec(
        QStringLiteral("INSERT INTO L004 (CUSCDE, EXLGBN, OPNBAT, MULTII) VALUES (?, '1', 'N', ?)"),
        {kCus, multii});
    exec(QStringLiteral("INSERT INTO J117 (CUSCDE, CUSSLN, LAYNME) VALUES (?, 1, '시험양식')"),
         {kCus});
    // The letters come from 'A' + k. For the 21 fields, k runs from 0 to 20, which gives A to U,
    // one letter each.
    for (int k = 0; k < kFields.size(); ++k) {
        const QString letters = QString(QChar(u'A' + k));
        // J118 ties each field's catalogue code (MATCDE) to its column letter (EXLCDE) and names
        // it with the field's title.
        exec(QStringLiteral("INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) VALUES (?, "
                            "1, ?, ?, ?)"),
             {kCus, QString::fromLatin1(TargetFields::info(kFields[k]).code), letters,
              TargetFields::title(kFields[k])});
        // J119's serial is 1-based (k + 1), one header cell per column letter.
        exec(QStringLiteral("INSERT INTO J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) VALUES (?, "
                            "1, ?, ?, '머리')"),
             {kCus, k + 1, letters});
    }
}

// The waybill print list as far as the hand-over sees it: it records what it is told, and its
// start-up empties its search area as the real list's does.
class StandInPrintList : public TSuperForm, public PrintListLink {
public:
    // The object name and title are what the window lists, and Caption() returns that title. Tag
    // is set as the framework field and is read by code outside this class.
    explicit StandInPrintList(QWidget* owner) : TSuperForm(owner) {
        setObjectName(QStringLiteral("fLR5112"));
        setWindowTitle(QStringLiteral("송장출력-[LR5112]"));
        Tag = 1;
    }
    // Each setter only records its value, so a test can read back what the hand-over set.
    void SetFRMDAT_SA(const QString& v) override { frmdat = v; }
    void SetCUSCDE_SA(const QString& v) override { cuscde = v; }
    void SetCUSNME_SA(const QString& v) override { cusnme = v; }
    void SetADMCHH_SA(const QString& v) override { admchh = v; }
    // Counts its calls. A newly created list expects 0; an open list that takes a new batch
    // expects 1.
    void CheckRBS1() override { ++rbs1; }
    void CheckRBS2() override {}
    // Each find records the customer and batch set so far. This shows whether the setters ran
    // before the find.
    void wf_Find_CA() override { finds << cuscde + u'|' + admchh; }
    // The hand-over never reaches the list's dialogs: an empty list without a grid.
    QString CUSCDE_SA() const override { return cuscde; }
    // The title set in the constructor.
    QString Caption() const override { return windowTitle(); }
    int WaybillRowCount() const override { return 0; }
    QString WaybillCell(const QString&, int) const override { return {}; }
    void SetWaybillCell(const QString&, int, const QString&) override {}
    void RepaintWaybills() override {}
    void WaybillRowToTop(int) override {}
    void SelectWaybillRow(int) override {}
    void FocusWaybills() override {}

    // These are public so that tests read them directly from the list that FindScreen returns.
    QString frmdat, cuscde, cusnme, admchh;
    int rbs1 = 0;
    QStringList finds; // customer|batch of each find

protected:
    // The base start-up runs first, then the recorded values are emptied and admchh becomes "0".
    // Any value set before the show is therefore lost. This is how a test proves that the
    // hand-over set its values after start-up.
    void FormShow() override {
        TSuperForm::FormShow();
        frmdat.clear();
        cuscde.clear();
        cusnme.clear();
        admchh = QStringLiteral("0");
    }
};

// Each test starts with the ZLB customer stored (MULTII 0) as a staff user. It has a temporary
// folder whose Desktop the file dialog opens on, and no remembered folder.
class OrderScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The desktop and every sheet are written inside dir, so nothing can run without it.
        ASSERT_TRUE(dir.isValid());
        cleanup();
        storeCustomer();
        gUserKind = QStringLiteral("사원");
        // The desktop the file dialog starts on, inside the test's folder.
        desktop = dir.filePath(QStringLiteral("Desktop"));
        QDir().mkpath(desktop);
        // The desktop's location is read from this user-dirs file under XDG_CONFIG_HOME. The file
        // is rewritten in every test so that the desktop points into this test's folder.
        QFile dirs(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
        dirs.close();
        // With no remembered folder, the dialog opens on the desktop. The file dialog test checks
        // that first, then checks that a load writes the folder back under this name.
        RegistryKey::info().deleteValue(QStringLiteral("dir_find1"));
    }
    void TearDown() override {
        // form is a QPointer. It is null when the screen has already deleted itself, or when a
        // test reset it because a main window owned the screen. In those cases nothing is deleted
        // twice.
        if (form) delete form.data();
        cleanup();
        gUserKind.clear();
        gCUSCDE.clear();
        gCUSNME.clear();
    }

    // A screen without a main window, owned through form until TearDown or until the test deletes
    // it. The wait for activation matters because the focus-driven checks need an active window.
    TfLB5101& open() {
        form = new TfLB5101;
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return *form;
    }
    // Like IntakeScreenTest's signInAsCustomer, but fixed to this file's customer.
    static void signInAsCustomer() {
        gUserKind = QStringLiteral("거래처");
        gCUSCDE = kCus;
        gCUSNME = kCusName;
    }
    // Writes every row as text cells. The same name overwrites the earlier workbook.
    QString sheet(const Rows& rows, const QString& name = QStringLiteral("orders.xlsx")) {
        const QString path = dir.filePath(name);
        xlsx::writeSheet(path, xlsx::textRows(rows));
        return path;
    }
    // The load button with the file chosen in the dialog (cancelled for an empty path).
    void load(const QString& path) {
        // A customer user's code field is hidden because the form fills it itself, so the code is
        // typed only when the field is visible. Layout 1 is the only one storeCustomer writes.
        if (form->CUSCDE_SA->isVisible()) form->CUSCDE_SA->setText(kCus);
        form->CUSSLN_SA->setText(QStringLiteral("1"));
        // Runs when a file dialog opens modally. The folder the dialog opened on is recorded
        // before anything is chosen. An empty path rejects the dialog, as Cancel does.
        ModalWatch watch = ModalWatch::on<QFileDialog>([&](QFileDialog* d) {
            dialogFolder = d->directory().absolutePath();
            if (path.isEmpty()) {
                d->reject();
                return;
            }
            // Typed into the file name box and confirmed, as a user picks it.
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            // Return in the name box accepts the dialog, as Open does.
            QTest::keyClick(name, Qt::Key_Return);
        });
        // The load button. The dialog and the load both run inside click(), so the load has
        // finished when click() returns.
        form->cxButton2->click();
        // The lambda never ran if no file dialog showed.
        EXPECT_TRUE(watch.seen()) << "the file dialog showed";
    }
    // The model column of a field, as the grid's gFieldColumns maps it.
    int col(TF f) const { return form->grid().gFieldColumns()[f]; }
    QModelIndex index(int row, TF f) const { return form->grid().index(row, col(f)); }
    QString cell(int row, TF f) const { return form->grid().field(GridRow{row}, f); }
    // Types a value into a cell through its editor, as a user does; the editor stays open.
    QLineEdit* type(int row, TF f, const QString& text) {
        // A modal dialog may have taken activation, so the window is activated again. The editor
        // and the focus checks need the grid to hold the focus.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        form->cxgrd->setFocus();
        form->cxgrd->setCurrentIndex(index(row, f));
        form->cxgrd->edit(index(row, f));
        // The editor is looked up through indexWidget. If the grid placed it elsewhere, the EXPECT
        // fails and nullptr is returned.
        auto* editor = qobject_cast<QLineEdit*>(form->cxgrd->indexWidget(index(row, f)));
        EXPECT_NE(editor, nullptr);
        if (!editor) return nullptr;
        // Selecting everything first makes the typed text replace the old value instead of being
        // added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }
    // The painted background of a cell, away from its text.
    QColor background(int row) const {
        // The error list column kErrLst is used. Its painted background is sampled three pixels in
        // from the cell's top-right corner, away from text drawn from the left.
        const QRect r = form->cxgrd->visualRect(form->grid().index(row, IntakeGrid::kErrLst));
        return form->cxgrd->viewport()->grab().toImage().pixelColor(r.right() - 3, r.top() + 3);
    }

    // Messages no test waits for (a focus leaving an empty customer code) are answered.
    ScopedMsgDlgAnswers quiet;
    // Removed together with its files when the fixture ends.
    QTemporaryDir dir;
    QString desktop;
    QString dialogFolder;
    // A QPointer, so a screen deleted by itself or by its window reads as null here.
    QPointer<TfLB5101> form;
};

// ---- the form by user kind ----

TEST_F(OrderScreen, ShowsTheCustomerStripToStaffAndFixesTheCustomerOfACustomerUser) {
    struct Case {
        const char* name;
        QString kind;
        QString multii;
        // Case rows: staff sees the strip, the shipper change and the open-market grid. A super
        // user sees the strip, the shipper change and the hex panel. A customer sees the shipper
        // change only when MULTII is 1.
        bool strip;   // customer strip and delivery kind shown
        bool shipper; // shipper change shown
        bool openMarketGrid;
        bool hexPanel;
    };
    const Case cases[] = {
        {"staff", QStringLiteral("사원"), QStringLiteral("0"), true, true, true, false},
        {"super user", QStringLiteral("슈퍼"), QStringLiteral("0"), true, true, false, true},
        {"customer with MULTII 1", QStringLiteral("거래처"), QStringLiteral("1"), false, true,
         false, false},
        {"customer with MULTII 0", QStringLiteral("거래처"), QStringLiteral("0"), false, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MULTII is set before opening because the form reads it when it opens.
        exec(QStringLiteral("UPDATE L004 SET MULTII = ? WHERE CUSCDE = ?"), {c.multii, kCus});
        gUserKind = c.kind;
        // A customer user carries its own code and name. For staff and super users they are
        // cleared, so a value from an earlier case does not carry over.
        gCUSCDE = c.kind == QStringLiteral("거래처") ? kCus : QString();
        gCUSNME = c.kind == QStringLiteral("거래처") ? kCusName : QString();
        TfLB5101& s = open();
        EXPECT_EQ(s.Panel2->isVisible(), c.strip);
        EXPECT_EQ(s.baegbn->isVisible(), c.strip);
        EXPECT_EQ(s.CheckBox1->isVisible(), c.shipper);
        EXPECT_EQ(s.SNDCDE_SA->isVisible(), c.shipper);
        // The box starts checked in every case, so the shipper code starts disabled.
        EXPECT_FALSE(s.SNDCDE_SA->isEnabled()) << "the box starts checked";
        EXPECT_EQ(s.cxgrd2->isVisible(), c.openMarketGrid);
        // isVisibleTo is used because the hex panel's tab need not be the current page. On a
        // hidden page, isVisible would be false even where the panel is shown.
        EXPECT_EQ(s.Panel8->isVisibleTo(s.cxTabSheet2), c.hexPanel);
        // The date field starts on today, in the YYYYMMDD form.
        EXPECT_EQ(s.ADDDAT_SA->Text(), fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD")));
        if (!c.strip) {
            EXPECT_EQ(s.CUSCDE_SA->text(), kCus);
            EXPECT_EQ(s.CUSNME_SA->text(), kCusName);
            // The customer's one layout is chosen for it.
            EXPECT_EQ(s.CUSSLN_SA->text(), QStringLiteral("1"));
            EXPECT_EQ(s.CUSSLNDSC_SA->text(), QStringLiteral("시험양식"));
            // With the customer fixed, the focus starts on the layout.
            EXPECT_EQ(QApplication::focusWidget(), s.CUSSLN_SA);
        } else {
            EXPECT_TRUE(s.CUSCDE_SA->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), s.CUSCDE_SA);
        }
        // Deleted before the next case, whose open() replaces form.
        delete form.data();
    }
}

TEST_F(OrderScreen, StaffLeavingTheCustomerEmptyIsSentBackAndACustomerShowsItsShipperChoice) {
    // MULTII 1, so once the customer is known its shipper choice appears.
    exec(QStringLiteral("UPDATE L004 SET MULTII = '1' WHERE CUSCDE = ?"), {kCus});
    TfLB5101& s = open();
    ScopedMsgDlgAnswers answers;
    // Moving the focus while the code is empty shows the message and sends the focus back. QTRY
    // waits because the return may be posted.
    s.CUSSLN_SA->setFocus();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("거래처 코드를 입력하여 주세요.")});
    QTRY_COMPARE(QApplication::focusWidget(), s.CUSCDE_SA);

    // The shipper controls follow the customer's MULTII.
    s.CheckBox1->hide();
    answers.clearCalls();
    s.CUSCDE_SA->setText(kCus);
    s.CUSSLN_SA->setFocus();
    EXPECT_TRUE(s.CheckBox1->isVisible());
    // Unchecking "기본" opens the shipper code; checking it again empties it.
    s.CheckBox1->click();
    EXPECT_TRUE(s.SNDCDE_SA->isEnabled());
    s.SNDCDE_SA->setText(QStringLiteral("AA"));
    s.CheckBox1->click();
    EXPECT_FALSE(s.SNDCDE_SA->isEnabled());
    EXPECT_TRUE(s.SNDCDE_SA->text().isEmpty());
}

// ---- the create command's checks ----

TEST_F(OrderScreen, CreateRefusesWhatNoCompleteLoadLeft) {
    struct Case {
        const char* name;
        bool failed;
        int failedRow;
        int rowCount;
        int lastRow;
        QString message;
    };
    // Taken with the loads checked below, a load counts as complete when it did not fail and
    // gLoadLastRow is gLoadRowCount minus one. For example, 3 rows with last row 1 falls short,
    // and 0 rows with last row 0 does too. Only a failure with a sheet row names that row, as 17
    // does here.
    const Case cases[] = {
        {"before any load", false, 0, 0, 0, kNotLoaded},
        {"a load stopped at sheet row 17", true, 17, 20, 15,
         QStringLiteral("액셀 파일17행번에 오류데이터가 있습니다.\r 오류데이터를 삭제하신 다음에 "
                        "다시 실행시켜 주세요. ")},
        {"a load that failed after its rows", true, 0, 3, 2, kNotLoaded},
        {"a load that did not read its last row", false, 0, 3, 1, kNotLoaded},
    };
    TfLB5101& s = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The markers are set directly; no file is loaded.
        s.gLoadFailed = c.failed;
        s.gLoadFailedRow = c.failedRow;
        s.gLoadRowCount = c.rowCount;
        s.gLoadLastRow = c.lastRow;
        ScopedMsgDlgAnswers answers;
        s.cxButton3->click();
        EXPECT_EQ(answers.texts(), QStringList{c.message});
        ASSERT_EQ(answers.calls().size(), 1u);
        // An information box captioned with the screen's title.
        EXPECT_EQ(answers.calls()[0].kind, mkInformation);
        EXPECT_EQ(answers.calls()[0].caption, s.windowTitle());
        // A refused create leaves the busy flag clear.
        EXPECT_FALSE(s.gCreateBusy);
    }
}

TEST_F(OrderScreen, ARefusedCreateLeavesTheBusyFlagClearAndTheFileCheckAcceptsADovPath) {
    TfLB5101& s = open();
    // A complete load of no rows: the checks after the markers decide.
    s.gLoadRowCount = 1;
    s.gLoadLastRow = 0;
    s.CUSCDE_SA->setText(kCus);
    // Tried twice: if a refusal left the flag set, the second attempt would not reach the message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ScopedMsgDlgAnswers answers;
        s.cxButton3->click();
        // An empty layout is refused with a confirmation box captioned "확인", and the focus is sent
        // to the layout.
        EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("주문서 타입을 입력하여 주세요.")});
        EXPECT_EQ(answers.calls()[0].kind, mkConfirmation);
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("확인"));
        EXPECT_FALSE(s.gCreateBusy) << "attempt " << attempt;
        EXPECT_EQ(s.focusWidget(), s.CUSSLN_SA);
    }
    s.CUSSLN_SA->setText(QStringLiteral("1"));
    // This file is never written.
    const QString missing = dir.filePath(QStringLiteral("orders.csv"));
    struct Case {
        QString path;
        QString refusal; // "" when the file check passes
    };
    // The empty path and the missing file are refused. A name ending in "_dov.csv" passes the file
    // check even though that file does not exist either.
    const Case cases[] = {
        {QString(), QStringLiteral("생성파일을 선택하여 주세요...")},
        {missing, missing + QStringLiteral("이 존재하지 않습니다")},
        {dir.filePath(QStringLiteral("orders_dov.csv")), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        s.EdFilePath->setText(c.path);
        ScopedMsgDlgAnswers answers;
        s.cxButton3->click();
        const QStringList shown = answers.texts();
        if (c.refusal.isEmpty()) {
            // The passing case may show other messages from the creation it starts; only the
            // missing-file refusal must be absent.
            EXPECT_FALSE(shown.contains(c.path + QStringLiteral("이 존재하지 않습니다")));
            // The grid is disabled once creation starts. It is enabled again so that the next case
            // starts from a usable grid.
            EXPECT_FALSE(s.cxgrd->isEnabled()) << "creation started";
            s.cxgrd->setEnabled(true);
        } else {
            EXPECT_EQ(shown, QStringList{c.refusal});
        }
        EXPECT_FALSE(s.gCreateBusy);
    }
}

// ---- the load, the error list and the re-checks ----

TEST_F(OrderScreen, TheFileDialogStartsOnTheDesktopKeepsItsFolderAndACancelReloadsTheLastFile) {
    TfLB5101& s = open();
    const Rows rows = {header(), order(QStringLiteral("John Doe"))};
    const QString path = sheet(rows);

    // Cancelled before any file was chosen: nothing loads.
    {
        ScopedMsgDlgAnswers answers;
        load(QString());
        // No remembered folder yet, so the dialog opens on the desktop named in the user-dirs
        // file.
        EXPECT_EQ(QDir(dialogFolder), QDir(desktop));
        EXPECT_EQ(s.grid().rows(), 0);
        EXPECT_TRUE(answers.calls().empty());
    }
    load(path);
    EXPECT_EQ(s.EdFilePath->text(), QDir::toNativeSeparators(path));
    // The folder is remembered with native separators and a trailing separator.
    EXPECT_EQ(RegistryKey::info().readString(QStringLiteral("dir_find1")),
              QDir::toNativeSeparators(dir.path()) + QDir::separator());
    ASSERT_EQ(s.grid().rows(), 1);
    EXPECT_EQ(cell(0, TF::MEMNME), QStringLiteral("John Doe"));

    // The dialog opens where the last file was; cancelled, the same file loads again.
    s.grid().setField(GridRow{0}, TF::MEMNME, QStringLiteral("changed"));
    load(QString());
    EXPECT_EQ(QDir(dialogFolder), QDir(dir.path()));
    ASSERT_EQ(s.grid().rows(), 1);
    EXPECT_EQ(cell(0, TF::MEMNME), QStringLiteral("John Doe"));
    // A complete load of one row: 1 row with last row 0.
    EXPECT_EQ(s.gLoadRowCount, 1);
    EXPECT_EQ(s.gLoadLastRow, 0);

    // A new screen reads the folder back.
    delete form.data();
    TfLB5101& again = open();
    EXPECT_EQ(again.gLastFolder, QDir::toNativeSeparators(dir.path()) + QDir::separator());
}

TEST_F(OrderScreen, RowsInErrorAreListedPaintedAndReCheckedWhenTheFocusMoves) {
    TfLB5101& s = open();
    // Rows B and E have empty addresses, so data rows 2 and 5 (grid rows 1 and 4) are in error.
    load(sheet({header(), order(QStringLiteral("A")), order(QStringLiteral("B"), QString()),
                order(QStringLiteral("C")), order(QStringLiteral("D")),
                order(QStringLiteral("E"), QString()), order(QStringLiteral("F"))}));
    ASSERT_EQ(s.grid().rows(), 6);
    // The error list shows 1-based row positions: grid rows 1 and 4 give "2, 5".
    EXPECT_EQ(s.LblErrLine->text(), QStringLiteral("2, 5"));
    EXPECT_EQ(background(1), QColor(0xF5, 0xEB, 0xF5));
    EXPECT_EQ(background(4), QColor(0xF5, 0xEB, 0xF5));
    EXPECT_EQ(background(0), QColor(Qt::white));
    // The address column is wider than the rest; the row and header heights are fixed.
    EXPECT_EQ(s.cxgrd->columnWidth(col(TF::OWNAD1)), 350);
    EXPECT_EQ(s.cxgrd->verticalHeader()->defaultSectionSize(), 20);
    EXPECT_EQ(s.cxgrd->horizontalHeader()->height(), 30);
    // The error column cannot be edited.
    EXPECT_FALSE(s.grid().flags(s.grid().index(0, IntakeGrid::kErrLst)) & Qt::ItemIsEditable);
    // The catalogue marks the recipient's name "p": its caption is red, its cells stay black.
    EXPECT_TRUE(s.cxgrd->isRedColumn(col(TF::MEMNME)));
    EXPECT_FALSE(s.cxgrd->isRedColumn(col(TF::ORDQTY)));

    // The first focus change after the load only arms the check; row 5 corrected and left is
    // checked again.
    type(4, TF::OWNAD1, QStringLiteral("7 Elm Street"));
    // Leaving row 4 re-checks it. The corrected address clears its error, so the list drops to "2"
    // and the row is painted white.
    s.cxgrd->setCurrentIndex(index(0, TF::OWNAD1));
    EXPECT_EQ(cell(4, TF::OWNAD1), QStringLiteral("7 Elm Street"));
    EXPECT_EQ(s.LblErrLine->text(), QStringLiteral("2"));
    EXPECT_EQ(background(4), QColor(Qt::white));

    // The buttons move between the rows in error.
    s.grid().setText(GridRow{4}, IntakeGrid::kErrLst, QStringLiteral("x"));
    s.cxgrd->setCurrentIndex(index(2, TF::MEMNME));
    s.SpeedButton2->click();
    EXPECT_EQ(s.cxgrd->focusedRow(), 4);
    s.SpeedButton2->click();
    EXPECT_EQ(s.cxgrd->focusedRow(), 4) << "none below";
    s.SpeedButton1->click();
    EXPECT_EQ(s.cxgrd->focusedRow(), 1);
    s.SpeedButton1->click();
    EXPECT_EQ(s.cxgrd->focusedRow(), 1) << "none above";
}

TEST_F(OrderScreen, EnterInTheEditorOfAOneRowGridChecksTheRowAndMovesToTheNextCell) {
    TfLB5101& s = open();
    // One row with an empty address, so the list shows "1".
    load(sheet({header(), order(QStringLiteral("A"), QString())}));
    ASSERT_EQ(s.grid().rows(), 1);
    EXPECT_EQ(s.LblErrLine->text(), QStringLiteral("1"));
    QLineEdit* editor = type(0, TF::OWNAD1, QStringLiteral("7 Elm Street"));
    ASSERT_NE(editor, nullptr);
    // Return closes the editor and checks the row, which empties the list.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(cell(0, TF::OWNAD1), QStringLiteral("7 Elm Street"));
    EXPECT_EQ(s.LblErrLine->text(), QString());
    EXPECT_EQ(s.cxgrd->currentIndex(), s.grid().index(0, col(TF::OWNAD1) + 1)) << "the next cell";
    EXPECT_EQ(s.focusWidget(), s.cxgrd) << "the focus stays in the grid";
    // Enter outside an editor moves on as well.
    QTest::keyClick(s.cxgrd, Qt::Key_Return);
    EXPECT_EQ(s.cxgrd->currentIndex(), s.grid().index(0, col(TF::OWNAD1) + 2));
}

// The service lookup of the re-check fails while the column of K-Packet is renamed away.
class KPacketColumnGone {
public:
    // Renaming the column makes the service lookup's query fail. The destructor renames it back,
    // even when an ASSERT leaves the scope early.
    KPacketColumnGone() {
        exec(QStringLiteral("ALTER TABLE R001_BA RENAME COLUMN SERG06 TO ZLB_SERG06"));
    }
    ~KPacketColumnGone() {
        exec(QStringLiteral("ALTER TABLE R001_BA RENAME COLUMN ZLB_SERG06 TO SERG06"));
    }
};

// A re-check started by Enter or by the create button that fails shows its error and ends the
// handler: the error list is not rewritten from a half-checked row, and nothing is created.
TEST_F(OrderScreen, AReCheckThatFailsEndsEnterAndTheCreateButton) {
    CreationNumberBlocks blocks(fKDM->db);
    TfLB5101& s = open();
    load(sheet({header(), order(QStringLiteral("A"), QString())}));
    ASSERT_EQ(s.grid().rows(), 1);
    ASSERT_EQ(s.LblErrLine->text(), QStringLiteral("1"));
    // Corrected, and K-Packet asked of the service table for the first time.
    type(0, TF::OWNAD1, QStringLiteral("7 Elm Street"));
    // Commits the address before the service field's editor opens.
    s.cxgrd->postEdit();
    QLineEdit* editor = type(0, TF::SERGBN, QStringLiteral("6"));
    ASSERT_NE(editor, nullptr);
    {
        KPacketColumnGone gone;
        ScopedMsgDlgAnswers answers;
        // Exactly one error box, and the error list keeps its "1".
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].kind, mkError);
        EXPECT_EQ(s.LblErrLine->text(), QStringLiteral("1")) << "the list is not rewritten";
    }
    type(0, TF::SERGBN, QStringLiteral("6"));
    {
        KPacketColumnGone gone;
        ScopedMsgDlgAnswers answers;
        // The create button re-checks the pending edit, so the same failure must show one error
        // box. No L111 row is written and the grid stays enabled.
        s.cxButton3->click();
        ASSERT_EQ(answers.calls().size(), 1u) << answers.texts().join('\n').toStdString();
        EXPECT_EQ(answers.calls()[0].kind, mkError);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM L111 WHERE CUSCDE = ?"), {kCus}),
              QStringList{QStringLiteral("0")});
    EXPECT_FALSE(s.gCreateBusy);
    EXPECT_TRUE(s.cxgrd->isEnabled()) << "creation never started";
}

TEST_F(OrderScreen, DeletesTheFocusedRowOrARangeOfRowNumbers) {
    struct Case {
        const char* name;
        QString answer;
        QString message;     // "" for none
        QStringList numbers; // COLROW left
    };
    // All six row numbers, expected wherever the deletion is refused or ignored.
    const QStringList all = {"1", "2", "3", "4", "5", "6"};
    // The answer is "start,end", 1-based and inclusive: "3,5" leaves 1, 2 and 6. "3-5" has no
    // comma, so nothing is deleted and no message shows. With six rows, 0 and 9 are out of range.
    const Case cases[] = {
        {"one row by an equal start and end", "3,3", "", {"1", "2", "4", "5", "6"}},
        {"a range", "3,5", "", {"1", "2", "6"}},
        {"end before start", "5,3",
         QStringLiteral("시작 조건값이 마지막 조건값보다 같거나  클수 없습니다."), all},
        {"another separator alone", "3-5", "", all},
        {"three fields", "1,2,3", QStringLiteral("범위선택 오류입니다."), all},
        {"not a number", "a,3", QStringLiteral("숫자만 입력가능합니다."), all},
        {"start out of range", "0,3",
         QStringLiteral("시작조건갑이 조건범위에 포함되어 있지 않습니다."), all},
        {"end out of range", "3,9",
         QStringLiteral("마지막조건값이 조건범위에 포함되어 있지 않습니다."), all},
    };
    TfLB5101& s = open();
    // Rows B and F are in error.
    const QString path = sheet({header(), order("A"), order("B", QString()), order("C"), order("D"),
                                order("E"), order("F", QString())});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloaded every time, so each case starts from all six rows.
        load(path);
        ASSERT_EQ(s.grid().rows(), 6);
        ScopedMsgDlgAnswers answers;
        ModalWatch watch = ModalWatch::on<QInputDialog>([&](QInputDialog* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("범위 설정"));
            EXPECT_EQ(box->labelText(), QStringLiteral("선택방법 - 시작행,끝행"));
            box->setTextValue(c.answer);
            box->accept();
        });
        // The range deletion; the watch answers its input box.
        s.N2->trigger();
        EXPECT_TRUE(watch.seen());
        EXPECT_EQ(answers.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        QStringList numbers;
        for (int r = 0; r < s.grid().rows(); ++r)
            numbers << QString::number(s.grid().rowNumber(GridRow{r}).value);
        EXPECT_EQ(numbers, c.numbers);
        // The error label always matches wf_error_count, whether rows went or not.
        EXPECT_EQ(s.LblErrLine->text(), wf_error_count(s.grid()));
    }

    // A right click on a cell offers both; "개별삭제" takes the focused row.
    load(path);
    const QRect at = s.cxgrd->visualRect(index(1, TF::MEMNME));
    QTest::mouseClick(s.cxgrd->viewport(), Qt::RightButton, {}, at.center());
    QTRY_VERIFY(s.PopupMenu1->isVisible());
    s.PopupMenu1->hide();
    EXPECT_EQ(s.cxgrd->focusedRow(), 1);
    s.N1->trigger();
    // Row numbers keep their sheet values: after B is deleted, grid row 1 carries number 3. F is
    // now at grid row 4, so the list, which counts positions, shows "5".
    ASSERT_EQ(s.grid().rows(), 5);
    EXPECT_EQ(s.grid().rowNumber(GridRow{1}).value, 3);
    EXPECT_EQ(s.LblErrLine->text(), QStringLiteral("5"));
}

// ---- the lookups of the ellipsis buttons ----

TEST_F(OrderScreen, TheLookupsWriteTheirCellsAndThePostalCodeOnlyForTheUs) {
    TfLB5101& s = open();
    // Both rows are JP; the lookup below sets row 0 to the US.
    load(sheet(
        {header(), order("A"), order("B", QStringLiteral("1 Main St"), QStringLiteral("JP"))}));
    ASSERT_EQ(s.grid().rows(), 2);
    // Opens the cell's editor and clicks its button, found under the grid by the name "ellipsis".
    const auto pressButton = [&](int row, TF f) {
        s.cxgrd->setFocus();
        s.cxgrd->setCurrentIndex(index(row, f));
        s.cxgrd->edit(index(row, f));
        QToolButton* button = s.cxgrd->findChild<QToolButton*>(QStringLiteral("ellipsis"));
        ASSERT_NE(button, nullptr) << "an ellipsis editor";
        button->click();
    };
    {
        // The country search: the name is typed and searched with Return, then the choice is
        // confirmed. The code goes into the cell and the name into the next column.
        ModalWatch watch = ModalWatch::on<TfLI5705>([](TfLI5705* d) {
            d->GUKNME_SA->SetText(QStringLiteral("미국"));
            d->GUKNME_SA->setFocus();
            QTest::keyClick(d->GUKNME_SA, Qt::Key_Return);
            d->CA->Button(Nick1B)->click();
        });
        pressButton(0, TF::GUKGAA);
        EXPECT_TRUE(watch.seen());
    }
    // The name goes into the column right of the code's.
    const auto right = [&](TF f) { return s.grid().text(GridRow{0}, col(f) + 1); };
    EXPECT_EQ(cell(0, TF::GUKGAA), QStringLiteral("US"));
    EXPECT_EQ(right(TF::GUKGAA), QStringLiteral("미국"));
    {
        // The state search uses F2 on the typed name.
        ModalWatch watch = ModalWatch::on<TfLI5702>([](TfLI5702* d) {
            d->HANNME_SA->SetText(QStringLiteral("Tex"));
            QTest::keyClick(d->HANNME_SA, Qt::Key_F2);
            d->CA->Button(Nick1B)->click();
        });
        pressButton(0, TF::OWNAD5);
        EXPECT_TRUE(watch.seen());
    }
    EXPECT_EQ(cell(0, TF::OWNAD5), QStringLiteral("TX"));
    EXPECT_EQ(right(TF::OWNAD5), QStringLiteral("Texas"));
    {
        // The city search is chosen by a double click on its grid; only the postal code is
        // written.
        ModalWatch watch = ModalWatch::on<TfLI5704>([](TfLI5704* d) {
            d->CITYNM_SA->SetText(QStringLiteral("Seattle"));
            d->CITYNM_SA->setFocus();
            QTest::keyClick(d->CITYNM_SA, Qt::Key_Return);
            d->grdDblClick();
        });
        pressButton(0, TF::OWNZIP);
        EXPECT_TRUE(watch.seen());
    }
    EXPECT_EQ(cell(0, TF::OWNZIP), QStringLiteral("98101"));

    // Outside the US the postal-code button opens nothing.
    ModalWatch none = ModalWatch::on<TfLI5704>([](TfLI5704* d) { d->close(); });
    pressButton(1, TF::OWNZIP);
    // Events are processed once, so a dialog opened later would still be seen.
    QTest::qWait(0);
    EXPECT_FALSE(none.seen());
    EXPECT_EQ(cell(1, TF::OWNZIP), QStringLiteral("12345"));
}

// ---- the hex panel ----

TEST_F(OrderScreen, TheHexPanelConvertsBothWays) {
    // Only a super user is shown the hex panel; it sits on page 1 of cxpage2.
    gUserKind = QStringLiteral("슈퍼");
    TfLB5101& s = open();
    s.cxpage2->setCurrentIndex(1);
    ASSERT_TRUE(s.Panel8->isVisible());
    struct Case {
        QString input;
        QPushButton* button;
        QString output;
    };
    // Button3 turns each character into four hex digits: "가A" gives AC00 and 0041. Button2 reads
    // groups of four: "AC00B09" gives "가" and drops the short "B09", while "AC0" gives nothing. An
    // empty input empties the old output.
    const Case cases[] = {
        {QStringLiteral("가A"), s.Button3, QStringLiteral("AC000041")},
        {QString(), s.Button3, QString()},
        {QStringLiteral("AC00B09"), s.Button2, QStringLiteral("가")},
        {QStringLiteral("AC0"), s.Button2, QString()},
    };
    for (const Case& c : cases) {
        s.TntEdit1->setText(c.input);
        s.TntEdit2->setText(QStringLiteral("old"));
        c.button->click();
        EXPECT_EQ(s.TntEdit2->text(), c.output) << c.input.toStdString();
    }
    ScopedMsgDlgAnswers answers;
    // "ZZZZ" is a full group of four but not a hex number, so it is reported.
    s.TntEdit1->setText(QStringLiteral("ZZZZ"));
    s.Button2->click();
    ASSERT_EQ(answers.calls().size(), 1u) << "a group that is no hex number is reported";
    EXPECT_EQ(answers.calls()[0].kind, mkError);
}

// ---- busy while a load runs ----

TEST_F(OrderScreen, CreateDuringALoadDoesNothingAndAClosedScreenGoesAfterTheLoad) {
    TfLB5101& s = open();
    const QString path = sheet({header(), order("A"), order("B"), order("C")});
    int rowsSeen = 0;
    bool busySeen = false;
    ScopedMsgDlgAnswers answers;
    // Runs after each loaded row. On the first row it records the busy state and presses create.
    // The create must show nothing and write no L111 row, and the load still reads all three rows.
    s.OnLoadRowDone = [&] {
        if (++rowsSeen != 1) return;
        busySeen = s.Busy();
        s.cxButton3->click();
    };
    load(path);
    EXPECT_TRUE(busySeen);
    EXPECT_TRUE(answers.calls().empty()) << answers.texts().join('\n').toStdString();
    EXPECT_EQ(s.grid().rows(), 3);
    EXPECT_EQ(rows(QStringLiteral("SELECT DUNCDE FROM L111 WHERE CUSCDE = ?"), {kCus}),
              QStringList());

    // Closed in the middle of a load, the screen goes once the load has returned.
    rowsSeen = 0;
    s.OnLoadRowDone = [&] {
        // The close command on the first row. QTRY waits for the deletion that follows the load.
        if (++rowsSeen == 1) s.wf_nick3_CA();
    };
    load(path);
    QTRY_VERIFY(form.isNull());
}

// Its tab closed in the middle of a load, the screen stops the load after its row and goes once
// the load has returned; nothing is freed under it.
TEST_F(OrderScreen, ATabClosedDuringALoadStopsItAndTheScreenGoesAfterIt) {
    // Lets ShowScreen create the intake screen in a tab.
    registerIntakeScreens();
    TfLM0002 window;
    showMainWindowWithoutStartup(window);
    gUserKind = QStringLiteral("사원");
    form = dynamic_cast<TfLB5101*>(window.ShowScreen(QStringLiteral("TfLB5101")));
    ASSERT_TRUE(form);
    ASSERT_EQ(window.tabCount(), 1);
    bool loading = true;
    bool freedInLoad = false;
    // Set if the screen is destroyed while the load is still running.
    QObject::connect(form, &QObject::destroyed, [&] { freedInLoad |= loading; });
    int rowsSeen = 0;
    form->OnLoadRowDone = [&] {
        // Closes the active tab, which holds the screen, on the first row.
        if (++rowsSeen == 1) window.closeTab(window.PC1->currentIndex());
    };
    ScopedMsgDlgAnswers answers;
    load(sheet({header(), order("A"), order("B"), order("C")}));
    loading = false;
    EXPECT_FALSE(freedInLoad);
    ASSERT_TRUE(form) << "the screen outlives its load";
    EXPECT_EQ(rowsSeen, 1) << "the load stopped after the row of the close";
    QTRY_VERIFY(form.isNull());
    EXPECT_EQ(window.tabCount(), 0);
    EXPECT_TRUE(window.mdiChildren().isEmpty());
}

// ---- creation and the hand-over ----

TEST_F(OrderScreen, ALoadedRowCorrectedIsCreatedAndCustomerUsersLandInThePrintList) {
    // Registered under the print list's name, so the hand-over creates a StandInPrintList.
    ScreenRegistry::registerScreen<StandInPrintList>(kPrintList);
    registerIntakeScreens();
    CreationNumberBlocks blocks(fKDM->db);
    // Each pass has a fresh customer and window. At the end form is reset, because the window owns
    // the screen and deletes it.
    for (const bool customer : {true, false}) {
        SCOPED_TRACE(customer ? "customer user" : "staff user");
        cleanup();
        storeCustomer();
        TfLM0002 window;
        showMainWindowWithoutStartup(window);
        // Staff first; signInAsCustomer then overrides it for the customer pass.
        gUserKind = QStringLiteral("사원");
        if (customer) signInAsCustomer();
        auto* screen = dynamic_cast<TfLB5101*>(window.ShowScreen(QStringLiteral("TfLB5101")));
        ASSERT_NE(screen, nullptr);
        form = screen;
        // Row B is in error. Its address is typed, and the editor is left open when create is
        // pressed.
        load(sheet({header(), order("A"), order("B", QString())}));
        ASSERT_EQ(screen->LblErrLine->text(), QStringLiteral("2"));
        type(1, TF::OWNAD1, QStringLiteral("7 Elm Street"));
        ScopedMsgDlgAnswers answers;
        screen->cxButton3->click();
        // Two rows give two L111 rows in one batch, the batch held in gBatchNo.
        const QStringList created =
            rows(QStringLiteral("SELECT ADMCHH FROM L111 WHERE CUSCDE = ?"), {kCus});
        ASSERT_EQ(created.size(), 2) << answers.texts().join('\n').toStdString();
        EXPECT_EQ(screen->gBatchNo, created.front());
        EXPECT_FALSE(screen->gCreateBusy);
        EXPECT_EQ(screen->grid().rows(), 0) << "the grids are emptied";
        EXPECT_TRUE(screen->EdFilePath->text().isEmpty());
        EXPECT_TRUE(screen->CUSSLN_SA->text().isEmpty());
        auto* list = dynamic_cast<StandInPrintList*>(window.FindScreen(kPrintList));
        if (customer) {
            EXPECT_TRUE(answers.calls().empty()) << answers.texts().join('\n').toStdString();
            ASSERT_NE(list, nullptr);
            // A customer gets no message and a new list, found twice on customer|batch.
            EXPECT_EQ(list->finds, QStringList(2, kCus + u'|' + screen->gBatchNo));
        } else {
            // Staff get a completion message and no print list.
            EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("완료되었습니다.")});
            EXPECT_EQ(list, nullptr);
        }
        form = nullptr;
    }
    // So no later test gets a StandInPrintList.
    ScreenRegistry::unregisterClass(kPrintList);
}

// Creation works with the options the load read: a change to them between load and create
// waits for the next load.
TEST_F(OrderScreen, CreationUsesTheOptionsTheLoadRead) {
    CreationNumberBlocks blocks(fKDM->db);
    TfLB5101& s = open();
    load(sheet({header(), order(QStringLiteral("A")), order(QStringLiteral("B"))}));
    ASSERT_EQ(s.LblErrLine->text(), QString());
    // From now on the shipper would come from the rows, which carry none.
    exec(QStringLiteral("UPDATE L004 SET SONPRN = '1' WHERE CUSCDE = ?"), {kCus});
    ScopedMsgDlgAnswers answers;
    s.cxButton3->click();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("완료되었습니다.")});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT SNDNME FROM L111 WHERE CUSCDE = ? ORDER BY ADMSER"), {kCus}),
        QStringList(2, kCusName));
}

// One parcel a row, the database refusing the second: nothing is stored, the rows stay as they
// were and can be edited, and once the row is corrected the whole batch is created.
TEST_F(OrderScreen, AParcelTheDatabaseRefusesLeavesTheRowsToCorrectAndCreateAgain) {
    CreationNumberBlocks blocks(fKDM->db);
    // Refuses the insert of ZLB1's row named "B" with a raised error.
    exec(QStringLiteral("CREATE TRIGGER ZLB_L111_REFUSE BEFORE INSERT ON L111 FOR EACH ROW "
                        "IF NEW.CUSCDE = 'ZLB1' AND NEW.MEMNME = 'B' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    TfLB5101& s = open();
    load(sheet({header(), order(QStringLiteral("A")), order(QStringLiteral("B"))}));
    ASSERT_EQ(s.LblErrLine->text(), QString());
    const QString shipments = QStringLiteral("SELECT MEMNME FROM L111 WHERE CUSCDE = ? ORDER BY "
                                             "ADMSER");
    {
        ScopedMsgDlgAnswers answers;
        s.cxButton3->click();
        // The message names the second work item.
        EXPECT_EQ(answers.texts(),
                  QStringList{QStringLiteral("2번째 작업중 에러가 발생하였습니다. \r확인하시고 "
                                             "이후자료부터 작업을 진행하여 주세요. ")});
    }
    // Nothing is stored, including row A, which comes before the refused row.
    EXPECT_EQ(rows(shipments, {kCus}), QStringList());
    ASSERT_EQ(s.grid().rows(), 2);
    EXPECT_EQ(cell(0, TF::MEMNME), QStringLiteral("A"));
    EXPECT_EQ(cell(1, TF::MEMNME), QStringLiteral("B"));
    EXPECT_TRUE(s.cxgrd->isEnabled());

    // Renamed to "C", the row passes the trigger, and both rows are created together.
    type(1, TF::MEMNME, QStringLiteral("C"));
    ScopedMsgDlgAnswers answers;
    s.cxButton3->click();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("완료되었습니다.")});
    EXPECT_EQ(rows(shipments, {kCus}), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(OrderScreen, TheDemoCustomerLoadsItsDemoWorkbookCorrectsTheRowInErrorAndCreates) {
    ScreenRegistry::registerScreen<StandInPrintList>(kPrintList);
    registerIntakeScreens();
    // The demo customer, signed in as its own user. Its workbook comes from the folder named by
    // VEL_DEMO_ORDERS.
    const QString demo = QStringLiteral("QX00001");
    const QString today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
    // The day's batch counter of the demo customer, put back afterwards with its shipments.
    const QStringList counter = rows(
        QStringLiteral("SELECT ADMCHH FROM J112 WHERE CUSCDE = ? AND ADDDAT = ?"), {demo, today});
    TfLM0002 window;
    showMainWindowWithoutStartup(window);
    gUserKind = QStringLiteral("거래처");
    gCUSCDE = demo;
    gCUSNME = QStringLiteral("한빛무역");
    auto* screen = dynamic_cast<TfLB5101*>(window.ShowScreen(QStringLiteral("TfLB5101")));
    ASSERT_NE(screen, nullptr);
    form = screen;
    EXPECT_EQ(screen->CUSSLN_SA->text(), QStringLiteral("1")) << "its one layout is chosen";
    load(QStringLiteral(VEL_DEMO_ORDERS "/QX00001-1-hanbit.xlsx"));
    const int orders = screen->grid().rows();
    ASSERT_GE(orders, 2);
    // The demo workbook's second row is in error. Typing a name corrects it.
    ASSERT_EQ(screen->LblErrLine->text(), QStringLiteral("2"));
    type(1, TF::MEMNME, QStringLiteral("Minjun Kim"));
    // The demo holds earlier shipments of the customer; the new ones are those not there before.
    const QString shipments = QStringLiteral("SELECT DUNCDE FROM L111 WHERE CUSCDE = ?");
    // The new shipments are those absent from this list.
    const QStringList before = rows(shipments, {demo});
    ScopedMsgDlgAnswers answers;
    screen->cxButton3->click();
    EXPECT_TRUE(answers.calls().empty()) << answers.texts().join('\n').toStdString();
    const QString batch = screen->gBatchNo;
    ASSERT_FALSE(batch.isEmpty());
    QStringList created;
    for (const QString& duncde : rows(shipments, {demo}))
        if (!before.contains(duncde)) created << duncde;
    // One shipment per loaded row, and the corrected name appears once in the batch.
    EXPECT_EQ(created.size(), orders);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM L111 WHERE CUSCDE = ? AND ADMCHH = ? AND "
                                  "MEMNME = 'Minjun Kim'"),
                   {demo, batch}),
              QStringList{QStringLiteral("1")});
    auto* list = dynamic_cast<StandInPrintList*>(window.FindScreen(kPrintList));
    ASSERT_NE(list, nullptr);
    // The list's last find is on this customer and batch.
    EXPECT_EQ(list->finds.last(), demo + u'|' + batch);

    // Only the shipments this test created are removed, L109 before L111.
    for (const QString& duncde : created) {
        exec(QStringLiteral("DELETE FROM L109 WHERE DUNCDE = ?"), {duncde});
        exec(QStringLiteral("DELETE FROM L111 WHERE DUNCDE = ?"), {duncde});
    }
    // With no counter before, today's row goes; otherwise its old value is restored.
    if (counter.isEmpty())
        exec(QStringLiteral("DELETE FROM J112 WHERE CUSCDE = ? AND ADDDAT = ?"), {demo, today});
    else
        exec(QStringLiteral("UPDATE J112 SET ADMCHH = ? WHERE CUSCDE = ? AND ADDDAT = ?"),
             {counter.front(), demo, today});
    form = nullptr;
    ScreenRegistry::unregisterClass(kPrintList);
}

TEST_F(OrderScreen, TheHandOverSetsAnOpenPrintListOrCreatesOneInItsOwnTab) {
    ScreenRegistry::registerScreen<StandInPrintList>(kPrintList);
    registerIntakeScreens();
    TfLM0002 window;
    showMainWindowWithoutStartup(window);
    signInAsCustomer();
    auto* screen = dynamic_cast<TfLB5101*>(window.ShowScreen(QStringLiteral("TfLB5101")));
    ASSERT_NE(screen, nullptr);
    const QString today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
    const auto activeHint = [&] { return window.tabHint(window.PC1->currentIndex()); };

    // Not open: a new list in a tab of its own, set after its start-up, found twice.
    screen->gBatchNo = QStringLiteral("7");
    screen->wf_LR5112_call();
    auto* list = dynamic_cast<StandInPrintList*>(window.FindScreen(kPrintList));
    ASSERT_NE(list, nullptr);
    // These values survived the start-up, which empties them, so they were set after it. The list
    // finds twice and CheckRBS1 is not called.
    EXPECT_EQ(QStringList({list->frmdat, list->cuscde, list->cusnme, list->admchh}),
              QStringList({today, kCus, kCusName, QStringLiteral("7")}));
    EXPECT_EQ(list->finds, QStringList(2, kCus + QStringLiteral("|7")));
    EXPECT_EQ(list->rbs1, 0);
    EXPECT_EQ(activeHint(), kPrintList);
    EXPECT_EQ(window.tabCount(), 2);
    // Shown maximized in its own MDI frame.
    auto* frame = qobject_cast<QMdiSubWindow*>(list->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());

    // Open: the same list takes the new batch with "신규발행" and finds once; its tab is active.
    window.ShowScreen(QStringLiteral("TfLB5101"));
    ASSERT_NE(activeHint(), kPrintList);
    screen->gBatchNo = QStringLiteral("8");
    screen->wf_LR5112_call();
    EXPECT_EQ(window.FindScreen(kPrintList), list);
    EXPECT_EQ(list->admchh, QStringLiteral("8"));
    // The open list is reused: CheckRBS1 is called once and one more find makes three, still in
    // two tabs.
    EXPECT_EQ(list->rbs1, 1);
    EXPECT_EQ(list->finds.size(), 3);
    EXPECT_EQ(list->finds.last(), kCus + QStringLiteral("|8"));
    EXPECT_EQ(activeHint(), kPrintList);
    EXPECT_EQ(window.tabCount(), 2);
    ScreenRegistry::unregisterClass(kPrintList);
}

// The hand-over against the real print list: not open, it is created on the new batch; open, it
// moves to the next one. Either way the batch grid stands on the batch and lists its shipments.
TEST_F(OrderScreen, TheHandOverOpensTheRealPrintListOnTheNewBatch) {
    // The real waybill screens, so the print list is TfLR5112 itself.
    registerWaybillScreens();
    registerIntakeScreens();
    TfLM0002 window;
    showMainWindowWithoutStartup(window);
    signInAsCustomer();
    const QString today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
    // Batch 7 gets 2 shipments and batch 8 gets 3 (batch − 5), named "ZLB" plus batch and serial,
    // so cleanup() removes them.
    for (int batch : {7, 8})
        for (int serial = 1; serial <= batch - 5; ++serial)
            exec(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, ADMCHH, ADMSER, PIKCHK) "
                                "VALUES (?, ?, ?, ?, ?, '1')"),
                 {QStringLiteral("ZLB%1%2").arg(batch).arg(serial), kCus, today, batch, serial});
    auto* screen = dynamic_cast<TfLB5101*>(window.ShowScreen(QStringLiteral("TfLB5101")));
    ASSERT_NE(screen, nullptr);
    for (const QString& batch : {QStringLiteral("7"), QStringLiteral("8")}) {
        SCOPED_TRACE(batch.toStdString());
        ScopedMsgDlgAnswers answers;
        screen->gBatchNo = batch;
        screen->wf_LR5112_call();
        auto* list = qobject_cast<TfLR5112*>(window.FindScreen(kPrintList));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(answers.calls().empty()) << answers.texts().join('\n').toStdString();
        TktGrid* grd = list->grd;
        // CurrentDataRow is 1-based, which is why 1 is subtracted to read the batch cell.
        ASSERT_GT(grd->CurrentDataRow, 0);
        EXPECT_EQ(TktGrid::SlotText(
                      grd->GetCellOfTextArray(grd->FindCi("ADMCHH"), grd->CurrentDataRow - 1)),
                  batch);
        // The shipment list may fill later, so QTRY waits for 2 rows, then 3.
        QTRY_COMPARE(list->WaybillRowCount(), batch.toInt() - 5);
        EXPECT_TRUE(list->WaybillCell(QStringLiteral("DUNCDE"), 1).startsWith("ZLB" + batch));
    }
    // The intake screen plus one print list, reused for the second batch.
    EXPECT_EQ(window.tabCount(), 2);
}

} // namespace
