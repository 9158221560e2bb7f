#include "shell/rules/TextRoutines.h"

#include "shell/rules/DateTimeFormat.h"

#include <QDate>
#include <QStringView>
#include <algorithm>
#include <string_view>
#include <vector>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isHangul(QChar c) {
    return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3;
}

bool isAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isAllowedSymbol(QChar c) {
    static constexpr std::u16string_view symbols = u"@~%^*$()-_\\|[];:?.<>, ";
    return symbols.find(c.unicode()) != std::u16string_view::npos;
}

bool isSeparator(QChar c) {
    switch (c.unicode()) {
    case u'+':
    case u',':
    case u'-':
    case u'.':
    case u':':
    case u';':
        return true;
    default:
        return false;
    }
}

// The eight characters read as a date with the program's date settings.
QDate dateOfYmd(const QString& ymd) {
    return ProcessDateSettings::ParseShortDate(ymd.mid(0, 4) + ProcessDateSettings::DateSeparator +
                                               ymd.mid(4, 2) + ProcessDateSettings::DateSeparator +
                                               ymd.mid(6, 2));
}

QString ymdText(QDate date) {
    return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

// Takes 64-bit days so that DateWithinDays may negate any int.
QString addDays(const QString& ymd, qint64 days) {
    const QDate date = dateOfYmd(ymd);
    if (!date.isValid()) {
        const QString joined = ymd.mid(0, 4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2);
        throw ConvertError(joined, QStringLiteral("'%1' is not a valid date").arg(joined));
    }
    const QDate result = date.addDays(days);
    if (!result.isValid() || result.year() < 1 || result.year() > 9999)
        throw ConvertError(
            ymd,
            QStringLiteral("'%1' plus %2 days is outside the years 1 to 9999").arg(ymd).arg(days));
    return ymdText(result);
}

// As StrToInt: leading blanks and a sign are accepted, nothing may follow the digits.
int toInt(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    if (i == text.size())
        throw ConvertError(text, QStringLiteral("'%1' is not a valid integer value").arg(text));
    int value = 0; // the month texts are at most four characters, so no overflow
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            throw ConvertError(text, QStringLiteral("'%1' is not a valid integer value").arg(text));
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Deletes or replaces the leftmost occurrence again and again. All occurrences have one length,
// so the leftmost is also the one that ends first: one pass that keeps an output free of the
// searched text and feeds each replacement back in front of the rest gives the same result.
QString replaceRestarting(const QString& s, const QString& oldText, const QString& newText) {
    if (oldText.isEmpty() || !s.contains(oldText)) return s;
    if (oldText.size() == 1) // a single character cannot be formed anew, one pass is enough
        return QString(s).replace(oldText[0], newText);

    const qsizetype k = oldText.size();
    const QChar last = oldText.back();
    QString out;
    out.reserve(s.size());
    std::vector<QChar> pending; // replacement text still to be read, next character at the back
    qsizetype i = 0;
    while (i < s.size() || !pending.empty()) {
        QChar c;
        if (!pending.empty()) {
            c = pending.back();
            pending.pop_back();
        } else {
            c = s[i++];
        }
        out.append(c);
        if (c == last && out.size() >= k && QStringView(out).right(k) == oldText) {
            out.chop(k);
            pending.insert(pending.end(), newText.crbegin(), newText.crend());
        }
    }
    return out;
}

// Length of the text with blanks and control characters trimmed from both ends.
qsizetype trimmedLength(const QString& s) {
    qsizetype first = 0, end = s.size();
    while (first < end && s[first].unicode() <= 0x20)
        ++first;
    while (end > first && s[end - 1].unicode() <= 0x20)
        --end;
    return end - first;
}

} // namespace

bool IsValidYmd(const QString& s) {
    const QString t = ReplaceEvery(s, QStringLiteral("-"), QString());
    return t.size() == 8 && dateOfYmd(t).isValid();
}

bool IsStorableYmd(const QString& s) {
    if (s.isEmpty()) return true;
    const bool digits =
        std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits && s.size() == 8 && dateOfYmd(s).isValid();
}

QString TypedDateRefusal(const QString& ymd, const QString& title) {
    if (IsStorableYmd(ymd)) return QString();
    // The object particle follows the title's last syllable: 을 after a final consonant.
    const char16_t last = title.isEmpty() ? u'\0' : title.back().unicode();
    const bool closed = last >= 0xAC00 && last <= 0xD7A3 && (last - 0xAC00) % 28 != 0;
    return title + (closed ? QStringLiteral("을") : QStringLiteral("를")) +
           QStringLiteral(" 바르게 입력하여 주세요.");
}

QString AddDaysYmd(const QString& ymd, int days) {
    return addDays(ymd, days);
}

QString AddMonthsYm(const QString& ym, int months) {
    qint64 year = toInt(ym.mid(0, 4));
    qint64 month = toInt(ym.mid(4, 2));
    qint64 steps = months;

    // Only a step from 12 to 13 or from 1 to 0 wraps; a month stored outside 1..12 walks
    // unwrapped until it comes into the range, and from there the arithmetic is plain.
    if (steps > 0) {
        if (month < 1) {
            const qint64 k = std::min(steps, 1 - month);
            month += k;
            steps -= k;
        }
        if (steps > 0 && month > 12) {
            month += steps;
        } else if (steps > 0) {
            const qint64 t = month - 1 + steps;
            year += t / 12;
            month = t % 12 + 1;
        }
    } else if (steps < 0) {
        if (month > 12) {
            const qint64 k = std::min(-steps, month - 12);
            month -= k;
            steps += k;
        }
        if (steps < 0 && month < 1) {
            month += steps;
        } else if (steps < 0) {
            const qint64 t = month - 1 + steps;
            const qint64 q = floorDiv(t, 12);
            year += q;
            month = t - q * 12 + 1;
        }
    }
    return QString::number(year) + ZeroPad(QString::number(month), 2);
}

bool DateWithinDays(const QString& d1, const QString& d2, int days) {
    return addDays(d2, -qint64(days)).compare(d1) <= 0;
}

QString RemoveBlanks(const QString& s) {
    return QString(s).remove(u' ');
}

QString DeleteAllOf(const QString& s, const QString& sub) {
    return replaceRestarting(s, sub, QString());
}

QString ReplaceEvery(const QString& s, const QString& oldText, const QString& newText) {
    if (oldText.isEmpty()) return s;
    if (newText.contains(oldText))
        throw std::invalid_argument(QStringLiteral("ReplaceEvery: \"%1\" contains \"%2\" and would "
                                                   "be replaced without end")
                                        .arg(newText, oldText)
                                        .toStdString());
    return replaceRestarting(s, oldText, newText);
}

QString ZeroPad(const QString& s, int len) {
    if (s.size() >= len) return s;
    return QString(len - s.size(), u'0') + s;
}

QString PadRightFill(const QString& s, int len) {
    if (s.size() >= len) return s;
    return s + QString(len - s.size(), QChar(kRangeFillChar));
}

QString GetNthToken(const QString& s, int n) {
    if (n < 0 || s.isEmpty()) return {};
    int passed = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!isSeparator(s[i])) continue;
        if (passed == n) return s.mid(start, i - start);
        ++passed;
        start = i + 1;
    }
    return s.mid(start); // past the last field the last one answers
}

