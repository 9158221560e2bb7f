// Shipper titles: the next title code and the address note as rules, and the screen against the
// real data server and a stand-in address service: adding, the full code range, the postal
// lookup writing its cells as typed, deleting, and a customer user's own titles.

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/lookups/AS1000X.h"
#include "intake/LE1120.h"
#include "intake/ShipperTitleRules.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/intake/IntakeTestSupport.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kCus = QStringLiteral("ZIS0001");
const QString kOther = QStringLiteral("ZIS0002");

// The screen's routines are the rules' (ShipperTitleRulesTest).
TEST(ShipperTitleRules, TheScreensRoutinesForwardToTheRules) {
    EXPECT_EQ(TfLE1120::wf_NextSndcde(QStringLiteral("AC")), QStringLiteral("AD"));
    EXPECT_EQ(TfLE1120::wf_remove_garoCharacter(QStringLiteral("a (b)")), QStringLiteral("a "));
}

// Types into the grid: the first key opens the cell editor.
void type(TktGrid* g, const QString& text) {
    for (const QChar ch : text) {
        QWidget* target = g->EditorOpen() ? QApplication::focusWidget() : g;
        QTest::keyClick(target, ch.toLatin1());
    }
}

QStringList titles(const QString& cus) {
    return rows(QStringLiteral("SELECT CONCAT_WS('|', SNDCDE, SNDNME, SNDZIP, SNDAD1, SNDAD2) "
                               "FROM L008 WHERE CUSCDE = ? ORDER BY SNDCDE"),
                {cus});
}

class ShipperTitlesTest : public IntakeScreenTest<TfLE1120> {
protected:
    void SetUp() override {
        IntakeScreenTest::SetUp();
        IntakeTestTables::addCustomer(kCus, QStringLiteral("시험무역"));
        IntakeTestTables::addCustomer(kOther, QStringLiteral("다른무역"));
    }
    static void addTitle(const QString& cus, const QString& code, const QString& name) {
        exec(QStringLiteral("INSERT INTO L008 (CUSCDE, SNDCDE, SNDNME, SNDZIP) VALUES (?, ?, ?, "
                            "'07282')"),
             {cus, code, name});
    }
    // Types the customer and presses F2's button.
    void find(const QString& cus) { findWith(FindB, cus); }
    // From the last stored row onto the blank row, which starts a new title.
    void startNewRow() {
        TktGrid* g = form->grd;
        g->goCell(g->FindCi(QStringLiteral("SNDNME")), g->RecordCount());
        QTest::keyClick(g, Qt::Key_Down);
    }
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    // The database refuses the test customers' new titles until the trigger is dropped.
    static void refuseInserts() {
        exec(QStringLiteral("CREATE TRIGGER ZI_L008_REFUSE BEFORE INSERT ON L008 FOR EACH ROW "
                            "IF NEW.CUSCDE LIKE 'ZIS%' THEN SIGNAL SQLSTATE '23000' SET "
                            "MESSAGE_TEXT = 'duplicate'; END IF"));
    }
};

