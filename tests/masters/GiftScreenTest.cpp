// 사은품 마스터등록 and its registration dialog offscreen against the real data server: the list
// of a customer's items, the required fields in order with the focus on the field, the serial and
// the stored forms of a registration typed in the dialog, a second click while one runs, the
// marked items deleted whole or not at all, the keys of the mouse-only buttons, and which
// customers a customer user and a branch user reach.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/ListGrid.h"
#include "masters/AE1110W.h"
#include "masters/AE1111.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestDb.h"
#include "tests/terminal/ScopedUser.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registers the client environment once for the whole test binary. The variable exists only so
// that the registration runs during static initialization.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Every customer code the tests write starts with GF57, so clean() can remove all of them with one
// LIKE pattern and leave other data alone.
const QString kCus = QStringLiteral("GF57S");
const QString kOther = QStringLiteral("GF57T");
// SetUp puts kCus under this branch code and kOther under a different one. The branch-user cases
// depend on that split.
const QString kAgency = QStringLiteral("41000001");

class GiftScreenTest : public ::testing::Test {
protected:
    // Each test starts with no GF57 rows and two customers without items: kCus under kAgency, and
    // kOther under another branch.
    void SetUp() override {
        clean();
        exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES (?, '선물상사', ?), "
                            "(?, '다른상사', '30100011')"),
             {kCus, kAgency, kOther});
    }
    // The form is destroyed first, so no screen is still holding data when the trigger and rows
    // go. IF EXISTS covers tests that never created the trigger.
    void TearDown() override {
        form.reset();
        exec(QStringLiteral("DROP TRIGGER IF EXISTS GF57_SCREEN_REFUSE"));
        clean();
    }
    static void clean() {
        exec(QStringLiteral("DELETE FROM A111 WHERE CUSCDE LIKE 'GF57%'"));
        exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'GF57%'"));
    }
    // Writes an item straight into A111 with fixed names, currency USD, price 2.5 and use flag Y.
    // This lets tests set up serials, gaps included, without the dialog.
    static void addItem(const QString& customer, int serial, const QString& title) {
        exec(QStringLiteral("INSERT INTO A111 (CUSCDE, ADMSLN, TITLES, LOCITM, ENGITM, TONGFA, "
                            "ITMAMT, USEGBN) VALUES (?, ?, ?, '현지', 'Local', 'USD', 2.5, 'Y')"),
             {customer, serial, title});
    }
    // Returns one pipe-joined line per stored item, in serial order, so a test can compare every
    // stored column of a row at once.
    static QStringList stored(const QString& customer) {
        return rows(QStringLiteral("SELECT CONCAT_WS('|', ADMSLN, TITLES, LOCITM, ENGITM, ITMURL, "
                                   "TONGFA, ITMAMT, USEGBN) FROM A111 WHERE CUSCDE = ? ORDER BY "
                                   "ADMSLN"),
                    {customer});
    }

    // Replaces any earlier form, so each call gets a fresh screen under the current user. The wait
    // for activation makes the later focus checks meaningful.
    TfAE1111& open() {
        form = std::make_unique<TfAE1111>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Runs Find as if the customer code had been typed into the box.
    void find(const QString& customer) {
        form->CUSCDE_SA->setText(customer);
        form->wf_Find_CA();
    }
    // Reads the displayed text of one grid column, looked up by field name, for every row in
    // order.
    QStringList listed(const char* field) const {
        QStringList out;
        for (int r = 0; r < form->grd->rowCount(); ++r)
            out << form->grd->displayText(r, form->grdcol(QString::fromLatin1(field)));
        return out;
    }
    // Marks the checkbox column of one grid row, which the delete acts on.
    void mark(int row) { form->grd->setChecked(row, form->grdcol(QStringLiteral("CHKBOX")), true); }
    // Opens the dialog by the mouse and runs act in it; "닫기" closes it afterwards.
    void inDialog(const std::function<void(TfAE1110W&)>& act) {
        // The flag is checked after the click, so a dialog that never opened fails the test
        // instead of quietly skipping act.
        bool ran = false;
        auto watch = ModalWatch::on<TfAE1110W>([&](TfAE1110W* d) {
            act(*d);
            ran = true;
            d->Exit_SA->click();
        });
        form->CA->Button(Nick1B)->click();
        EXPECT_TRUE(ran);
    }
    // Focusing and selecting everything first makes the new text replace whatever the field held.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        // The test library types Latin characters only: Hangul goes in as an input method does.
        bool latin = true;
        // A string goes in key by key only if every character is below 128. A single Hangul
        // character sends the whole string through insert. For example, "Pouch, Kim's" is typed,
        // while "세트" is inserted.
        for (QChar c : text)
            latin = latin && c.unicode() < 128;
        if (latin)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }
    // Fills the three required fields in the order the dialog checks them.
    static void fill(TfAE1110W& d, const QString& title, const QString& local,
                     const QString& english) {
        type(d.TITLES_SA, title);
        type(d.LOCITM_SA, local);
        type(d.ENGITM_SA, english);
    }

    std::unique_ptr<TfAE1111> form;
};

