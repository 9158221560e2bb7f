// The postal-code search over the outside address service, against a small stand-in service on
// 127.0.0.1: the request it sends, what each kind of answer shows, the time-out, and what the
// caller reads once an address is chosen.

#include "framework/lookups/AS1000X.h"
#include "platform/RegistryKey.h"
#include "shell/MsgDlg.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/QtPrint.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace {

// Registered during static initialization, so a Qt application exists before any test builds a
// dialog.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment(true));

// Every message box the dialog shows must carry this caption.
const QString kCaption = QStringLiteral("우편번호검색-[AS1000X]");
// Expected when the answer parses only in part or its list holds a non-address; the list is then
// emptied.
const QString kUnreadable =
    QStringLiteral("레코드 타입 변환 중 오류 발생. 칼보 관리자에게 문의해 주세요.");

// What the stand-in service answers next, and what it was asked.
struct ServiceAnswer {
    int status = 200;
    std::string body;
    // Milliseconds the handler sleeps before answering.
    int delayMs = 0;
};

class AddressServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler runs on the server's thread. It copies the next answer and records the
        // request under m_mutex, because the test thread reads and writes those fields.
        m_fake.server().Get("/apijuso/jusoApi_eng.asp", [this](const httplib::Request& req,
                                                               httplib::Response& res) {
            ServiceAnswer answer;
            {
                std::lock_guard lock(m_mutex);
                answer = m_answer;
                ++m_requests;
                m_target = QString::fromStdString(req.target);
                m_keyword = QString::fromStdString(req.get_param_value("keyword"));
                m_contentType = QString::fromStdString(req.get_header_value("Content-Type"));
            }
            // Sleeping outside the lock lets the test thread call Requests() or Answer() while a
            // slow answer is pending.
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
            res.status = answer.status;
            res.set_content(answer.body, "application/json; charset=utf-8");
        });
        m_fake.start();
        QString url = m_fake.baseUrl();
        url.chop(1);
        // The dialog locates the service through this setting. TearDown deletes it so no later
        // test inherits this server.
        Settings().writeString(QStringLiteral("AddressServiceUrl"), url);
    }
    void TearDown() override { Settings().deleteValue(QStringLiteral("AddressServiceUrl")); }

    static RegistryKey Settings() {
        return RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\services"));
    }
    // All cases share one server, so each case sets its answer before searching.
    void Answer(const ServiceAnswer& answer) {
        std::lock_guard lock(m_mutex);
        m_answer = answer;
    }
    int Requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    // Types the keyword into a shown dialog and presses Enter there.
    static void SearchFor(TfAS1000X& dialog, const QString& keyword) {
        dialog.JUUSOO_SA->setFocus(Qt::OtherFocusReason);
        dialog.JUUSOO_SA->setText(keyword);
        QTest::keyClick(dialog.JUUSOO_SA, Qt::Key_Return);
    }
    static void ShowActive(TfAS1000X& dialog) {
        dialog.show();
        dialog.activateWindow();
        // Waiting for activation makes the later focus and key events land as a user's would. A
        // failed ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Double-clicks a row of the list, the one way to choose an address.
    static void DoubleClickRow(TfAS1000X& dialog, int row) {
        // Column 1 holds the address. The single click before the double-click follows what a real
        // mouse sends.
        const QModelIndex cell = dialog.cxGrid2->model()->index(row, 1);
        dialog.cxGrid2->setCurrentIndex(cell);
        const QPoint at = dialog.cxGrid2->visualRect(cell).center();
        QTest::mouseClick(dialog.cxGrid2->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog.cxGrid2->viewport(), Qt::LeftButton, {}, at);
    }
    // The list, one "number|address|postal code" per row.
    static QStringList Listed(const TfAS1000X& dialog) {
        QStringList rows;
        for (int r = 0; r < dialog.cxGrid2->rowCount(); ++r) {
            QStringList cells;
            // A missing item reads as an empty cell, so a row with unset cells still shows its
            // separators.
            for (int c = 0; c < dialog.cxGrid2->columnCount(); ++c)
                cells << (dialog.cxGrid2->item(r, c) ? dialog.cxGrid2->item(r, c)->text()
                                                     : QString());
            rows << cells.join(u'|');
        }
        return rows;
    }

    FakeHttpServer m_fake;
    std::mutex m_mutex;
    ServiceAnswer m_answer;
    int m_requests = 0;
    QString m_target;
    QString m_keyword;
    QString m_contentType;
};

