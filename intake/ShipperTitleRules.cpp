/*
 * Works out the code for a customer's next shipper title in L008, deletes a title by customer and
 * code, and strips a bracketed note from an address line. NextShipperTitleCodeOf reads the highest
 * stored code and passes it to NextShipperTitleCode, and RemoveAddressNote tries round brackets
 * before square ones through bracketPart.
 */
#include "intake/ShipperTitleRules.h"

#include "shell/rules/RuleQueries.h"
#include "shell/rules/TextForms.h"

namespace {

// The first open..close part when open comes before the first close, else "".
QString bracketPart(const QString& line, QChar open, QChar close) {
    const qsizetype from = line.indexOf(open);
    const qsizetype to = line.indexOf(close);
    // No part when either bracket is missing or the close comes first: ")x(" gives "".
    if (from < 0 || to < 0 || from >= to) return {};
    return line.mid(from, to - from + 1);
}

} // namespace

QString NextShipperTitleCode(const QString& highest) {
    // Spreadsheet columns 27 to 702 run "AA" to "ZZ"; with highest "" the first name, "AA", is
    // already greater.
    for (int col = 27; col <= 702; ++col) {
        const QString name = TextForms::columnLetters(col);
        if (QString::compare(name, highest, Qt::CaseSensitive) > 0) return name;
    }
    return QStringLiteral("**");
}

QString NextShipperTitleCodeOf(RemoteConnection& db, const QString& cuscde) {
    const std::optional<QString> highest = RuleQueries::firstText(
        db, QStringLiteral("SELECT SNDCDE FROM L008 WHERE CUSCDE = ? ORDER BY SNDCDE DESC LIMIT 1"),
        {cuscde});
    // A customer with no row yields "", so its first title gets "AA".
    return NextShipperTitleCode(highest.value_or(QString()));
}

void RemoveShipperTitle(RemoteConnection& db, const QString& cuscde, const QString& code) {
    db.execute(QStringLiteral("DELETE FROM L008 WHERE CUSCDE = ? AND SNDCDE = ?"), {cuscde, code});
}

QString RemoveAddressNote(const QString& line) {
    QString part = bracketPart(line, QLatin1Char('('), QLatin1Char(')'));
    if (part.isEmpty()) part = bracketPart(line, QLatin1Char('['), QLatin1Char(']'));
    if (part.isEmpty()) return line;
    // For "Seoul (rear) 1" the part is "(rear)", giving "Seoul  1".
    return QString(line).remove(part);
}
