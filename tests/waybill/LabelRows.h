#pragma once

// Shipments, item lines, gifts and customer rows for the label forms' tests, under codes no other
// test uses: waybills "LBT..." and customers "QXLBT...", removed before and after each test.

#include "tests/support/TestDb.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

using Cells = QList<QPair<QString, SqlValue>>;

inline void insertRow(const QString& table, const Cells& cells) {
    QStringList columns;
    QStringList marks;
    QList<SqlValue> values;
    for (const auto& [column, value] : cells) {
        columns << column;
        marks << QStringLiteral("?");
        values << value;
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         values);
}

inline void removeLabelRows() {
    for (const char* table : {"L111", "L109", "A112"})
        exec(QStringLiteral("DELETE FROM %1 WHERE DUNCDE LIKE 'LBT%'").arg(QLatin1String(table)));
    for (const char* table : {"L003", "L004", "L005", "J117", "J108"})
        exec(QStringLiteral("DELETE FROM %1 WHERE CUSCDE LIKE 'QXLBT%'").arg(QLatin1String(table)));
}

// A shipment of the customer with the cells given over a few defaults.
inline void insertShipment(const QString& duncde, const Cells& cells = {}) {
    Cells all = {{"DUNCDE", duncde}, {"CUSCDE", "QXLBT1"}, {"CUSSLN", 1},   {"ADDDAT", "20261214"},
                 {"ADMCHH", 1},      {"SERGBN", "04"},     {"GUKGAA", "US"}};
    for (const auto& cell : cells) {
        bool replaced = false;
        for (auto& own : all)
            if (own.first == cell.first) {
                own.second = cell.second;
                replaced = true;
            }
        if (!replaced) all << cell;
    }
    insertRow(QStringLiteral("L111"), all);
}

// An item line numbered from 1 within its waybill.
inline void insertLine(const QString& duncde, int line, const QString& item, int qty, double amt,
                       const QString& option = {}) {
    insertRow(QStringLiteral("L109"), {{"DUNCDE", duncde},
                                       {"ADMSLN", line},
                                       {"ITMLST", item},
                                       {"ORDQTY", qty},
                                       {"ORDAMT", amt},
                                       {"ITMOPT", option}});
}
