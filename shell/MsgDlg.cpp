/*
 * Builds and shows the program's message dialog. CreateMsgDlg measures the text in a fixed bold
 * font and derives margins and button sizes from the font's average character width and height. It
 * then places the icon, the word-wrapped label and a centred button row, and picks which button
 * Enter and Esc press. TMessageForm supplies Esc, accelerator keys, centring and the close box
 * result. ShowMsgDlg, MessageBox and MessageBeep first look for a test handler kept in a
 * function-local static through MsgDlgSeam; while one is installed they return its answer and show
 * nothing.
 */
#include "shell/MsgDlg.h"

#include <QApplication>
#include <QMessageBox>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Maps each button member to an object name, a caption and a modal result. Personal returns mrOk,
// and Delete and Exit return mrYes, so a caller cannot tell them apart from OK or Yes by the
// result.
struct ButtonEntry {
    TMessageButton member;
    const char* name;
    const char16_t* caption;
    int result;
};

// Bit order is creation order, and so the order on screen.
const ButtonEntry kButtons[] = {
    {mbYes, "Yes", u"예(&Y)", mrYes},
    {mbNo, "No", u"아니오(&N)", mrNo},
    {mbOK, "OK", u"확인(&OK)", mrOk},
    {mbAll, "All", u"전부(&A)", mrAll},
    {mbPersonal, "Personal", u"개인(&P)", mrOk},
    {mbCancel, "Cancel", u"취소(&C)", mrCancel},
    {mbAbort, "Abort", u"실패(&A)", mrAbort},
    {mbRetry, "Retry", u"재시도(&R)", mrRetry},
    {mbIgnore, "Ignore", u"무시(&I)", mrIgnore},
    {mbDelete, "Delete", u"삭제(&D)", mrYes},
    {mbExit, "Exit", u"종료(&X)", mrYes},
};

// A fixed pixel size, not scaled with the font like the margins.
constexpr int kIconSize = 32;

// n * size / d rounded to the nearest whole pixel.
int scaled(int n, int size, int d) {
    // For example, scaled(20, 8, 4) = (160 + 2) / 4 = 40. Adding d / 2 before the integer division
    // rounds halves up for positive values.
    return (n * size + d / 2) / d;
}

// Of the five kinds, only mkCustom gets no icon.
std::optional<QStyle::StandardPixmap> iconOf(TMessageKind kind) {
    switch (kind) {
    case mkWarning:
        return QStyle::SP_MessageBoxWarning;
    case mkError:
        return QStyle::SP_MessageBoxCritical;
    case mkInformation:
        return QStyle::SP_MessageBoxInformation;
    case mkConfirmation:
        return QStyle::SP_MessageBoxQuestion;
    case mkCustom:
        break;
    }
    return std::nullopt;
}

QFont dialogFont() {
    QFont font;
    // Gulim is rarely installed here; the Nanum coding face keeps the same fixed-pitch look.
    font.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding")});
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

// Callers end lines with a bare carriage return; the label and the measurement only know \n.
QString withLineFeeds(QString text) {
    // "\r\n" is replaced first, so it becomes one line break rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A function-local static, so the handler exists on first use and starts empty.
MsgDlgSeam::Handler& installedHandler() {
    static MsgDlgSeam::Handler handler;
    return handler;
}

} // namespace

TMessageForm::TMessageForm()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    // Application modal no matter which window asked for the message.
    setWindowModality(Qt::ApplicationModal);
}

