/*
 * Exercises the bound edit controls (numeric, text, date, masked and pop edits), the label and the
 * field-kit helpers by driving real widgets in a shown, active window. Most tests build a Screen
 * whose FakeArea records the dirty marks and state changes the edits ask for, type keys through
 * QTest, then check text, stored values, raised events and area calls. Static hooks such as
 * CalendarOpener, DefaultPopupOpener and CodeCheck are replaced with lambdas and set back to
 * nullptr at the end, so that later tests see no stale hook. ScopedMsgDlgAnswers captures message
 * dialogs instead of showing them. Focus-dependent steps need show() and enter() to succeed first,
 * which is why they are asserted.
 */
#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"

#include "framework/AppEnv.h"
#include "framework/kit/FieldKit.h"
#include "shell/MsgDlg.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include "tests/support/BoxText.h"
#include "tests/support/QtAppEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Registered during static initialisation so gtest runs the Qt application setup before any test;
// gtest takes ownership of the environment, and the pointer is kept only so that the call has
// somewhere to go.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment(true));

// The single character U+FF02, which a text edit writes in place of a typed ASCII double quote in
// general and master-foreign-key fields (see QuoteRewriteAsTyped).
const QString kWideQuote = QString(QChar(0xFF02));

// A work area that notes what the edits ask of it.
class FakeArea : public QWidget, public TkcAreaLink {
public:
    explicit FakeArea(QWidget* parent) : QWidget(parent) {}

    // Returned by GetDeleBool; a test sets it after entry to show that the edit then marks only
    // itself and leaves the area untouched.
    bool deleBool = false;
    bool dirty = false;
    // Counts every SetDirty call, so tests can prove that typing back to an unchanged value asks
    // nothing more of the area.
    int setDirtyCalls = 0;
    TStateMode state = smBrowse;
    int modeChangeCalls = 0;
    // Read by key-field edits: only a Panel receives SetAreaModeChange (see
    // KeyChangeGoesToThePanelOnly).
    TkcAreaKind kind = TkcAreaKind::Panel;

    bool GetDeleBool() const override { return deleBool; }
    void SetDirty(bool value) override {
        dirty = value;
        ++setDirtyCalls;
    }
    TStateMode GetCurStateMode() override { return state; }
    void SetCurStateMode(TStateMode smMode) override { state = smMode; }
    // Counts the request, moves browse to edit as the tests expect of an area, and leaves smInsert
    // as it is; it always accepts.
    bool SetAreaModeChange(QObject*) override {
        ++modeChangeCalls;
        if (state == smBrowse) state = smEdit;
        return true;
    }
    TkcNavigator* GetNavigator() const override { return nullptr; }
    TkcAreaKind AreaKind() const override { return kind; }
};

// A screen: one work area for the edits and a plain edit to move the focus to.
class Screen {
public:
    Screen() {
        // The window's object name is the screen name the edits may look up; the area fills the
        // top 260 pixels and the plain edit sits below it, outside the area.
        window.setObjectName(QStringLiteral("fTEST01"));
        window.resize(640, 320);
        area = new FakeArea(&window);
        area->setGeometry(0, 0, 640, 260);
        other = new QLineEdit(&window);
        other->setGeometry(10, 280, 100, 21);
    }

    // Returns whether the window became active, because keyboard focus only moves inside an active
    // window and every typing test depends on it.
    bool show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Enters a control as the user does when tabbing to it.
    static bool enter(QWidget* w) {
        // Tab focus reason, so the edit runs its entry steps as it does for the user; qWaitFor
        // returns false if the focus never arrives within its timeout.
        w->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([w] { return w->hasFocus(); });
    }
    // Fails if the edit pulls the focus back on exit, so tests that expect a refused exit move the
    // focus with setFocus directly instead.
    bool leave() { return enter(other); }

    QWidget window;
    FakeArea* area = nullptr;
    QLineEdit* other = nullptr;
};

// Keys as the user types them; "\b" is Backspace, "<" the left arrow.
void Type(QWidget* w, const QString& keys) {
    // One key event per character, so every key passes through the edit's filter on its own; as a
    // result, a literal "<" or Backspace character cannot be typed through this helper.
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(w, Qt::Key_Backspace);
        else if (c == u'<')
            QTest::keyClick(w, Qt::Key_Left);
        else
            QTest::keyClicks(w, QString(c));
    }
}

// ---------------------------------------------------------------------------------------------
// Numeric edit.

struct NumKeysRow {
    const char* name;
    double min;
    double max;
    // Any negative value skips SetDigFormatStyle and keeps the edit's own default format.
    int style; // -1: the default
    QString keys;
    // The text while the edit still has the focus, before any exit formatting.
    QString typedText;
    double value;
    // The text once the focus has left, after the display format has been applied.
    QString exitText;
};

TEST(KcNumEdit, KeyFilterAsTyped) {
    const double top = TkcNumEdit::kDefaultMax;
    // Worked example, "Max is shown selected": with Max 100.99, the keys "101" exceed it, so the
    // edit shows "100.99" selected, and the following "9" replaces that selection, leaving "9" and
    // the value 9.
    const std::vector<NumKeysRow> rows = {
        {"minus on empty shows -0, next digit replaces the zero", -100.99, top, -1, "-5", "-5", -5,
         "-5"},
        {"separator on empty shows 0.0 with the last zero selected", 0, top, -1, ".5", "0.5", 0.5,
         "0.5"},
        {"minus refused when Min is 0", 0, top, -1, "-7", "7", 7, "7"},
        {"fifth decimal refused at 4 digits", 0, top, -1, "1.23456", "1.2345", 1.2345, "1.2345"},
        {"separator refused at 0 digits", 0, top, 4, "1.5", "15", 15, "15"},
        {"second separator refused", 0, top, -1, "1.2.3", "1.23", 1.23, "1.23"},
        {"minus only first", -100, top, -1, "5-", "5", 5, "5"},
        {"second minus refused", -100, top, -1, "-5-", "-5", -5, "-5"},
        {"above Max shows Max", 0, 100.99, -1, "101", "100.99", 100.99, "100.99"},
        {"Max is shown selected, the next digit replaces it", 0, 100.99, -1, "1019", "9", 9, "9"},
        {"below Min shows Min", -100.99, top, -1, "-101", "-100.99", -100.99, "-100.99"},
        {"letters refused", 0, top, -1, "1a2", "12", 12, "12"},
        {"grouped on exit", 0, top, -1, "1234567", "1234567", 1234567, "1,234,567"},
        {"backspace passes", 0, top, -1, "12\b3", "13", 13, "13"},
        {"minus then separator", -100.99, top, -1, "-.5", "-.5", -0.5, "-0.5"},
        {"two fixed decimals on exit", 0, top, 7, "12.5", "12.5", 12.5, "12.50"},
        {"#,### shows zero as nothing", 0, top, 9, "0", "0", 0, ""},
    };
    for (const NumKeysRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Created per row so each row starts with no captured dialogs and the final check sees
        // only this row's messages.
        ScopedMsgDlgAnswers answers;
        // A fresh Screen per row; the edit is parented to its area, so it is destroyed with the
        // window at the end of the iteration.
        Screen screen;
        auto* edit = new TkcNumEdit(screen.area);
        edit->setGeometry(100, 10, 120, 21);
        edit->SetMin(row.min);
        edit->SetMax(row.max);
        if (row.style >= 0) edit->SetDigFormatStyle(row.style);
        ASSERT_TRUE(screen.show());
        ASSERT_TRUE(Screen::enter(edit));

        Type(edit, row.keys);
        EXPECT_EQ(edit->text(), row.typedText);
        EXPECT_DOUBLE_EQ(edit->Value(), row.value);
        // Leaving runs the exit formatting, such as the grouping in "1,234,567" or the fixed
        // decimals in "12.50".
        ASSERT_TRUE(screen.leave());
        EXPECT_EQ(edit->text(), row.exitText);
        EXPECT_TRUE(answers.calls().empty()); // "[No Text]": range faults are silent
    }
}

