/*
 * Free helpers for the order row checks: blank trimming, character-class tests on weights, HS
 * codes, item names, English names and Hangul, and normalisers that turn typed words into the
 * codes the checks compare. They share no state beyond the static sign set. The normalisers hand
 * back the input unchanged when nothing matches, except wf_itmgbn_normalize, which gives an empty
 * string. The two lookup helpers go through OrderLookupCache.
 */
#include "intake/OrderRowRules.h"

#include "intake/OrderRoutines.h"
#include "platform/DataError.h"
#include "shell/rules/TextRoutines.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Any code unit at or below 0x20 counts as blank, so tabs, newlines and control characters trim
// like spaces.
bool isBlankChar(QChar c) {
    return c.unicode() <= 0x20;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// ASCII letters only, so accented or Hangul letters fail.
bool isLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

template <class Pred> bool every(const QString& s, Pred pred) {
    return std::all_of(s.begin(), s.end(), pred);
}

bool oneOf(const QString& s, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return s == QString::fromUtf8(w); });
}

} // namespace

// For example, " \tAB\n" gives "AB", and an all-blank string gives an empty one.
QString TrimBlanks(const QString& s) {
    qsizetype first = 0, end = s.size();
    while (first < end && isBlankChar(s[first]))
        ++first;
    while (end > first && isBlankChar(s[end - 1]))
        --end;
    return s.mid(first, end - first);
}

bool wf_chk_weight(const QString& s) {
    const qsizetype n = TrimBlanks(s).size();
    // Only the first n characters of the untrimmed text are tested, where n is the trimmed length.
    // "12.5  " gives n=4 and checks "12.5". An empty or blank value passes.
    return std::all_of(s.begin(), s.begin() + n, [](QChar c) { return isDigit(c) || c == u'.'; });
}

bool wf_chk_hscode(const QString& s) {
    // The length must be exactly 10, counting any blanks.
    return wf_has_numeric(s) && s.size() == 10;
}

bool wf_chk_itmsin(const QString& s) {
    // The 32-character limit counts blanks. The blank-free text must then hold only letters,
    // digits and the allowed signs.
    return s.size() <= 32 && !TrimBlanks(s).isEmpty() && rm_chk_SpecialChr(RemoveBlanks(s));
}

bool rm_chk_SpecialChr(const QString& s) {
    // The set ends with a space, so spaces pass as well.
    static const QString kSigns = QStringLiteral("(),./-_#~:;&<>@ ");
    return every(s, [](QChar c) { return isLetter(c) || isDigit(c) || kSigns.contains(c); });
}

bool wf_chk_alpha(const QString& s) {
    return every(s, isLetter);
}

bool wf_chk_alpha2(const QString& s) {
    return s.size() == 2 && wf_chk_alpha(s);
}

bool rm_chk_engnme(const QString& s) {
    return every(s, [](QChar c) { return isLetter(c) || c == u' ' || c == u',' || c == u'`'; });
}

// True when any character is a precomposed syllable (U+AC00 to U+D7A3); lone jamo do not count.
bool rm_chk_hangul(const QString& s) {
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}

// True as soon as one digit appears. By contrast, wf_numeric_bool needs every trimmed character to
// be a digit, and it passes a blank value.
bool wf_isNumeric(const QString& s) {
    return std::any_of(s.begin(), s.end(), isDigit);
}

bool wf_numeric_bool(const QString& s) {
    return every(TrimBlanks(s), isDigit);
}

bool wf_chk_service(const QString& s) {
    return oneOf(ZeroPad(s, 2), {"01", "04", "05", "06"});
}

bool wf_chk_usterritory(const QString& s) {
    return oneOf(s.toUpper(), {"US", "MH", "MP", "PR", "PW", "VI", "WS", "GU"});
}

bool wf_emschk_duncde(const QString& number, const QString& service) {
    // Service 04 needs 13 characters starting EG, EX, ED or MG. Any other service only needs the
    // prefix UP.
    if (ZeroPad(TrimBlanks(service), 2) == QLatin1String("04"))
        return number.size() == 13 && oneOf(number.left(2), {"EG", "EX", "ED", "MG"});
    return number.startsWith(QLatin1String("UP"));
}

// True only when the country's 04 mark is X in either case and its 05 mark exists and is not X. A
// missing 04 mark gives false.
bool wf_chk_serg05only(OrderLookupCache& lookups, const QString& country) {
    const std::optional<QString> ems = lookups.serviceMark(country, QStringLiteral("04"));
    if (!ems || ems->toUpper() != QLatin1String("X")) return false;
    const std::optional<QString> premium = lookups.serviceMark(country, QStringLiteral("05"));
    return premium && premium->toUpper() != QLatin1String("X");
}

// Names are matched trimmed and upper-cased. Anything unknown comes back untrimmed.
QString wf_NormalizeServiceCode(const QString& s) {
    const QString t = TrimBlanks(s).toUpper();
    if (oneOf(t, {"E", "EMS"})) return QStringLiteral("4");
    if (oneOf(t, {"P", "EMS 프리미엄"})) return QStringLiteral("5");
    if (oneOf(t, {"K", "KPACKET"})) return QStringLiteral("6");
    if (oneOf(t, {"G", "SAGAWA"})) return QStringLiteral("1");
    return s;
}

// A blank value becomes N. An unknown value is returned as typed, not upper-cased.
QString wf_yn_normalize(const QString& s) {
    const QString t = TrimBlanks(s).toUpper();
    if (t.isEmpty()) return QStringLiteral("N");
    if (t == QLatin1String("Y") || t == QLatin1String("N")) return t;
    return s;
}

QString wf_zero_if_empty(const QString& s) {
    return TrimBlanks(s).isEmpty() ? QStringLiteral("0") : s;
}

QString wf_itmtyp_normalize(const QString& s) {
    const QString t = TrimBlanks(s).toUpper();
    return oneOf(t, {"EM", "EE", "RE", "RL"}) ? t : s;
}

QString wf_itmgbn_normalize(const QString& s) {
    const QString t = TrimBlanks(s);
    const QString upper = t.toUpper();
    // English words are compared upper-cased. Korean words and digits are compared only trimmed.
    if (upper == QLatin1String("SAMPLE") || oneOf(t, {"샘플", "1"})) return QStringLiteral("1");
    if (upper == QLatin1String("GIFT") || oneOf(t, {"선물", "2"})) return QStringLiteral("2");
    if (upper == QLatin1String("MERCHANDISE") || oneOf(t, {"상품", "3"}))
        return QStringLiteral("3");
    if (upper == QLatin1String("DOCUMENT") || oneOf(t, {"서류", "4"})) return QStringLiteral("4");
    return {};
}

// The first matching alias across the rows wins. The wanted text is upper-cased but not trimmed,
// and an unmatched value is returned unchanged.
QString wf_find_service(const QList<ServiceAliasRow>& aliases, const QString& s) {
    const QString wanted = s.toUpper();
    for (const ServiceAliasRow& row : aliases) {
        for (const QString& alias : row.remark.split(QLatin1Char(','))) {
            if (TrimBlanks(alias).toUpper() != wanted) continue;
            // Stored codes carry two digits; the row takes the one-digit form the checks know.
            QString code = row.sergbn;
            // "04" becomes "4", and "00" stops at "0".
            while (code.size() > 1 && code.front() == u'0')
                code.remove(0, 1);
            return code;
        }
    }
    return s;
}

std::optional<QString> wf_find_zipstate(OrderLookupCache& lookups, const QString& zip) {
    try {
        return lookups.zipState(zip);
    } catch (const DataError&) {
        return std::nullopt;
    }
}
