/*
 * Splits each chunk at carriage returns and reads every finished line's number as a Decimal. The
 * unfinished tail waits in m_pending between calls.
 */
#include "platform/ScaleLineAssembler.h"

#include <QString>

QList<Decimal> ScaleLineAssembler::feed(QByteArrayView chunk) {
    m_seen += chunk.size();
    QList<Decimal> weights;
    qsizetype start = 0;
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        if (chunk[i] != '\r') continue;
        m_pending.append(chunk.sliced(start, i - start));
        weights << weightOf(m_pending);
        m_pending.clear();
        start = i + 1;
    }
    m_pending.append(chunk.sliced(start));
    // Only the unended tail is measured. Once over the limit it is dropped whole, and the next
    // bytes start a fresh line.
    if (m_pending.size() > kMaxPending) m_pending.clear();
    return weights;
}

Decimal ScaleLineAssembler::weightOf(QByteArrayView line) {
    QString kept;
    bool negative = false;
    for (const char c : line) {
        // "ST,GS,+001.234kg" keeps "001.234". A minus after the first digit or point is skipped,
        // not taken as a sign.
        if ((c >= '0' && c <= '9') || c == '.') {
            kept += QLatin1Char(c);
        } else if (c == '-' && kept.isEmpty()) {
            // A minus before the number: tares and readings below zero weigh nothing to price.
            negative = true;
        }
    }
    // "1.2.3" keeps two points and gives 0.
    if (negative || kept.isEmpty() || kept.count(QLatin1Char('.')) > 1) return Decimal();
    if (kept == QLatin1String(".")) return Decimal();
    return Decimal::parse(kept).value_or(Decimal());
}

void ScaleLineAssembler::clear() {
    m_pending.clear();
}
