/*
 * Checks the message dialog that CreateMsgDlg builds and ShowMsgDlg shows: which button each bit
 * of the set makes, with its name, caption and result, which button Enter and Esc press, how the
 * icon, text and button row are laid out, and the recording seam that answers without a window.
 * Layout cases inspect a form from CreateMsgDlg that is never shown. Interactive cases go through
 * showDriven. It queues a zero-delay timer before the blocking ShowMsgDlg call, so its callback
 * runs inside the dialog's modal loop and acts as the user. answerWith builds on it to report what
 * Enter, Esc or the close box give.
 */
#include "shell/MsgDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "tests/support/ModalDriver.h"
#include "tests/support/QtAppEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

[[maybe_unused]] auto* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

constexpr int kStillOpen = -1; // the key left the dialog up
constexpr int kHung = -2;      // the dialog ignored what the test did to it

const QString kCaption = QStringLiteral("확인");

// Runs the real ShowMsgDlg and lets `drive` act on the dialog as the user once it is up.
int showDriven(const QString& text, TMessageKind kind, TMessageButtons buttons,
               const std::function<void(TMessageForm&)>& drive, QWidget* owner = nullptr) {
    // reached separates a dialog that never appeared, within qWaitFor's default five seconds, from
    // one that gave a real result.
    bool reached = false;
    QTimer::singleShot(0, [&] {
        TMessageForm* dialog = nullptr;
        if (!QTest::qWaitFor([&] {
                dialog = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
                return dialog != nullptr;
            }))
            return;
        reached = true;
        // Activating the window and waiting for it makes the keys that drive sends land on the
        // dialog.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        drive(*dialog);
        // done(kHung) makes ShowMsgDlg return kHung. A case whose action did nothing then fails on
        // the result instead of blocking in the modal loop.
        if (dialog->isVisible()) dialog->done(kHung);
    });
    const int result = ShowMsgDlg(text, kind, buttons, kCaption, owner);
    EXPECT_TRUE(reached) << "the dialog never became the active modal widget";
    return result;
}

