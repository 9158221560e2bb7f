// The tracking screen against the real data server: which waybill a number finds, the user's
// scope, what customers see, the record area's display rules, and the day's history file with
// its popup.

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/tracking/TrackingTestSupport.h"
#include "tracking/LI5126.h"
#include "tracking/LI5126W.h"
#include "tracking/LI5127.h"
#include "tracking/LI5128.h"
#include "tracking/LI5129W.h"
#include "tracking/LI5135.h"
#include "tracking/LI5145.h"
#include "tracking/LR5127.h"
#include "tracking/LW5134.h"
#include "tracking/TrackingPageView.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The client environment is registered once for the whole binary, before the first test runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Two customers and two agencies let the scope test use one matching and one non-matching owner of
// each kind.
const QString kCus = QStringLiteral("ZTC0001");
const QString kOtherCus = QStringLiteral("ZTC0002");
const QString kAgency = QStringLiteral("ZTA0001");
const QString kOtherAgency = QStringLiteral("ZTA0002");

void writeFile(const QString& path, const QByteArray& content) {
    // mkpath creates the history file's folders when they are missing. The ASSERT only leaves
    // writeFile, so the calling test carries on even after a failed open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A screen's own caption; the main window adds the code to those that end in "-" when it opens
// them from the menu.
TEST(TrackingCaptions, EachScreenCarriesItsOwnCaption) {
    const struct {
        std::function<QWidget*()> make;
        const char* caption;
    } cases[] = {
        {[] { return new TfLI5126; }, "송장추적조회-"},
        {[] { return new TfLI5126W; }, "[LI5126W]-운송장번호 검색"},
        {[] { return new TfLI5127; }, "송수화인데이터검색-"},
        {[] { return new TfLI5128; }, "C/S 진행내역 조회-[LI5128]"},
        {[] { return new TfLI5129W; }, "배송완료등록-[LI5129W]"},
        {[] { return new TfLI5135; }, "배송데이터 조회-"},
        {[] { return new TfLI5145; }, "일별거래처집하내역서조회-[LI5145]"},
        {[] { return new TfLR5127; }, "히스토리 출력 - [LR5127]"},
        {[] { return new TfLW5134; }, "일별내역서상세조회-[LW5134]"},
    };
    for (const auto& c : cases) {
        // Each screen is built with no owner and destroyed at the end of its loop step, so no
        // screens pile up.
        const std::unique_ptr<QWidget> screen(c.make());
        EXPECT_EQ(screen->windowTitle(), QString::fromUtf8(c.caption));
    }
}

} // namespace

