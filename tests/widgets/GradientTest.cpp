/*
 * Checks DrawGradient pixel by pixel. Each test paints into an RGB32 image pre-filled with an
 * unusual background colour, then compares chosen pixels with exact expected colours, which pins
 * both the gradient steps and the pixels that must stay untouched. Colours are passed as integers
 * whose lowest byte is red, so gradients from 0x000000 to 0x0000FF vary only in red. The helpers
 * build the image, read pixels under a trace that names the coordinate, and make red-only colours.
 */
#include "widgets/Gradient.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable colours in failure messages.
static void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

namespace {

// No tested gradient produces this colour, so a pixel still equal to it was never painted.
const QColor kBackground(1, 2, 3);

// Takes the image size and the gradient rectangle separately, so tests can check that painting
// stays inside an offset or smaller rectangle.
QImage paint(QSize size, const QRect& rect, TColor begin, TColor end, TGradientStyle style) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    DrawGradient(painter, rect, begin, end, style);
    return image;
}

// The common case, where the gradient fills the whole image from the origin.
QImage paint(int w, int h, TColor begin, TColor end, TGradientStyle style) {
    return paint(QSize(w, h), QRect(0, 0, w, h), begin, end, style);
}

struct PixelCase {
    int x, y;
    QColor expected;
};

// Uses EXPECT rather than ASSERT, so every listed pixel is reported in one run.
void expectPixels(const QImage& image, const std::vector<PixelCase>& cases) {
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(image.pixelColor(c.x, c.y), c.expected);
    }
}

QColor red(int r) {
    return QColor(r, 0, 0);
}

// At width 256 every column gets its own strip, so column x has red x in every row.
TEST(DrawGradient, HorizontalStripsRunFromBeginToEnd) {
    const QImage image = paint(256, 4, 0x000000, 0x0000FF, gsHorizontal);
    expectPixels(image, {{0, 0, red(0)}, {128, 2, red(128)}, {255, 3, red(255)}, {1, 0, red(1)}});
}

TEST(DrawGradient, NarrowRectangleSkipsStripsButKeepsBothEnds) {
    // Strips 0 and 1 are empty at width 100; pixel 0 is strip 2, pixel 99 strip 255.
    const QImage image = paint(100, 1, 0x000000, 0x0000FF, gsHorizontal);
    // The middle pixel 50 lands on strip 130, so the strips are spread across the whole width
    // rather than cut off at the right.
    expectPixels(image, {{0, 0, red(2)}, {1, 0, red(5)}, {50, 0, red(130)}, {99, 0, red(255)}});
}

TEST(DrawGradient, VerticalBandsTruncateAFallingRampTowardZero) {
    // 200 + 2 * (-200) / 255 is 199 (truncated), not 198 (floored).
    const QImage image = paint(3, 256, 0x0000C8, 0x000000, gsVertical);
    expectPixels(image, {{0, 0, red(200)}, {1, 1, red(200)}, {2, 2, red(199)}, {0, 255, red(0)}});
}

TEST(DrawGradient, ChannelsComeFromTheStoredBytes) {
    const QImage image = paint(256, 1, 0x000000, 0xFF8040, gsHorizontal);
    expectPixels(image, {{255, 0, QColor(0x40, 0x80, 0xFF)}, {128, 0, QColor(32, 64, 128)}});
}

// A themed lookup of clBtnFace would follow the platform palette; the fixed expected rgb(15, 0, 0)
// pins that the constant is converted as it stands.
TEST(DrawGradient, SystemColourIsTakenRawNotFromTheTheme) {
    const QImage image = paint(16, 16, clBtnFace, clBtnFace, gsVertical);
    EXPECT_EQ(image.pixelColor(8, 8), QColor(15, 0, 0));
}

TEST(DrawGradient, VertCenterMeetsInTheMiddle) {
    // Eleven rows: h = 5, rows i and 10 - i take step i of 5.
    const QImage image = paint(4, 11, 0x000000, 0x0000FF, gsVertCenter);
    // Row 2 and its mirror row 8 both take step 2, which is 2 * 255 / 5 = 102; the middle row 5
    // takes the last step and reaches 255.
    expectPixels(
        image,
        {{0, 0, red(0)}, {3, 10, red(0)}, {1, 2, red(102)}, {1, 8, red(102)}, {2, 5, red(255)}});
}

