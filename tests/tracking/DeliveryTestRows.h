#pragma once

// Test rows of the shipment inquiry tests, under codes no other data uses: waybills "ZDQ...",
// customers "ZDC...", agencies "ZDA...", the carrier "Z8", order codes "ZO...", master numbers
// "ZM...", dated in January 2024 (the calendar J107 covers it) and filtered by these customers.

#include "platform/SqlValue.h"
#include "tests/support/TestDb.h"

#include <QList>
#include <QPair>
#include <QString>

namespace DeliveryRows {

inline const QString kCus = QStringLiteral("ZDC01");
inline const QString kOtherCus = QStringLiteral("ZDC02");
inline const QString kAgency = QStringLiteral("ZDA01");
inline const QString kOtherAgency = QStringLiteral("ZDA02");

inline void clear() {
    for (const char* table : {"L117", "L109", "A112", "M010", "L111"})
        exec(QStringLiteral("DELETE FROM %1 WHERE DUNCDE LIKE 'ZDQ%'").arg(QLatin1String(table)));
    exec(QStringLiteral("DELETE FROM L135 WHERE DUNCDE LIKE 'ZO%'"));
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'ZDC%' OR CUSCDE = '미등록'"));
    exec(QStringLiteral("DELETE FROM L101 WHERE SABUNN LIKE 'ZDA%'"));
    exec(QStringLiteral("DELETE FROM J104 WHERE JOBCDE = 'C-025' AND CDEKEY = 'Z8'"));
}

// The two customers, each of its own agency.
inline void addCustomers() {
    exec(
        QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES (?, '조회대리점', '701'), "
                       "(?, '다른대리점', '701')"),
        {kAgency, kOtherAgency});
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES (?, '조회시험', ?), "
                        "(?, '다른고객', ?)"),
         {kCus, kAgency, kOtherCus, kOtherAgency});
}

// An outbound shipment of the customer received on the day, with further columns as given.
inline void addShipment(const QString& duncde, const QString& customer, const QString& day,
                        const QList<QPair<QString, SqlValue>>& more = {}) {
    QString columns = QStringLiteral("DUNCDE, CUSCDE, ADDDAT");
    QString marks = QStringLiteral("?, ?, ?");
    QList<SqlValue> values = {duncde, customer, day};
    bool direction = false;
    for (const auto& given : more)
        direction = direction || given.first == QStringLiteral("PIKCHK");
    if (!direction) {
        columns += QStringLiteral(", PIKCHK");
        marks += QStringLiteral(", '1'");
    }
    for (const auto& [column, value] : more) {
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    exec(QStringLiteral("INSERT INTO L111 (%1) VALUES (%2)").arg(columns, marks), values);
}

// count outbound shipments ZDQnnnnnn of the customer received on the day, numbered from 1, by
// one statement; each has an address with a line break.
inline void addMany(int count, const QString& customer, const QString& day) {
    const QString digit = QStringLiteral(
        "(SELECT 0 D UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 "
        "UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9)");
    exec(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, PIKCHK, OWNADD) "
                        "SELECT CONCAT('ZDQ', LPAD(N, 6, '0')), ?, ?, '1', "
                        "CONCAT('Line ', N, '\\r\\nSeoul') FROM (SELECT A.D + 10 * B.D + 100 * C.D "
                        "+ 1000 * E.D + 10000 * F.D + 1 AS N FROM %1 A, %1 B, %1 C, %1 E, %1 F) G "
                        "WHERE N <= ?")
             .arg(digit),
         {customer, day, count});
}

} // namespace DeliveryRows
