#include "platform/Decimal.h"

#include <algorithm>
#include <stdexcept>

namespace {

__extension__ typedef __int128 Int128;

// 10^0 .. 10^38; 10^38 is the first mantissa that no longer fits in 38 digits.
constexpr Int128 pow10(int n) {
    Int128 v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}
constexpr Int128 kLimit = pow10(Decimal::MaxDigits);

Int128 abs128(Int128 v) {
    return v < 0 ? -v : v;
}

[[noreturn]] void overflow() {
    throw std::overflow_error("decimal value out of range");
}

// v × 10^n, std::overflow_error beyond 38 digits.
Int128 scaleUp(Int128 v, int n) {
    if (v == 0) return 0;
    if (n > Decimal::MaxDigits) overflow();
    const Int128 f = pow10(n);
    Int128 r = 0;
    if (__builtin_mul_overflow(v, f, &r) || abs128(r) >= kLimit) overflow();
    return r;
}

// The quotient q (cut toward zero) with its remainder r of a division by den, rounded as asked.
Int128 roundQuotient(Int128 q, Int128 r, Int128 den, Decimal::Rounding rounding) {
    using R = Decimal::Rounding;
    if (r == 0) return q;
    const int sign = (r < 0) != (den < 0) ? -1 : 1; // the remainder has the dividend's sign
    const Int128 ar = abs128(r);
    const Int128 rest = abs128(den) - ar; // compared with ar instead of doubling ar
    switch (rounding) {
    case R::Down:
        return q;
    case R::Up:
        return q + sign;
    case R::Floor:
        return sign < 0 ? q - 1 : q;
    case R::Ceiling:
        return sign > 0 ? q + 1 : q;
    case R::HalfUp:
        return ar >= rest ? q + sign : q;
    case R::HalfEven:
        if (ar != rest) return ar > rest ? q + sign : q;
        return (q % 2 != 0) ? q + sign : q;
    }
    return q;
}

// num / den rounded as asked (den != 0).
Int128 divRound(Int128 num, Int128 den, Decimal::Rounding rounding) {
    return roundQuotient(num / den, num % den, den, rounding);
}

void checkDecimals(int decimals) {
    if (decimals < 0 || decimals > Decimal::MaxScale)
        throw std::invalid_argument("decimal places out of range");
}

} // namespace

Decimal::Decimal(qint64 value) : m_mantissa(value), m_scale(0) {}

Decimal::Decimal(Int128 mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {}

Decimal Decimal::checked(Int128 mantissa, int scale) {
    if (abs128(mantissa) >= kLimit) overflow();
    return Decimal(mantissa, scale);
}

Decimal Decimal::fromScaled(qint64 mantissa, int scale) {
    checkDecimals(scale);
    return Decimal(Int128(mantissa), scale);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    Int128 m = 0;
    int digits = 0; // significant digits taken into m
    int scale = 0;
    bool anyDigit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9') break;
        anyDigit = true;
        if (m == 0 && c == u'0') {
            if (point) ++scale; // leading zeros of a fraction only shift the scale
            continue;
        }
        if (++digits > MaxDigits) return std::nullopt;
        m = m * 10 + (c.unicode() - u'0');
        if (point) ++scale;
    }
    if (!anyDigit) return std::nullopt;
    int exponent = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) expNegative = t[i++] == u'-';
        const qsizetype start = i;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
            exponent = exponent * 10 + (t[i].unicode() - u'0');
            if (exponent > 400) return std::nullopt;
        }
        if (i == start) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != t.size()) return std::nullopt;
    scale -= exponent;
    try {
        if (scale < 0) {
            m = scaleUp(m, -scale);
            scale = 0;
        }
        // Zeros behind the last significant digit may be dropped to fit the scale; other digits
        // may not, since a parsed value must be exact.
        while (scale > MaxScale && m % 10 == 0 && m != 0) {
            m /= 10;
            --scale;
        }
        if (m == 0) scale = std::min(scale, MaxScale);
        if (scale > MaxScale) return std::nullopt;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    return Decimal(negative ? -m : m, scale);
}

Decimal Decimal::fromText(QStringView text) {
    const std::optional<Decimal> d = parse(text);
    if (!d) throw std::invalid_argument("'" + text.toString().toStdString() + "' is not a number");
    return *d;
}

bool Decimal::isInteger() const {
    return m_mantissa % pow10(m_scale) == 0;
}

