/*
 * Stores a clamped position in a min..max range and repaints only when the position changes;
 * paintEvent and PercentText both derive their values from that range.
 */
#include "launcher/RbProgressBar.h"

#include "widgets/Gradient.h"

#include <QPainter>

#include <algorithm>

TRbProgressBar::TRbProgressBar(QWidget* parent) : QWidget(parent) {}

void TRbProgressBar::SetPosition(int Value) {
    // std::max keeps the upper bound at or above the lower bound, which std::clamp requires.
    const int v = std::clamp(Value, m_min, std::max(m_min, m_max));
    if (v == m_position) return;
    m_position = v;
    update();
}

void TRbProgressBar::SetRange(int Min, int Max) {
    m_min = Min;
    m_max = std::max(Min, Max);
    m_position = std::clamp(m_position, m_min, m_max);
    update();
}

QString TRbProgressBar::PercentText() const {
    const int span = m_max - m_min;
    const int percent = span > 0 ? (m_position - m_min) * 100 / span : 0;
    return QString::number(percent) + '%';
}

void TRbProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, Qt::white);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const int span = m_max - m_min;
    // For a width of 329 the inner width is 327, so position 50 of 0..100 fills 327*50/100 = 163
    // pixels.
    const int filled = span > 0 ? inner.width() * (m_position - m_min) / span : 0;
    if (filled > 0)
        DrawGradient(painter, QRect(inner.left(), inner.top(), filled, inner.height()),
                     BarColorFrom, BarColorTo, gsVertical);
    painter.setPen(ToQColor(BorderColor));
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(inner, Qt::AlignCenter, PercentText());
}
