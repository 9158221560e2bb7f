/*
 * Builds and runs the navigator bar: eleven buttons, one per TNickName, of one of two kinds (Qt
 * tool buttons, or round buttons whose shade, border and caption this file paints row by row),
 * laid out across the bar and enabled by the state of the data. The constructor and SetDisType
 * call CreateButtons and then ArrangeButtons, so the buttons exist before they are placed. The
 * array m_buttons, indexed by member, holds the buttons; with m_visibleButtons and m_focusedButton
 * it is the state every method reads. A press travels from the button's pressed and clicked
 * signals through ButtonMouseDown and BtnClick to the screen's guard, its handlers or CAClick.
 * Arrow and space keys move and press the focused button while the bar holds the focus.
 */
#include "framework/Navigator.h"

#include "framework/SuperForm.h"
#include "platform/RemoteConnection.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QBitmap>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace {

struct ButtonText {
    const char16_t* name; // picture file stem and object name
    const char16_t* korean;
    const char16_t* english;
};

constexpr std::array<ButtonText, TkcNavigator::kButtonCount> kButtonTexts{{
    {u"Find", u"조회(F2)", u"Find(F2)"},
    {u"New", u"추가(F3)", u"New(F3)"},
    {u"Save", u"저장(F4)", u"Save(F4)"},
    {u"Cancel", u"취소(Esc)", u"Cancel(Esc)"},
    {u"Delete", u"삭제(F5)", u"Delete(F5)"},
    {u"Print", u"인쇄(&P)", u"Print(&P)"},
    {u"Nick1", u"Nick1", u"Nick1"},
    {u"Nick2", u"Nick2", u"Nick2"},
    {u"Nick3", u"Nick3", u"Nick3"},
    {u"Close", u"닫기(F9)", u"Close(F9)"},
    {u"Help", u"도움말(F10)", u"Help(F10)"},
}};

// The state masks over the enabled set: what stays, and what each state turns on.
constexpr std::uint16_t kKeptByState = 0xFDC0;
// Bit i is member i. Browsing turns on FindB, NewB, DeleteB, PrintB and CloseB; editing turns on
// SaveB and CancelB. The kept mask carries Nick1B to Nick3B and HelpB over from the current set.
constexpr std::uint16_t kBrowseButtons = 0x0233;
constexpr std::uint16_t kEditButtons = 0x000C;

// The least size of one button slot, used to place new buttons before arranging and as the floor
// of the bar's own size.
constexpr int kMinButtonWidth = 20;
constexpr int kMinButtonHeight = 18;

// No range check; callers keep i between 0 and kButtonCount - 1.
TNickName nick(int i) {
    return static_cast<TNickName>(i);
}

// The caption as drawn: mnemonic ampersands removed, "&&" kept as one.
QString shownCaption(const QString& caption) {
    // "인쇄(&P)" gives "인쇄(P)" and "A&&B" gives "A&B"; a lone ampersand at the end stays, because no
    // character follows it.
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

QPixmap withTransparentPixel(const QPixmap& source, QPoint pixel) {
    if (source.isNull()) return source;
    const QImage image = source.toImage();
    QPixmap result = source;
    // Every pixel with the colour of the given pixel becomes transparent, not only that pixel; a
    // null pixmap is returned unchanged.
    result.setMask(
        QBitmap::fromImage(image.createMaskFromColor(image.pixel(pixel), Qt::MaskOutColor)));
    return result;
}

} // namespace

// ---- TGradRoundBtn ----

TGradRoundBtn::TGradRoundBtn(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(50, 25);
}

void TGradRoundBtn::SetRoundDegree(int value) {
    // Values outside 0 to 10 are dropped with no message; the old degree stays.
    if (value < 0 || value > 10) return;
    setAndRepaint(m_roundDegree, value);
}

void TGradRoundBtn::SetBitmap(const QPixmap& bitmap) {
    // Round buttons take the top-left pixel's colour as transparent, while speed buttons take the
    // bottom-left one.
    m_bitmap = bitmap.isNull() ? QPixmap() : withTransparentPixel(bitmap, QPoint(0, 0));
    update();
}

void TGradRoundBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    const int r = m_roundDegree;

    QColor start = m_beginColor;
    QColor end = m_endColor;
    // A pressed button is filled flat with the begin colour, since both ends of the shade get that
    // colour.
    if (m_pressed) {
        end = m_beginColor;
    } else if (m_mouseOver) {
        start = m_mouseInBeginColor;
        end = m_mouseInEndColor;
    }

    // Row by row, each row cut back at the corners by the rounding.
    auto channel = [h](int from, int to, int y) {
        // Linear from start at row 0 toward end at row h, so the last row stops one step short of
        // end. With h = 25 and a channel running from 255 to 197, row 12 gives 255 - 58 * 12 / 25
        // = 227.16, rounded to 227.
        return int(std::lround(from + double(to - from) * y / h));
    };
    for (int y = 0; y < h; ++y) {
        const QColor c(channel(start.red(), end.red(), y), channel(start.green(), end.green(), y),
                       channel(start.blue(), end.blue(), y));
        int left = 0;
        int right = w;
        // Corner rows lose a triangle: with r = 3 and w = 50, row 0 is drawn from 3 to 46 and row
        // 2 from 1 to 48.
        if (y < r) {
            left = r - y;
            right = w + y - r;
        } else if (y > h - r) {
            left = r + y - h;
            right = w + h - r - y;
        }
        p.setPen(c);
        // On a very narrow button a corner row can have no width left, and then it is skipped.
        if (right > left) p.drawLine(left, y, right - 1, y);
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRoundedRect(QRect(0, 0, w - 1, h - 1), r, r);

    // The light top-left and dark bottom-right lines give the raised look; leaving them out while
    // pressed makes the button look pushed in.
    if (!m_pressed) {
        p.setPen(m_highLightLineColor);
        p.drawLine(r, 1, w - r, 1);
        p.drawLine(1, r, 1, h - r);
        p.drawLine(1, r, r, 1);
        p.setPen(m_shadowLineColor);
        p.drawLine(w - 2, r, w - 2, h - r);
        p.drawLine(r, h - 2, w - r, h - 2);
        p.drawLine(w - r - 1, h - 1, w - 1, h - r - 1);
    }

    const QString caption = shownCaption(text());
    p.setFont(font());
    // Disabled captions take the end colour of the shade instead of black.
    p.setPen(isEnabled() ? QColor(Qt::black) : m_endColor);
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(caption);
    const int textHeight = fm.height();
    // A caption wider than the button starts at x = 2 plus the offset and is cut off at the right;
    // otherwise it is centred.
    const int x = textWidth > w ? 2 + m_textOffSetX : (w - textWidth) / 2 + m_textOffSetX;
    const int y = textHeight > h ? 2 : (h - textHeight) / 2;
    p.drawText(QPoint(x, y + fm.ascent()), caption);

    // The picture is drawn after the caption, so it sits over the caption's left end.
    if (!m_bitmap.isNull()) p.drawPixmap(4, (h - m_bitmap.height()) / 2, m_bitmap);
}

void TGradRoundBtn::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    m_mouseOver = true;
    if (OnMouseEnter) OnMouseEnter(this);
    update();
}

void TGradRoundBtn::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    m_mouseOver = false;
    if (OnMouseLeave) OnMouseLeave(this);
    update();
}

void TGradRoundBtn::mousePressEvent(QMouseEvent* event) {
    // Only the left button changes the pressed look; the base class still gets every button, so
    // clicks behave as usual.
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    QAbstractButton::mousePressEvent(event);
}

void TGradRoundBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void TGradRoundBtn::changeEvent(QEvent* event) {
    // The caption's placement depends on the font's metrics, so a font change repaints the button.
    if (event->type() == QEvent::FontChange) update();
    QAbstractButton::changeEvent(event);
}

// ---- the bar's buttons ----