// The first entry pads its postal code and road address with blanks, which the expected rows show
// trimmed. Road and lot addresses share one cell, separated by a newline.
const std::string kTwoAddresses =
    R"j({"status":"정상","result":[)j"
    R"j({"zipcde":" 06591 ","rAddr":" 서울 서초구 반포대로 58 (서초동) ","jAddr":"서울 서초구 서초동 1650"},)j"
    R"j({"zipcde":"06164","rAddr":"서울 강남구 테헤란로 521 (삼성동, 파르나스타워)","jAddr":"서울 강남구 삼성동 159-8"}]})j";

// Each case starts from a one-row list. A status other than 정상, an HTTP error, non-JSON text and
// non-object JSON leave that row in place. Success, broken JSON, a missing list and a non-address
// element replace it, possibly with nothing. Any message is one information box with OK and the
// dialog's caption, and the dialog stays open on page 0.
TEST_F(AddressServiceTest, EachKindOfAnswer) {
    struct Case {
        const char* name;
        ServiceAnswer answer;
        QString message; // empty: no message
        QStringList rows;
    };
    const QStringList twoRows{
        QStringLiteral("1|서울 서초구 반포대로 58 (서초동)\n서울 서초구 서초동 1650|06591"),
        QStringLiteral(
            "2|서울 강남구 테헤란로 521 (삼성동, 파르나스타워)\n서울 강남구 삼성동 159-8|06164")};
    const QStringList before{QStringLiteral("1|old|00000")};
    const Case cases[] = {
        {"addresses", {200, kTwoAddresses, 0}, QString(), twoRows},
        {"an empty result", {200, R"j({"status":"정상","result":[]})j", 0}, QString(), {}},
        // The status is shown as the answer carries it, quotes included.
        {"a status other than 정상",
         {200, R"j({"status":"검색어가 너무 짧습니다","result":[]})j", 0},
         QStringLiteral("\"검색어가 너무 짧습니다\""),
         before},
        {"an HTTP error",
         {500, R"j({"status":"정상","result":[]})j", 0},
         QStringLiteral("ERROR"),
         before},
        {"not JSON at all", {200, "<html>maintenance</html>", 0}, QStringLiteral("ERROR"), before},
        {"broken JSON", {200, R"j({"status":"정상","result":[{"zipcde":"06)j", 0}, kUnreadable, {}},
        {"JSON that is no object",
         {200, R"j(["x",{"status":"정상","n":1}])j", 0},
         QStringLiteral("json 타입변환 오류"),
         before},
        {"no result list", {200, R"j({"status":"정상","count":0})j", 0}, kUnreadable, {}},
        {"an element that is no address",
         {200, R"j({"status":"정상","result":[{"zipcde":"1","rAddr":"a","jAddr":"b"},7]})j", 0},
         kUnreadable,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.answer);
        ScopedMsgDlgAnswers messages;
        TfAS1000X dialog;
        ShowActive(dialog);
        // This old row lets each case show whether the answer replaced the list or left it alone.
        dialog.cxGrid2->setRowCount(1);
        for (int col = 0; col < 3; ++col)
            dialog.cxGrid2->setItem(0, col,
                                    new QTableWidgetItem(before.front().split(u'|').at(col)));
        SearchFor(dialog, QStringLiteral("반포대로"));
        EXPECT_EQ(Listed(dialog), c.rows);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.calls().empty());
        } else {
            ASSERT_EQ(messages.calls().size(), 1u);
            const MsgDlgCall& call = messages.calls().front();
            EXPECT_EQ(call.text, c.message);
            EXPECT_EQ(call.kind, mkInformation);
            EXPECT_EQ(call.buttons, TMessageButtons(mbOK));
            EXPECT_EQ(call.caption, kCaption);
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.page1->currentIndex(), 0);
    }
}