// The close box, and anything else that rejects, returns mrCancel even when the dialog has no
// Cancel button.
void TMessageForm::reject() {
    done(mrCancel);
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Esc; here Esc is the cancel button or nothing.
    if (event->matches(QKeySequence::Cancel)) {
        if (m_cancelButton && m_cancelButton->isEnabled()) m_cancelButton->click();
        event->accept();
        return;
    }
    // Nothing on the form takes typing, so a bare accelerator letter presses its button.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const auto buttons = findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        for (QAbstractButton* button : buttons) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
            // QKeySequence::mnemonic gives Alt plus the letter, and key() drops the modifier, so
            // "예(&Y)" matches a bare Y press. When two captions share a letter, the first enabled
            // match in the child list is clicked.
            if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key() && button->isEnabled()) {
                button->click();
                event->accept();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void TMessageForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Always the primary screen's centre, whoever asked for the message.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the frame, title bar included, rather than the client area.
        QRect frame(QPoint(), frameGeometry().size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

std::unique_ptr<TMessageForm> CreateMsgDlg(const QString& text, TMessageKind kind,
                                           TMessageButtons buttons, const QString& caption,
                                           [[maybe_unused]] QWidget* owner) {
    auto form = std::make_unique<TMessageForm>();
    const QFont font = dialogFont();
    form->setFont(font);
    QPalette palette = form->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    form->setPalette(palette);

    const QFontMetrics metrics(font);
    // The average width of the 52 letters: 416 pixels of letters give 8.
    const int charWidth = metrics.horizontalAdvance(QStringLiteral(
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                          52;
    const int charHeight = metrics.height();

    // With charWidth 8 and charHeight 16 these give a horizontal margin of 40, a vertical margin
    // of 16, horizontal and vertical spacing of 20, buttons 100 by 30, and button spacing of 8.
    const int horzMargin = scaled(20, charWidth, 4);
    const int vertMargin = scaled(8, charHeight, 8);
    const int horzSpacing = scaled(10, charWidth, 4);
    const int vertSpacing = scaled(10, charHeight, 8);
    const int buttonWidth = scaled(50, charWidth, 4);
    const int buttonHeight = scaled(15, charHeight, 8);
    const int buttonSpacing = scaled(4, charWidth, 4);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Text wraps at half the screen width, with 1024 used as the width when there is no screen.
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    const QString shownText = withLineFeeds(text);
    const QRect textRect = metrics.boundingRect(QRect(0, 0, screenWidth / 2, 0),
                                                Qt::AlignLeft | Qt::TextWordWrap, shownText);
    const int textWidth = textRect.width();
    const int textHeight = textRect.height();

    const std::optional<QStyle::StandardPixmap> icon = iconOf(kind);
    const bool hasIcon = icon.has_value();
    // The icon adds its 32 pixels plus the spacing to the width, and the text area is never
    // shorter than the icon.
    const int textAreaWidth = hasIcon ? textWidth + horzSpacing + kIconSize : textWidth;
    const int textAreaHeight = hasIcon ? std::max(textHeight, kIconSize) : textHeight;

    const int buttonCount = buttons.count();
    // Three buttons with the example sizes need 3 * 100 + 2 * 8 = 316 pixels.
    const int buttonRowWidth =
        buttonCount == 0 ? 0 : buttonCount * buttonWidth + (buttonCount - 1) * buttonSpacing;

    const int clientWidth = std::max(textAreaWidth, buttonRowWidth) + 2 * horzMargin;
    const int clientHeight = textAreaHeight + buttonHeight + vertSpacing + 2 * vertMargin;
    form->setFixedSize(clientWidth, clientHeight);
    form->setWindowTitle(caption);

    if (hasIcon) {
        auto* image = new QLabel(form.get());
        image->setObjectName(QStringLiteral("Image"));
        image->setGeometry(horzMargin, vertMargin, kIconSize, kIconSize);
        image->setPixmap(
            form->style()->standardIcon(*icon, nullptr, form.get()).pixmap(kIconSize, kIconSize));
    }

    auto* message = new QLabel(form.get());
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setText(shownText);
    // The x position reduces to horzMargin + 32 + horzSpacing with an icon, placing the text to
    // the right of it, and to horzMargin without one.
    message->setGeometry(textAreaWidth + horzMargin - textWidth, vertMargin + 8, textWidth,
                         textHeight);

    // OK is preferred over Yes. If neither is present, Retry is chosen, and if Retry is absent
    // too, no button becomes the default.
    TMessageButton defaultButton = mbRetry;
    if (buttons.contains(mbOK))
        defaultButton = mbOK;
    else if (buttons.contains(mbYes))
        defaultButton = mbYes;
    // Cancel is preferred over No. Otherwise Esc falls to OK, or to nothing when OK is absent.
    TMessageButton cancelButton = mbOK;
    if (buttons.contains(mbCancel))
        cancelButton = mbCancel;
    else if (buttons.contains(mbNo))
        cancelButton = mbNo;

    // The button row is centred, and its top sits one vertical spacing below the text area.
    int x = (clientWidth - buttonRowWidth) / 2;
    const int y = textAreaHeight + vertMargin + vertSpacing;
    TMessageForm* dialog = form.get();
    for (const ButtonEntry& entry : kButtons) {
        if (!buttons.contains(entry.member)) continue;
        auto* button = new QPushButton(QString::fromUtf16(entry.caption), dialog);
        button->setObjectName(QLatin1String(entry.name));
        button->setAutoDefault(true);
        button->setGeometry(x, y, buttonWidth, buttonHeight);
        const int result = entry.result;
        // Each button closes the dialog with its entry's result, which exec then returns.
        QObject::connect(button, &QPushButton::clicked, dialog,
                         [dialog, result] { dialog->done(result); });
        if (entry.member == defaultButton) {
            button->setDefault(true);
            // Focus starts on it, so that Enter presses it and not the first button.
            button->setFocus();
        }
        if (entry.member == cancelButton) dialog->setCancelButton(button);
        x += buttonWidth + buttonSpacing;
    }
    return form;
}

int ShowMsgDlg(const QString& text, TMessageKind kind, TMessageButtons buttons,
               const QString& caption, QWidget* owner) {
    if (const MsgDlgSeam::Handler& installed = MsgDlgSeam::handler()) {
        // A copy, so that the handler may install another while it answers.
        const MsgDlgSeam::Handler answer = installed;
        return answer(MsgDlgCall{text, kind, buttons, caption, owner});
    }
    // The unique_ptr destroys the form once exec returns.
    const std::unique_ptr<TMessageForm> form = CreateMsgDlg(text, kind, buttons, caption, owner);
    return form->exec();
}

int MessageBox(const QString& text, const QString& caption, QWidget* owner) {
    if (const MsgDlgSeam::Handler& installed = MsgDlgSeam::handler()) {
        const MsgDlgSeam::Handler answer = installed;
        // The plain flag tells the handler the call came from MessageBox rather than ShowMsgDlg.
        return answer(MsgDlgCall{text, mkCustom, TMessageButtons(mbOK), caption, owner, true});
    }
    // The real path uses a QMessageBox with Qt's own layout, not TMessageForm, and reports mrOk
    // however it was closed.
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return mrOk;
}

void ShowMessage(const QString& text, QWidget* owner) {
    MessageBox(text, QApplication::applicationName(), owner);
}

void MessageBeep(QWidget* owner) {
    if (const MsgDlgSeam::Handler& installed = MsgDlgSeam::handler()) {
        const MsgDlgSeam::Handler answer = installed;
        // A beep reaches the handler with no text and the beep flag set, and the handler's answer
        // is ignored.
        answer(MsgDlgCall{QString(), mkCustom, TMessageButtons(), QString(), owner, false, true});
        return;
    }
    QApplication::beep();
}

MsgDlgSeam::Handler MsgDlgSeam::install(Handler handler) {
    // Returns the handler it replaces, so a caller can put it back later, as ScopedMsgDlgAnswers
    // does when it is destroyed.
    return std::exchange(installedHandler(), std::move(handler));
}

const MsgDlgSeam::Handler& MsgDlgSeam::handler() {
    return installedHandler();
}