TNavButton::TNavButton(TNickName index, QWidget* parent) : QToolButton(parent), FIndex(index) {
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TNavButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    // The focused button shows it only while the bar itself holds the focus.
    const auto* bar = qobject_cast<TkcNavigator*>(parentWidget());
    // The bar takes the focus only after SetTabStop(true), so without it no button ever shows a
    // focus frame.
    if (!bar || !bar->hasFocus() || bar->FocusedButton() != FIndex) return;
    QStylePainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(3, 3, -3, -3);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

TMavButton::TMavButton(TNickName index, QWidget* parent) : TGradRoundBtn(parent), FIndex(index) {}

// ---- TkcNavigator ----

TkcNavigator::TkcNavigator(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // With a fixed size policy, layouts use sizeHint, that is m_naturalSize, which
    // SetVisibleButtons recomputes.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Sized before the buttons are made, so the first ArrangeButtons has a width to spread them
    // over.
    resize(m_naturalSize);
    CreateButtons();
    ArrangeButtons();
}

TkcNavigator::~TkcNavigator() = default;

bool TkcNavigator::Init(RemoteConnection* db) {
    // Stored before the checks, so a refused connection still becomes the data source.
    m_dataSource = db;
    if (!db) {
        ShowMessage(QStringLiteral("Datasource가 Nil입니다."), this);
        return false;
    }
    // A connection that is not open is refused as well; it stays the bar's data source all the
    // same, as a nil one does.
    if (!db->isConnected()) {
        ShowMessage(QStringLiteral("Connection Error"), this);
        return false;
    }
    return true;
}

void TkcNavigator::CreateButtons() {
    // Rebuilding deletes the old buttons; an entry already emptied by Qt holds null, and deleting
    // null does nothing.
    for (QPointer<QAbstractButton>& button : m_buttons)
        delete button.data();

    for (int i = 0; i < kButtonCount; ++i) {
        const TNickName index = nick(i);
        QAbstractButton* button = nullptr;
        const QPixmap glyph = LoadGlyph(index);
        // Any value other than 2 builds speed buttons; SetDisType allows only 1 and 2.
        if (m_disType == 2) {
            auto* round = new TMavButton(index, this);
            if (!glyph.isNull()) round->SetBitmap(glyph);
            button = round;
        } else {
            auto* speed = new TNavButton(index, this);
            applyLayout(speed);
            speed->setAutoRaise(m_flat);
            if (!glyph.isNull())
                speed->setIcon(QIcon(withTransparentPixel(glyph, QPoint(0, glyph.height() - 1))));
            button = speed;
        }
        button->setObjectName(QString::fromUtf16(kButtonTexts[i].name));
        button->setVisible(m_visibleButtons.contains(index));
        // New buttons start enabled and with the Korean captions, whatever the caption mode or
        // state stored before.
        button->setEnabled(true);
        // Only a placeholder; ArrangeButtons sets the real geometry.
        button->setGeometry(kMinButtonWidth * i, 0, kMinButtonWidth, kMinButtonHeight);
        button->setText(QString::fromUtf16(kButtonTexts[i].korean));
        button->setFont(font());
        // Each lambda captures its member, so a single BtnClick serves all buttons. pressed fires
        // on mouse down, before clicked on release, so the focus moves before the action runs.
        connect(button, &QAbstractButton::clicked, this, [this, index] { BtnClick(index); });
        connect(button, &QAbstractButton::pressed, this, [this, index] { ButtonMouseDown(index); });
        m_buttons[i] = button;
    }
}

QPixmap TkcNavigator::LoadGlyph(TNickName index) const {
    const QDir home = gHomeDir.isEmpty() ? QDir::current() : QDir(gHomeDir);
    // For FindB this is "_Res/FindB_New.bmp" under the home directory, or under the current one
    // when gHomeDir is empty.
    const QString path =
        home.filePath(QStringLiteral("_Res/") + QString::fromUtf16(kButtonTexts[index].name) +
                      QStringLiteral("B_New.bmp"));
    // A missing file gives a null pixmap, and the button then has no picture.
    if (!QFileInfo(path).isFile()) return {};
    return QPixmap(path);
}

void TkcNavigator::applyLayout(TNavButton* button) const {
    // Top and bottom both put the picture above the caption; a right-to-left direction puts it
    // after the caption for blGlyphRight.
    button->setToolButtonStyle(m_layout == blGlyphTop || m_layout == blGlyphBottom
                                   ? Qt::ToolButtonTextUnderIcon
                                   : Qt::ToolButtonTextBesideIcon);
    button->setLayoutDirection(m_layout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void TkcNavigator::EnableButton(TEnableSet EnableSet) {
    for (int i = 0; i < kButtonCount; ++i) {
        if (m_visibleButtons.contains(nick(i)) && m_buttons[i])
            m_buttons[i]->setEnabled(EnableSet.contains(nick(i)));
    }
}

TEnableSet TkcNavigator::GetEnableSet() const {
    TEnableSet set;
    for (int i = 0; i < kButtonCount; ++i) {
        // isEnabledTo(this) looks at the button's own flag up to the bar, so hidden buttons and a
        // disabled parent of the bar do not remove buttons from the set.
        if (m_buttons[i] && m_buttons[i]->isEnabledTo(this)) set.include(nick(i));
    }
    return set;
}

void TkcNavigator::SetCurStateMode(TStateMode smMode) {
    m_curStateMode = smMode;
    // With all eleven enabled (0x07FF), smEdit keeps 0x07FF & 0xFDC0 = 0x05C0 and adds 0x000C,
    // giving 0x05CC: Save, Cancel, Nick1 to Nick3 and Help. Close is turned off.
    const std::uint16_t kept = GetEnableSet().raw() & kKeptByState;
    switch (smMode) {
    case smBrowse:
        EnableButton(TEnableSet(static_cast<std::uint16_t>(kept | kBrowseButtons)));
        break;
    case smEdit:
    case smInsert:
        EnableButton(TEnableSet(static_cast<std::uint16_t>(kept | kEditButtons)));
        break;
    default:
        break;
    }
}

void TkcNavigator::SetVisibleButtons(TButtonSet buttons) {
    m_visibleButtons = buttons;
    for (int i = 0; i < kButtonCount; ++i) {
        if (m_buttons[i]) m_buttons[i]->setVisible(buttons.contains(nick(i)));
    }
    const int n = buttons.count();
    // Each button takes its width plus a 2-pixel gap, and the last gap is dropped. The default set
    // (1567, seven buttons) with width 100 gives 7 * 102 - 2 = 712.
    m_naturalSize = QSize(n * (m_nBtnWidth + 2) - 2, height());
    // Tells layouts that the size hint changed before the bar resizes itself.
    updateGeometry();
    resize(m_naturalSize);
    ArrangeButtons();
    update();
}

void TkcNavigator::SetBtnCaption(TNickName btn, const QString& strCap) {
    // A member number past the eleven buttons, which ToEnum can produce, is ignored.
    if (btn < kButtonCount && m_buttons[btn]) m_buttons[btn]->setText(strCap);
}

QString TkcNavigator::BtnCaption(TNickName btn) const {
    return btn < kButtonCount && m_buttons[btn] ? m_buttons[btn]->text() : QString();
}

void TkcNavigator::SetCurButtonCaptionMode(TCurButtonCaptionMode mode) {
    m_captionMode = mode;
    InitCurButtonCaption();
}

void TkcNavigator::InitCurButtonCaption() {
    for (int i = 0; i < kButtonCount; ++i) {
        SetBtnCaption(nick(i),
                      QString::fromUtf16(m_captionMode == bmEnglish ? kButtonTexts[i].english
                                                                    : kButtonTexts[i].korean));
    }
}

void TkcNavigator::SetNBtnWidth(int width) {
    m_nBtnWidth = width;
    ArrangeButtons();
}

void TkcNavigator::SetDisType(int value) {
    if (value != 1 && value != 2) {
        ShowMessage(QStringLiteral("유효한 값이 아닙니다"), this);
        return;
    }
    m_disType = value;
    CreateButtons();
    ArrangeButtons();
    // Round buttons take the bar's begin and end colours; the state is applied again because new
    // buttons start all enabled.
    if (m_disType == 2) {
        for (const QPointer<QAbstractButton>& button : m_buttons) {
            if (auto* round = qobject_cast<TMavButton*>(button.data())) {
                round->SetBeginColor(m_firstBtnColor);
                round->SetEndColor(m_endBtnColor);
            }
        }
        SetCurStateMode(m_curStateMode);
    }
}

void TkcNavigator::SetFlat(bool value) {
    m_flat = value;
    for (const QPointer<QAbstractButton>& button : m_buttons) {
        // Round buttons have no flat look and are skipped; SetLayout skips them the same way.
        if (auto* speed = qobject_cast<TNavButton*>(button.data())) speed->setAutoRaise(value);
    }
}

void TkcNavigator::SetLayout(TButtonLayout value) {
    m_layout = value;
    for (const QPointer<QAbstractButton>& button : m_buttons) {
        if (auto* speed = qobject_cast<TNavButton*>(button.data())) applyLayout(speed);
    }
}

void TkcNavigator::SetTabStop(bool value) {
    m_tabStop = value;
    // The bar, not a button, takes the focus; every button stays NoFocus, and m_focusedButton
    // marks which one is current.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

void TkcNavigator::SetColor(const QColor& c) {
    m_gradientMicColor = c;
    update();
}

void TkcNavigator::SetGradientStyle(TGradientStyle style) {
    m_gradientStyle = style;
    update();
}

void TkcNavigator::SetGradientFill(TGradientFillapply fill) {
    m_gradientFill = fill;
    update();
}

void TkcNavigator::BtnClick(TNickName Index) {
    TSuperForm* form = nullptr;
    // The nearest TSuperForm among the bar's ancestors, not only its direct parent.
    for (QWidget* w = parentWidget(); w && !form; w = w->parentWidget())
        form = qobject_cast<TSuperForm*>(w);
    // Asked before the screen's own handlers, which may run the action another way.
    if (form && !form->ActionMayStart(Index)) return;
    // BeforeAction runs whether or not OnClick is set. OnClick replaces CAClick, and with neither
    // OnClick nor a form the press ends here.
    if (BeforeAction) BeforeAction(this, Index);
    if (OnClick) {
        OnClick(this, Index);
        return;
    }
    if (form) form->CAClick(this, Index);
}

void TkcNavigator::ArrangeButtons() {
    // resize below triggers resizeEvent, which calls back here; the flag stops that second pass.
    if (m_arranging) return;
    int n = 0;
    for (int i = 0; i < kButtonCount; ++i) {
        if (m_buttons[i] && m_visibleButtons.contains(nick(i))) ++n;
    }
    // At least one slot, so the width floor and the spreading of leftover pixels never divide the
    // bar by zero buttons.
    n = std::max(n, 1);
    const int W = std::max(width(), n * kMinButtonWidth);
    const int H = std::max(height(), kMinButtonHeight);
    const int b = m_nBtnWidth;
    // The leftover pixels after n buttons and n - 1 gaps of 2.
    const int r = W - n * b - 2 * n + 2;
    const int gap = m_disType == 2 ? 2 : 0;

    // The remainder goes out one pixel at a time, spread over the bar.
    int t = n / 2;
    int x = 0;
    for (int i = 0; i < kButtonCount; ++i) {
        QAbstractButton* button = m_buttons[i];
        if (!button) continue;
        if (!m_visibleButtons.contains(nick(i))) {
            // Hidden buttons are parked just past the right edge rather than left at their old
            // place.
            button->setGeometry(width() + 1, 0, b, H);
            continue;
        }
        int extra = 0;
        if (r != 0) {
            t -= r;
            if (t < 0) {
                t += n;
                extra = 1;
            }
        }
        button->setGeometry(x, 0, b + extra, H);
        x += b + extra + gap;
    }

    // Grows the bar up to the minimums for n buttons and for the height.
    if (W != width() || H != height()) {
        m_arranging = true;
        resize(W, H);
        m_arranging = false;
    }
}

void TkcNavigator::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ArrangeButtons();
}

void TkcNavigator::ButtonMouseDown(TNickName index) {
    const TNickName previous = m_focusedButton;
    m_focusedButton = index;
    // Taking the focus runs focusInEvent, which repaints the new focused button; without TabStop
    // only the index changes.
    if (m_tabStop && !hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    } else if (hasFocus() && previous != index) {
        if (m_buttons[previous]) m_buttons[previous]->update();
        if (m_buttons[index]) m_buttons[index]->update();
    }
}

void TkcNavigator::MoveFocusedButton(int step) {
    // Hidden buttons are skipped, and the move stops at either end with no wrap-around.
    for (int i = m_focusedButton + step; i >= 0 && i < kButtonCount; i += step) {
        if (m_visibleButtons.contains(nick(i))) {
            const TNickName previous = m_focusedButton;
            m_focusedButton = nick(i);
            if (m_buttons[previous]) m_buttons[previous]->update();
            if (m_buttons[i]) m_buttons[i]->update();
            return;
        }
    }
}

void TkcNavigator::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        // click() emits pressed and clicked, so the space key goes through ButtonMouseDown and
        // BtnClick just as a mouse press does.
        if (QAbstractButton* button = m_buttons[m_focusedButton]; button && button->isEnabled())
            button->click();
        break;
    case Qt::Key_Left:
        MoveFocusedButton(-1);
        break;
    case Qt::Key_Right:
        MoveFocusedButton(+1);
        break;
    default:
        // Other keys go to QFrame without being accepted here, so the parent form still sees them.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TkcNavigator::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // Repaints the focused button so its focus frame appears; focusOutEvent repaints it so the
    // frame goes away.
    if (m_buttons[m_focusedButton]) m_buttons[m_focusedButton]->update();
}

void TkcNavigator::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    if (m_buttons[m_focusedButton]) m_buttons[m_focusedButton]->update();
}
