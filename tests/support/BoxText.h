#pragma once

// Where a line edit draws its text, as QLineEdit lays it out, for tests that check what a box
// shows.

#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>

// The pixels the text is drawn in: the box's contents less its text margins and QLineEdit's own
// 2-pixel margin on either side.
inline QRect boxTextArea(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return contents.marginsRemoved(box->textMargins()).adjusted(2, 0, -2, 0);
}

// Whether the box, as last painted, shows its text from the first character: its cursor stands
// before it, and the character drawn at the left edge of the text is the first.
inline bool showsFromStart(QLineEdit* box) {
    const QRect area = boxTextArea(box);
    return box->cursorPosition() == 0 &&
           box->cursorPositionAt(QPoint(area.left(), area.center().y())) == 0;
}