int TokenCount(const QString& s) {
    if (s.isEmpty()) return 0;
    return int(std::count_if(s.begin(), s.end(), isSeparator)) + 1;
}

bool IsAllDigits(const QString& s) {
    // The trimmed length is applied to the untrimmed text: trailing blanks pass, leading ones
    // do not.
    const qsizetype len = trimmedLength(s);
    if (len == 0) return false;
    return std::all_of(s.begin(), s.begin() + len, isDigit);
}

bool HasDigitOrDot(const QString& s) {
    const qsizetype len = trimmedLength(s);
    return std::any_of(s.begin(), s.begin() + len, [](QChar c) { return isDigit(c) || c == u'.'; });
}

bool IsHangulChar(const QString& c) {
    return !c.isEmpty() && isHangul(c[0]);
}

bool IsAsciiLetter(const QString& c) {
    return !c.isEmpty() && isAsciiLetter(c[0]);
}

bool IsAllowedSymbol(const QString& c) {
    return !c.isEmpty() && isAllowedSymbol(c[0]);
}

QString FilterInputText(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (isHangul(c) || isAllowedSymbol(c) || isDigit(c) || c == u'.' || isAsciiLetter(c))
            out.append(c);
    }
    return out;
}

QString RemoveBracketGroup(const QString& s) {
    static constexpr char16_t pairs[][2] = {{u'(', u')'}, {u'[', u']'}};
    for (const auto& pair : pairs) {
        const qsizetype open = s.indexOf(QChar(pair[0]));
        const qsizetype close = s.indexOf(QChar(pair[1]));
        if (open >= 0 && close > open)
            return QString(s).replace(s.mid(open, close - open + 1), QStringLiteral(" "));
    }
    return s;
}

QString NormalizeScanCode(const QString& S) {
    if (S.size() == 34 && S.startsWith(QStringLiteral("42"))) return S.mid(8);
    return S;
}
