#pragma once

// Turns the bytes a terminal scale sends into weights. A scale sends one reading per line, ended
// by a carriage return, in a frame of its own make ("ST,GS,+001.234kg", "+0012.3456 kg"); what
// counts is the number in it. The port hands over chunks as they come, so a line may arrive in
// pieces and a chunk may hold the end of one line and the start of the next.

#include "platform/Decimal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class ScaleLineAssembler {
public:
    // A line is never longer than this; more without a carriage return is line noise (a wrong
    // baud rate, a loose plug) and is dropped rather than kept without bound.
    static constexpr qsizetype kMaxPending = 1024;

    // The weights of the lines this chunk ends, in order. The text after the chunk's last
    // carriage return waits for the next chunk.
    QList<Decimal> feed(QByteArrayView chunk);

    // The weight of one line without its carriage return: its digits and points read as one
    // number. A line with no number, with two points, or whose number carries a minus sign (a
    // tare or a scale below zero) gives 0, which pricing refuses.
    static Decimal weightOf(QByteArrayView line);

    void clear();
    qsizetype pending() const { return m_pending.size(); }
    // Every byte fed since the start, for a caller that waits until a chunk is taken.
    qint64 bytesSeen() const { return m_seen; }

private:
    QByteArray m_pending;
    qint64 m_seen = 0;
};