void pressKey(TMessageForm& dialog, int key) {
    // Keys go to the focused child when there is one, as a real keystroke would, so button
    // shortcuts and the default button see them.
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

enum class Act { Enter, Esc, CloseBox };

// The result of doing `act` to a fresh dialog, or kStillOpen when the dialog stayed up (the close
// box then ends it, and must give cancel).
int answerWith(TMessageButtons buttons, Act act) {
    // If the action left the dialog up, the close box ends it and must give mrCancel, and
    // answerWith reports kStillOpen instead. With mbYes alone, for example, Esc does nothing, the
    // close gives mrCancel, and the call answers kStillOpen.
    bool stayedOpen = false;
    const int result = showDriven(QStringLiteral("계속하시겠습니까?"), mkConfirmation, buttons,
                                  [&](TMessageForm& dialog) {
                                      if (act == Act::Enter)
                                          pressKey(dialog, Qt::Key_Return);
                                      else if (act == Act::Esc)
                                          pressKey(dialog, Qt::Key_Escape);
                                      else
                                          dialog.close();
                                      if (dialog.isVisible()) {
                                          stayedOpen = true;
                                          dialog.close();
                                      }
                                  });
    if (stayedOpen) {
        EXPECT_EQ(result, mrCancel);
        return kStillOpen;
    }
    return result;
}

// findChildren does not give the on-screen order, so the buttons are sorted by x to read the row
// left to right.
std::vector<QPushButton*> buttonsLeftToRight(const QWidget& dialog) {
    auto buttons = dialog.findChildren<QPushButton*>();
    std::vector<QPushButton*> sorted(buttons.begin(), buttons.end());
    std::sort(sorted.begin(), sorted.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return sorted;
}

QStringList namesOf(const std::vector<QPushButton*>& buttons) {
    QStringList names;
    for (const QPushButton* button : buttons)
        names << button->objectName();
    return names;
}

QString longText() {
    QString text;
    // Forty repetitions make a text wider than half the screen; the long-text case asserts this
    // before relying on it.
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("송장번호 %1 확인 ").arg(i);
    return text;
}

// Half the width of the primary screen's full geometry, which is the wrap limit the long-text case
// checks.
int halfScreenWidth() {
    return QGuiApplication::primaryScreen()->geometry().width() / 2;
}

struct ButtonRow {
    TMessageButton member;
    const char* name;
    QString caption;
    int result;
};

TEST(MsgDlgTest, EveryButtonHasItsNameCaptionAndResultInBitOrder) {
    const std::vector<ButtonRow> rows = {
        {mbYes, "Yes", QStringLiteral("예(&Y)"), mrYes},
        {mbNo, "No", QStringLiteral("아니오(&N)"), mrNo},
        {mbOK, "OK", QStringLiteral("확인(&OK)"), mrOk},
        {mbAll, "All", QStringLiteral("전부(&A)"), mrAll},
        {mbPersonal, "Personal", QStringLiteral("개인(&P)"), mrOk},
        {mbCancel, "Cancel", QStringLiteral("취소(&C)"), mrCancel},
        {mbAbort, "Abort", QStringLiteral("실패(&A)"), mrAbort},
        {mbRetry, "Retry", QStringLiteral("재시도(&R)"), mrRetry},
        {mbIgnore, "Ignore", QStringLiteral("무시(&I)"), mrIgnore},
        {mbDelete, "Delete", QStringLiteral("삭제(&D)"), mrYes},
        {mbExit, "Exit", QStringLiteral("종료(&X)"), mrYes},
    };
    // 0x07FF sets bits 0 to 10, one per button, so all eleven buttons are shown.
    const TMessageButtons all(std::uint16_t{0x07FF});
    EXPECT_EQ(all.count(), 11);

    const auto form = CreateMsgDlg(QStringLiteral("전체"), mkCustom, all, kCaption, nullptr);
    const auto shown = buttonsLeftToRight(*form);
    ASSERT_EQ(shown.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        // Button i sits at bit i and at position i in the row, so the row follows bit order.
        EXPECT_EQ(rows[i].member, static_cast<TMessageButton>(i));
        EXPECT_EQ(shown[i]->objectName(), QLatin1String(rows[i].name));
        EXPECT_EQ(shown[i]->text(), rows[i].caption);
        EXPECT_EQ(shown[i]->y(), shown[0]->y()) << "one row";
        EXPECT_EQ(shown[i]->size(), shown[0]->size());
    }

    // Each button is clicked on a fresh dialog. Personal answers mrOk, and Delete and Exit answer
    // mrYes, so several buttons share a result.
    for (const ButtonRow& row : rows) {
        SCOPED_TRACE(row.name);
        const int result = showDriven(QStringLiteral("전체"), mkCustom, all, [&](TMessageForm& d) {
            auto* button = d.findChild<QPushButton*>(QLatin1String(row.name));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        EXPECT_EQ(result, row.result);
    }
}

struct KeyCase {
    const char* label;
    TMessageButtons buttons;
    QStringList names; // left to right
    const char* defaultName;
    int enter;
    int esc;
};

TEST(MsgDlgTest, EnterPressesTheDefaultEscTheCancelAndTheCloseBoxCancels) {
    // Raw sets are read as bits: 4 is bit 2, OK, and 3 is bits 0 and 1, Yes and No. 0xF804 sets
    // bits 11 to 15 beside bit 2 and still shows only OK. The row follows bit order however the
    // set is written, so {mbCancel, mbOK} shows OK before Cancel.
    const std::vector<KeyCase> cases = {
        {"ok as a raw 4", std::uint16_t{4}, {"OK"}, "OK", mrOk, mrOk},
        {"yes/no as a raw 3", std::uint16_t{3}, {"Yes", "No"}, "Yes", mrYes, mrNo},
        {"yes alone", mbYes, {"Yes"}, "Yes", mrYes, kStillOpen},
        {"cancel before ok", {mbCancel, mbOK}, {"OK", "Cancel"}, "OK", mrOk, mrCancel},
        {"ok wins over yes", mbYes | mbOK, {"Yes", "OK"}, "OK", mrOk, mrOk},
        {"cancel wins over no",
         {mbYes, mbNo, mbCancel},
         {"Yes", "No", "Cancel"},
         "Yes",
         mrYes,
         mrCancel},
        {"retry is default",
         {mbAbort, mbRetry, mbIgnore},
         {"Abort", "Retry", "Ignore"},
         "Retry",
         mrRetry,
         kStillOpen},
        {"high bits ignored", std::uint16_t{0xF804}, {"OK"}, "OK", mrOk, mrOk},
        {"no default: first button", {mbNo, mbCancel}, {"No", "Cancel"}, nullptr, mrNo, mrCancel},
    };
    // Across these cases, OK is the default over Yes, and Retry is the default in the abort set.
    // With no default, Enter presses the first button, No. Esc gives Cancel when present, then No,
    // then OK. With Yes alone or the abort set, Esc leaves the dialog open.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto form =
            CreateMsgDlg(QStringLiteral("질문"), mkConfirmation, c.buttons, kCaption, nullptr);
        const auto shown = buttonsLeftToRight(*form);
        EXPECT_EQ(namesOf(shown), c.names);
        for (const QPushButton* button : shown)
            EXPECT_EQ(button->isDefault(),
                      c.defaultName && button->objectName() == QLatin1String(c.defaultName))
                << button->objectName().toStdString();
        ASSERT_FALSE(shown.empty());
        const int rowLeft = shown.front()->x();
        const int rowRight = shown.back()->geometry().right();
        // right() is inclusive, so width - 1 - right is the gap after the row; the two gaps may
        // differ by one pixel.
        EXPECT_LE(std::abs(rowLeft - (form->width() - 1 - rowRight)), 1) << "row centred";

        EXPECT_EQ(answerWith(c.buttons, Act::Enter), c.enter);
        EXPECT_EQ(answerWith(c.buttons, Act::Esc), c.esc);
        // The close box gives mrCancel for every set in the table.
        EXPECT_EQ(answerWith(c.buttons, Act::CloseBox), mrCancel);
    }
}

// Two presses of Escape leave the lone Yes dialog up. Key_Enter, the keypad key, then presses Yes,
// just as Return does elsewhere.
TEST(MsgDlgTest, YesAloneIgnoresEscUntilTheUserAnswers) {
    bool upAfterEsc = false;
    const int result = showDriven(QStringLiteral("저장되었습니다."), mkConfirmation, mbYes,
                                  [&](TMessageForm& dialog) {
                                      pressKey(dialog, Qt::Key_Escape);
                                      pressKey(dialog, Qt::Key_Escape);
                                      upAfterEsc = dialog.isVisible();
                                      pressKey(dialog, Qt::Key_Enter);
                                  });
    EXPECT_TRUE(upAfterEsc);
    EXPECT_EQ(result, mrYes);
}

// With no buttons, Return, Escape and Space do nothing, and only close() ends the dialog, with
// mrCancel.
TEST(MsgDlgTest, AnEmptySetEndsOnlyByTheCloseBox) {
    bool upAfterKeys = false;
    bool hasButtons = true;
    const int result = showDriven(QStringLiteral("처리중"), mkInformation, TMessageButtons{},
                                  [&](TMessageForm& d) {
                                      hasButtons = !d.findChildren<QPushButton*>().isEmpty();
                                      pressKey(d, Qt::Key_Return);
                                      pressKey(d, Qt::Key_Escape);
                                      pressKey(d, Qt::Key_Space);
                                      upAfterKeys = d.isVisible();
                                      d.close();
                                  });
    EXPECT_FALSE(hasButtons);
    EXPECT_TRUE(upAfterKeys);
    EXPECT_EQ(result, mrCancel);
}

TEST(MsgDlgTest, AcceleratorLettersPressTheirButtons) {
    const struct {
        TMessageButtons buttons;
        int key;
        int result;
    } cases[] = {
        {{mbYes, mbNo}, Qt::Key_N, mrNo},
        {{mbYes, mbNo}, Qt::Key_Y, mrYes},
        {{mbOK, mbCancel}, Qt::Key_C, mrCancel},
        {{mbAbort, mbRetry, mbIgnore}, Qt::Key_I, mrIgnore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int result = showDriven(QStringLiteral("삭제할까요?"), mkConfirmation, c.buttons,
                                      [&](TMessageForm& d) { pressKey(d, c.key); });
        EXPECT_EQ(result, c.result);
    }
}

// An owner is passed, yet the dialog has no parent widget. It is application-modal with a fixed
// size, and it centres within 2 pixels on the primary screen's available area rather than on the
// small owner in the corner.
TEST(MsgDlgTest, ShowsAsAnApplicationModalParentlessDialogCentredOnThePrimaryScreen) {
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Sabel"));
    owner.setGeometry(0, 0, 200, 150);
    owner.show();

    QString title;
    bool parentless = false;
    bool appModal = false;
    bool fixed = false;
    QPoint centre;
    const int result = showDriven(
        QStringLiteral("사용권한이 없습니다."), mkInformation, mbOK,
        [&](TMessageForm& d) {
            title = d.windowTitle();
            parentless = d.parentWidget() == nullptr;
            appModal = d.windowModality() == Qt::ApplicationModal;
            fixed = d.minimumSize() == d.maximumSize();
            centre = d.frameGeometry().center();
            pressKey(d, Qt::Key_Return);
        },
        &owner);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(title, kCaption);
    EXPECT_TRUE(parentless);
    EXPECT_TRUE(appModal);
    EXPECT_TRUE(fixed);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
}

TEST(MsgDlgTest, TheTextIsBoldBluePlainText) {
    const auto form =
        CreateMsgDlg(QStringLiteral("<b>주의</b>"), mkWarning, mbOK, kCaption, nullptr);
    const auto* message = form->findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("<b>주의</b>"));
    // PlainText makes the markup show literally; the text is bold, 10 point and pure blue.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_TRUE(message->font().bold());
    EXPECT_EQ(message->font().pointSize(), 10);
    EXPECT_EQ(message->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_FALSE(form->isVisible());
}

TEST(MsgDlgTest, KindsWithAnIconShowIt32PixelsAtTheMarginAndTextBesideIt) {
    for (TMessageKind kind : {mkWarning, mkError, mkInformation, mkConfirmation, mkCustom}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto form =
            CreateMsgDlg(QStringLiteral("저장할까요?"), kind, mbYes | mbNo, kCaption, nullptr);
        const auto* image = form->findChild<QLabel*>(QStringLiteral("Image"));
        const auto* message = form->findChild<QLabel*>(QStringLiteral("Message"));
        ASSERT_NE(message, nullptr);
        const auto buttons = buttonsLeftToRight(*form);
        ASSERT_EQ(buttons.size(), 2u);
        // mkCustom has no image. Its text starts at the same left margin as the button row, and
        // with a short text the gap after the row equals that margin.
        if (kind == mkCustom) {
            EXPECT_EQ(image, nullptr);
            // Same left margin for text and, with a short text, for the button row.
            EXPECT_EQ(message->x(), buttons.front()->x());
            EXPECT_EQ(form->width() - buttons.back()->geometry().right() - 1, message->x());
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size(), QSize(32, 32));
        EXPECT_FALSE(image->pixmap().isNull());
        EXPECT_GT(message->x(), image->geometry().right());
        // A one-line text: the icon sets the text area's height and the buttons sit below it.
        EXPECT_LT(message->height(), 32);
        // The image's y is the vertical margin, and the form ends that margin below the buttons.
        // bottom() is inclusive, hence the + 1.
        const int vertMargin = image->y();
        EXPECT_GT(buttons.front()->y(), image->geometry().bottom());
        EXPECT_EQ(form->height(), buttons.front()->geometry().bottom() + 1 + vertMargin);
    }
}

TEST(MsgDlgTest, ALongTextWrapsWithinHalfTheScreen) {
    const QString text = longText();
    const auto form = CreateMsgDlg(text, mkInformation, mbOK, kCaption, nullptr);
    const auto* image = form->findChild<QLabel*>(QStringLiteral("Image"));
    const auto* message = form->findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(message, nullptr);
    const QFontMetrics metrics(message->font());
    // Asserted first, so that a text which simply fits cannot pass the wrap checks below.
    ASSERT_GT(metrics.horizontalAdvance(text), halfScreenWidth());

    EXPECT_LE(message->width(), halfScreenWidth());
    // Wider than three quarters of the limit, so lines are filled rather than broken early. Three
    // line spacings is the least height for the wrapped text.
    EXPECT_GT(message->width(), halfScreenWidth() * 3 / 4) << "lines are filled";
    EXPECT_GE(message->height(), 3 * metrics.lineSpacing());
    // The image's x is the horizontal margin, and it is repeated after the text's right edge.
    const int horzMargin = image->x();
    EXPECT_EQ(form->width(), message->geometry().right() + 1 + horzMargin);
    const auto buttons = buttonsLeftToRight(*form);
    ASSERT_EQ(buttons.size(), 1u);
    // Allows 8 pixels of slack between the bottom of the text and the top of the button row.
    EXPECT_GT(buttons.front()->y(), message->y() + message->height() - 8) << "below the text";

    const auto shortForm =
        CreateMsgDlg(QStringLiteral("짧은 글"), mkInformation, mbOK, kCaption, nullptr);
    EXPECT_GT(form->height(), shortForm->height());
}

TEST(MsgDlgTest, ATrailingCarriageReturnAddsALine) {
    const QString text = QStringLiteral("개발중인 프로그램이거나 새 버전의 프로그램입니다.");
    const auto plain = CreateMsgDlg(text, mkCustom, mbOK, kCaption, nullptr);
    const auto withCr = CreateMsgDlg(text + QLatin1Char('\r'), mkCustom, mbOK, kCaption, nullptr);
    const auto* plainMessage = plain->findChild<QLabel*>(QStringLiteral("Message"));
    const auto* crMessage = withCr->findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(plainMessage, nullptr);
    ASSERT_NE(crMessage, nullptr);
    EXPECT_EQ(crMessage->width(), plainMessage->width());
    // A trailing carriage return keeps the width but doubles the height of a one-line text.
    EXPECT_EQ(crMessage->height(), 2 * plainMessage->height());
}

TEST(MsgDlgTest, TheSeamRecordsAndAnswersWithoutAWindow) {
    QWidget owner;
    {
        // Answers come from the list first, so the first call gets mrNo. Every later call gets the
        // fallback mrYes.
        ScopedMsgDlgAnswers answers({mrNo}, mrYes);
        bool windowShown = false;
        // Only a real dialog's modal loop would run this: note it and end that dialog.
        QTimer probe;
        // If any call opened a real modal dialog, this timer would fire inside its loop, note it
        // and close it, so the test cannot hang.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                windowShown = true;
                modal->close();
            }
        });
        probe.start(0);

        EXPECT_EQ(ShowMsgDlg(QStringLiteral("삭제할까요?"), mkConfirmation, 3,
                             QStringLiteral("삭제"), &owner),
                  mrNo);
        EXPECT_EQ(ShowMsgDlg(QStringLiteral("저장할까요?"), mkConfirmation, {mbYes, mbNo},
                             QStringLiteral("저장"), &owner),
                  mrYes);
        {
            // A nested recorder takes over while it lives. It answers mrCancel from its fallback
            // and keeps its own call, which the outer list never sees, so the outer recorder ends
            // with three calls.
            ScopedMsgDlgAnswers inner({}, mrCancel);
            EXPECT_EQ(ShowMsgDlg(QStringLiteral("안쪽"), mkWarning, mbOK, kCaption, nullptr),
                      mrCancel);
            EXPECT_EQ(inner.calls().size(), 1u);
        }
        EXPECT_EQ(ShowMsgDlg(QStringLiteral("바깥"), mkError, mbOK, kCaption, nullptr), mrYes);
        probe.stop();
        EXPECT_FALSE(windowShown);

        const auto& calls = answers.calls();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].text, QStringLiteral("삭제할까요?"));
        EXPECT_EQ(calls[0].kind, mkConfirmation);
        // The raw 3 is recorded as the set {mbYes, mbNo}.
        EXPECT_EQ(calls[0].buttons, (TMessageButtons{mbYes, mbNo}));
        EXPECT_EQ(calls[0].caption, QStringLiteral("삭제"));
        EXPECT_EQ(calls[0].owner, &owner);
        EXPECT_EQ(calls[1].caption, QStringLiteral("저장"));
        EXPECT_EQ(calls[2].text, QStringLiteral("바깥"));
        EXPECT_EQ(calls[2].kind, mkError);
        EXPECT_EQ(calls[2].buttons.raw(), 4);
        // A null owner is recorded as a null value.
        EXPECT_TRUE(calls[2].owner.isNull());
    }
    // Once the outer recorder is destroyed, no handler remains installed.
    EXPECT_FALSE(MsgDlgSeam::handler());
    // Without a handler the real dialog is back.
    EXPECT_EQ(answerWith(mbOK, Act::Enter), mrOk);
}

} // namespace

TEST(MsgDlgTest, ThePlainMessageBoxAnswersWithAKoreanOk) {
    QString ok;
    // ModalWatch reacts when a QMessageBox appears. It reads the text of the box's Ok button and
    // accepts the box, which MessageBox reports as mrOk.
    auto watch = ModalWatch::on<QMessageBox>([&](QMessageBox* box) {
        if (const QAbstractButton* button = box->button(QMessageBox::Ok)) ok = button->text();
        box->accept();
    });
    EXPECT_EQ(MessageBox(QStringLiteral("저장되었습니다."), kCaption, nullptr), mrOk);
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(ok, "확인");
}
