/*
 * Formats a Decimal by a display pattern: the pattern is split at its point, its zeros and hashes
 * are counted, the value is rounded once as a decimal, and its digits are trimmed, padded and
 * grouped. The locale overload formats first, then swaps the marks.
 */
#include "platform/DecimalFormat.h"

#include <QLocale>

#include <algorithm>

namespace {

// Puts "," before each digit with a multiple of three digits behind it: "1234567" gives
// "1,234,567"; empty digits give "".
QString grouped(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace

QString FormatDecimal(const QString& pattern, const Decimal& value) {
    if (pattern.isEmpty()) return value.normalized().toString();
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    // Capped because rounded() throws beyond MaxScale.
    const int maxFrac =
        std::min(Decimal::MaxScale, minFrac + int(fracPart.count(QLatin1Char('#'))));

    const Decimal rounded = value.round(maxFrac);
    QString text = rounded.abs().toString(); // exactly maxFrac decimals
    QString intDigits = text;
    QString fracDigits;
    if (const qsizetype dot = text.indexOf(QLatin1Char('.')); dot >= 0) {
        intDigits = text.left(dot);
        fracDigits = text.mid(dot + 1);
    }
    while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    // Cleared before padding, so a zero integer part vanishes unless the pattern has a "0" before
    // the point.
    if (intDigits == QLatin1String("0")) intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));

    QString out = intPart.contains(QLatin1Char(',')) ? grouped(intDigits) : intDigits;
    if (!fracDigits.isEmpty()) out += QLatin1Char('.') + fracDigits;
    // The sign follows the rounded value: -0.004 in "0.00" gives "0.00", not "-0.00".
    if (rounded.signum() < 0) out.prepend(QLatin1Char('-'));
    return out;
}

QString FormatDecimal(const QString& pattern, const Decimal& value, const QLocale& locale) {
    const QString plain = FormatDecimal(pattern, value);
    QString out;
    out.reserve(plain.size());
    // Digits and "-" pass through unchanged.
    for (const QChar c : plain) {
        if (c == u',')
            out += locale.groupSeparator();
        else if (c == u'.')
            out += locale.decimalPoint();
        else
            out += c;
    }
    return out;
}
