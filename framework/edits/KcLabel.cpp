/*
 * Draws a label with its own background colour, an optional gradient, one of several bevelled
 * borders and aligned text, and defines a plain pop button that takes no focus. Each property
 * setter stores its value and asks for a repaint only when the value changed. paintEvent fills the
 * background unless transparent, draws the border frames inward and draws the text in what is
 * left, with flags built from the alignment, vertical alignment, word wrap and accelerator
 * settings. Frame3D takes the rectangle by reference, so each frame it draws moves the next one a
 * pixel further in.
 */
#include "framework/edits/KcEdits.h"

#include "widgets/Gradient.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPalette>

namespace {

// One pixel frame, top and left lines in one colour, bottom and right in the other; the
// rectangle then shrinks by a pixel on every side.
void Frame3D(QPainter& p, QRect& r, TColor topLeft, TColor bottomRight) {
    p.setPen(ToQColor(topLeft));
    p.drawLine(r.left(), r.bottom(), r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.setPen(ToQColor(bottomRight));
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    r.adjust(1, 1, -1, -1);
}

} // namespace

TkcLabel::TkcLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    QFont f(QStringLiteral("MS Sans Serif"), 11);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    resize(80, 21);
}

// Shared by the setters: a value equal to the stored one changes nothing and costs no paint.
template <typename T> void TkcLabel::Repaint(T& field, T value) {
    if (field == value) return;
    field = value;
    update();
}

void TkcLabel::SetColor(TColor value) {
    Repaint(m_color, value);
}

void TkcLabel::SetTransparent(bool value) {
    Repaint(m_transparent, value);
}

void TkcLabel::SetShowAccelChar(bool value) {
    Repaint(m_showAccelChar, value);
}

void TkcLabel::SetAlignment(Qt::Alignment value) {
    // Only the horizontal bits come from value; the current vertical bits stay, so
    // AlignRight|AlignVCenter given AlignHCenter|AlignTop becomes AlignHCenter|AlignVCenter.
    setAlignment((alignment() & ~Qt::AlignHorizontal_Mask) | (value & Qt::AlignHorizontal_Mask));
}

void TkcLabel::SetVerticalAlign(TVerticalAlign value) {
    Repaint(FVerticalAlign, value);
}

void TkcLabel::SetBorderStyle(TBorderStyle value) {
    Repaint(FBorderStyle, value);
}

void TkcLabel::SetTabFillGradient(bool value) {
    Repaint(FGradientFill, value);
}

void TkcLabel::SetCurGradientStyle(TGradientStyle value) {
    Repaint(FGradientStyle, value);
}

void TkcLabel::SetGradientMicColor(TColor value) {
    Repaint(FColor, value);
}

QRect TkcLabel::TextRect() const {
    // Three pixels in on every side: an 80x21 label gives a 74x15 box at (3,3).
    return rect().adjusted(3, 3, -3, -3);
}

void TkcLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    QRect r = rect();
    if (!m_transparent) {
        p.fillRect(r, ToQColor(m_color));
        if (FGradientFill)
            DrawGradient(p, r.adjusted(2, 2, -2, -2), m_color, FColor, FGradientStyle);
    }
    p.setBrush(Qt::NoBrush);
    switch (FBorderStyle) {
    case bsNone:
        r.adjust(2, 2, -2, -2);
        break;
    case bsLight:
        Frame3D(p, r, clBtnShadow, clBtnHighlight);
        r.adjust(1, 1, -1, -1);
        break;
    case bsMedium:
        Frame3D(p, r, clBlack, clBtnHighlight);
        r.adjust(1, 1, -1, -1);
        break;
    case bsHeavy:
        Frame3D(p, r, clBtnShadow, clBtnHighlight);
        Frame3D(p, r, clBlack, clBtnFace);
        break;
    case bsFrame:
        Frame3D(p, r, clBtnShadow, clBtnHighlight);
        Frame3D(p, r, clBtnHighlight, clBtnShadow);
        break;
    case bsRaisedFrame:
        Frame3D(p, r, clBtnHighlight, clBtnShadow);
        Frame3D(p, r, clBtnShadow, clBtnHighlight);
        break;
    }
    // Each listed border case has already taken two pixels, whether drawn or blank, so the text
    // box ends three pixels in, the same box TextRect gives.
    r.adjust(1, 1, -1, -1);

    int flags = Qt::TextExpandTabs | static_cast<int>(Alignment());
    // Without a horizontal bit the text is left-aligned.
    if ((flags & Qt::AlignHorizontal_Mask) == 0) flags |= Qt::AlignLeft;
    switch (FVerticalAlign) {
    case vaTop:
        flags |= Qt::AlignTop;
        // Only top-aligned text can wrap.
        if (wordWrap()) flags |= Qt::TextWordWrap;
        break;
    case vaCenter:
        // Single line: word wrapping has no say here.
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
        break;
    case vaBottom:
        flags |= Qt::AlignBottom | Qt::TextSingleLine;
        break;
    }
    if (m_showAccelChar) flags |= Qt::TextShowMnemonic;
    p.setFont(font());
    // A disabled label draws its text in clGrayText rather than the palette colour.
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : ToQColor(clGrayText));
    p.drawText(r, flags, text());
}

// ---------------------------------------------------------------------------------------------

TkcPopButton::TkcPopButton(QWidget* parent) : QPushButton(parent) {
    // The button starts with no icon or text, and NoFocus keeps a click from taking the focus off
    // the edit it serves.
    setIcon(QIcon());
    setText(QString());
    setFocusPolicy(Qt::NoFocus);
}
