#pragma once

// Rate workbooks for the terminal tests and the rate rows they leave: every test row lies in the
// weight band from 10000 kg on, which no tariff uses, and is removed before and after each test.

#include "platform/Decimal.h"
#include "tests/support/TestDb.h"
#include "tests/support/XlsFile.h"
#include "tests/support/XlsxFile.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <string>
#include <vector>

namespace RateTest {

inline const QStringList kRateTables = {QStringLiteral("R102"), QStringLiteral("R103"),
                                        QStringLiteral("R104"), QStringLiteral("R106")};

inline void removeBandRows() {
    for (const QString& table : kRateTables)
        exec(QStringLiteral("DELETE FROM %1 WHERE WEIGHT >= 10000").arg(table));
}

// A sheet row: a cell "'text" is text, "#n" a number shown with thousands separators, any other
// number text a plain number, anything else text; an empty cell is left out.
using Row = QStringList;

inline std::string xlsxCell(int row, int col, const QString& cell) {
    const std::string ref = xlsx::ref(row, col);
    if (cell.startsWith(u'\'')) return xlsx::inlineCell(ref, cell.mid(1));
    if (cell.startsWith(u'#'))
        return "<c r=\"" + ref + "\" s=\"2\"><v>" + cell.mid(1).toStdString() + "</v></c>";
    if (Decimal::parse(cell)) return xlsx::numberCell(ref, cell.toStdString());
    return xlsx::inlineCell(ref, cell);
}

inline void writeXlsx(const QString& path, const QList<Row>& rows) {
    std::string xml;
    for (int r = 0; r < rows.size(); ++r) {
        std::string cells;
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty()) cells += xlsxCell(r + 1, c + 1, rows[r][c]);
        if (!cells.empty()) xml += "<row r=\"" + std::to_string(r + 1) + "\">" + cells + "</row>";
    }
    xlsx::writeSheet(path, xml);
}

inline void writeXls(const QString& path, const QList<Row>& rows) {
    QByteArray cells;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& cell = rows[r][c];
            if (cell.isEmpty()) continue;
            const std::optional<Decimal> n =
                cell.startsWith(u'\'') ? std::nullopt : Decimal::parse(cell);
            cells += n ? xls::number(r + 1, c + 1, n->toDouble())
                       : xls::label(r + 1, c + 1, cell.startsWith(u'\'') ? cell.mid(1) : cell);
        }
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(xls::book(cells));
}

// The band's rows of a table: WEIGHT and the columns, "|"-joined, by weight.
inline QStringList bandRows(const QString& table, const QStringList& columns) {
    QStringList quoted{QStringLiteral("WEIGHT")};
    for (const QString& c : columns)
        quoted << u'`' + c + u'`';
    return rows(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM %2 WHERE WEIGHT >= 10000 ORDER BY "
                               "WEIGHT")
                    .arg(quoted.join(QStringLiteral(", ")), table));
}

} // namespace RateTest
