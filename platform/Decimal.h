#pragma once

#include "platform/SqlValue.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

// An exact decimal number for money, rates, percentages and weights: a signed integer of up to
// 38 digits (the mantissa) and a scale, the number of those digits behind the decimal point, at
// most MaxScale. Nothing here goes through a binary double, so 10001 less 15 % is 8500.85 and
// its ceiling 8501, never 8502.
//
// Arithmetic:
// - +, − and × are exact. A product keeps the sum of both scales; beyond MaxScale it is rounded
//   half away from zero to MaxScale decimals.
// - a / b gives max(DivisionScale, scale of a, scale of b) decimals, rounded half away from zero;
//   divide() takes the decimals and the rounding. Dividing by zero throws std::domain_error.
// - A result of more than 38 digits throws std::overflow_error.
// Rounding to a number of decimals (round, ceil, floor, truncate, rounded) gives a value with
// exactly that scale. Halves go away from zero, as the client's rounding routine does.
class Decimal {
public:
    enum class Rounding {
        Down,     // toward zero (cut)
        Up,       // away from zero
        Floor,    // toward minus infinity
        Ceiling,  // toward plus infinity
        HalfUp,   // to the nearest, halves away from zero
        HalfEven, // to the nearest, halves to the even neighbour
    };

    static constexpr int MaxScale = 18;
    static constexpr int MaxDigits = 38;
    static constexpr int DivisionScale = 12;

    constexpr Decimal() = default;
    Decimal(int value) : Decimal(qint64(value)) {}
    Decimal(qint64 value);

    // mantissa × 10^−scale, for example (1250, 2) is 12.50; scale 0 to MaxScale.
    static Decimal fromScaled(qint64 mantissa, int scale);

    // The database's text of a number: blanks around, an optional sign, digits with an optional
    // point ("12.50", "-.5", "7."), optionally an exponent as DOUBLE columns give ("1.5e3").
    // Nothing when the text is no number or does not fit.
    static std::optional<Decimal> parse(QStringView text);
    // As parse, but throws std::invalid_argument for a text that is no number.
    static Decimal fromText(QStringView text);

    int scale() const { return m_scale; }
    int signum() const { return m_mantissa < 0 ? -1 : (m_mantissa > 0 ? 1 : 0); }
    bool isZero() const { return m_mantissa == 0; }
    bool isInteger() const;

    Decimal operator-() const;
    Decimal abs() const { return signum() < 0 ? -*this : *this; }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    Decimal divide(const Decimal& divisor, int decimals,
                   Rounding rounding = Rounding::HalfUp) const;

    // The value with exactly `decimals` (0 to MaxScale) digits behind the point.
    Decimal rounded(int decimals, Rounding rounding) const;
    Decimal round(int decimals = 0) const { return rounded(decimals, Rounding::HalfUp); }
    Decimal ceil(int decimals = 0) const { return rounded(decimals, Rounding::Ceiling); }
    Decimal floor(int decimals = 0) const { return rounded(decimals, Rounding::Floor); }
    Decimal truncate(int decimals = 0) const { return rounded(decimals, Rounding::Down); }
    // Trailing zeros behind the point removed: 12.50 gives 12.5, 3.00 gives 3.
    Decimal normalized() const;

    // Compares values, not spellings: 12.5 == 12.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return compare(a, b) <=> 0;
    }

    // Plain text with the value's own scale: "12.50", "-0.5", "3"; never an exponent.
    QString toString() const;
    // Rounded half away from zero to exactly `decimals` digits behind the point.
    QString toString(int decimals) const { return round(decimals).toString(); }
    // The statement parameter of this value.
    SqlValue toSqlValue() const { return SqlValue::decimal(toString()); }
    // The whole number after rounding; std::overflow_error when it does not fit.
    qint64 toInt64(Rounding rounding = Rounding::HalfUp) const;
    // The nearest double, for display and for interfaces that can hold nothing else.
    double toDouble() const;

private:
    __extension__ typedef __int128 Int128;

    Decimal(Int128 mantissa, int scale);
    static int compare(const Decimal& a, const Decimal& b);
    static Decimal checked(Int128 mantissa, int scale);

    Int128 m_mantissa = 0;
    int m_scale = 0;
};
