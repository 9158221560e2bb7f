/*
 * Builds the printed waybill number of a serial under a block prefix in each series' form, with
 * its check digit. It also describes a range of serials as spans of one printed shape each, so
 * that SpansMeet can tell whether two ranges would print a number alike. FormatWaybillNumber picks
 * the builder by series, and PrintedSpans calls it to check a range's ends. The USPS builders and
 * the registry settings stand apart from these.
 */
#include "shell/rules/WaybillNumbers.h"

#include "platform/RegistryKey.h"
#include "shell/rules/TextRoutines.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace WaybillNumbers {

namespace {

bool digitsOnly(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

int S10CheckDigit(const QString& eightDigits) {
    if (eightDigits.size() != 8 || !digitsOnly(eightDigits))
        throw ConvertError(eightDigits,
                           QStringLiteral("'%1' is not eight digits").arg(eightDigits));
    static constexpr int weights[8] = {8, 6, 4, 2, 3, 5, 9, 7};
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += weights[i] * (eightDigits[i].unicode() - u'0');
    // For "47312482" the weighted sum is 200 and r = 2, giving 9; an r of 0 or 1 would make 11 - r
    // two digits, hence the fixed answers.
    const int r = sum % 11;
    if (r == 0) return 5;
    if (r == 1) return 0;
    return 11 - r;
}

QString DomesticNumber(qint64 fix, qint64 serial) {
    if (fix < 0 || serial < 0) return {};
    // Fix 12 and serial 345 give "1200000345", which is 5 modulo 7, so the result is
    // "12000003455"; a text past 64 bits fails toLongLong and gives "".
    const QString n = QString::number(fix) + ZeroPad(QString::number(serial), 8);
    bool ok = false;
    const qint64 value = n.toLongLong(&ok);
    if (!ok) return {};
    return n + QString::number(value % 7);
}

QString S10Body(qint64 fix, qint64 serial) {
    if (fix < 0 || serial < 0) return {};
    const QString d = ZeroPad(QString::number(fix), 2) + ZeroPad(QString::number(serial), 6);
    // A longer body would carry a check digit over its first eight characters only.
    if (d.size() != 8) return {};
    return d + QString::number(S10CheckDigit(d));
}

QString SgMonthNumber(qint64 fix, qint64 serial) {
    // Both bounds keep the result at exactly eleven characters: fix 123456 and serial 7 give
    // "12345600007".
    if (fix < 100000 || fix > 999999 || serial < 0 || serial > 99999) return {};
    return QString::number(fix) + ZeroPad(QString::number(serial), 5);
}

QString FormatWaybillNumber(const QString& series, qint64 fix, qint64 serial) {
    if (series == QLatin1String("04") || series == QLatin1String("05")) {
        // With the body "473124829", series "04" prints "EG473124829KR".
        const QString body = S10Body(fix, serial);
        if (body.isEmpty()) return {};
        return (series == QLatin1String("04") ? QStringLiteral("EG") : QStringLiteral("UP")) +
               body + QStringLiteral("KR");
    }
    if (series == QLatin1String("06")) return S10Body(fix, serial);
    if (series == QLatin1String("SG")) return SgMonthNumber(fix, serial);
    // Any other series, the empty one included, takes the domestic form.
    return DomesticNumber(fix, serial);
}

std::vector<PrintedSpan> PrintedSpans(const QString& series, qint64 fix, qint64 from, qint64 to) {
    // The range excludes from, so to <= from holds no serial.
    if (to <= from) return {};
    // Every serial between two that have a number has one too.
    if (FormatWaybillNumber(series, fix, from + 1).isEmpty() ||
        FormatWaybillNumber(series, fix, to).isEmpty())
        return {};
    // A six-digit serial makes fix * 1000000 + serial equal to the body's first eight digits read
    // as a number: fix 47 and serial 312482 give 47312482.
    if (series == QLatin1String("04") || series == QLatin1String("05") ||
        series == QLatin1String("06"))
        return {{series, fix * 1000000 + from + 1, fix * 1000000 + to}};
    if (series == QLatin1String("SG"))
        return {{series, fix * 100000 + from + 1, fix * 100000 + to}};
    // The domestic body is the prefix and the serial padded to eight digits: a longer serial
    // makes a longer body, so each length of serial is a shape of its own.
    std::vector<PrintedSpan> spans;
    const int prefixDigits = static_cast<int>(QString::number(fix).size());
    // Each pass covers the serials of one length: scale is the first serial too long for that
    // length and low the first that needs it. Fix 12 over (99999998, 100000001] gives "N10" for
    // 1299999999 alone and "N11" for 12100000000 to 12100000001; the loop stops once low passes
    // to.
    qint64 scale = 100000000, low = 0;
    for (int digits = 8; low <= to; ++digits, low = scale, scale *= 10) {
        const qint64 first = std::max(from + 1, low), last = std::min(to, scale - 1);
        if (first <= last)
            spans.push_back({QStringLiteral("N%1").arg(prefixDigits + digits), fix * scale + first,
                             fix * scale + last});
        if (scale > std::numeric_limits<qint64>::max() / 10) break;
    }
    return spans;
}

// Two closed spans of one shape meet when each starts no later than the other ends.
bool SpansMeet(const std::vector<PrintedSpan>& a, const std::vector<PrintedSpan>& b) {
    for (const PrintedSpan& x : a)
        for (const PrintedSpan& y : b)
            if (x.shape == y.shape && x.first <= y.last && y.first <= x.last) return true;
    return false;
}

QString CarrierOfSortCode(const QString& sortCode) {
    if (sortCode == QLatin1String("A") || sortCode == QLatin1String("B") ||
        sortCode == QLatin1String("S") || sortCode == QLatin1String("T"))
        return QStringLiteral("01");
    if (sortCode == QLatin1String("X") || sortCode == QLatin1String("C"))
        return QStringLiteral("02");
    if (sortCode == QLatin1String("Z")) return QStringLiteral("06");
    return {};
}

QString UspsServiceType(double weightKg, const QString& zip) {
    // The territories and military post offices ride the priority service at any weight.
    static const QStringList territories = [] {
        QStringList l = {"006", "007", "008", "009", "771", "974", "975", "976", "988", "989"};
        for (int p = 90; p <= 99; ++p)
            l << QStringLiteral("0%1").arg(p);
        for (int p = 962; p <= 969; ++p)
            l << QString::number(p);
        for (int p = 995; p <= 999; ++p)
            l << QString::number(p);
        return l;
    }();
    // 2.204623 turns kilograms into pounds, so 0.4536 kg already counts as one pound; a ZIP
    // shorter than three characters matches no prefix.
    if (weightKg * 2.204623 >= 1 || territories.contains(zip.left(3))) return QStringLiteral("612");
    return QStringLiteral("748");
}

int UspsCheckDigit(const QString& body) {
    if (!digitsOnly(body))
        throw ConvertError(body, QStringLiteral("'%1' is not a digit string").arg(body));
    int odd = 0, even = 0;
    for (int i = 0; i < body.size(); ++i)
        (i % 2 == 0 ? odd : even) += body[i].unicode() - u'0';
    // Digits at even positions weigh 3: "123" gives t = 3 * 4 + 2 = 14 and check digit 6. The
    // outer modulo turns 10 into 0, and an empty body throws.
    const int t = 3 * odd + even;
    return (10 - t % 10) % 10;
}

QString UspsBarcodeNumber(const QString& serviceType, const QString& mailerId,
                          const QString& reserved, const QString& zip) {
    // The check digit covers only the body, not "420" and the ZIP.
    const QString body = QStringLiteral("92") + serviceType + mailerId + reserved;
    return QStringLiteral("420") + zip.left(5) + body + QString::number(UspsCheckDigit(body));
}

namespace Settings {

namespace {
QString setting(const char* name, const char* pattern) {
    const QString v = RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\numbers"))
                          .readString(QString::fromLatin1(name))
                          .trimmed();
    // Because the pattern is anchored, it must match the whole trimmed value; anything else gives
    // "".
    const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
    return re.match(v).hasMatch() ? v : QString();
}
} // namespace

QString sgPostAccount() {
    return setting("SgPostAccount", "SP[0-9]{6}A");
}

QString sgCourierAccount() {
    return setting("SgCourierAccount", "CJ[0-9]{4}N");
}

QString uspsMailerId() {
    return setting("UspsMailerId", "[0-9]{9}");
}

QString uspsMailerId2() {
    return setting("UspsMailerId2", "[0-9]{9}");
}

} // namespace Settings

} // namespace WaybillNumbers