TEST_F(TrackingScreenTest, KeysAreTriedInOrderAndTheNewestRowWins) {
    TrackingRows::addCustomer(kCus, kAgency);
    // ZTR0001 is one waybill's number and another's linked number.
    TrackingRows::addWaybill(QStringLiteral("ZTR0001"), kCus, QStringLiteral("20261201"),
                             {{"MEMNME", "first"}});
    // ZTR0001 is both this waybill's own number and ZTR0002's linked number. Finding ZTR0001 with
    // MEMNME "first" shows that the waybill-number key is tried before the linked-number key.
    TrackingRows::addWaybill(QStringLiteral("ZTR0002"), kCus, QStringLiteral("20261210"),
                             {{"CHNCDE", "ZTR0001"}, {"MEMNME", "second"}});
    // Two waybills of one order number.
    TrackingRows::addWaybill(QStringLiteral("ZTR0003"), kCus, QStringLiteral("20261201"),
                             {{"ORDCDE", "ZTO-1"}});
    // Two waybills share ORDCDE ZTO-1, added on 1201 and 1205. The newer ADDDAT wins, so the
    // lookup shows ZTR0004.
    TrackingRows::addWaybill(QStringLiteral("ZTR0004"), kCus, QStringLiteral("20261205"),
                             {{"ORDCDE", "ZTO-1"}});
    TrackingRows::addWaybill(QStringLiteral("ZTR0005"), kCus, QStringLiteral("20261201"),
                             {{"CHNCDE", "ZTL-5"}});
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = open();

    lookUp(QStringLiteral("ZTR0001"));
    EXPECT_EQ(shown("DUNCDE"), QStringLiteral("ZTR0001"));
    EXPECT_EQ(shown("MEMNME"), QStringLiteral("first"));

    lookUp(QStringLiteral("ZTO-1"));
    EXPECT_EQ(shown("DUNCDE"), QStringLiteral("ZTR0004")) << "the later ADDDAT";
    // After a hit, the search field is rewritten to the found waybill number.
    EXPECT_EQ(f.DUNCDE_SA->text(), QStringLiteral("ZTR0004"));

    // By the linked number: the search goes on with the waybill number.
    f.DUNCDE_SA->setText(QStringLiteral("ZTL-5"));
    ASSERT_TRUE(f.CA->Button(FindB)->isEnabled());
    ASSERT_TRUE(f.CA->Button(FindB)->isVisible());
    f.CA->Button(FindB)->click();
    // A hit by linked number puts the waybill number in DUNCDE_SA and keeps the searched number in
    // CHNCDE_SA.
    EXPECT_EQ(f.DUNCDE_SA->text(), QStringLiteral("ZTR0005"));
    EXPECT_EQ(f.CHNCDE_SA->text(), QStringLiteral("ZTL-5"));
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(f.CA1->GetCurStateMode(), smBrowse);

    // A scanned 34-character code is shortened to its waybill part.
    lookUp(QStringLiteral("42000000") + QStringLiteral("ZTR0003").leftJustified(26, u'-'));
    EXPECT_TRUE(answers.calls().size() == 1u) << "no waybill has that dashed number";
    answers.clearCalls();
    TrackingRows::addWaybill(QStringLiteral("ZTR0003").leftJustified(26, u'-'), kCus,
                             QStringLiteral("20261201"));
    lookUp(QStringLiteral("42000000") + QStringLiteral("ZTR0003").leftJustified(26, u'-'));
    // Once a waybill carries the 26-character number, the same scan finds it.
    EXPECT_EQ(shown("DUNCDE"), QStringLiteral("ZTR0003").leftJustified(26, u'-'));
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(TrackingScreenTest, ScopeFollowsTheUserKind) {
    TrackingRows::addCustomer(kCus, kAgency);
    TrackingRows::addCustomer(kOtherCus, kOtherAgency);
    TrackingRows::addWaybill(QStringLiteral("ZTR0011"), kCus, QStringLiteral("20261201"));
    struct Case {
        const char* what;
        QString kind;
        QString customer;
        QString agency;
        bool found;
    };
    // The what label names each kind string. Employee and super users are given the other agency
    // and still find the waybill, because their query has no scope clause.
    const std::vector<Case> cases = {
        {"own customer", QStringLiteral("거래처"), kCus, {}, true},
        {"other customer", QStringLiteral("거래처"), kOtherCus, {}, false},
        {"own branch", QStringLiteral("지사"), {}, kAgency, true},
        {"other branch", QStringLiteral("지사"), {}, kOtherAgency, false},
        {"employee", QStringLiteral("사원"), {}, kOtherAgency, true},
        {"super", QStringLiteral("슈퍼"), {}, kOtherAgency, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deleting today's history file lets each case check that its lookup alone was written to
        // it.
        QFile::remove(TfLI5126::wf_HistoryFile(QDate::currentDate()));
        signInAs(c.kind, c.customer, c.agency);
        ScopedMsgDlgAnswers answers;
        TfLI5126& f = open();
        lookUp(QStringLiteral("ZTR0011"));
        if (c.found) {
            EXPECT_TRUE(answers.calls().empty());
            EXPECT_EQ(shown("DUNCDE"), QStringLiteral("ZTR0011"));
        } else {
            // A miss is reported once, as an information message under the screen's own caption,
            // and leaves the record area empty.
            ASSERT_EQ(answers.calls().size(), 1u);
            EXPECT_EQ(answers.calls()[0].text, QStringLiteral("조회된 결과가 없습니다."));
            EXPECT_EQ(answers.calls()[0].kind, mkInformation);
            EXPECT_EQ(answers.calls()[0].caption, f.windowTitle());
            EXPECT_EQ(shown("DUNCDE"), QString());
        }
        // The number goes into the day file whether or not it was found.
        EXPECT_EQ(todaysFile(), QStringList{QStringLiteral("ZTR0011")}) << "recorded either way";
    }
}

TEST_F(TrackingScreenTest, CustomersSeeNoLinesNoLinkedNumberAndOnlyFindAndPrint) {
    struct Case {
        QString kind;
        bool customer;
    };
    // A customer sign-in hides the lines grid, the linked-number field and the delivery button.
    // The record area and the carrier page stay visible for every kind.
    for (const Case& c : {Case{QStringLiteral("거래처"), true}, Case{QStringLiteral("사원"), false},
                          Case{QStringLiteral("지사"), false}}) {
        SCOPED_TRACE(c.kind.toStdString());
        signInAs(c.kind, kCus, kAgency);
        TfLI5126& f = open();
        EXPECT_EQ(f.CAPanel->isVisible(), !c.customer);
        EXPECT_EQ(f.MG->isVisible(), !c.customer);
        EXPECT_EQ(f.Splitter1->isVisible(), !c.customer);
        EXPECT_EQ(f.CHNCDE_SA->isVisible(), !c.customer);
        EXPECT_EQ(f.DeliveryButton->isVisible(), !c.customer);
        EXPECT_TRUE(f.MR->isVisible());
        EXPECT_TRUE(f.WebBrowser1->isVisible());
        // Staff also reach the history report.
        EXPECT_EQ(f.CA->VisibleButtons(),
                  c.customer ? (TButtonSet{FindB, PrintB}) : (TButtonSet{FindB, PrintB, Nick3B}));
        const TEnableSet enabled = f.CA->GetEnableSet();
        EXPECT_TRUE(enabled.contains(FindB));
        EXPECT_TRUE(enabled.contains(PrintB));
        EXPECT_EQ(enabled.contains(Nick1B), !c.customer);
        EXPECT_EQ(enabled.contains(Nick3B), !c.customer);
        // On open, the focus goes to the waybill search field for every kind.
        EXPECT_EQ(f.ActiveControl(), f.DUNCDE_SA);
    }
}

TEST_F(TrackingScreenTest, RecordAreaShowsFallbacksPhonesAndTheCreditSender) {
    // These customer address and phone columns are the sender details shown for a waybill on
    // credit (PIKCHK 1).
    TrackingRows::addCustomer(kCus, kAgency,
                              {{"CUSZIP", "04524"},
                               {"CUSADD", "서울 중구 세종대로 1"},
                               {"CUSAD1", "3층"},
                               {"CUSTEL", "0212345678"}});
    // No volume values: the actual ones show.
    TrackingRows::addWaybill(QStringLiteral("ZTR0021"), kCus, QStringLiteral("20261201"),
                             {{"WEIGHT", "1.5"},
                              {"WEIGH2", "0"},
                              {"AIRAMT", "12000"},
                              {"DOOAMT", "0"},
                              {"CHUAMT", "500"},
                              {"CHUAM2", "0"},
                              {"OWNTEL", "01012345678"},
                              {"MODTEL", "0212345678"},
                              {"OWNAD1", "1458 Maple Ave"},
                              {"OWNAD2", "Apt 3B"},
                              {"ADMCHH", 998},
                              {"PIKCHK", "1"},
                              {"INNEND", "Y"},
                              {"CODAMT", "2"}});
    // The item row supplies the ITMSIN and HSCODE fields of the record area.
    exec(QStringLiteral("INSERT INTO L109 (DUNCDE, ADMSLN, ITMSIN, HSCODE) VALUES "
                        "('ZTR0021', 1, 'Skin cream', '330499')"));
    // Volume values of their own; a sender of its own; not on credit.
    TrackingRows::addWaybill(QStringLiteral("ZTR0022"), kCus, QStringLiteral("20261201"),
                             {{"WEIGHT", "1.5"},
                              {"WEIGH2", "2.25"},
                              {"AIRAMT", "12000"},
                              {"DOOAMT", "15000"},
                              {"CHUAMT", "500"},
                              {"CHUAM2", "700"},
                              {"SNDTEL", "02-999"},
                              {"ADMCHH", 998},
                              {"PIKCHK", "2"}});
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = open();

    lookUp(QStringLiteral("ZTR0021"));
    EXPECT_EQ(shown("WEIGH2"), QStringLiteral("1.500"));
    EXPECT_EQ(shown("DOOAMT"), QStringLiteral("12000.00"));
    EXPECT_EQ(shown("CHUAM2"), QStringLiteral("500.00"));
    // Phones go through the same grouping as rm_format_Telephone: 11 digits starting with 0, and
    // 10 digits starting with 02.
    EXPECT_EQ(shown("OWNTEL"), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(shown("MODTEL"), QStringLiteral("02-1234-5678"));
    // OWNADD joins OWNAD1 and OWNAD2 with one blank, and the OWNAD1 edit itself is hidden.
    EXPECT_EQ(shown("OWNADD"), QStringLiteral("1458 Maple Ave Apt 3B"));
    EXPECT_EQ(shown("SNDZIP"), QStringLiteral("04524"));
    EXPECT_EQ(shown("SNDAD1"), QStringLiteral("서울 중구 세종대로 1"));
    EXPECT_EQ(shown("SNDAD2"), QStringLiteral("3층"));
    // The sender phone taken from the customer is shown as stored, without the grouping applied to
    // OWNTEL and MODTEL.
    EXPECT_EQ(shown("SNDTEL"), QStringLiteral("0212345678"));
    EXPECT_EQ(shown("ITMSIN"), QStringLiteral("Skin cream"));
    EXPECT_EQ(shown("HSCODE"), QStringLiteral("330499"));
    EXPECT_FALSE(f.RecordEdit(QStringLiteral("OWNAD1"))->isVisible());
    // INNEND Y shows one label; ZTR0022, which has no INNEND, shows the other.
    EXPECT_EQ(f.INNENDNME, QStringLiteral("등록"));
    EXPECT_EQ(f.PIKCHK, QStringLiteral("1"));

    lookUp(QStringLiteral("ZTR0022"));
    EXPECT_EQ(shown("WEIGH2"), QStringLiteral("2.250"));
    EXPECT_EQ(shown("DOOAMT"), QStringLiteral("15000.00"));
    EXPECT_EQ(shown("CHUAM2"), QStringLiteral("700.00"));
    EXPECT_EQ(shown("SNDZIP"), QString()) << "not on credit: no customer's address";
    EXPECT_EQ(shown("SNDTEL"), QStringLiteral("02-999"));
    EXPECT_EQ(f.INNENDNME, QStringLiteral("미등록"));
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(TrackingScreenTest, DayFileRecordsEachNumberOnceAndStartsAnewEachDay) {
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = open();
    // Yesterday's file holds a number that today's has not.
    const QString yesterday = TfLI5126::wf_HistoryFile(QDate::currentDate().addDays(-1));
    // Yesterday's file already holds ZTR0031. Seeing ZTR0031 written again today shows that each
    // day has a file of its own.
    writeFile(yesterday, "ZTR0031\n");

    lookUp(QStringLiteral("ZTR0031"));
    lookUp(QStringLiteral("ZTR0032"));
    lookUp(QStringLiteral("ZTR0031"));
    // New numbers go on top, and a number already in today's file is not written a second time or
    // moved. Lookups of 31, 32 and 31 therefore leave 32 above 31.
    EXPECT_EQ(todaysFile(), QStringList({QStringLiteral("ZTR0032"), QStringLiteral("ZTR0031")}));
    EXPECT_TRUE(f.wf_find_duncde(QStringLiteral("ZTR0031")));
    // wf_find_duncde compares whole lines, so a trailing blank makes it a different number.
    EXPECT_FALSE(f.wf_find_duncde(QStringLiteral("ZTR0031 ")));

    // A trailing blank is another line.
    f.DUNCDE_SA->setText(QStringLiteral("ZTR0031 "));
    f.wf_Display();
    EXPECT_EQ(todaysFile(), QStringList({QStringLiteral("ZTR0031 "), QStringLiteral("ZTR0032"),
                                         QStringLiteral("ZTR0031")}));
    // Writing today's file leaves yesterday's untouched.
    EXPECT_EQ(ReadDayWaybillHistory(yesterday), QStringList{QStringLiteral("ZTR0031")});
    // The four messages are one "not found" for each of the three lookups and the wf_Display call,
    // because no waybill was seeded for these numbers.
    EXPECT_EQ(answers.calls().size(), 4u) << "none of them is a waybill";

    // An empty number does nothing.
    answers.clearCalls();
    // Text made only of blanks counts as empty. There is no search, no message and no new line in
    // the file.
    f.DUNCDE_SA->setText(QStringLiteral("  "));
    f.wf_Display();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(todaysFile().size(), 3);
}

// The day is typed into the popup's date edit: one the calendar does not have is refused with
// the edit's message and the focus stays on it; the search keeps the day the list showed.
TEST_F(TrackingScreenTest, PopupTakesRealDaysOnly) {
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = open();
    writeFile(TfLI5126::wf_HistoryFile(QDate::currentDate()), "ZTR0051\n");
    const QDate earlier = QDate::currentDate().addDays(-2);
    writeFile(TfLI5126::wf_HistoryFile(earlier), "ZTR0059\n");
    struct Typed {
        const char* digits;
        bool refused;
        const char* listed; // after the search
    };
    // The third digits field is left empty and filled in with the earlier day inside the loop.
    // Listed is the first grid cell after a mouse search.
    const Typed typed[] = {{"30005000", true, "ZTR0051"},
                           {"20240230", true, "ZTR0051"},
                           {"", false, "ZTR0059"}}; // filled in below: the earlier day
    QStringList shown;
    std::vector<QString> messages;
    std::vector<bool> kept;
    // The watch runs the lambda while the popup is open, inside the modal loop that
    // DUNCDE_SADblClick starts. It closes the popup at the end so that the double click returns.
    auto watch = ModalWatch::on<TfLI5126W>([&](TfLI5126W* popup) {
        popup->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
        for (const Typed& t : typed) {
            const QString digits = *t.digits ? QString::fromLatin1(t.digits)
                                             : earlier.toString(QStringLiteral("yyyyMMdd"));
            answers.clearCalls();
            // Select-all, Delete, the digits and then Return stand in for a person retyping the
            // day.
            popup->ADDDAT_SA->setFocus(Qt::OtherFocusReason);
            popup->ADDDAT_SA->selectAll();
            QTest::keyClick(popup->ADDDAT_SA, Qt::Key_Delete);
            QTest::keyClicks(popup->ADDDAT_SA, digits);
            QTest::keyClick(popup->ADDDAT_SA, Qt::Key_Return);
            // A refusal is told once the focus is back in the edit.
            if (t.refused) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.calls().empty(); }));
            }
            messages.push_back(answers.calls().empty() ? QString() : answers.calls()[0].text);
            // A refused day keeps the focus in the date edit, and an accepted day lets it move on.
            kept.push_back(popup->ADDDAT_SA->hasFocus());
            // The search by mouse: a refused day searches nothing.
            QTest::mouseClick(popup->BitBtn1, Qt::LeftButton);
            // After a refusal the list still shows today's ZTR0051. After the accepted earlier day
            // it shows ZTR0059.
            shown << popup->grd->GetCellOfTextArray(0, 0).toString();
        }
        popup->close();
    });
    f.DUNCDE_SADblClick();
    ASSERT_TRUE(watch.seen());
    // Three recorded messages mean that the whole typing loop ran inside the popup.
    ASSERT_EQ(messages.size(), std::size(typed));
    for (size_t i = 0; i < std::size(typed); ++i) {
        SCOPED_TRACE(typed[i].digits);
        EXPECT_EQ(messages[i],
                  typed[i].refused ? QStringLiteral("적합한 값이 아닙니다.") : QString());
        EXPECT_EQ(kept[i], typed[i].refused);
        EXPECT_EQ(shown[qsizetype(i)], QString::fromLatin1(typed[i].listed));
    }
}