// Value reads grouped text, trims spaces and falls back to 0 for any text it cannot read whole,
// including exponent notation; a value below Min is clamped to Min without a message.
TEST(KcNumEdit, ReadsTextLeniently) {
    struct Row {
        QString text;
        double value;
    };
    const std::vector<Row> rows = {
        {"1,234", 1234}, {"1,234.5", 1234.5}, {"12a", 0}, {"", 0},    {"-", 0},
        {".", 0},        {"1.2.3", 0},        {"-.", 0},  {" 7 ", 7}, {"-3", 0}, // below Min 0
        {"2e3", 0},
    };
    // One edit for all rows, so Min stays at its default 0 and "-3" reads as 0.
    TkcNumEdit edit;
    for (const Row& row : rows) {
        edit.setText(row.text);
        EXPECT_DOUBLE_EQ(edit.Value(), row.value) << row.text.toStdString();
    }
    // With Min lowered to -10, "-3" is now in range, while "-30" lies below it and is clamped to
    // -10.
    edit.SetMin(-10);
    edit.setText(QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(edit.Value(), -3);
    edit.setText(QStringLiteral("-30"));
    EXPECT_DOUBLE_EQ(edit.Value(), -10); // clamped without a message
}

// Each display style fixes both the shown format and Digits; for example, style 2 rounds 0.125 to
// "0.13" with 2 digits, style 4 rounds 1234.5 to "1,235" with 0 digits, style 9 shows zero as
// empty text, and style 12 shows the value ungrouped.
TEST(KcNumEdit, DisplayFormatsByStyle) {
    struct Row {
        int style;
        double value;
        QString shown;
        int digits;
    };
    const std::vector<Row> rows = {
        {0, 1234.56789, "1,234.5679", 4},
        {1, 1234.5, "1,234.5", 3},
        {2, 0.125, "0.13", 2},
        {3, 1234567, "1,234,567", 1},
        {4, 1234.5, "1,235", 0},
        {5, 1.5, "1.5000", 4},
        {6, 0, "0.000", 3},
        {7, 1234.5, "1,234.50", 2},
        {8, 2, "2.0", 1},
        {9, 0, "", 0},
        {9, 1234, "1,234", 0},
        {12, 1234.5, "1234.5", 0},
    };
    for (const Row& row : rows) {
        TkcNumEdit edit;
        // The value is set before the style so the check proves that a change of style reformats
        // the text already shown.
        edit.SetValue(row.value);
        edit.SetDigFormatStyle(row.style);
        EXPECT_EQ(edit.text(), row.shown) << row.style << " " << row.value;
        EXPECT_EQ(edit.Digits(), row.digits) << row.style;
    }
}

TEST(KcNumEdit, StartsAtZeroWithTheDefaultFormat) {
    TkcNumEdit edit;
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.DisplayFormat(), "#,##0.####");
    EXPECT_EQ(edit.Digits(), 4);
    EXPECT_EQ(edit.Min(), 0);
    EXPECT_EQ(edit.Max(), 999999999999.0);
    EXPECT_EQ(edit.ErrorMessage(), "[No Text]");
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // A digit count above 18 is clamped to 18.
    edit.SetDigits(25);
    EXPECT_EQ(edit.Digits(), 18);
}

// A limit that would cross the other is set equal to it instead, with one plain message for each
// correction; here Max -10 becomes -5, then Min 60 becomes 50, and the value 0 is pulled up to the
// new Min of 50.
TEST(KcNumEdit, LimitsThatCrossAreCorrectedWithAMessage) {
    ScopedMsgDlgAnswers answers;
    TkcNumEdit edit;
    edit.SetMin(-5);
    edit.SetMax(-10);
    EXPECT_EQ(edit.Max(), -5);
    edit.SetMax(50);
    edit.SetMin(60);
    EXPECT_EQ(edit.Min(), 50);
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[0].text, "Max-Value has to be greater than or equal to Min-Value !");
    EXPECT_EQ(answers.calls()[1].text, "Min-Value has to be less than or equal to Max-Value !");
    EXPECT_TRUE(answers.calls()[0].plain);
    EXPECT_EQ(edit.text(), "50"); // the value follows the new Min
}

// With an error message set, a range fault is reported: typing "150" against Max 100 shows "100"
// and raises exactly one message carrying that text.
TEST(KcNumEdit, ErrorMessageIsShownWhenSet) {
    ScopedMsgDlgAnswers answers;
    Screen screen;
    auto* edit = new TkcNumEdit(screen.area);
    edit->SetMax(100);
    edit->SetErrorMessage(QStringLiteral("범위 초과"));
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    Type(edit, QStringLiteral("150"));
    EXPECT_EQ(edit->text(), "100");
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, "범위 초과");
}

// The OnKeyPress handler is called twice for each printable key and once for Backspace; "5x\b"
// gives 5, 5, x, x, Backspace, where "x" is refused and Backspace removes the "5", leaving empty
// text.
TEST(KcNumEdit, KeyPressHandlerSeesFilteredCharactersTwice) {
    Screen screen;
    auto* edit = new TkcNumEdit(screen.area);
    std::vector<QChar> seen;
    edit->OnKeyPress = [&](QObject*, QChar& key) { seen.push_back(key); };
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    Type(edit, QStringLiteral("5x\b"));
    EXPECT_EQ(seen, (std::vector<QChar>{u'5', u'5', u'x', u'x', u'\b'}));
    EXPECT_EQ(edit->text(), "");

    // A handler that discards a key keeps it out.
    edit->OnKeyPress = [](QObject*, QChar& key) {
        if (key == u'7') key = QChar();
    };
    Type(edit, QStringLiteral("171"));
    EXPECT_EQ(edit->text(), "11");
}

// Two ways back to "unchanged": equal to PriviousValue, or equal to the text taken on entry.
// Either way OnChange still fires but SetDirty is not called again.
TEST(KcNumEdit, TracksChangesAgainstPriviousValueAndEntryText) {
    Screen screen;
    auto* edit = new TkcNumEdit(screen.area);
    auto* amount = new TkcNumEdit(screen.area);
    TkcNumEditAttr attr;
    attr.FieldName = QStringLiteral("WEIGHT");
    ASSERT_TRUE(edit->Init(attr));
    attr.FieldName = QStringLiteral("AMOUNT");
    ASSERT_TRUE(amount->Init(attr));
    // The value and PriviousValue are both 12, so removing the last digit is a change and typing
    // "2" again returns to the previous value.
    edit->SetValue(12);
    edit->SetPriviousValue(12);
    amount->SetValue(1234);
    int changes = 0;
    edit->OnChange = [&](QObject*) { ++changes; };
    ASSERT_TRUE(screen.show());

    ASSERT_TRUE(Screen::enter(edit));
    // End places the cursor after the last digit, so that Backspace removes the "2".
    QTest::keyClick(edit, Qt::Key_End);
    Type(edit, QStringLiteral("\b"));
    EXPECT_TRUE(edit->Dirty());
    EXPECT_TRUE(screen.area->dirty);
    EXPECT_EQ(screen.area->state, smEdit);
    EXPECT_EQ(screen.area->setDirtyCalls, 1);
    Type(edit, QStringLiteral("2")); // back to PriviousValue: the event only
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(screen.area->setDirtyCalls, 1);
    EXPECT_EQ(edit->StoredValue(), "12");

    // Back to the text taken on entry counts as unchanged too, whatever PriviousValue says.
    ASSERT_TRUE(Screen::enter(amount));
    // On entry the grouped text stays as displayed; it is this text that later counts as
    // unchanged.
    EXPECT_EQ(amount->text(), "1,234");
    QTest::keyClick(amount, Qt::Key_End);
    Type(amount, QStringLiteral("\b"));
    EXPECT_EQ(screen.area->setDirtyCalls, 2);
    Type(amount, QStringLiteral("4"));
    EXPECT_EQ(amount->text(), "1,234");
    EXPECT_EQ(screen.area->setDirtyCalls, 2);
    // The stored value drops the grouping separators.
    EXPECT_EQ(amount->StoredValue(), "1234");
}