TEST_F(ShipperTitlesTest, ANewTitleTakesTheCodeAfterTheHighest) {
    addTitle(kCus, QStringLiteral("AA"), QStringLiteral("first"));
    addTitle(kCus, QStringLiteral("AC"), QStringLiteral("third"));
    addTitle(kOther, QStringLiteral("AZ"), QStringLiteral("other"));
    ScopedMsgDlgAnswers answers;
    TfLE1120& f = open();
    find(QString());
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("거래처 코드를 입력하여 주세요."));
    answers.clearCalls();
    find(kCus);
    TktGrid* g = f.grd;
    ASSERT_EQ(g->RecordCount(), 2);
    EXPECT_EQ(g->TextArray[size_t(col("SNDCDE"))][1].toString(), QStringLiteral("AC"));
    EXPECT_EQ(f.CA->GetCurAreaMode(), amDG);
    startNewRow();
    EXPECT_EQ(g->GetCurStateMode(), smInsert);
    type(g, QStringLiteral("Fourth"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(g, QStringLiteral("06164"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(titles(kCus),
              (QStringList{"AA|first|07282||", "AC|third|07282||", "AD|Fourth|06164||"}));
    EXPECT_EQ(g->GetCurStateMode(), smBrowse);
    EXPECT_EQ(titles(kOther), QStringList{"AZ|other|07282||"});
}

// The customer's name beside the code comes from L003's name column, not from its code.
TEST_F(ShipperTitlesTest, TheCustomerCodeJoinsTheCustomersName) {
    const TkcPopEditAttr* code = open().CUSCDE_SA->Attribute();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->JoinTable, QStringLiteral("L003"));
    EXPECT_EQ(code->JoinField, QStringLiteral("CUSNME"));
    EXPECT_EQ(code->ChkReturnControl, form->CUSNME_SA);
}

TEST_F(ShipperTitlesTest, AfterZZNoTitleIsAddedAndTheRowStays) {
    addTitle(kCus, QStringLiteral("ZZ"), QStringLiteral("last"));
    ScopedMsgDlgAnswers answers;
    TfLE1120& f = open();
    find(kCus);
    TktGrid* g = f.grd;
    startNewRow();
    type(g, QStringLiteral("more"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(g, QStringLiteral("06164"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text,
              QStringLiteral("송화주 코드 연번이 꽉찼습니다. 전산 담당자한테 말씀해 주세요."));
    EXPECT_EQ(answers.calls().front().caption, f.windowTitle());
    EXPECT_EQ(g->GetCurStateMode(), smInsert);
    EXPECT_EQ(titles(kCus), QStringList{"ZZ|last|07282||"});
    // Esc gives the row up.
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
    EXPECT_EQ(titles(kCus), QStringList{"ZZ|last|07282||"});
}

// An insert the database refuses (here a second user's title under the same code, stood in
// for by a trigger) is reported and the row stays as typed.
TEST_F(ShipperTitlesTest, ARefusedInsertIsReportedAndTheRowStays) {
    refuseInserts();
    ScopedMsgDlgAnswers answers;
    TfLE1120& f = open();
    find(kCus);
    TktGrid* g = f.grd;
    g->goCell(col("SNDNME"), 1);
    type(g, QStringLiteral("new"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type(g, QStringLiteral("06164"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_F4);
    exec(QStringLiteral("DROP TRIGGER ZI_L008_REFUSE"));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("데이타가 저장이 안되었습니다"));
    EXPECT_EQ(g->GetCurStateMode(), smInsert);
    EXPECT_EQ(g->CursorRow(), 1);
    EXPECT_EQ(g->TextArray[size_t(col("SNDNME"))][0].toString(), QStringLiteral("new"));
    EXPECT_TRUE(titles(kCus).isEmpty());
}

// A row whose code changed is stored as a new title in place of the old one: when the insert
// is refused, the old title is kept, not deleted ahead of it.
TEST_F(ShipperTitlesTest, ARefusedRecodingKeepsTheStoredTitle) {
    addTitle(kCus, QStringLiteral("AA"), QStringLiteral("first"));
    refuseInserts();
    ScopedMsgDlgAnswers answers;
    TfLE1120& f = open();
    find(kCus);
    TktGrid* g = f.grd;
    ASSERT_EQ(g->RecordCount(), 1);
    g->goCell(col("SNDNME"), 1);
    type(g, QStringLiteral("renamed"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(g->GetCurStateMode(), smEdit);
    // The code column is not typed into; the row's code is changed underneath it.
    g->SetCellOfTextArray(QStringLiteral("AB"), col("SNDCDE"), 0);
    QTest::keyClick(g, Qt::Key_F4);
    exec(QStringLiteral("DROP TRIGGER ZI_L008_REFUSE"));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("데이타가 저장이 안되었습니다"));
    EXPECT_EQ(titles(kCus), QStringList{"AA|first|07282||"});
    EXPECT_EQ(g->GetCurStateMode(), smEdit);
}

TEST_F(ShipperTitlesTest, DeletingAsksFirst) {
    addTitle(kCus, QStringLiteral("AA"), QStringLiteral("first"));
    addTitle(kCus, QStringLiteral("AB"), QStringLiteral("second"));
    TfLE1120& f = open();
    find(kCus);
    f.grd->goCell(col("SNDNME"), 2);
    {
        ScopedMsgDlgAnswers answers({mrNo});
        QTest::keyClick(f.grd, Qt::Key_F5);
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls().front().text, QStringLiteral("자료를 삭제 하시겠습니까..?"));
        EXPECT_EQ(answers.calls().front().caption, QStringLiteral("삭제"));
        EXPECT_EQ(titles(kCus).size(), 2);
    }
    ScopedMsgDlgAnswers answers({mrYes});
    QTest::keyClick(f.grd, Qt::Key_F5);
    EXPECT_EQ(titles(kCus), QStringList{"AA|first|07282||"});
}

// A customer user has no search area and finds its own titles only.
TEST_F(ShipperTitlesTest, ACustomerUserSeesOnlyItsOwnTitles) {
    addTitle(kCus, QStringLiteral("AA"), QStringLiteral("mine"));
    addTitle(kOther, QStringLiteral("AA"), QStringLiteral("theirs"));
    signInAsCustomer(kCus, QStringLiteral("시험무역"));
    ScopedMsgDlgAnswers answers;
    TfLE1120& f = open();
    EXPECT_FALSE(f.SA->isVisible());
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_TRUE(answers.calls().empty());
    ASSERT_EQ(f.grd->RecordCount(), 1);
    EXPECT_EQ(f.grd->TextArray[size_t(col("SNDNME"))][0].toString(), QStringLiteral("mine"));
}

// The address search answers from a stand-in service; the chosen address goes into the row
// through the edit path, so the row is in edit and saves as typed. The search keeps the second
// of two notes on its address line; the row does not.
TEST_F(ShipperTitlesTest, ThePostalLookupFillsThreeCellsAsTyped) {
    FakeHttpServer service;
    service.server().Get("/apijuso/jusoApi_eng.asp", [](const httplib::Request&,
                                                        httplib::Response& res) {
        res.set_content(R"j({"status":"정상","result":[{"zipcde":"03171","rAddr":)j"
                        R"j("서울 종로구 세종대로 209 (세종로) (정부청사)","jAddr":"세종로 1"}]})j",
                        "application/json; charset=utf-8");
    });
    service.start();
    QString url = service.baseUrl();
    url.chop(1);
    RegistryKey settings(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\services"));
    settings.writeString(QStringLiteral("AddressServiceUrl"), url);

    addTitle(kCus, QStringLiteral("AA"), QStringLiteral("first"));
    ScopedMsgDlgAnswers answers;
    TfLE1120& f = open();
    find(kCus);
    TktGrid* g = f.grd;
    g->goCell(col("SNDZIP"), 1);
    type(g, QStringLiteral("0"));
    bool accepted = false;
    auto watch = ModalWatch::on<TfAS1000X>([&](TfAS1000X* d) {
        d->JUUSOO_SA->setFocus();
        d->JUUSOO_SA->setText(QStringLiteral("세종대로"));
        QTest::keyClick(d->JUUSOO_SA, Qt::Key_Return);
        if (d->cxGrid2->rowCount() != 1) return;
        const QModelIndex cell = d->cxGrid2->model()->index(0, 1);
        d->cxGrid2->setCurrentIndex(cell);
        const QPoint at = d->cxGrid2->visualRect(cell).center();
        QTest::mouseClick(d->cxGrid2->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(d->cxGrid2->viewport(), Qt::LeftButton, {}, at);
        d->CUSTA2_MR->setText(QStringLiteral("3층"));
        accepted = true;
        QTest::keyClick(d->CUSTA2_MR, Qt::Key_Return);
    });
    ASSERT_TRUE(g->EditorOpen());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    settings.deleteValue(QStringLiteral("AddressServiceUrl"));
    ASSERT_TRUE(watch.seen());
    ASSERT_TRUE(accepted);
    EXPECT_EQ(g->TextArray[size_t(col("SNDZIP"))][0].toString(), QStringLiteral("03171"));
    EXPECT_EQ(g->TextArray[size_t(col("SNDAD1"))][0].toString(),
              QStringLiteral("서울 종로구 세종대로 209   "));
    EXPECT_EQ(g->TextArray[size_t(col("SNDAD2"))][0].toString(), QStringLiteral("3층"));
    EXPECT_EQ(g->GetCurStateMode(), smEdit);
    ASSERT_TRUE(g->EditorOpen());
    // The screen takes the focus back once the dialog has gone.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(titles(kCus), QStringList{"AA|first|03171|서울 종로구 세종대로 209   |3층"});
}

} // namespace