// Outer blanks are trimmed and an inner blank is sent as '+', never as %20. In the second case the
// target holds no '+', so '+', '&' and '=' were percent-encoded and the server decodes the keyword
// back unchanged.
TEST_F(AddressServiceTest, RequestCarriesTheKeyword) {
    struct Case {
        QString typed;
        QString received;
        bool plusForBlank;
    };
    const Case cases[] = {
        {QStringLiteral("  반포대로 58 "), QStringLiteral("반포대로 58"), true},
        {QStringLiteral("A+B&C=D"), QStringLiteral("A+B&C=D"), false},
    };
    Answer({200, R"j({"status":"정상","result":[]})j", 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TfAS1000X dialog;
        ShowActive(dialog);
        SearchFor(dialog, c.typed);
        // SearchFor returns only after the search finishes, so the handler has already recorded
        // the request; the lock orders these reads against the server thread.
        std::lock_guard lock(m_mutex);
        EXPECT_EQ(m_keyword, c.received);
        EXPECT_EQ(m_target.contains(u'+'), c.plusForBlank);
        EXPECT_FALSE(m_target.contains(QStringLiteral("%20")));
        EXPECT_EQ(m_contentType,
                  QStringLiteral("application/x-www-form-urlencoded;charset=euc-kr"));
    }
    // A blank keyword sends nothing and empties the list.
    const int sent = Requests();
    TfAS1000X dialog;
    ShowActive(dialog);
    dialog.cxGrid2->setRowCount(2);
    SearchFor(dialog, QStringLiteral("   "));
    EXPECT_EQ(Requests(), sent);
    EXPECT_EQ(dialog.cxGrid2->rowCount(), 0);
}

// The service answers after 1500 ms, but the dialog waits only 300 ms. The timer fires at 50 ms
// during the wait, which shows the event loop keeps running, and its second Enter must not send
// another request.
TEST_F(AddressServiceTest, ASilentServiceTimesOutAndTheWindowKeepsWorking) {
    Answer({200, kTwoAddresses, 1500});
    ScopedMsgDlgAnswers messages;
    TfAS1000X dialog;
    dialog.SetRequestTimeout(300);
    ShowActive(dialog);
    // Events keep flowing while the search waits; a second Enter then sends nothing more.
    bool ticked = false;
    QTimer::singleShot(50, &dialog, [&] {
        ticked = true;
        QTest::keyClick(dialog.JUUSOO_SA, Qt::Key_Return);
    });
    // The service answers only after 1.5 s: an error and an empty list show that the search gave
    // up first.
    SearchFor(dialog, QStringLiteral("반포대로"));
    EXPECT_TRUE(ticked);
    // Still one request: the Enter pressed during the wait was ignored.
    EXPECT_EQ(Requests(), 1);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.calls().front().text, QStringLiteral("ERROR"));
    EXPECT_TRUE(Listed(dialog).isEmpty());

    // Within the time-out the same slow answer is taken.
    Answer({200, kTwoAddresses, 300});
    dialog.SetRequestTimeout(3000);
    SearchFor(dialog, QStringLiteral("반포대로"));
    EXPECT_EQ(Listed(dialog).size(), 2);
    // Still only the time-out's message; the successful search adds none.
    EXPECT_EQ(messages.calls().size(), 1u);
}

// Without the setting no request is sent, and the search ends in the ERROR box.
TEST_F(AddressServiceTest, NoServiceConfiguredFails) {
    Settings().deleteValue(QStringLiteral("AddressServiceUrl"));
    ScopedMsgDlgAnswers messages;
    TfAS1000X dialog;
    ShowActive(dialog);
    SearchFor(dialog, QStringLiteral("반포대로"));
    EXPECT_EQ(Requests(), 0);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.calls().front().text, QStringLiteral("ERROR"));
}

// The road address is split at its brackets. With one round group, the text before it is the
// address and the group is the note. With two or more opening brackets, a trailing '[' included,
// the first group gives way to blanks and no note is set. A blank road address falls back to the
// lot address.
TEST_F(AddressServiceTest, ChoosingFillsTheDetailPage) {
    struct Case {
        const char* name;
        const char* rAddr;
        const char* jAddr;
        QString address;
        QString note;
    };
    const Case cases[] = {
        {"one round group is the note", "서울 서초구 반포대로 58 (서초동)", "서초동 1650",
         QStringLiteral("서울 서초구 반포대로 58"), QStringLiteral("(서초동)")},
        {"two groups: no note, the first group goes", "세종대로 209 (세종로) (정부청사)",
         "세종로 1", QStringLiteral("세종대로 209   (정부청사)"), QString()},
        {"a trailing [ counts as a second bracket", "테헤란로 521 (삼성동) [", "삼성동 159",
         QStringLiteral("테헤란로 521   ["), QString()},
        {"a blank road address offers the lot address", "  ", "서울 강남구 삼성동 159",
         QStringLiteral("서울 강남구 삼성동 159"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer({200,
                std::string(R"j({"status":"정상","result":[{"zipcde":"06164","rAddr":")j") +
                    c.rAddr + R"j(","jAddr":")j" + c.jAddr + R"j("}]})j",
                0});
        TfAS1000X dialog;
        ShowActive(dialog);
        SearchFor(dialog, QStringLiteral("x"));
        ASSERT_EQ(dialog.cxGrid2->rowCount(), 1);
        DoubleClickRow(dialog, 0);
        // A double-click switches to the detail page and fills in the postal code, address and
        // note.
        EXPECT_EQ(dialog.page1->currentIndex(), 1);
        EXPECT_EQ(dialog.CUSTZP_MR->text(), QStringLiteral("06164"));
        EXPECT_EQ(dialog.CUSTAD_MR->text(), c.address);
        EXPECT_EQ(dialog.lbl_etcadd->text(), c.note);
        // Any key in the search edit goes back to the list.
        QTest::keyClick(dialog.JUUSOO_SA, Qt::Key_A);
        EXPECT_EQ(dialog.page1->currentIndex(), 0);
    }
}