// This is a falling ramp: column 1 is step 1 of 5, 255 - 255 / 5 = 204, and its mirror column 8
// gets the same value.
TEST(DrawGradient, HorizCenterMeetsInTheMiddle) {
    const QImage image = paint(10, 3, 0x0000FF, 0x000000, gsHorizCenter);
    // w = 5; columns 4 and 5 both end at step 5.
    expectPixels(image, {{0, 0, red(255)},
                         {9, 2, red(255)},
                         {1, 1, red(204)},
                         {8, 1, red(204)},
                         {4, 0, red(0)},
                         {5, 0, red(0)}});
}

struct TinyCase {
    const char* name;
    int w, h;
    TGradientStyle style;
};

// A single row or column leaves no room for a centre ramp, so the whole rectangle takes the begin
// colour 0x80 (red 128), while the pixels just outside it on either side keep the background.
TEST(DrawGradient, CentreStylesOnATooSmallRectangleTakeTheBeginColour) {
    const std::vector<TinyCase> cases = {
        {"one row", 5, 1, gsVertCenter},
        {"one column", 1, 5, gsHorizCenter},
    };
    for (const TinyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image =
            paint(QSize(8, 8), QRect(1, 1, c.w, c.h), 0x00000080, 0x000000FF, c.style);
        expectPixels(image, {{1, 1, red(128)},
                             {c.w, c.h, red(128)},
                             {0, 0, kBackground},
                             {c.w + 1, c.h + 1, kBackground}});
    }
    // Nothing to fill at all.
    const QImage empty = paint(QSize(4, 4), QRect(1, 1, 0, 3), 0x80, 0xFF, gsVertCenter);
    // A zero width draws nothing, not even the begin colour.
    EXPECT_EQ(empty.pixelColor(1, 1), kBackground);
}

TEST(DrawGradient, RectanglesNestFromTheBorderInwards) {
    // 510 wide and high: the edges move exactly one pixel per step, starting at 1.
    const QImage image = paint(510, 510, 0x000000, 0x0000FF, gsRectangle);
    // Column 0 stays background even though the rectangle starts there, because the outermost edge
    // starts at 1; the outer ring is step 0 and the centre reaches step 254.
    expectPixels(image, {{0, 0, kBackground},
                         {0, 200, kBackground},
                         {1, 1, red(0)},
                         {100, 100, red(99)},
                         {255, 255, red(254)},
                         {509, 509, red(1)},
                         {509, 255, red(1)},
                         {300, 200, red(199)}});
}

// Painting is confined to the rectangle: (49, 49) and the points at x or y = 350 lie just outside
// it and stay background. The corner (50, 50) is about 141 from the centre, inside ellipse 21
// (radius 145) but outside ellipse 22 (radius 140).
TEST(DrawGradient, EllipsesRingTheCanvasOriginAndStayInsideTheRect) {
    // W = H = 300: ellipse i has radius 250 - 5i around canvas point (150, 150).
    const QImage image =
        paint(QSize(400, 400), QRect(50, 50, 300, 300), 0x000000, 0x0000FF, gsElliptic);
    // Step i of 50 in red is i * 255 / 50.
    expectPixels(image, {{150, 150, red(49 * 255 / 50)},
                         {200, 200, red(35 * 255 / 50)},
                         {50, 50, red(21 * 255 / 50)},
                         {49, 49, kBackground},
                         {350, 200, kBackground},
                         {200, 350, kBackground}});
}

// After an elliptic gradient the painter must have no clip and a solid pen, and a later fill
// outside the gradient rectangle must land, which shows no clip was left behind.
TEST(DrawGradient, PainterStateIsRestored) {
    QImage image(QSize(20, 20), QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    DrawGradient(painter, QRect(0, 0, 10, 10), 0x000000, 0x0000FF, gsElliptic);
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.pen().style(), Qt::SolidLine);
    painter.fillRect(QRect(15, 15, 2, 2), Qt::green);
    painter.end();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::green));
}

} // namespace
