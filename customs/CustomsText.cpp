/*
 * Holds the text helpers of the customs papers: splitting by the order intake routine, the
 * allowed-character check, and number formatting through FormatDecimal.
 */
#include "customs/CustomsText.h"

#include "intake/OrderRoutines.h"
#include "platform/DecimalFormat.h"

QStringList SplitByDelimiter(const QString& text, const QString& delimiter) {
    // Order intake splits its option texts by the same rule.
    return wf_Rtn_StringList(text, delimiter);
}

QString FirstListItem(const QString& text) {
    return SplitByDelimiter(text, QStringLiteral(";")).constFirst();
}

namespace {

bool IsHangulSyllable(QChar c) {
    return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3;
}

bool IsAllowedSign(QChar c) {
    static const QString signs = QStringLiteral("@~%^*^$()-_\\|[];:?.<> ,");
    return signs.contains(c);
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Codes 65 to 122 run from 'A' to 'z', so the six signs between 'Z' and 'a', such as '[' and '_',
// pass too.
bool IsLetterRange(QChar c) {
    return c.unicode() >= 65 && c.unicode() <= 122;
}

} // namespace

bool am_remove_SpecialChr(const QString& text) {
    for (const QChar c : text)
        if (!IsHangulSyllable(c) && !IsAllowedSign(c) && !IsDigit(c) && !IsLetterRange(c))
            return false;
    return true;
}

QString NumberText::format(const QString& pattern, const QString& value, const QLocale& locale) {
    // A value that does not parse as a decimal after trimming is formatted as zero.
    const Decimal number = Decimal::parse(value.trimmed()).value_or(Decimal());
    return FormatDecimal(pattern, number, locale);
}