// The dialog runs modally and exec blocks, so each case's actions run from a zero-delay timer
// inside its event loop. Only a double-clicked row followed by Enter in the detail edit or
// cxButton1 gives Accepted. Enter in the list, or on the detail page without a choice, does not.
TEST_F(AddressServiceTest, OnlyAChosenAddressClosesWithOk) {
    Answer({200, kTwoAddresses, 0});
    struct Case {
        const char* name;
        std::function<void(TfAS1000X&)> act;
        int result;
        QString zip;
        QString address;
        QString detail;
    };
    const Case cases[] = {
        {"Enter in the search edit and in an empty list",
         [](TfAS1000X& d) {
             QTest::keyClick(d.JUUSOO_SA, Qt::Key_Return);
             d.cxGrid2->setFocus();
             QTest::keyClick(d.cxGrid2, Qt::Key_Return);
         },
         QDialog::Rejected},
        {"the detail page without a choice",
         [](TfAS1000X& d) {
             d.page1->setCurrentIndex(1);
             d.CUSTA2_MR->setFocus();
             QTest::keyClick(d.CUSTA2_MR, Qt::Key_Return);
             d.cxButton1->click();
         },
         QDialog::Rejected},
        {"rows listed but none chosen",
         [](TfAS1000X& d) {
             SearchFor(d, QStringLiteral("반포대로"));
             d.cxGrid2->setCurrentCell(-1, -1);
             QTest::keyClick(d.cxGrid2, Qt::Key_Return);
             d.page1->setCurrentIndex(1);
             QTest::keyClick(d.CUSTA2_MR, Qt::Key_Return);
         },
         QDialog::Rejected},
        {"Enter on a row chooses nothing",
         [](TfAS1000X& d) {
             SearchFor(d, QStringLiteral("반포대로"));
             d.cxGrid2->setFocus();
             d.cxGrid2->setCurrentCell(1, 1);
             QTest::keyClick(d.cxGrid2, Qt::Key_Return);
             d.page1->setCurrentIndex(1);
             QTest::keyClick(d.CUSTA2_MR, Qt::Key_Return);
         },
         QDialog::Rejected},
        {"a double-click on a row, a detail, Enter",
         [](TfAS1000X& d) {
             SearchFor(d, QStringLiteral("반포대로"));
             DoubleClickRow(d, 1);
             d.CUSTA2_MR->insert(QStringLiteral("3층"));
             QTest::keyClick(d.CUSTA2_MR, Qt::Key_Return);
         },
         QDialog::Accepted, QStringLiteral("06164"), QStringLiteral("서울 강남구 테헤란로 521"),
         QStringLiteral("3층")},
        {"an empty detail line is valid",
         [](TfAS1000X& d) {
             SearchFor(d, QStringLiteral("반포대로"));
             DoubleClickRow(d, 0);
             d.cxButton1->click();
         },
         QDialog::Accepted, QStringLiteral("06591"), QStringLiteral("서울 서초구 반포대로 58"),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A shown owner of known size, so the test can check that the dialog opens centered on it.
        QWidget owner;
        owner.resize(900, 700);
        owner.show();
        TfAS1000X dialog(&owner);
        QTimer::singleShot(0, &dialog, [&] {
            dialog.activateWindow();
            if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "never came up";
            EXPECT_EQ(dialog.page1->currentIndex(), 0);
            const QRect ownerRect(owner.mapToGlobal(QPoint(0, 0)), owner.size());
            // The frame's center must lie within 40 pixels of the owner's center, horizontal and
            // vertical distances summed.
            EXPECT_LE((dialog.frameGeometry().center() - ownerRect.center()).manhattanLength(), 40);
            dialog.JUUSOO_SA->setFocus();
            c.act(dialog);
            // Cases that leave the dialog open are rejected here, so exec returns instead of
            // waiting.
            if (dialog.isVisible()) dialog.reject();
        });
        EXPECT_EQ(dialog.exec(), c.result);
        // A rejected dialog's fields are not checked.
        if (c.result != QDialog::Accepted) continue;
        EXPECT_EQ(dialog.CUSTZP_MR->text(), c.zip);
        EXPECT_EQ(dialog.CUSTAD_MR->text(), c.address);
        EXPECT_EQ(dialog.CUSTA2_MR->text(), c.detail);
    }
}

// Enter (main or keypad) and Esc in the list, and Esc in either edit, must neither close nor
// accept the dialog. Each case checks the page, the postal code, which control holds focus, and
// that no message appeared.
TEST_F(AddressServiceTest, EnterInTheListAndEscLeaveTheDialogAsItIs) {
    Answer({200, kTwoAddresses, 0});
    struct Case {
        const char* name;
        bool choose;                                // a row double-clicked first
        std::function<QWidget*(TfAS1000X&)> target; // where the key goes
        Qt::Key key;
        int page;      // the page shown afterwards
        QString zip;   // CUSTZP_MR afterwards
        QString focus; // the control holding the focus afterwards
    };
    const auto list = [](TfAS1000X& d) -> QWidget* { return d.cxGrid2; };
    const auto search = [](TfAS1000X& d) -> QWidget* { return d.JUUSOO_SA; };
    const auto detail = [](TfAS1000X& d) -> QWidget* { return d.CUSTA2_MR; };
    const QString zip = QStringLiteral("06164");
    const Case cases[] = {
        {"Enter on a listed row", false, list, Qt::Key_Return, 0, QString(), "cxGrid2"},
        {"Enter on the keypad", false, list, Qt::Key_Enter, 0, QString(), "cxGrid2"},
        {"Esc in the list", false, list, Qt::Key_Escape, 0, QString(), "cxGrid2"},
        // Like every key there, Esc in the search edit goes back to the list.
        {"Esc in the search edit", true, search, Qt::Key_Escape, 0, zip, "JUUSOO_SA"},
        {"Esc in the detail edit", true, detail, Qt::Key_Escape, 1, zip, "CUSTA2_MR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMsgDlgAnswers messages;
        TfAS1000X dialog;
        ShowActive(dialog);
        SearchFor(dialog, QStringLiteral("반포대로"));
        ASSERT_EQ(dialog.cxGrid2->rowCount(), 2);
        if (c.choose) DoubleClickRow(dialog, 1);
        QWidget* target = c.target(dialog);
        target->setFocus(Qt::OtherFocusReason);
        // A current cell makes Enter and Esc land on a real row, where they could be mistaken for
        // a choice.
        if (target == dialog.cxGrid2) dialog.cxGrid2->setCurrentCell(1, 1);
        QTest::keyClick(target, c.key);
        EXPECT_TRUE(dialog.isVisible());
        // The dialog is still visible, and result() is still 0, so no accept was recorded.
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(dialog.page1->currentIndex(), c.page);
        EXPECT_EQ(dialog.CUSTZP_MR->text(), c.zip);
        ASSERT_NE(dialog.focusWidget(), nullptr);
        EXPECT_EQ(dialog.focusWidget()->objectName(), c.focus);
        EXPECT_TRUE(messages.calls().empty());
    }
}

// wf_SplitText drops empty pieces but keeps the blanks inside the others. CountOpenBrackets counts
// both '(' and '['. wf_ExtractNote gives nothing when ')' comes first or the group never closes.
// EnvelopeError tolerates blanks around JSON tokens and answers ERROR when status has no value.
TEST(AddressServiceText, SplitTextAndNotes) {
    using D = TfAS1000X;
    EXPECT_EQ(D::wf_SplitText(QStringLiteral("a,, b ,"), QStringLiteral(",")),
              (QStringList{QStringLiteral("a"), QStringLiteral(" b ")}));
    EXPECT_EQ(D::wf_SplitText(QStringLiteral("abc"), QStringLiteral(",")),
              QStringList{QStringLiteral("abc")});
    EXPECT_EQ(D::wf_SplitText(QStringLiteral("\n서초동 1"), QStringLiteral("\n")),
              QStringList{QStringLiteral("서초동 1")});
    EXPECT_EQ(D::CountOpenBrackets(QStringLiteral("a (b) [c")), 2);
    EXPECT_EQ(D::wf_ExtractNote(QStringLiteral("a) (b")), QString());
    EXPECT_EQ(D::wf_ExtractNote(QStringLiteral("a (b")), QString());
    EXPECT_EQ(D::EnvelopeError(QStringLiteral("{ \"status\" : \"정상\" , \"result\":[]}")),
              QString());
    EXPECT_EQ(D::EnvelopeError(QStringLiteral("{\"status\"}")), QStringLiteral("ERROR"));
}

} // namespace