Decimal Decimal::operator-() const {
    return Decimal(-m_mantissa, m_scale);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int s = std::max(a.m_scale, b.m_scale);
    const Int128 x = scaleUp(a.m_mantissa, s - a.m_scale);
    const Int128 y = scaleUp(b.m_mantissa, s - b.m_scale);
    return Decimal::checked(x + y, s);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Int128 m = 0;
    if (__builtin_mul_overflow(a.m_mantissa, b.m_mantissa, &m)) overflow();
    int s = a.m_scale + b.m_scale;
    if (s > Decimal::MaxScale) {
        m = divRound(m, pow10(s - Decimal::MaxScale), Decimal::Rounding::HalfUp);
        s = Decimal::MaxScale;
    }
    return Decimal::checked(m, s);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    return a.divide(b, std::max({Decimal::DivisionScale, a.m_scale, b.m_scale}));
}

Decimal Decimal::divide(const Decimal& divisor, int decimals, Rounding rounding) const {
    checkDecimals(decimals);
    if (divisor.isZero()) throw std::domain_error("division by zero");
    // (m1 / 10^s1) / (m2 / 10^s2) × 10^d = m1 × 10^(d + s2 − s1) / m2
    const int e = decimals + divisor.m_scale - m_scale;
    Int128 num = m_mantissa;
    Int128 den = divisor.m_mantissa;
    if (e >= 0) {
        // Long division in steps of up to 18 digits, so that a quotient that fits is found even
        // where the scaled dividend itself would not.
        Int128 q = num / den;
        Int128 r = num % den;
        for (int left = e; left > 0;) {
            const int step = std::min(left, 18);
            const Int128 f = pow10(step);
            Int128 rs = 0;
            Int128 qs = 0;
            if (__builtin_mul_overflow(r, f, &rs) || __builtin_mul_overflow(q, f, &qs) ||
                __builtin_add_overflow(qs, rs / den, &q))
                overflow();
            r = rs % den;
            left -= step;
        }
        return checked(roundQuotient(q, r, den, rounding), decimals);
    }
    den = scaleUp(den, -e);
    return checked(divRound(num, den, rounding), decimals);
}

Decimal Decimal::rounded(int decimals, Rounding rounding) const {
    checkDecimals(decimals);
    if (decimals >= m_scale) return Decimal(scaleUp(m_mantissa, decimals - m_scale), decimals);
    return Decimal(divRound(m_mantissa, pow10(m_scale - decimals), rounding), decimals);
}

Decimal Decimal::normalized() const {
    Int128 m = m_mantissa;
    int s = m_scale;
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return Decimal(m, s);
}

int Decimal::compare(const Decimal& a, const Decimal& b) {
    const int sa = a.signum();
    const int sb = b.signum();
    if (sa != sb) return sa < sb ? -1 : 1;
    const int s = std::max(a.m_scale, b.m_scale);
    // Aligning whole mantissas could pass 127 bits; integer parts first, then the fractions,
    // which aligned stay below 10^36. Both have the same sign, so the parts compare alike.
    const Int128 ia = a.m_mantissa / pow10(a.m_scale);
    const Int128 ib = b.m_mantissa / pow10(b.m_scale);
    if (ia != ib) return ia < ib ? -1 : 1;
    const Int128 fa = (a.m_mantissa % pow10(a.m_scale)) * pow10(s - a.m_scale);
    const Int128 fb = (b.m_mantissa % pow10(b.m_scale)) * pow10(s - b.m_scale);
    return fa == fb ? 0 : (fa < fb ? -1 : 1);
}

QString Decimal::toString() const {
    Int128 v = abs128(m_mantissa);
    char buf[64];
    int n = 0;
    do {
        buf[n++] = char('0' + int(v % 10));
        v /= 10;
    } while (v != 0);
    while (n <= m_scale)
        buf[n++] = '0'; // at least one digit in front of the point
    QString out;
    out.reserve(n + 2);
    if (m_mantissa < 0) out.append(u'-');
    for (int i = n - 1; i >= 0; --i) {
        out.append(QLatin1Char(buf[i]));
        if (i == m_scale && m_scale > 0) out.append(u'.');
    }
    return out;
}

qint64 Decimal::toInt64(Rounding rounding) const {
    const Int128 v = rounded(0, rounding).m_mantissa;
    if (v > Int128(INT64_MAX) || v < Int128(INT64_MIN)) overflow();
    return qint64(v);
}

double Decimal::toDouble() const {
    return toString().toDouble();
}
