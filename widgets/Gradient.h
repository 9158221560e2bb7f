#pragma once

// The two-colour gradient fills of panels, labels, group boxes and the screen tool bar.

#include "widgets/DelphiColor.h"

#include <cstdint>

class QPainter;
class QRect;

enum TGradientStyle : std::uint8_t {
    gsHorizontal,
    gsVertical,
    gsElliptic,
    gsRectangle,
    gsVertCenter,
    gsHorizCenter
};

// Paints rect (right and bottom edges at left + width and top + height, exclusive) from
// beginColor to endColor. Colours are split into their stored bytes: a system colour is not
// looked up first. The painter's pen, brush and clipping are as before afterwards.
void DrawGradient(QPainter& canvas, const QRect& rect, TColor beginColor, TColor endColor,
                  TGradientStyle style);
