/*
 * Paints a rectangle with a two-colour gradient in one of six styles. It does this by filling many
 * bands or nested rectangles through fillArea, or by drawing shrinking ellipses. ColorSteps
 * supplies the colour of each step by interpolating every channel in a straight line. Coordinates
 * are held as 64-bit values, so products such as i * w cannot overflow before being cast back to
 * int. The painter is saved before any state changes and restored at the end.
 */
#include "widgets/Gradient.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Holds the start channels and the signed change of each channel. at(k, n) needs n to be nonzero,
// and every caller passes either a constant or a half-size that has been checked to be above zero.
class ColorSteps {
public:
    ColorSteps(TColor begin, TColor end)
        : m_r(GetRValue(begin)), m_g(GetGValue(begin)), m_b(GetBValue(begin)),
          m_dR(GetRValue(end) - m_r), m_dG(GetGValue(end) - m_g), m_dB(GetBValue(end) - m_b) {}

    // Step k of n; the divisions truncate toward zero, so a falling ramp is exact too.
    QColor at(std::int64_t k, std::int64_t n) const {
        // Falling ramp example: begin 255 and end 0 give a delta of -255, so k=1, n=255 gives 255
        // - 1 = 254.
        return QColor(static_cast<int>(m_r + k * m_dR / n), static_cast<int>(m_g + k * m_dG / n),
                      static_cast<int>(m_b + k * m_dB / n));
    }
    QColor begin() const { return QColor(m_r, m_g, m_b); }

private:
    std::int64_t m_r, m_g, m_b;
    std::int64_t m_dR, m_dG, m_dB;
};

// Fills the pixels from (x1, y1) up to but not including (x2, y2); an empty or inverted area
// paints nothing.
void fillArea(QPainter& canvas, int x1, int y1, int x2, int y2, const QColor& color) {
    if (x2 > x1 && y2 > y1) canvas.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), color);
}

} // namespace

void DrawGradient(QPainter& canvas, const QRect& rect, TColor beginColor, TColor endColor,
                  TGradientStyle style) {
    const ColorSteps steps(beginColor, endColor);
    const std::int64_t left = rect.left();
    const std::int64_t top = rect.top();
    const std::int64_t right = left + rect.width();
    const std::int64_t bottom = top + rect.height();
    const std::int64_t w = right - left;
    const std::int64_t h = bottom - top;
    auto fill = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                    const QColor& color) {
        fillArea(canvas, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                 static_cast<int>(y2), color);
    };

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    switch (style) {
    case gsHorizontal:
        // Band i spans [i*w/256, (i+1)*w/256), so the 256 bands tile the width with no gaps. With
        // w=100, band 0 is empty and is skipped, and band 2 covers pixel 0.
        for (std::int64_t i = 0; i <= 255; ++i)
            fill(left + i * w / 256, top, left + (i + 1) * w / 256, bottom, steps.at(i, 255));
        break;
    case gsVertical:
        for (std::int64_t i = 0; i <= 255; ++i)
            fill(left, top + i * h / 256, right, top + (i + 1) * h / 256, steps.at(i, 255));
        break;
    case gsElliptic: {
        // Only the ellipse style draws outside rect, so it alone needs clipping; the later restore
        // removes the clip.
        canvas.setClipRect(rect, Qt::IntersectClip);
        canvas.setPen(Qt::NoPen);
        // The rings are laid out from the canvas origin, not from rect's corner.
        const std::int64_t x1 = -(w / 3), x2 = w + w / 3;
        const std::int64_t y1 = -(h / 3), y2 = h + h / 3;
        const std::int64_t dx = x2 - x1, dy = y2 - y1;
        // Each ring moves in by 1% of the span on every side. The continue skips rings that have
        // collapsed to zero width or height.
        for (std::int64_t i = 0; i <= 50; ++i) {
            const std::int64_t ex1 = x1 + i * dx / 100, ey1 = y1 + i * dy / 100;
            const std::int64_t ex2 = x2 - i * dx / 100, ey2 = y2 - i * dy / 100;
            if (ex2 <= ex1 || ey2 <= ey1) continue;
            canvas.setBrush(steps.at(i, 50));
            canvas.drawEllipse(QRect(static_cast<int>(ex1), static_cast<int>(ey1),
                                     static_cast<int>(ex2 - ex1), static_cast<int>(ey2 - ey1)));
        }
        break;
    }
    case gsRectangle: {
        // Starts two pixels past the far edges and moves inward by (w/2)/255 per step. The min
        // calls keep the outer edge inside rect.
        double x1 = 0, x2 = static_cast<double>(w + 2);
        double y1 = 0, y2 = static_cast<double>(h + 2);
        const double sx = static_cast<double>(w) / 2 / 255;
        const double sy = static_cast<double>(h) / 2 / 255;
        for (std::int64_t i = 0; i <= 255; ++i) {
            x1 += sx;
            x2 -= sx;
            y1 += sy;
            y2 -= sy;
            fill(left + static_cast<std::int64_t>(std::trunc(x1)),
                 top + static_cast<std::int64_t>(std::trunc(y1)),
                 std::min(left + static_cast<std::int64_t>(std::trunc(x2)), right),
                 std::min(top + static_cast<std::int64_t>(std::trunc(y2)), bottom),
                 steps.at(i, 255));
        }
        break;
    }
    case gsVertCenter: {
        const std::int64_t half = h / 2;
        // half is zero when h is 0 or 1, which would make at() divide by zero.
        if (half == 0) { // too low for a centre: there is no step to take
            fill(left, top, right, bottom, steps.begin());
            break;
        }
        // Row i and its mirror row h-i-1 get step i. With h=5, half=2, rows 0 and 4, then 1 and 3,
        // then row 2 alone get steps 0, 1 and 2.
        for (std::int64_t i = 0; i <= half; ++i) {
            const QColor color = steps.at(i, half);
            fill(left, top + i, right, top + i + 1, color);
            fill(left, top + h - i - 1, right, top + h - i, color);
        }
        break;
    }
    case gsHorizCenter: {
        // Same as the vertical case, but with columns in place of rows.
        const std::int64_t half = w / 2;
        if (half == 0) {
            fill(left, top, right, bottom, steps.begin());
            break;
        }
        for (std::int64_t i = 0; i <= half; ++i) {
            const QColor color = steps.at(i, half);
            fill(left + i, top, left + i + 1, bottom, color);
            fill(left + w - i - 1, top, left + w - i, bottom, color);
        }
        break;
    }
    }
    canvas.restore();
}