// Serials 1 and 3 are listed with counters 1 and 2. The counter numbers the shown rows, while
// ADMSLN keeps the stored gap.
TEST_F(GiftScreenTest, FindListsTheCustomersItemsOrSaysThereAreNone) {
    addItem(kCus, 1, QStringLiteral("세트A"));
    addItem(kCus, 3, QStringLiteral("세트B"));
    ScopedMsgDlgAnswers answers;
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("사은품 마스터등록-[AE1111]"));
    find(kCus);
    // A find that returns rows shows no message at all.
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(form->NumTotCount->Value(), 2);
    EXPECT_EQ(listed("COLCNT"), (QStringList{"1", "2"}));
    EXPECT_EQ(listed("TITLES"), (QStringList{"세트A", "세트B"}));
    EXPECT_EQ(listed("ADMSLN"), (QStringList{"1", "3"}));
    EXPECT_EQ(listed("ITMAMT"), (QStringList{"2.5", "2.5"}));
    // The grid carries the customer code and serial, but both columns stay hidden.
    for (const char* hidden : {"CUSCDE", "ADMSLN"})
        EXPECT_TRUE(form->grd->isColumnHidden(form->grdcol(QString::fromLatin1(hidden))));

    // kOther has no items. Find reports this once, with the screen title as caption, and clears
    // both the grid and the count.
    find(kOther);
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("조회된 자료가 없습니다.")});
    EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("사은품 마스터등록-[AE1111]"));
    EXPECT_EQ(form->grd->rowCount(), 0);
    EXPECT_EQ(form->NumTotCount->Value(), 0);
}

TEST_F(GiftScreenTest, ThePopupMenuMarksSelectedAndAllRows) {
    for (int s = 1; s <= 3; ++s)
        addItem(kCus, s, QStringLiteral("세트"));
    open();
    find(kCus);
    // Looks up a popup-menu entry by caption and returns nullptr when there is none. The ASSERT
    // below turns that into a failure of the step.
    const auto action = [&](const QString& caption) {
        for (QAction* a : form->grd->popupMenu()->actions())
            if (a->text() == caption) return a;
        return static_cast<QAction*>(nullptr);
    };
    const auto marks = [&] {
        QList<bool> out;
        for (int r = 0; r < form->grd->rowCount(); ++r)
            out << form->grd->isChecked(r, form->grdcol(QStringLiteral("CHKBOX")));
        return out;
    };
    // The steps run in order, each starting from the marks the previous one left. They mark all
    // rows, unmark selected row 1, unmark all, then mark only selected row 2.
    const struct {
        const char* item;
        int selected; // -1: none selected
        QList<bool> marks;
    } steps[] = {{"전체선택", -1, {true, true, true}},
                 {"취소", 1, {true, false, true}},
                 {"전체취소", -1, {false, false, false}},
                 {"선택", 2, {false, false, true}}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.item);
        // Steps that act on every row run without selecting a row first.
        if (s.selected >= 0) form->grd->selectRow(s.selected);
        QAction* a = action(QString::fromUtf8(s.item));
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_EQ(marks(), s.marks);
    }
}

// One required-field case: the three typed values, the single message expected, and the index of
// the field that must get the focus.
struct RequiredCase {
    const char* name;
    const char* title;
    const char* local;
    const char* english;
    const char* message;
    int field; // 0 title, 1 local name, 2 English name
};

