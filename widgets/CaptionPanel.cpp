/*
 * Holds a caption, a colour and the gradient settings, and every setter asks for a repaint.
 * paintEvent draws the raised frame first, then the gradient if it is on, then the caption as a
 * single line, centred vertically.
 */
#include "widgets/CaptionPanel.h"

#include <QPainter>

TCaptionPanel::TCaptionPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    // Copies the default colour into the palette's Window role. Without this, autoFillBackground
    // would paint the style's own background.
    SetColor(m_color);
}

void TCaptionPanel::SetCaption(const QString& Value) {
    m_caption = Value;
    update();
}

void TCaptionPanel::SetAlignment(Qt::Alignment Value) {
    // Vertical bits are dropped because paintEvent always adds AlignVCenter.
    m_alignment = Value & Qt::AlignHorizontal_Mask;
    update();
}

void TCaptionPanel::SetColor(TColor Value) {
    m_color = Value;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(Value));
    setPalette(pal);
    update();
}

void TCaptionPanel::SetTabFillGradient(bool Value) {
    FGradientFill = Value;
    update();
}

void TCaptionPanel::SetCurGradientStyle(TGradientStyle Value) {
    FGradientStyle = Value;
    update();
}

void TCaptionPanel::SetGradientMicColor(TColor Value) {
    FColor = Value;
    update();
}

void TCaptionPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (FGradientFill) {
        // The gradient is kept inside the bevel: with a line width of 1 it is inset 2 pixels on
        // every side.
        const int inset = 2 * lineWidth();
        DrawGradient(painter, rect().adjusted(inset, inset, -inset, -inset), m_color, FColor,
                     FGradientStyle);
    }
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), int(m_alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                         m_caption);
    }
}