// ---------------------------------------------------------------------------------------------
// Text edit.

TEST(KcEdit, QuoteRewriteAsTyped) {
    struct Row {
        const char* name;
        TFieldType fieldType;
        QString keys;
        QString text;
    };
    // Worked example for the cursor row: "ab", then two left arrows move the cursor to position 0;
    // the quote is rewritten there with the cursor after it, so "x" lands at position 1, giving
    // wide quote, "x", "ab".
    const std::vector<Row> rows = {
        {"general field", ftGeneral, "ab\"c", "ab" + kWideQuote + "c"},
        {"the cursor stays behind the rewritten quote", ftGeneral, "ab<<\"x", kWideQuote + "xab"},
        {"master foreign key too", ftMasterForeignKey, "1\"", "1" + kWideQuote},
        {"primary key keeps the quote", ftPrimaryKey, "a\"b", "a\"b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen screen;
        // The kit helper builds and binds the edit; designated options set only the field type and
        // leave the rest at their defaults.
        auto* edit =
            textEdit(screen.area, QStringLiteral("CUSNME"), QString(), {.type = row.fieldType});
        ASSERT_TRUE(screen.show());
        ASSERT_TRUE(Screen::enter(edit));
        Type(edit, row.keys);
        EXPECT_EQ(edit->text(), row.text);
        EXPECT_EQ(edit->StoredValue(), row.text);
    }
}

// A typed quote adds two change events where a letter adds one: the count goes from 1 after "a" to
// 3 after the quote.
TEST(KcEdit, TypedQuoteRaisesTheChangeEventTwice) {
    Screen screen;
    auto* edit = textEdit(screen.area, QStringLiteral("CUSNME"), QString());
    int changes = 0;
    edit->OnChange = [&](QObject*) { ++changes; };
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    Type(edit, QStringLiteral("a"));
    EXPECT_EQ(changes, 1);
    Type(edit, QStringLiteral("\""));
    EXPECT_EQ(changes, 3);
}

TEST(KcEdit, ChangeMarksEditAndAreaAndMovesBrowseToEdit) {
    Screen screen;
    auto* edit = textEdit(screen.area, QStringLiteral("CUSNME"), QString());
    // The parent area is found from the widget parent and is also copied into the bound attribute
    // record.
    EXPECT_EQ(edit->ParentArea(), screen.area);
    EXPECT_EQ(edit->Attribute()->ParentArea, screen.area);
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    Type(edit, QStringLiteral("x"));
    EXPECT_TRUE(edit->Dirty());
    EXPECT_TRUE(edit->ChangeParentDirty());
    EXPECT_TRUE(screen.area->dirty);
    EXPECT_EQ(screen.area->state, smEdit);
}

TEST(KcEdit, InsertStateStaysInsert) {
    Screen screen;
    auto* edit = textEdit(screen.area, QStringLiteral("CUSNME"), QString());
    // An area already inserting stays in smInsert, because the FakeArea moves only browse to edit.
    screen.area->state = smInsert;
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    Type(edit, QStringLiteral("x"));
    EXPECT_TRUE(screen.area->dirty);
    EXPECT_EQ(screen.area->state, smInsert);
}

// Text set by code is not tracked, neither before the first entry (while the edit still counts as
// loading) nor after the focus has left; no event, mark or state change follows.
TEST(KcEdit, TextWrittenFromCodeIsNotTracked) {
    Screen screen;
    auto* edit = textEdit(screen.area, QStringLiteral("CUSNME"), QString());
    int changes = 0;
    edit->OnChange = [&](QObject*) { ++changes; };
    ASSERT_TRUE(screen.show());

    edit->setText(QStringLiteral("before entry")); // never entered: still loading
    ASSERT_TRUE(Screen::enter(edit));
    ASSERT_TRUE(screen.leave());
    edit->setText(QStringLiteral("another control has the focus"));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(edit->Dirty());
    EXPECT_EQ(screen.area->setDirtyCalls, 0);
    EXPECT_EQ(screen.area->state, smBrowse);
}

// Typing back to PriviousValue raises OnChange but no further SetDirty, and the edit's own Dirty
// flag stays set once raised.
TEST(KcEdit, TypingBackToPriviousValueMarksNothingMore) {
    Screen screen;
    auto* edit = textEdit(screen.area, QStringLiteral("CUSNME"), QString());
    edit->setText(QStringLiteral("AB"));
    edit->SetPriviousValue(QStringLiteral("AB"));
    int changes = 0;
    edit->OnChange = [&](QObject*) { ++changes; };
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    QTest::keyClick(edit, Qt::Key_End);

    Type(edit, QStringLiteral("\b"));
    EXPECT_TRUE(edit->Dirty());
    EXPECT_EQ(screen.area->setDirtyCalls, 1);
    Type(edit, QStringLiteral("B"));
    EXPECT_EQ(edit->text(), "AB");
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(edit->Dirty()); // never cleared by the edit
    EXPECT_EQ(screen.area->setDirtyCalls, 1);
}

TEST(KcEdit, ChangeWhileAreaClearsMarksOnlyTheEdit) {
    Screen screen;
    auto* edit = textEdit(screen.area, QStringLiteral("CUSNME"), QString());
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    // Set after entry, so the change happens while the area reports GetDeleBool true.
    screen.area->deleBool = true;
    Type(edit, QStringLiteral("x"));
    EXPECT_TRUE(edit->Dirty());
    EXPECT_FALSE(edit->ChangeParentDirty());
    EXPECT_EQ(screen.area->setDirtyCalls, 0);
    EXPECT_EQ(screen.area->state, smBrowse);
}

// A primary-key edit reports its change as a mode change, and only to a Panel area; it never marks
// itself or the area dirty, and OnChange still fires once.
TEST(KcEdit, KeyChangeGoesToThePanelOnly) {
    for (const TkcAreaKind kind : {TkcAreaKind::Panel, TkcAreaKind::GroupBox}) {
        Screen screen;
        screen.area->kind = kind;
        auto* edit =
            textEdit(screen.area, QStringLiteral("CUSNME"), QString(), {.type = ftPrimaryKey});
        int changes = 0;
        edit->OnChange = [&](QObject*) { ++changes; };
        ASSERT_TRUE(screen.show());
        ASSERT_TRUE(Screen::enter(edit));
        Type(edit, QStringLiteral("K"));
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(screen.area->modeChangeCalls, kind == TkcAreaKind::Panel ? 1 : 0);
        EXPECT_FALSE(edit->Dirty());
        EXPECT_EQ(screen.area->setDirtyCalls, 0);
        EXPECT_TRUE(edit->IsKeyControl());
        // The free function and the member agree on whether the edit is a key control.
        EXPECT_TRUE(IsKeyControl(edit));
    }
}

// With modeChange off, a typed quote is kept as ASCII and each key raises OnChange, yet the edit
// is not marked dirty.
TEST(KcEdit, WithoutModeChangeOnlyTheEventIsRaised) {
    Screen screen;
    auto* edit = textEdit(screen.area, QStringLiteral("CUSNME"), QString(), {.modeChange = false});
    int changes = 0;
    edit->OnChange = [&](QObject*) { ++changes; };
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    Type(edit, QStringLiteral("a\""));
    EXPECT_EQ(edit->text(), "a\"");
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(edit->Dirty());
}

// Init copies the record, so clearing the caller's record afterwards changes nothing; a
// select-only transaction disables the edit, and the title is trimmed into the label.
TEST(KcEdit, InitCopiesTheRecordAndPlacesTheTitleLabel) {
    Screen screen;
    auto* label = new TkcLabel(screen.area);
    label->resize(80, 13);
    auto* edit = new TkcEdit(screen.area);
    edit->setGeometry(100, 40, 120, 21);
    TkcEditAttr attr;
    attr.FieldName = QStringLiteral("CUSNME");
    attr.Title = QStringLiteral("  거래처명 ");
    attr.LabelControl = label;
    attr.TransactionType = ttSelectOnly;
    ASSERT_TRUE(edit->Init(attr));
    attr.Clear(); // the caller may reuse its record
    EXPECT_EQ(edit->Attribute()->FieldName, "CUSNME");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(label->Caption(), "거래처명");
    // The label keeps its width of 80, ends 10 pixels before the edit at x 100 - 80 - 10 = 10, is
    // moved to y 44 (the edit's y 40 plus 4) and takes the edit's height of 21 instead of its own
    // 13.
    EXPECT_EQ(label->geometry(), QRect(100 - 80 - 10, 44, 80, 21));

    // A title wider than its label widens it to the left, still 10 pixels before the edit, and
    // the label is shown and hidden with its edit.
    auto* wide = new TkcLabel(screen.area);
    auto* other = new TkcEdit(screen.area);
    other->setGeometry(300, 70, 120, 21);
    TkcEditAttr longTitle;
    longTitle.Title = QStringLiteral("수취인전화번호1 (휴대전화)");
    longTitle.LabelControl = wide;
    ASSERT_TRUE(other->Init(longTitle));
    // The label is widened until its caption fits, and its right edge stays at 300 - 10 - 1 = 289,
    // because QRect::right is x + width - 1.
    EXPECT_EQ(TextFit::missingWidth(wide), 0);
    EXPECT_GT(wide->width(), 80);
    EXPECT_EQ(wide->geometry().right(), 300 - 10 - 1);
    // The result is not asserted because only the label's visibility relative to its edit is
    // checked here.
    screen.show();
    other->hide();
    EXPECT_FALSE(wide->isVisible());
    other->show();
    EXPECT_TRUE(wide->isVisible());
}

// The colour follows focus and validation: the focus colour while entered, and on exit the invalid
// or default colour according to the validation hook, which never holds the focus.
TEST(KcEdit, EntryAndExitColours) {
    Screen screen;
    auto* edit = textEdit(screen.area, QStringLiteral("CUSNME"), QString());
    bool answer = false;
    edit->SetCheckValidation(true);
    // The hook reads answer by reference, so flipping it between the two exits changes the result.
    edit->SetValidation([&](bool& valid) { valid = answer; });
    int enters = 0;
    int exits = 0;
    edit->OnEnter = [&](QObject*) { ++enters; };
    edit->OnExit = [&](QObject*) { ++exits; };
    ASSERT_TRUE(screen.show());
    // The edit counts as loading until its first entry; text written before then is not tracked.
    EXPECT_TRUE(edit->IsLoading());
    ASSERT_TRUE(Screen::enter(edit));
    EXPECT_FALSE(edit->IsLoading());
    EXPECT_EQ(edit->Color(), AppEnv->EditEnv->FocusColor);
    ASSERT_TRUE(screen.leave());
    EXPECT_EQ(edit->Color(), AppEnv->EditEnv->InvalidColor);
    EXPECT_FALSE(edit->hasFocus()); // the hook never keeps the focus
    answer = true;
    ASSERT_TRUE(Screen::enter(edit));
    ASSERT_TRUE(screen.leave());
    EXPECT_EQ(edit->Color(), AppEnv->EditEnv->DefaultColor);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 2);
}