class GiftRequired : public GiftScreenTest, public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(GiftRequired, InOrderWithTheFocusOnTheField) {
    const RequiredCase& c = GetParam();
    ScopedMsgDlgAnswers answers;
    open();
    find(kCus);
    // Drops any messages from opening and finding, so only the dialog's own message is counted.
    answers.clearCalls();
    inDialog([&](TfAE1110W& d) {
        fill(d, QString::fromUtf8(c.title), QString::fromUtf8(c.local),
             QString::fromUtf8(c.english));
        d.cxButton1->click();
        // Exactly one message shows that the dialog stops at the first empty field. The cases of "
        // " and " " show that a field holding only spaces counts as empty.
        ASSERT_EQ(answers.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("사은품등록-[AE1110W]"));
        QLineEdit* const fields[] = {d.TITLES_SA, d.LOCITM_SA, d.ENGITM_SA};
        EXPECT_EQ(QApplication::focusWidget(), fields[c.field]);
        // Nothing typed is lost.
        EXPECT_EQ(d.LOCITM_SA->text(), QString::fromUtf8(c.local));
    });
    // The refused save writes no row and adds none to the list.
    EXPECT_TRUE(stored(kCus).isEmpty());
    EXPECT_EQ(form->grd->rowCount(), 0);
}