TEST_F(TrackingScreenTest, PopupListsADayNewestFirstAndHandsOverTheChosenRow) {
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = open();
    // The file holds the numbers oldest first, and the popup lists them newest first: 43, 42, 41.
    writeFile(TfLI5126::wf_HistoryFile(QDate::currentDate()), "ZTR0041\nZTR0042\nZTR0043\n");
    const QDate earlier = QDate::currentDate().addDays(-3);
    writeFile(TfLI5126::wf_HistoryFile(earlier), "ZTR0049\n");

    QStringList listed;
    bool missingDayEmpty = false;
    QPoint at;
    auto watch = ModalWatch::on<TfLI5126W>([&](TfLI5126W* popup) {
        at = popup->pos();
        // VEL_SCREEN_SHOTS names a folder for a picture of the popup as a person sees it.
        if (const QString shots = qEnvironmentVariable("VEL_SCREEN_SHOTS"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            popup->grab().save(shots + QStringLiteral("/TfLI5126W.png"));
        }
        for (int r = 0; r < popup->grd->RecordCount(); ++r)
            listed << popup->grd->GetCellOfTextArray(0, r).toString();
        // Another day, then a day without a file, then back to today.
        popup->ADDDAT_SA->SetStoredValue(earlier.toString(QStringLiteral("yyyyMMdd")));
        // BitBtn1 searches the day in ADDDAT_SA. The "|" marker in listed separates today's rows
        // from the earlier day's.
        popup->BitBtn1->click();
        listed << QStringLiteral("|") << popup->grd->GetCellOfTextArray(0, 0).toString();
        // There is no history file for this day, so the grid comes up empty instead of failing.
        popup->wf_display(QDate(2001, 1, 1));
        missingDayEmpty = popup->grd->RecordCount() == 0;
        popup->wf_display(QDate::currentDate());
        // After going back to today, Return on the row that gotoRow(2) selects hands ZTR0042 to
        // the search field and closes the popup.
        popup->grd->gotoRow(2);
        QTest::keyClick(popup->grd, Qt::Key_Return);
    });
    f.DUNCDE_SADblClick();
    ASSERT_TRUE(watch.seen());
    EXPECT_EQ(listed, QStringList({"ZTR0043", "ZTR0042", "ZTR0041", "|", "ZTR0049"}));
    EXPECT_TRUE(missingDayEmpty);
    EXPECT_EQ(f.DUNCDE_SA->text(), QStringLiteral("ZTR0042"));
    EXPECT_EQ(f.ActiveControl(), f.DUNCDE_SA);
    const QPoint field = f.DUNCDE_SA->mapToGlobal(QPoint(0, 0));
    // The popup opens 20 px to the right of the field's left edge, with its top one pixel above
    // the field's bottom edge.
    EXPECT_EQ(at.x(), field.x() + 20);
    EXPECT_EQ(at.y(), field.y() + f.DUNCDE_SA->height() - 1);

    // Closed without a choice: the field keeps its text.
    auto cancel = ModalWatch::on<TfLI5126W>([](TfLI5126W* popup) { popup->close(); });
    f.DUNCDE_SA->setText(QStringLiteral("kept"));
    f.DUNCDE_SADblClick();
    ASSERT_TRUE(cancel.seen());
    // Closing without a choice leaves the field's text as it was and raises no message.
    EXPECT_EQ(f.DUNCDE_SA->text(), QStringLiteral("kept"));
    EXPECT_TRUE(answers.calls().empty());
}
