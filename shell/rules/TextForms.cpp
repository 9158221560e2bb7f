/*
 * Plain text helpers with no shared state. They cover phone-number cleaning, dashing and tails,
 * spreadsheet column letters and their numbers, the EMS item-text check, and reading a number from
 * edited text. dashed cuts a digit string into groups of the given sizes, and telDashes chooses
 * the group sizes by length.
 */
#include "shell/rules/TextForms.h"

#include "shell/rules/TextRoutines.h"

#include <QStringList>

#include <optional>

namespace TextForms {

namespace {

bool isEmsSymbolChar(QChar c) {
    static const QString symbols = QStringLiteral(",.()#~:;<>&@ -_");
    return symbols.contains(c);
}

QString dashed(const QString& t, std::initializer_list<int> parts) {
    QStringList groups;
    int at = 0;
    for (int n : parts) {
        // mid clips at the end of the text, so a short number gives short or empty groups rather
        // than failing.
        groups << t.mid(at, n);
        at += n;
    }
    return groups.join(u'-');
}

// The dash forms of 9, 10 and 11 digits; nothing for other lengths.
std::optional<QString> telDashes(const QString& t) {
    switch (t.size()) {
    case 9:
        return dashed(t, {2, 3, 4});
    case 10:
        // A ten-digit number starting "02" splits 2-4-4, as in "0212345678" to "02-1234-5678".
        // Other ten-digit numbers split 3-3-4.
        return t.startsWith(QLatin1String("02")) ? dashed(t, {2, 4, 4}) : dashed(t, {3, 3, 4});
    case 11:
        return dashed(t, {3, 4, 4});
    default:
        return std::nullopt;
    }
}

} // namespace

QString cleanPhoneNumber(const QString& number) {
    QString t = number;
    for (const QChar c : {u'/', u'.', u',', u' ', u':', u'-'})
        t.remove(c);
    // "10 1234-5678" loses its blanks and dash and gains a leading 0, giving "01012345678". An
    // empty number becomes "0".
    return t.startsWith(u'0') ? t : u'0' + t;
}

QString dashedPhoneNumber(const QString& number, const QString& original) {
    if (number.size() == 8) return dashed(number, {4, 4});
    return telDashes(number).value_or(original);
}

QString dashedPhoneNumber(const QString& number) {
    return telDashes(number).value_or(number);
}

QString phoneTail(const QString& number) {
    return number.size() <= 8 ? number : number.right(8);
}

QString columnLetters(int column) {
    auto letter = [](int n) { return QChar(u'A' + n - 1); };
    // For 52, q is 2 and r is 0, so the result is the letter before the second, then "Z": "AZ".
    // For 28 it is "AB", and 702 gives "ZZ".
    if (column < 1 || column > 702) return {};
    if (column <= 26) return QString(letter(column));
    const int q = column / 26;
    const int r = column % 26;
    if (r > 0) return QString(letter(q)) + letter(r);
    return QString(letter(q - 1)) + u'Z';
}

int columnNumber(const QString& letters) {
    auto position = [](QChar c) { return (c >= u'A' && c <= u'Z') ? c.unicode() - u'A' + 1 : 0; };
    if (letters.isEmpty()) return 0;
    if (letters.size() == 1) return position(letters[0]);
    // Only the first two characters count: "AB" gives 26 × 1 + 2 = 28.
    return 26 * position(letters[0]) + position(letters[1]);
}

bool isEnglish(const QString& text) {
    // IsAsciiLetter looks at the first character alone.
    return IsAsciiLetter(text);
}

Decimal NumberOf(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char(','));
    plain.remove(QLatin1Char(' '));
    // Only "," and blanks are dropped, so "1,234.5" reads as 1234.5. A text that fails to parse
    // gives a default Decimal.
    return Decimal::parse(plain).value_or(Decimal());
}

bool isEmsItemText(const QString& text) {
    for (const QChar c : text) {
        const bool digitOrDot = (c >= u'0' && c <= u'9') || c == u'.';
        // isEnglish is given one character at a time, so every character is checked. An empty text
        // is true.
        if (!isEmsSymbolChar(c) && !digitOrDot && !isEnglish(QString(c))) return false;
    }
    return true;
}

} // namespace TextForms