// AllEmpty leaves all three fields empty and expects only the title message. That fixes the order
// as title, local name, English name.
INSTANTIATE_TEST_SUITE_P(
    Fields, GiftRequired,
    ::testing::Values(RequiredCase{"AllEmpty", "  ", "", "", "타이틀을 등록해 주세요.", 0},
                      RequiredCase{"NoLocal", "세트", " ", "", "현지 상품명을  등록해 주세요.", 1},
                      RequiredCase{"NoEnglish", "세트", "현지", "  ",
                                   "영문 상품명을  등록해 주세요.", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftScreenTest, RegistrationNeedsACustomerOfTheUsers) {
    // The box left empty, a code nobody has, and a branch user's code of another branch.
    const struct {
        const char* typed;
        bool branch;
    } cases[] = {{"", false}, {"GF57ZZ", false}, {"GF57T", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Employees may type any customer. The branch case runs as the user of kAgency, and GF57T
        // belongs to a different branch.
        ScopedUser user(c.branch ? branchUser(kAgency) : UserValues{.kind = UserKind::Employee});
        ScopedMsgDlgAnswers answers;
        open();
        form->CUSCDE_SA->setText(QString::fromLatin1(c.typed));
        // If the dialog does open, the watcher closes it, so a wrong pass fails on seen() instead
        // of hanging.
        auto watch = ModalWatch::on<TfAE1110W>([](TfAE1110W* d) { d->close(); });
        form->CA->Button(Nick1B)->click();
        EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("업체코드를 등록해 주세요.")});
        // The refusal is the message alone; the dialog is never shown.
        EXPECT_FALSE(watch.seen());
        // Resetting inside the loop means the next case opens a fresh screen under its own user.
        form.reset();
    }
    // The branch's own customer opens the dialog.
    ScopedUser user(branchUser(kAgency));
    open();
    form->CUSCDE_SA->setText(kCus);
    // The dialog takes its customer from the screen's box when it opens.
    inDialog([](TfAE1110W& d) { EXPECT_EQ(d.CUSCDE, kCus); });
}

TEST_F(GiftScreenTest, RegistrationTakesTheNextSerialAndStoresTheCleanedForms) {
    ScopedMsgDlgAnswers answers;
    open();
    find(kCus);
    answers.clearCalls();
    inDialog([&](TfAE1110W& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("사은품등록-[AE1110W]"));
        // Before anything is typed, the price reads 0 and no use flag is chosen.
        EXPECT_EQ(d.ITMAMT_SA->DecimalValue().toString(), QStringLiteral("0"));
        EXPECT_EQ(d.USEGBN_SA->currentText(), QString());
        // The customer's first item is 1.
        fill(d, QStringLiteral("선물,세트'A"), QStringLiteral("파우치, 'S'"),
             QStringLiteral("Pouch, Kim's"));
        // The URL keeps its comma and apostrophe in storage, unlike the three names (see rows[0]
        // below).
        type(d.ITMURL_SA, QStringLiteral("http://x/p?a=1,2'"));
        // Three decimals are typed here; rows[0] shows the value stored as 1.24.
        type(d.ITMAMT_SA, QStringLiteral("1.235"));
        d.TONGFA_SA->setCurrentText(QStringLiteral("EUR"));
        d.USEGBN_SA->setCurrentText(QStringLiteral("N"));
        // A successful save clears the fields and keeps the dialog open, with no message.
        d.cxButton1->click();
        // Ready for the next item.
        EXPECT_EQ(d.TITLES_SA->text(), QString());
        EXPECT_EQ(d.LOCITM_SA->text(), QString());
        EXPECT_EQ(d.ENGITM_SA->text(), QString());
        EXPECT_EQ(d.ITMURL_SA->text(), QString());
        EXPECT_EQ(d.TONGFA_SA->currentText(), QString());
        EXPECT_EQ(d.ITMAMT_SA->DecimalValue().toString(), QStringLiteral("0"));
        // After a save the use flag comes back as Y, although it was blank when the dialog opened.
        EXPECT_EQ(d.USEGBN_SA->currentText(), QStringLiteral("Y"));
        EXPECT_EQ(QApplication::focusWidget(), d.TITLES_SA);
        // After 1, 2 and 5 the next is 6.
        addItem(kCus, 2, QStringLiteral("x"));
        addItem(kCus, 5, QStringLiteral("x"));
        fill(d, QStringLiteral("둘째"), QStringLiteral("현지"), QStringLiteral("Second"));
        d.cxButton1->click();
    });
    // Streaming the texts puts any unexpected message into the failure output.
    EXPECT_TRUE(answers.calls().empty()) << answers.texts().join(u'/').toStdString();
    const QStringList rows = stored(kCus);
    // Four rows: the two saves plus the direct inserts at serials 2 and 5.
    ASSERT_EQ(rows.size(), 4);
    // In the three names each comma is stored as U+FF0C and each apostrophe as U+2032. The URL is
    // stored as typed, and 1.235 becomes 1.24.
    EXPECT_EQ(rows[0], QStringLiteral("1|선물\uFF0C세트\u2032A|파우치\uFF0C \u2032S\u2032|"
                                      "Pouch\uFF0C Kim\u2032s|http://x/p?a=1,2'|EUR|1.24|N"));
    // The second save had no URL and no price typed. It is stored with an empty URL, price 0.00
    // and the flag Y that the reset chose.
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("6|둘째|현지|Second||")));
    EXPECT_TRUE(rows[3].endsWith(QStringLiteral("|0.00|Y")));
    // The list's new rows show what was typed until the next find.
    EXPECT_EQ(listed("COLCNT"), (QStringList{"1", "2"}));
    EXPECT_EQ(listed("ADMSLN"), (QStringList{"1", "6"}));
    EXPECT_EQ(listed("TITLES"), (QStringList{"선물,세트'A", "둘째"}));
    EXPECT_EQ(listed("CUSCDE"), (QStringList{kCus, kCus}));
    // After a new Find the list shows the stored forms, with the replaced characters.
    find(kCus);
    EXPECT_EQ(listed("TITLES").value(0), QStringLiteral("선물\uFF0C세트\u2032A"));
}

TEST_F(GiftScreenTest, APriceOfNineTypedCharactersStaysWholeWhenShownWithItsMarks) {
    ScopedMsgDlgAnswers answers;
    open();
    form->CUSCDE_SA->setText(kCus);
    inDialog([&](TfAE1110W& d) {
        fill(d, QStringLiteral("세트"), QStringLiteral("현지"), QStringLiteral("Local"));
        // Ten digits are typed, and the box keeps only the first nine.
        type(d.ITMAMT_SA, QStringLiteral("1234567890"));
        EXPECT_EQ(d.ITMAMT_SA->text(), QStringLiteral("123456789"));
        // Leaving the box shows "123,456,789", longer than what may be typed.
        d.TITLES_SA->setFocus();
        // Once the focus leaves, the value stays 123456789 even though its grouped display is
        // longer than nine characters.
        EXPECT_EQ(d.ITMAMT_SA->DecimalValue().toString(), QStringLiteral("123456789"));
        d.cxButton1->click();
    });
    EXPECT_TRUE(answers.calls().empty()) << answers.texts().join(u'/').toStdString();
    ASSERT_EQ(stored(kCus).size(), 1);
    // The price is stored with two decimals. The last field is empty because the use flag was
    // never chosen in this fresh dialog.
    EXPECT_TRUE(stored(kCus)[0].endsWith(QStringLiteral("|123456789.00|")));
}

