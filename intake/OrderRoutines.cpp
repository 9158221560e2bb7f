/*
 * Small routines the order load and its row checks call, each reading only its arguments: finding
 * a country code by Korean name or alias, splitting text, numeric checks, turning text into
 * four-digit hex groups and back, and stripping characters. wf_find_GUKGAA leaves its
 * out-parameter alone when nothing matches. wf_find_HS_SIN leaves its out-parameters alone only
 * for an unknown mode.
 */
#include "intake/OrderRoutines.h"

#include "intake/IntakeOptions.h"
#include "shell/rules/TextRoutines.h"

namespace {

// Aliases are typed by hand, "united states" or "United States": only blanks and case differ.
QString aliasKey(const QString& text) {
    return RemoveBlanks(text).toUpper();
}

// The -1 lets HextoWideString reject a group.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

} // namespace

bool wf_find_GUKGAA(const QList<CountryRow>& countries, const QString& name, QString& code) {
    if (name.isEmpty()) return false;
    // A Hangul name must match the Korean name exactly, blanks included.
    if (IsHangulChar(name)) {
        for (const CountryRow& row : countries) {
            if (row.guknme == name) {
                code = row.gukgaa;
                return true;
            }
        }
        return false;
    }
    const QString key = aliasKey(name);
    // Without this, a name of blanks would match an empty alias piece, such as the one an empty
    // GUKBUL splits into.
    if (key.isEmpty()) return false;
    for (const CountryRow& row : countries) {
        // Rows are searched in their order, so the first row with a matching alias wins.
        for (const QString& alias : row.gukbul.split(QLatin1Char(','))) {
            if (aliasKey(alias) == key) {
                code = row.gukgaa;
                return true;
            }
        }
    }
    return false;
}

QStringList wf_Rtn_StringList(const QString& text, const QString& separator) {
    // Splitting on an empty separator would cut the text between its characters.
    if (separator.isEmpty()) return {text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

bool wf_has_numeric(const QString& text) {
    return HasDigitOrDot(text);
}

bool IsNumStr(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    qsizetype i = (t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-')) ? 1 : 0;
    // A lone sign has no digits.
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9')) return false;
    bool ok = false;
    // The digit loop accepts any length; toInt turns away what exceeds 32 bits: "2147483648"
    // fails, "-2147483648" passes.
    t.toInt(&ok, 10);
    return ok;
}

QString WideStringtoHex(const QString& text) {
    QString hex;
    hex.reserve(text.size() * 4);
    for (const QChar c : text)
        hex += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return hex;
}

QString HextoWideString(const QString& hex) {
    QString text;
    text.reserve(hex.size() / 4);
    // "AC00A" gives one unit; the trailing "A" is dropped.
    for (qsizetype at = 0; at + 4 <= hex.size(); at += 4) {
        char16_t unit = 0;
        for (qsizetype i = at; i < at + 4; ++i) {
            const int digit = hexDigit(hex.at(i));
            if (digit < 0)
                throw ConvertError(
                    hex.mid(at, 4),
                    QStringLiteral("'%1' is not a hexadecimal group").arg(hex.mid(at, 4)));
            unit = char16_t(unit * 16 + digit);
        }
        text += QChar(unit);
    }
    return text;
}

QString rm_remove_SpecialChr(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const QString one(c);
        if (IsAsciiLetter(one) || IsAllDigits(one) || IsHangulChar(one) || c == QLatin1Char('.') ||
            c == QLatin1Char('/') || c == QLatin1Char('-'))
            kept += c;
    }
    return kept;
}

bool wf_find_HS_SIN(const IntakeOptions& options, const QList<DeclaredGoodsRow>& goods,
                    const QString& itemName, QString& declaredName, QString& hsCode) {
    // Mode "0" takes the defaults whatever the item is. Mode "1" clears both first, so an item
    // without a row leaves them empty.
    if (options.sinitm == QLatin1String("0")) {
        declaredName = options.itmsin;
        hsCode = options.hscode;
    } else if (options.sinitm == QLatin1String("1")) {
        declaredName.clear();
        hsCode.clear();
        for (const DeclaredGoodsRow& row : goods) {
            if (row.itmlst == itemName) {
                declaredName = row.itmsin;
                hsCode = row.hscode;
                break;
            }
        }
    }
    return true;
}