// ---------------------------------------------------------------------------------------------
// Date edit.

TEST(KcCalEdit, HoldsEightDigitsShownThroughTheMask) {
    struct Row {
        QString written;
        QString shown;
        QString value;
    };
    const std::vector<Row> rows = {
        {"20240229", "2024-02-29", "20240229"},
        {"2024-03-01", "2024-03-01", "20240301"},
        {"", "____-__-__", ""},
        {"2024", "2024-__-__", "2024"},
    };
    TkcCalEdit edit;
    for (const Row& row : rows) {
        edit.SetText(row.written);
        EXPECT_EQ(edit.EditText(), row.shown) << row.written.toStdString();
        EXPECT_EQ(edit.Text(), row.value) << row.written.toStdString();
        EXPECT_EQ(edit.StoredValue(), row.value);
    }
}

// Typing the date back to the eight digits stored as PriviousValue asks no further SetDirty,
// although the first seven keys marked the edit and moved the area to edit.
TEST(KcCalEdit, TypedDateAndChangeTracking) {
    Screen screen;
    auto* edit = new TkcCalEdit(screen.area);
    edit->setGeometry(100, 10, 120, 21);
    TkcCalEditAttr attr;
    attr.FieldName = QStringLiteral("ORDDTE");
    ASSERT_TRUE(edit->Init(attr));
    edit->SetPriviousValue(QStringLiteral("20240315"));
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    // Home starts the typing at the first place of the mask.
    QTest::keyClick(edit, Qt::Key_Home);
    Type(edit, QStringLiteral("2024031"));
    EXPECT_TRUE(edit->Dirty());
    EXPECT_EQ(screen.area->state, smEdit);
    // Reset so the final check counts only what the last key causes.
    screen.area->setDirtyCalls = 0;
    Type(edit, QStringLiteral("5"));
    EXPECT_EQ(edit->EditText(), "2024-03-15");
    EXPECT_EQ(edit->Text(), "20240315");
    EXPECT_EQ(screen.area->setDirtyCalls, 0); // back at the stored eight digits
}

