#pragma once

#include <QString>
#include <stdexcept>

// The client's small text and date routines. Dates travel as "YYYYMMDD", months as "YYYYMM";
// positions and lengths count UTF-16 units, as the screens' texts always have.

// A text that should have been a date or a number and is not.
class ConvertError : public std::runtime_error {
public:
    ConvertError(const QString& text, const QString& message)
        : std::runtime_error(message.toStdString()), m_text(text), m_message(message) {}

    const QString& text() const { return m_text; } // the offending text
    const QString& message() const { return m_message; }

private:
    QString m_text;
    QString m_message;
};

// Sorts after every digit, so a prefix padded with it closes a BETWEEN range.
inline constexpr char16_t kRangeFillChar = u'\uF8F7';

// Date texts
bool IsValidYmd(const QString& s);
// A date a user typed to be stored: none (empty) or exactly eight digits that are a day of the
// calendar; a part date or a day the calendar lacks ("30005000") is not.
bool IsStorableYmd(const QString& s);
// The refusal of such a date, named by its title ("입사일자"); empty when the date may be stored.
QString TypedDateRefusal(const QString& ymd, const QString& title);
QString AddDaysYmd(const QString& ymd, int days);                    // throws ConvertError
QString AddMonthsYm(const QString& ym, int months);                  // throws ConvertError
bool DateWithinDays(const QString& d1, const QString& d2, int days); // throws ConvertError

// Text editing
QString RemoveBlanks(const QString& s);
QString DeleteAllOf(const QString& s, const QString& sub);
// Throws std::invalid_argument when newText contains oldText: that replacing would never end.
QString ReplaceEvery(const QString& s, const QString& oldText, const QString& newText);
QString ZeroPad(const QString& s, int len);
QString PadRightFill(const QString& s, int len);

// Fields separated by + , - . : ;
QString GetNthToken(const QString& s, int n);
int TokenCount(const QString& s);

// Character classes (of the first character; an empty text is in no class) and input cleaning
bool IsAllDigits(const QString& s);
bool HasDigitOrDot(const QString& s);
bool IsHangulChar(const QString& c);
bool IsAsciiLetter(const QString& c);
bool IsAllowedSymbol(const QString& c);
QString FilterInputText(const QString& s);
QString RemoveBracketGroup(const QString& s);

// A 34-character code beginning "42" loses its 8-character routing prefix.
QString NormalizeScanCode(const QString& S);
