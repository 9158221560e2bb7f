#pragma once

// Small routines of the order load and its row checks that need no window: the country of a
// name, text pieces, the hex form of texts in other scripts, and the declared goods of an item.

#include <QList>
#include <QString>
#include <QStringList>

struct IntakeOptions;

// One country row (R001) as the order load reads them all, in the table's order.
struct CountryRow {
    QString gukgaa; // two-letter code
    QString guknme; // Korean name
    QString engnme; // English name
    QString gukbul; // aliases separated by ","
};

// One declared-goods row (E105) of the customer.
struct DeclaredGoodsRow {
    QString itmlst; // item text as the orders carry it
    QString itmsin; // declared item name
    QString hscode;
};

// The code of the first country whose name matches: a name starting with a Hangul syllable must
// equal the Korean name exactly; any other name must equal one of the aliases, both without
// blanks and upper-cased, and must not be empty without its blanks. False when none matches,
// with code left as it was.
bool wf_find_GUKGAA(const QList<CountryRow>& countries, const QString& name, QString& code);

// The pieces of a text between the separators, empty pieces included: "a,b,,c" gives four
// pieces and "" one empty piece. An empty separator gives the text as its one piece.
QStringList wf_Rtn_StringList(const QString& text, const QString& separator);

// True when one of the text's first n characters is a digit or ".", n being the length of the
// trimmed text: leading blanks count inside the window, so they hide as many characters at its end.
bool wf_has_numeric(const QString& text);

// True when the text is a whole number of 32 bits in decimal digits with an optional sign;
// blanks around it are allowed.
bool IsNumStr(const QString& text);

// Every UTF-16 code unit as four upper-case hex digits: "가" gives "AC00".
QString WideStringtoHex(const QString& text);

// The text of groups of four hex digits, one code unit each; one to three characters left at the
// end are ignored. A group that is not hexadecimal raises ConvertError.
QString HextoWideString(const QString& hex);

// The text with only ASCII letters and digits, ".", "/", "-" and Hangul syllables kept.
QString rm_remove_SpecialChr(const QString& text);

// The declared name and HS code of an item by the customer's mode (L004.SINITM): "0" takes the
// customer's defaults of its options, "1" the first declared-goods row whose item text equals the
// item name exactly (both empty when there is none); any other mode leaves both as they were.
// Always true.
bool wf_find_HS_SIN(const IntakeOptions& options, const QList<DeclaredGoodsRow>& goods,
                    const QString& itemName, QString& declaredName, QString& hsCode);