// F1 hands the CalendarOpener hook the date read from the text, or an invalid date when the text
// is not a readable date or is empty; when the hook returns true, the returned date is written,
// and when it returns false, the text stays as it was.
TEST(KcCalEdit, CalendarRequest) {
    struct Row {
        const char* name;
        QString text;
        QDate expectedStart; // invalid: the calendar opens on today
        bool ok;
        QString result;
    };
    const std::vector<Row> rows = {
        {"a readable date is handed over", "20240105", QDate(2024, 1, 5), true, "20240229"},
        {"30 February opens on today", "20240230", QDate(), true, "20240229"},
        {"empty opens on today", "", QDate(), true, "20240229"},
        {"Esc leaves the edit alone", "20240105", QDate(2024, 1, 5), false, "20240105"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen screen;
        auto* edit = new TkcCalEdit(screen.area);
        edit->SetText(row.text);
        int popClicks = 0;
        edit->PopBtnClick = [&](QObject*) { ++popClicks; };
        // Starts at a date that no row expects, so a hook that was never called fails the check.
        QDate handed(1900, 1, 1);
        TkcCalEdit::CalendarOpener = [&](TkcCalEdit*, QDate& date) {
            handed = date;
            date = QDate(2024, 2, 29);
            return row.ok;
        };
        ASSERT_TRUE(screen.show());
        ASSERT_TRUE(Screen::enter(edit));
        QTest::keyClick(edit, Qt::Key_F1);
        EXPECT_EQ(handed, row.expectedStart);
        EXPECT_EQ(edit->Text(), row.result);
        EXPECT_EQ(popClicks, 0); // the date edit raises no PopBtnClick
        // Reset inside the loop so each row installs its own hook and none remains after the test.
        TkcCalEdit::CalendarOpener = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Pop edit.

// The customer codes the pop-edit tests look up.
const PopupLink kCustomers{
    .query = QStringLiteral("Select CUSCDE[거래처코드], CUSNME[거래처명] from L003"),
    .joinTable = QStringLiteral("L003")};

// The same pop edit as a record, for the tests of Init itself.
TkcPopEditAttr PopAttr() {
    TkcPopEditAttr attr;
    attr.FieldName = QStringLiteral("CUSCDE");
    attr.Length = 6;
    attr.PopupType = kCustomers.type;
    attr.Query = kCustomers.query;
    attr.JoinTable = kCustomers.joinTable;
    return attr;
}

// F1 is the default pop key, and the request passes the edit as sender; a button width of 0 both
// hides the button and turns the key off, while a width of 1 hides the button but leaves the key
// working.
TEST(KcPopEdit, PopKeyRaisesTheRequest) {
    struct Row {
        const char* name;
        int buttonWidth;
        Qt::Key key;
        int requests;
        bool buttonShown;
    };
    const std::vector<Row> rows = {
        {"F1", 20, Qt::Key_F1, 1, true},
        {"another key", 20, Qt::Key_F2, 0, true},
        {"width 0 hides the button and turns the key off", 0, Qt::Key_F1, 0, false},
        {"width 1 hides the button, the key still works", 1, Qt::Key_F1, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen screen;
        auto* edit = popEdit(screen.area, QStringLiteral("CUSCDE"), QString(), kCustomers,
                             {.at = {100, 10, 120, 21}, .length = 6});
        edit->SetButtonWidth(row.buttonWidth);
        int requests = 0;
        edit->PopBtnClick = [&](QObject* sender) {
            EXPECT_EQ(sender, edit);
            ++requests;
        };
        ASSERT_TRUE(screen.show());
        ASSERT_TRUE(Screen::enter(edit));
        QTest::keyClick(edit, row.key);
        EXPECT_EQ(requests, row.requests);
        EXPECT_EQ(edit->ButtonControl()->isVisible(), row.buttonShown);
    }
}

// An incomplete masked text keeps the focus with no OnExit. For the code mask, the refusal is told
// only when the edit is left through a key it handles itself (the Return handler or the pop key);
// for date masks, it is told however the edit is left. Text set by the program is never refused.
TEST(KcMaskEdit, ATextTheMaskRefusesKeepsTheEditAndIsToldOnlyWithinItsKey) {
    const QString kRefused = QStringLiteral("적합한 값이 아닙니다.");
    enum class Leave { KeyHandler, PopKey, Tab, Click };
    // A code edit masked "000", or a date edit with its own mask or the year-and-month one.
    enum class Kind { Code, Date, Month };
    struct Row {
        const char* name;
        Kind kind;
        QString typed; // keys typed into the entered edit; empty: SetText("12") instead
        Leave leave;
        bool refused; // the focus comes back, with no exit steps
        bool told;    // the plain message follows
        // Once refused: the place the cursor waits at, what fills the text and what it holds then.
        int place = 2;
        QString rest = QStringLiteral("3");
        QString whole = QStringLiteral("123");
    };
    const std::vector<Row> rows = {
        {"a screen's key handler moves on from two of three digits", Kind::Code, "12",
         Leave::KeyHandler, true, true},
        {"the pop request moves on from two of three digits", Kind::Code, "12", Leave::PopKey, true,
         true},
        {"Tab from two of three digits", Kind::Code, "12", Leave::Tab, true, false},
        {"a click elsewhere from two of three digits", Kind::Code, "12", Leave::Click, true, false},
        {"all three digits", Kind::Code, "123", Leave::KeyHandler, false, false},
        {"every digit typed away again", Kind::Code, "1\b", Leave::KeyHandler, false, false},
        {"digits written by the program", Kind::Code, QString(), Leave::KeyHandler, false, false},
        // Every place of the date masks is optional, yet a part date is no date: refused and told
        // however the edit is left, at its first blank place.
        {"a year alone in a date edit", Kind::Date, "2024", Leave::KeyHandler, true, true, 5,
         "0305", "20240305"},
        {"Tab from a date short of its last digit", Kind::Date, "2024031", Leave::Tab, true, true,
         9, "5", "20240315"},
        {"a click elsewhere from a year and a month's first digit", Kind::Date, "20241",
         Leave::Click, true, true, 6, "231", "20241231"},
        {"a year alone in a month edit", Kind::Month, "2024", Leave::Tab, true, true, 5, "03",
         "202403"},
        {"every digit typed away from a date edit", Kind::Date, "2\b", Leave::Tab, false, false},
        {"a whole month", Kind::Month, "202403", Leave::Tab, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen screen;
        TkcCustomMaskEdit* edit = nullptr;
        if (row.kind != Kind::Code) {
            edit = calEdit(screen.area, QStringLiteral("INDATE"), QString(),
                           {.at = {100, 10, 120, 21}});
            // The month mask keeps four year digits and two month digits, so "202403" is complete.
            if (row.kind == Kind::Month) edit->SetEditMask(QStringLiteral("####-##;0;_"));
        } else {
            edit = popEdit(screen.area, QStringLiteral("ZIPCDE"), QString(), {.type = ptNone},
                           {.at = {100, 10, 120, 21}, .length = 3});
            edit->SetEditMask(QStringLiteral("000;0;_"));
        }
        // The screen's own handlers: Enter, and the pop request, move on to the next control.
        const auto moveOn = [&] { screen.other->setFocus(Qt::OtherFocusReason); };
        // Return moves the focus on and sets the key to 0 so that no other handling acts on it.
        edit->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Return) return;
            moveOn();
            key = 0;
        };
        edit->PopBtnClick = [&](QObject*) { moveOn(); };
        int exits = 0;
        edit->OnExit = [&](QObject*) { ++exits; };
        ScopedMsgDlgAnswers messages;
        ASSERT_TRUE(screen.show());
        ASSERT_TRUE(Screen::enter(edit));
        // An empty typed string means the digits arrive from the program, which is never refused.
        if (row.typed.isEmpty())
            edit->SetText(QStringLiteral("12"));
        else
            Type(edit, row.typed);

        switch (row.leave) {
        case Leave::KeyHandler:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case Leave::PopKey:
            QTest::keyClick(edit, Qt::Key_F1);
            break;
        case Leave::Tab:
            QTest::keyClick(edit, Qt::Key_Tab);
            break;
        case Leave::Click:
            QTest::mouseClick(screen.other, Qt::LeftButton);
            break;
        }
        // Told outside a key of the edit's own, the refusal is shown once the focus is back.
        if (row.told) {
            // The message is shown only after the focus has come back, so the test waits for it
            // rather than checking at once.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.calls().empty(); }));
        }
        // Lets pending focus events settle before the focus is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->hasFocus(), row.refused);
        EXPECT_EQ(screen.other->hasFocus(), !row.refused);
        EXPECT_EQ(exits, row.refused ? 0 : 1);
        if (row.told) {
            ASSERT_EQ(messages.calls().size(), 1u);
            const MsgDlgCall& call = messages.calls().front();
            EXPECT_EQ(call.text, kRefused);
            EXPECT_TRUE(call.plain);
            EXPECT_EQ(call.caption, QApplication::applicationName());
            EXPECT_EQ(call.buttons, TMessageButtons(mbOK));
        } else {
            EXPECT_TRUE(messages.calls().empty());
        }
        if (!row.refused) continue;
        // The cursor waits at the first place to fill; filled, the edit lets the focus go.
        EXPECT_EQ(edit->cursorPosition(), row.place);
        // Filling the remaining places completes the text, so Return now moves on, raises the
        // single OnExit and adds no further message.
        Type(edit, row.rest);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(screen.other->hasFocus());
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(messages.calls().size(), row.told ? 1u : 0u);
        EXPECT_EQ(edit->Text(), row.whole);
    }
}

// The environment's pop key takes precedence over the edit's own button key: with F3 set on the
// edit, only F1 raises the request, and once the environment key is changed to Ctrl+P, F1 no
// longer works while Ctrl+P does.
TEST(KcPopEdit, EnvironmentPopKeyWinsOverButtonKey) {
    Screen screen;
    auto* edit =
        popEdit(screen.area, QStringLiteral("CUSCDE"), QString(), kCustomers, {.length = 6});
    edit->SetButtonKey(VK_F1 + 2); // F3
    int requests = 0;
    edit->PopBtnClick = [&](QObject*) { ++requests; };
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(requests, 0);
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(requests, 1);

    const TShortCut saved = AppEnv->EditEnv->PopKey;
    AppEnv->EditEnv->PopKey = scCtrl | 'P';
    QTest::keyClick(edit, Qt::Key_F1);
    QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
    // Restored before the check so that a failure cannot leave a changed shortcut for later tests.
    AppEnv->EditEnv->PopKey = saved;
    EXPECT_EQ(requests, 2);
}

// A click on the pop button focuses the edit and raises one request; the button is kept out of the
// tab chain, and a disabled edit ignores DoPopBtnClick.
TEST(KcPopEdit, ButtonClickFocusesAndRaisesTheRequest) {
    Screen screen;
    auto* edit = popEdit(screen.area, QStringLiteral("CUSCDE"), QString(), kCustomers,
                         {.at = {100, 10, 120, 21}, .length = 6});
    int requests = 0;
    edit->PopBtnClick = [&](QObject*) { ++requests; };
    ASSERT_TRUE(screen.show());
    // Moves the focus away first, so the check proves that the click itself brought the focus
    // back.
    ASSERT_TRUE(screen.leave());
    QTest::mouseClick(edit->PopButton(), Qt::LeftButton);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(edit->PopButton()->focusPolicy() & Qt::TabFocus);

    edit->setEnabled(false);
    edit->DoPopBtnClick();
    EXPECT_EQ(requests, 1);
}

// The default popup opens only when the return control is a TkcEdit; with a plain QLineEdit the
// opener is skipped, though PopBtnClick is still raised. The caption joins JoinTable and
// JoinCritiriaValue with a dash.
TEST(KcPopEdit, DefaultPopupNeedsATextNameEdit) {
    Screen screen;
    auto* nameEdit = new TkcEdit(screen.area);
    auto* plainName = new QLineEdit(screen.area);
    auto* edit = new TkcPopEdit(screen.area);
    ASSERT_TRUE(screen.show());
    int opened = 0;
    QString caption;
    TkcPopEdit::DefaultPopupOpener = [&](RemoteConnection*, const PopupQuery&, TkcPopEdit* e,
                                         TkcEdit* name, const QString& c) {
        EXPECT_EQ(e, edit);
        EXPECT_EQ(name, nameEdit);
        caption = c;
        ++opened;
    };
    int requests = 0;
    edit->PopBtnClick = [&](QObject*) { ++requests; };

    TkcPopEditAttr attr = PopAttr();
    attr.ChkReturnControl = plainName;
    ASSERT_TRUE(edit->Init(attr));
    edit->DoPopBtnClick();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(requests, 1);

    attr.ChkReturnControl = nameEdit;
    attr.JoinTable = QStringLiteral("J104");
    attr.JoinCritiriaValue = QStringLiteral("R-003");
    // Init on the same edit rebinds it with the new record.
    ASSERT_TRUE(edit->Init(attr));
    edit->DoPopBtnClick();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(caption, "J104-R-003");
    TkcPopEdit::DefaultPopupOpener = nullptr;
}

// Init reports only the first fault found, checking in the order data type, length, popup type,
// query; the first row has both a date type and a zero length, yet only the type is reported. Init
// returns false but the attribute stays bound.
TEST(KcPopEdit, AttributeCheckReportsTheFirstFault) {
    struct Row {
        TDataType dataType;
        double length;
        TPopupType popupType;
        QString query;
        QString message; // empty: passes
    };
    const QString q = QStringLiteral("select A[a] from T");
    const std::vector<Row> rows = {
        {dttDate, 0, ptCalendar, "", "데이터 타입에러-TkcPopEdit에서는 dttDate는 유효하지 않음"},
        {dttCharacter, 0, ptCalendar, "", "Length는 최소 0보다 커야합니다."},
        {dttCharacter, 6, ptCalendar, q, "PopupType에러"},
        {dttCharacter, 6, ptDefault, "", "Query문장 에러"},
        {dttCharacter, 6, ptCustom, "", "Query문장 에러"},
        {dttCharacter, 6, ptNone, "", ""},
        {dttNumeric, 6, ptCustom, q, ""},
    };
    for (const Row& row : rows) {
        ScopedMsgDlgAnswers answers;
        QWidget form;
        auto* edit = new TkcPopEdit(&form);
        TkcPopEditAttr attr = PopAttr();
        attr.DataType = row.dataType;
        attr.Length = row.length;
        attr.PopupType = row.popupType;
        attr.Query = row.query;
        EXPECT_EQ(edit->Init(attr), row.message.isEmpty()) << row.message.toStdString();
        if (row.message.isEmpty()) {
            EXPECT_TRUE(answers.calls().empty());
            continue;
        }
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, row.message);
        EXPECT_EQ(answers.calls()[0].caption, "개발자Error");
        EXPECT_EQ(answers.calls()[0].kind, mkWarning);
        EXPECT_EQ(answers.calls()[0].buttons, TMessageButtons(mbOK));
        // The message is owned by the edit's parent form.
        EXPECT_EQ(answers.calls()[0].owner, &form);
        EXPECT_NE(edit->Attribute(), nullptr); // binding goes on
    }
}

// Leaving an emptied code clears its name edit and every display control listed by object name; a
// numeric one returns to "0", and a name with no matching control is skipped. An empty code is
// never checked.
TEST(KcPopEdit, LeavingEmptiedClearsTheNameAndDisplayControls) {
    Screen screen;
    auto* nameEdit = new TkcEdit(screen.area);
    auto* weight = new TkcNumEdit(screen.area);
    weight->setObjectName(QStringLiteral("edtWeight"));
    auto* phone = new TkcEdit(screen.area);
    phone->setObjectName(QStringLiteral("edtPhone"));
    PopupLink link = kCustomers;
    link.nameEdit = nameEdit;
    // The third name has no control on the screen, which shows that a name without a match does no
    // harm.
    link.displayControls = QStringLiteral("edtWeight,edtPhone,edtMissing");
    auto* edit = popEdit(screen.area, QStringLiteral("CUSCDE"), QString(), link, {.length = 6});
    int checks = 0;
    TkcPopEdit::CodeCheck = [&](RemoteConnection*, const PopupQuery&, TkcPopEdit*, QWidget*) {
        ++checks;
        return true;
    };
    nameEdit->setText(QStringLiteral("칼보상사"));
    weight->SetValue(12.5);
    phone->setText(QStringLiteral("010"));
    edit->SetText(QStringLiteral("C00001"));
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(screen.leave());
    EXPECT_EQ(nameEdit->text(), "");
    EXPECT_EQ(weight->text(), "0");
    EXPECT_EQ(phone->text(), "");
    EXPECT_EQ(checks, 0);
    TkcPopEdit::CodeCheck = nullptr;
}

// A code the check rejects pulls the focus back with no OnExit and no change of colour; the check,
// run once with a null connection and the link's query, empties both controls. Now empty, the edit
// lets the focus go without a second check.
TEST(KcPopEdit, UnknownCodeKeepsTheFocus) {
    Screen screen;
    auto* nameEdit = new TkcEdit(screen.area);
    PopupLink link = kCustomers;
    link.nameEdit = nameEdit;
    auto* edit = popEdit(screen.area, QStringLiteral("CUSCDE"), QString(), link, {.length = 6});
    QString checkedQuery;
    int checks = 0;
    TkcPopEdit::CodeCheck = [&](RemoteConnection* db, const PopupQuery& query, TkcPopEdit* e,
                                QWidget* name) {
        EXPECT_EQ(db, nullptr);
        checkedQuery = query.text();
        ++checks;
        // An unknown code: both controls emptied.
        e->SetText(QString());
        static_cast<QLineEdit*>(name)->clear();
        return false;
    };
    int exits = 0;
    edit->OnExit = [&](QObject*) { ++exits; };
    nameEdit->setText(QStringLiteral("old name"));
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    Type(edit, QStringLiteral("ZZZ999"));
    const TColor focusColour = edit->Color();

    // setFocus is used directly because leave() would wait for the other edit to keep the focus,
    // which the refusal prevents.
    screen.other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(checkedQuery, kCustomers.query);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(nameEdit->text(), "");
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(edit->Color(), focusColour);

    // Now empty, it lets the focus go without a second check.
    ASSERT_TRUE(screen.leave());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(exits, 1);
    TkcPopEdit::CodeCheck = nullptr;
}

// With ptNone and no query, leaving runs no check; rebinding with IsChkValidation false runs none
// either.
TEST(KcPopEdit, CodeIsNotCheckedWithoutQueryOrWhenNotAsked) {
    Screen screen;
    auto* edit = new TkcPopEdit(screen.area);
    TkcPopEditAttr attr = PopAttr();
    attr.PopupType = ptNone;
    attr.Query = PopupQuery();
    ASSERT_TRUE(edit->Init(attr));
    int checks = 0;
    TkcPopEdit::CodeCheck = [&](RemoteConnection*, const PopupQuery&, TkcPopEdit*, QWidget*) {
        ++checks;
        return false;
    };
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    Type(edit, QStringLiteral("A1"));
    ASSERT_TRUE(screen.leave());
    EXPECT_EQ(checks, 0);

    attr = PopAttr();
    attr.IsChkValidation = false;
    ASSERT_TRUE(edit->Init(attr));
    EXPECT_TRUE(edit->ChkValidation());
    EXPECT_EQ(checks, 0);
    TkcPopEdit::CodeCheck = nullptr;
}

// Typing back to PriviousValue "C1" asks no further SetDirty, and DiffersFromPrivious turns false.
TEST(KcPopEdit, ChangeTrackingMarksTheArea) {
    Screen screen;
    auto* edit =
        popEdit(screen.area, QStringLiteral("CUSCDE"), QString(), kCustomers, {.length = 6});
    edit->SetPriviousValue(QStringLiteral("C1"));
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(edit));
    Type(edit, QStringLiteral("C"));
    EXPECT_TRUE(edit->Dirty());
    EXPECT_EQ(screen.area->state, smEdit);
    screen.area->setDirtyCalls = 0;
    Type(edit, QStringLiteral("1"));
    EXPECT_EQ(screen.area->setDirtyCalls, 0);
    EXPECT_FALSE(edit->DiffersFromPrivious());
}

// ---------------------------------------------------------------------------------------------
// A text wider than its box.

// A name a 70-pixel box cannot show whole, as a screen writes it.
const QString kWideName = QStringLiteral("EMS 비서류");
// A name a user types, as wide.
const QString kTypedName = QStringLiteral("Leave at the desk");

// A name box of a screen, narrower than the names it is given, and the code box that looks its
// name up.
struct NameBox {
    explicit NameBox(Screen& screen) {
        box = textEdit(screen.area, QStringLiteral("ITMTYPDSC"), QString());
        box->setGeometry(80, 10, 70, 21);
        PopupLink link = kCustomers;
        link.nameEdit = box;
        code = popEdit(screen.area, QStringLiteral("ITMTYP"), QString(), link, {.length = 1});
        code->setGeometry(10, 10, 60, 21);
    }
    TkcEdit* box = nullptr;
    TkcPopEdit* code = nullptr;
};

// However a too-wide name arrives, once the focus is elsewhere and the box repaints, it shows from
// its first character. The cutsText assertion makes sure the text really overflows, so the final
// check cannot pass trivially.
TEST(KcEdit, ATextWiderThanItsBoxShowsFromItsFirstCharacterHoweverItArrives) {
    struct Row {
        const char* name;
        std::function<void(Screen&, NameBox&)> arrive;
    };
    // Each leaves the box with the focus elsewhere.
    const std::vector<Row> rows = {
        {"written by the screen", [](Screen&, NameBox& b) { b.box->setText(kWideName); }},
        {"written again unchanged",
         [](Screen&, NameBox& b) {
             b.box->setText(kWideName);
             b.box->repaint();
             b.box->setText(kWideName);
         }},
        {"written while hidden, before the box is laid out",
         [](Screen&, NameBox& b) {
             b.box->hide();
             b.box->setGeometry(80, 10, 300, 21);
             b.box->setText(kWideName);
             b.box->setGeometry(80, 10, 70, 21);
             b.box->show();
         }},
        {"written before the box is narrowed",
         [](Screen&, NameBox& b) {
             b.box->resize(300, 21);
             b.box->setText(kWideName);
             b.box->resize(70, 21);
         }},
        // Enter on a typed name writes the one it stands for and moves on before a paint.
        {"written after the cursor stood at the end of a longer text",
         [](Screen& screen, NameBox& b) {
             ASSERT_TRUE(Screen::enter(b.box));
             Type(b.box, kTypedName + QStringLiteral(" of the hotel"));
             b.box->repaint();
             b.box->setText(kWideName);
             ASSERT_TRUE(screen.leave());
         }},
        // The code is looked up each time it is left, so the name comes again unchanged.
        {"written by a lookup",
         [](Screen& screen, NameBox& b) {
             // Each time the code edit is left, this check writes the name again, so the second
             // exit rewrites it unchanged.
             TkcPopEdit::CodeCheck = [](RemoteConnection*, const PopupQuery&, TkcPopEdit*,
                                        QWidget* name) {
                 static_cast<QLineEdit*>(name)->setText(kWideName);
                 return true;
             };
             ASSERT_TRUE(Screen::enter(b.code));
             Type(b.code, QStringLiteral("EM"));
             ASSERT_TRUE(screen.leave());
             b.box->repaint();
             ASSERT_TRUE(Screen::enter(b.code));
             ASSERT_TRUE(screen.leave());
             TkcPopEdit::CodeCheck = nullptr;
         }},
        {"typed, then left",
         [](Screen& screen, NameBox& b) {
             ASSERT_TRUE(Screen::enter(b.box));
             Type(b.box, kTypedName);
             ASSERT_TRUE(screen.leave());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen screen;
        NameBox b(screen);
        ASSERT_TRUE(screen.show());
        row.arrive(screen, b);
        ASSERT_FALSE(b.box->hasFocus());
        ASSERT_TRUE(TextFit::cutsText(b.box)) << b.box->text().toStdString();
        // Painted as its screen paints it.
        b.box->repaint();
        EXPECT_TRUE(showsFromStart(b.box)) << "cursor at " << b.box->cursorPosition();
    }
}

// While the box has the focus, it shows the text where the cursor stands; setting the text again
// or narrowing the box keeps the cursor at the end, as a line edit does.
TEST(KcEdit, TheBoxTypedInShowsWhereTypingLeavesItsCursor) {
    Screen screen;
    NameBox b(screen);
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(Screen::enter(b.box));
    Type(b.box, kTypedName);
    b.box->repaint();
    EXPECT_EQ(b.box->cursorPosition(), kTypedName.size());
    EXPECT_FALSE(showsFromStart(b.box));
    // Written over or narrowed while typed in, it stays as a line edit leaves it.
    b.box->setText(kTypedName);
    b.box->resize(60, 21);
    EXPECT_EQ(b.box->cursorPosition(), kTypedName.size());
    QTest::keyClick(b.box, Qt::Key_Left);
    EXPECT_EQ(b.box->cursorPosition(), kTypedName.size() - 1);
}

// ---------------------------------------------------------------------------------------------
// Label.

TEST(KcLabel, TransparentLabelShowsNeitherColourNorGradient) {
    QWidget back;
    back.resize(200, 60);
    back.setAutoFillBackground(true);
    QPalette pal = back.palette();
    pal.setColor(QPalette::Window, QColor(0, 200, 0));
    back.setPalette(pal);
    auto* label = new TkcLabel(&back);
    label->setGeometry(10, 10, 120, 30);
    label->SetTabFillGradient(true);
    label->SetCurGradientStyle(gsVertical);

    // In the window's coordinates, (70, 16) lies inside the label at (10, 10, 120, 30), near its
    // top and clear of the vertically centred text.
    const QPoint inside(10 + 60, 10 + 6); // inside the gradient, clear of the text
    QImage image = back.grab().toImage();
    EXPECT_NE(image.pixelColor(inside), QColor(0, 200, 0));
    EXPECT_NE(image.pixelColor(inside), ToQColor(0x414141)); // the gradient over the colour

    label->SetTransparent(true);
    image = back.grab().toImage();
    EXPECT_EQ(image.pixelColor(inside), QColor(0, 200, 0));
}

// The text rect is inset by 3 on each side whatever the border style: 80 - 6 = 74 wide and 21 - 6
// = 15 high.
TEST(KcLabel, DefaultsAndTextArea) {
    TkcLabel label;
    EXPECT_EQ(label.size(), QSize(80, 21));
    EXPECT_EQ(label.Color(), 0x414141u);
    EXPECT_EQ(label.BorderStyle(), bsLight);
    EXPECT_EQ(label.VerticalAlign(), vaCenter);
    EXPECT_EQ(label.GradientMicColor(), clWhite);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::white));
    label.SetBorderStyle(bsHeavy);
    const QRect heavy = label.TextRect();
    label.SetBorderStyle(bsNone);
    EXPECT_EQ(label.TextRect(), heavy);
    EXPECT_EQ(label.TextRect(), QRect(3, 3, 74, 15));
}

// ---------------------------------------------------------------------------------------------
// The kit's declarations.

TEST(FieldKit, LeftOutOptionsKeepEachRecordsDefaults) {
    using Make = std::function<TkcBoundEdit*(QWidget*, FieldOptions)>;
    struct Row {
        const char* name;
        Make make;
        bool validates;
        double length;
        TDataType dataType;
    };
    const QString field = QStringLiteral("F");
    const std::vector<Row> rows = {
        {"text", [&](QWidget* a, FieldOptions o) { return textEdit(a, field, {}, o); }, false, 0,
         dttCharacter},
        {"numeric", [&](QWidget* a, FieldOptions o) { return numEdit(a, field, {}, o); }, false, 0,
         dttNumeric},
        {"date", [&](QWidget* a, FieldOptions o) { return calEdit(a, field, {}, o); }, true, 8,
         dttDate},
        // A pop edit without a length is refused by Init, so this one always has one.
        {"pop",
         [&](QWidget* a, FieldOptions o) {
             o.length = o.length.value_or(6);
             return popEdit(a, field, {}, kCustomers, o);
         },
         true, 6, dttCharacter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen screen;
        const TkcBoundEdit* plain = row.make(screen.area, {});
        EXPECT_EQ(plain->AttrIsChkValidation(), row.validates);
        EXPECT_EQ(plain->AttrLength(), row.length);
        EXPECT_EQ(plain->AttrDataType(), row.dataType);
        EXPECT_EQ(plain->AttrFieldType(), ftGeneral);
        EXPECT_EQ(plain->AttrTransactionType(), ttAll);

        const TkcBoundEdit* given = row.make(screen.area, {.type = ftMasterForeignKey,
                                                           .transaction = ttSelectOnly,
                                                           .required = true,
                                                           .validate = !row.validates,
                                                           .length = 12,
                                                           .dataType = dttText});
        EXPECT_EQ(given->AttrIsChkValidation(), !row.validates);
        EXPECT_EQ(given->AttrLength(), 12);
        EXPECT_EQ(given->AttrDataType(), dttText);
        EXPECT_EQ(given->AttrFieldType(), ftMasterForeignKey);
        EXPECT_EQ(given->AttrTransactionType(), ttSelectOnly);
        EXPECT_TRUE(given->AttrIsChkPilsoo());
    }
}

// Name and geometry are applied before binding, so the label is placed from the final geometry: x
// 100 - 60 - 10 = 30, y 44, with the edit's height of 21; the select-only transaction disables the
// edit.
TEST(FieldKit, TheEditIsNamedAndPlacedBeforeItsTitleLabelMoves) {
    Screen screen;
    auto* label = new TkcLabel(screen.area);
    label->resize(60, 13);
    auto* edit = calEdit(screen.area, QStringLiteral("ORDDTE"), QStringLiteral("  주문일 "),
                         {.name = QStringLiteral("ORDDTE_MR"),
                          .at = {100, 40, 120, 21},
                          .transaction = ttSelectOnly,
                          .label = label});
    EXPECT_EQ(edit->objectName(), "ORDDTE_MR");
    EXPECT_EQ(edit->geometry(), QRect(100, 40, 120, 21));
    EXPECT_EQ(label->Caption(), "주문일");
    EXPECT_EQ(label->geometry(), QRect(100 - 60 - 10, 44, 60, 21));
    EXPECT_EQ(edit->ParentArea(), screen.area);
    EXPECT_FALSE(edit->isEnabled());

    // visible false keeps the edit hidden even after its window is shown.
    auto* hidden = textEdit(screen.area, QStringLiteral("MEMO"), QString(), {.visible = false});
    ASSERT_TRUE(screen.show());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(edit->isVisible());
}

} // namespace

// The helper names both edits with a "_SA" suffix unless names are given, and links the code to
// the name as its return control. Only the query is passed, yet JoinTable and JoinField match the
// table and the second column named in it.
TEST(CustomerFields, TheCodeJoinsTheCustomersNameAndReturnsItBesideIt) {
    Screen screen;
    const CustomerFields fields = customerFields(
        screen.area,
        {.code = {.at = {100, 10, 120, 21}, .type = ftPrimaryKey, .required = true, .length = 13},
         .name = {.at = {230, 10, 200, 21}, .type = ftForeignKeyName, .transaction = ttSelectOnly},
         .query = kCustomers.query});
    ASSERT_TRUE(fields.code && fields.name);
    EXPECT_EQ(fields.code->objectName(), QStringLiteral("CUSCDE_SA"));
    EXPECT_EQ(fields.name->objectName(), QStringLiteral("CUSNME_SA"));
    const auto* code = fields.code->Attribute();
    ASSERT_TRUE(code);
    EXPECT_EQ(code->FieldName, QStringLiteral("CUSCDE"));
    EXPECT_EQ(code->Title, QStringLiteral("거래처"));
    EXPECT_EQ(code->JoinTable, QStringLiteral("L003"));
    EXPECT_EQ(code->JoinField, QStringLiteral("CUSNME"));
    EXPECT_EQ(code->ChkReturnControl, fields.name);
    EXPECT_EQ(code->FieldType, ftPrimaryKey);
    EXPECT_TRUE(code->IsChkPilsoo);
    const auto* name = fields.name->Attribute();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->FieldName, QStringLiteral("CUSNME"));
    EXPECT_EQ(name->TransactionType, ttSelectOnly);

    // Other names and title where a screen gives them.
    const CustomerFields other =
        customerFields(screen.area, {.code = {.name = QStringLiteral("CUSCDE_MR"), .length = 13},
                                     .name = {.name = QStringLiteral("CUSNME_MR")},
                                     .title = QStringLiteral("거 래 처"),
                                     .query = kCustomers.query});
    EXPECT_EQ(other.code->objectName(), QStringLiteral("CUSCDE_MR"));
    EXPECT_EQ(other.name->objectName(), QStringLiteral("CUSNME_MR"));
    EXPECT_EQ(other.code->Attribute()->Title, QStringLiteral("거 래 처"));
}
