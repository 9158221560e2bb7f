/*
 * Formats and parses dates by the process settings. FormatShortDate writes yyyy-MM-dd, and
 * ParseShortDate reads digits and the '-' separator with blanks allowed. FormatDateTime walks a
 * classic pattern one run of letters at a time, writing each run from the given date and time.
 * Month and day names come from the C locale, so they are English whatever the system language.
 */
#include "shell/rules/DateTimeFormat.h"

#include <QLocale>

namespace ProcessDateSettings {

QString FormatShortDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Reads the text as the date conversion always has: year, month and day as digits, each part
// and each separator may be preceded by blanks, and a separator and blanks may follow the day.
// So a date edit's text with blanks for missing digits ("2024- 3- 5") is still a date.
QDate ParseShortDate(const QString& text) {
    // The three lambdas share pos and advance it, so the checks in the condition below run
    // strictly left to right.
    qsizetype pos = 0;
    const auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    };
    const auto number = [&](int& value) {
        skipBlanks();
        const qsizetype start = pos;
        value = 0;
        // Reading stops once the value reaches 1000, so a part keeps at most four digits. For
        // "20245-1-1" the value reaches 2024, the leftover 5 fails the separator check, and the
        // date is invalid.
        while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9' && value < 1000)
            value = value * 10 + (text[pos++].unicode() - u'0');
        return pos > start;
    };
    const auto separator = [&] {
        skipBlanks();
        if (pos < text.size() && text[pos] == DateSeparator) {
            ++pos;
            return true;
        }
        return false;
    };
    int year = 0, month = 0, day = 0;
    if (!number(year) || !separator() || !number(month) || !separator() || !number(day)) return {};
    // The trailing separator is optional, so "2024-03-05-" is accepted as well.
    separator();
    skipBlanks();
    // Any other leftover text, or year 0, gives an invalid date.
    if (pos != text.size() || year < 1) return {};
    return QDate(year, month, day); // invalid for a day the calendar does not have
}

} // namespace ProcessDateSettings

namespace {

QString pad(int v, int width) {
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

bool startsWithCI(const QString& s, qsizetype at, QLatin1StringView what) {
    return s.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

} // namespace

QString FormatDateTime(const QString& pattern, const QDateTime& when) {
    const QDate date = when.date();
    const QTime time = when.time();
    const QLocale c = QLocale::c();
    // An am/pm marker anywhere switches every hour of the pattern to the 12-hour clock.
    const bool twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                            pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive);

    QString out;
    QChar last; // last letter token, upper-cased: an M right after an H means minutes
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    auto run = [&](QChar letter) {
        qsizetype k = i;
        while (k < n && pattern[k].toUpper() == letter)
            ++k;
        const int count = int(k - i);
        i = k;
        return count;
    };

    while (i < n) {
        const QChar ch = pattern[i];
        QChar token = ch.toUpper();
        if (token >= 'A' && token <= 'Z') {
            // Only a letter moves last, so "hh:mm" gives minutes because ':' leaves last at H,
            // while in "hh dd mm" the d sits between and mm is the month.
            if (token == 'M' && last == 'H') token = 'N';
            last = token;
        }
        switch (token.unicode()) {
        case 'Y': {
            const int count = run(ch.toUpper());
            // One or two y give the year mod 100 padded to two digits, and three or more give four
            // digits; e.g. 2024 with "yy" gives 24.
            out += count <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            break;
        }
        case 'M': {
            const int count = run('M');
            if (count == 1)
                out += QString::number(date.month());
            else if (count == 2)
                out += pad(date.month(), 2);
            else if (count == 3)
                out += c.monthName(date.month(), QLocale::ShortFormat);
            else
                out += c.monthName(date.month(), QLocale::LongFormat);
            break;
        }
        case 'N': {
            // The run uses the letter actually written, so an M turned into minutes consumes its M
            // run and a real n consumes its N run.
            const int count = run(ch.toUpper());
            out += count == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
            break;
        }
        case 'D': {
            const int count = run('D');
            if (count == 1)
                out += QString::number(date.day());
            else if (count == 2)
                out += pad(date.day(), 2);
            else if (count == 3)
                out += c.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (count == 4)
                out += c.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else
                out += ProcessDateSettings::FormatShortDate(date);
            break;
        }
        case 'H': {
            const int count = run('H');
            int h = time.hour();
            // On the 12-hour clock hour 0 gives 12, hour 13 gives 1 and hour 12 stays 12.
            if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
            out += count == 1 ? QString::number(h) : pad(h, 2);
            break;
        }
        case 'S': {
            const int count = run('S');
            out += count == 1 ? QString::number(time.second()) : pad(time.second(), 2);
            break;
        }
        case 'Z': {
            const int count = run('Z');
            // z and zz give unpadded milliseconds; three or more pad them to three digits.
            out += count < 3 ? QString::number(time.msec()) : pad(time.msec(), 3);
            break;
        }
        case 'T': {
            const int count = run('T');
            // t gives H:mm and tt or longer gives H:mm:ss, both on the 24-hour clock whatever the
            // am/pm marker.
            out += time.toString(count == 1 ? QStringLiteral("H:mm") : QStringLiteral("H:mm:ss"));
            break;
        }
        // Each c writes the date and time once, so "cc" writes them twice.
        case 'C':
            ++i;
            out += ProcessDateSettings::FormatShortDate(date) + ' ' +
                   time.toString(QStringLiteral("H:mm:ss"));
            break;
        case 'A':
            if (startsWithCI(pattern, i, QLatin1StringView("am/pm"))) {
                // The case of the marker's first letter decides the output case: "AM/PM" gives
                // "AM", while "am/pm" or "aM/pm" gives "am".
                const bool upper = pattern[i].isUpper();
                const QString v = time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                out += upper ? v.toUpper() : v;
                i += 5;
            } else if (startsWithCI(pattern, i, QLatin1StringView("a/p"))) {
                const bool upper = pattern[i].isUpper();
                const QString v = time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
                out += upper ? v.toUpper() : v;
                i += 3;
            } else {
                // A lone a that starts neither marker is copied as written.
                out += ch;
                ++i;
            }
            break;
        // '/' becomes the date separator; ':' falls to the default case and is copied as it is.
        case '/':
            out += ProcessDateSettings::DateSeparator;
            ++i;
            break;
        case '\'':
        case '"': {
            // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
            // pattern.
            const qsizetype end = pattern.indexOf(ch, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = end < 0 ? n : end + 1;
            break;
        }
        default:
            out += ch;
            ++i;
            break;
        }
    }
    return out;
}