TEST_F(GiftScreenTest, AFailedInsertKeepsTheFieldsAndASecondClickMeanwhileDoesNothing) {
    // The trigger refuses every insert for kCus, so the save passes the dialog's checks and then
    // fails on the server.
    exec(QStringLiteral("CREATE TRIGGER GF57_SCREEN_REFUSE BEFORE INSERT ON A111 FOR EACH ROW IF "
                        "NEW.CUSCDE = 'GF57S' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                        "'refused by the test'; END IF"));
    ScopedMsgDlgAnswers answers;
    open();
    find(kCus);
    answers.clearCalls();
    inDialog([&](TfAE1110W& d) {
        fill(d, QStringLiteral("세트"), QStringLiteral("현지"), QStringLiteral("Local"));
        // While the first registration's message shows, the button is clicked again.
        bool clickedAgain = false;
        // install returns the handler it replaces. The new handler calls that one, so the answers
        // already set up still apply.
        MsgDlgSeam::Handler answer;
        answer = MsgDlgSeam::install([&](const MsgDlgCall& call) {
            if (!clickedAgain) {
                clickedAgain = true;
                // The second click happens while the error message of the first save is showing. A
                // single message in total shows that it started no second save.
                d.cxButton1->click();
            }
            return answer(call);
        });
        d.cxButton1->click();
        // Restores the earlier handler so no later message reaches this lambda, which refers to
        // the dialog.
        MsgDlgSeam::install(answer);
        EXPECT_TRUE(clickedAgain);
        EXPECT_EQ(answers.texts(), QStringList{QStringLiteral(
                                       "출고 등록중 에러가 발생하였습니다. 다시 등록해 주세요..")});
        // A failed insert leaves the typed fields as they were, so the user can retry.
        EXPECT_EQ(d.TITLES_SA->text(), QStringLiteral("세트"));
        EXPECT_EQ(d.ENGITM_SA->text(), QStringLiteral("Local"));
    });
    EXPECT_TRUE(stored(kCus).isEmpty());
    EXPECT_EQ(form->grd->rowCount(), 0);
}

TEST_F(GiftScreenTest, DeleteAsksAndTakesTheMarkedItemsWholeOrNotAtAll) {
    for (int s = 1; s <= 4; ++s)
        addItem(kCus, s, QStringLiteral("세트%1").arg(s));
    ScopedMsgDlgAnswers answers;
    open();
    find(kCus);
    // Rows 0, 1 and 3 hold serials 1, 2 and 4.
    mark(0);
    mark(1);
    mark(3);
    // The walk goes from the last row up: the delete of serial 2 fails after 4 went.
    exec(QStringLiteral("CREATE TRIGGER GF57_SCREEN_REFUSE BEFORE DELETE ON A111 FOR EACH ROW IF "
                        "OLD.CUSCDE = 'GF57S' AND OLD.ADMSLN = 2 THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused by the test'; END IF"));
    // The steps share state in order. "No" deletes nothing. "Yes" with the trigger fails on serial
    // 2 after serial 4 went, and all four remain. Without the trigger, 1, 2 and 4 go and 3
    // remains. With nothing marked, "Yes" still reports completion and changes nothing.
    const struct {
        const char* step;
        int answer;
        QStringList said;
        QStringList serialsLeft;
    } steps[] = {
        {"No", mrNo, {"선택된 사운품 데이터를 삭제 하시겠습니까?"}, {"1", "2", "3", "4"}},
        {"Failing",
         mrYes,
         {"선택된 사운품 데이터를 삭제 하시겠습니까?", "db 갱신중에 에러가 발생하였습니다.."},
         {"1", "2", "3", "4"}},
        {"Done", mrYes, {"선택된 사운품 데이터를 삭제 하시겠습니까?", "완료 되었습니다."}, {"3"}},
        {"NothingMarked",
         mrYes,
         {"선택된 사운품 데이터를 삭제 하시겠습니까?", "완료 되었습니다."},
         {"3"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // The trigger is dropped just before the third step, so that step's delete goes through.
        if (QLatin1String(s.step) == QLatin1String("Done"))
            exec(QStringLiteral("DROP TRIGGER GF57_SCREEN_REFUSE"));
        answers.clearCalls();
        // Queues the answer to the confirmation. Every step checks the caption and kind of its
        // first message.
        answers.queue(s.answer);
        form->CA->Button(Nick2B)->click();
        EXPECT_EQ(answers.texts(), s.said);
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
        EXPECT_EQ(answers.calls()[0].kind, mkConfirmation);
        // Both the grid and the table are checked, so the list must follow the table after each
        // step, the failed one included.
        EXPECT_EQ(listed("ADMSLN"), s.serialsLeft);
        QStringList serials;
        for (const QString& row : stored(kCus))
            serials << row.section(u'|', 0, 0);
        EXPECT_EQ(serials, s.serialsLeft);
    }
}

TEST_F(GiftScreenTest, TheKeysOfTheMouseOnlyButtonsDoNothing) {
    addItem(kCus, 1, QStringLiteral("세트"));
    ScopedMsgDlgAnswers answers;
    open();
    form->CUSCDE_SA->setText(kCus);
    auto watch = ModalWatch::on<TfAE1110W>([](TfAE1110W* d) { d->close(); });
    form->grd->setFocus();
    // F2 runs Find, as the row count then shows.
    QTest::keyClick(form->grd, Qt::Key_F2);
    EXPECT_EQ(form->grd->rowCount(), 1) << "Find by its key";
    mark(0);
    // With a row marked, neither F6 nor F7 may open the dialog or ask about deleting.
    QTest::keyClick(form->grd, Qt::Key_F6);
    QTest::keyClick(form->grd, Qt::Key_F7);
    // Lets any queued key handling run before checking that nothing happened.
    QCoreApplication::processEvents();
    EXPECT_FALSE(watch.seen());
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(stored(kCus).size(), 1);
}

TEST_F(GiftScreenTest, ACustomerUserIsFixedToItsCustomerAndABranchUserToItsCustomers) {
    addItem(kCus, 1, QStringLiteral("우리 세트"));
    addItem(kOther, 1, QStringLiteral("남의 세트"));
    // typed is nullptr for a user whose box must be disabled and already filled with that user's
    // customer.
    const struct {
        const char* user;
        UserValues values;
        const char* typed; // the customer box before Find, when the user may type
        QStringList titles;
    } cases[] = {
        {"customer",
         {.kind = UserKind::Customer,
          .customer = kOther,
          .customerName = QStringLiteral("다른상사")},
         nullptr,
         {"남의 세트"}},
        {"branch, nothing typed", branchUser(kAgency), "", {"우리 세트"}},
        {"branch, another branch's customer", branchUser(kAgency), "GF57T", {}},
        {"employee", {.kind = UserKind::Employee}, "", {"남의 세트", "우리 세트"}},
    };
    // Expected results: the customer user sees only kOther's item; the branch user sees its own
    // customer's item with the box empty and nothing for another branch's code; the employee sees
    // both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        ScopedUser user(c.values);
        ScopedMsgDlgAnswers answers;
        open();
        if (c.typed) {
            EXPECT_TRUE(form->CUSCDE_SA->isEnabled());
            form->CUSCDE_SA->setText(QString::fromLatin1(c.typed));
        } else {
            EXPECT_FALSE(form->CUSCDE_SA->isEnabled());
            EXPECT_EQ(form->CUSCDE_SA->text(), kOther);
            EXPECT_EQ(form->CUSNME_SA->text(), QStringLiteral("다른상사"));
            // Whatever the box holds, the customer's own items.
            form->CUSCDE_SA->setText(kCus);
        }
        form->wf_Find_CA();
        QStringList titles;
        // Only GF57 rows count, so other customers' data is ignored. The titles are sorted so the
        // comparison does not depend on listing order.
        for (int r = 0; r < form->grd->rowCount(); ++r)
            if (form->grd->text(r, QStringLiteral("CUSCDE")).startsWith(QLatin1String("GF57")))
                titles << form->grd->text(r, QStringLiteral("TITLES"));
        titles.sort();
        EXPECT_EQ(titles, c.titles);
        form.reset();
    }
}

} // namespace
