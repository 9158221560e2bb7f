#pragma once

// Test rows of the terminal weighing tests, under codes no other data uses: waybills "ZWG...",
// customers "ZWC...", agencies "ZWA..." and the countries "ZX" (EMS stopped) and "ZY" (no
// availability row).

#include "shell/rules/RuleQueries.h"
#include "tests/support/TestDb.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace WeighingRows {

inline const QString kCustomer = QStringLiteral("ZWC0001");
inline const QString kPrepaid = QStringLiteral("ZWC0002");
inline const QString kOtherCustomer = QStringLiteral("ZWC0003");
inline const QString kAgency = QStringLiteral("ZWA0001");

inline void clear() {
    exec(QStringLiteral("DROP TRIGGER IF EXISTS ZW_L117_REFUSE"));
    exec(QStringLiteral("DELETE FROM L117 WHERE DUNCDE LIKE 'ZWG%'"));
    exec(QStringLiteral("DELETE FROM L109 WHERE DUNCDE LIKE 'ZWG%'"));
    exec(QStringLiteral("DELETE FROM L111_USPS WHERE DUNCDE LIKE 'ZWG%'"));
    exec(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZWG%'"));
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'ZWC%'"));
    exec(QStringLiteral("DELETE FROM K110 WHERE CUSCDE LIKE 'ZWC%'"));
    exec(QStringLiteral("DELETE FROM R001_BA WHERE GUKGAA IN ('ZX', 'ZY')"));
}

inline QString insertOf(const char* table, QString columns, QString marks, QList<SqlValue> values,
                        const QList<QPair<QString, SqlValue>>& more, QList<SqlValue>& out) {
    for (const auto& [column, value] : more) {
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    out = values;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(table), columns, marks);
}

inline void addCustomer(const QString& code, const QList<QPair<QString, SqlValue>>& more = {}) {
    QList<SqlValue> values;
    const QString sql = insertOf("L003", QStringLiteral("CUSCDE, CUSNME"), QStringLiteral("?, ?"),
                                 {code, QStringLiteral("중량시험 ") + code}, more, values);
    exec(sql, values);
}

// A waybill of the customer, waiting at the terminal, with further columns as given.
inline void addWaybill(const QString& duncde, const QString& customer, const QString& service,
                       const QString& country, const QList<QPair<QString, SqlValue>>& more = {}) {
    QList<SqlValue> values;
    const QString sql =
        insertOf("L111", QStringLiteral("DUNCDE, CUSCDE, ADDDAT, SERGBN, GUKGAA"),
                 QStringLiteral("?, ?, ?, ?, ?"),
                 {duncde, customer, QStringLiteral("20261201"), service, country}, more, values);
    exec(sql, values);
}

inline void addItem(const QString& duncde, int line, const QString& itmlst, const QString& hscode,
                    const QString& itmsin = QStringLiteral("Skin cream")) {
    exec(QStringLiteral("INSERT INTO L109 (DUNCDE, ADMSLN, ITMLST, HSCODE, ITMSIN) VALUES "
                        "(?, ?, ?, ?, ?)"),
         {duncde, line, itmlst, hscode, itmsin});
}

// One cell of the waybill's row.
inline QString column(const QString& duncde, const QString& name) {
    return rows(QStringLiteral("SELECT %1 FROM L111 WHERE DUNCDE = ?").arg(name), {duncde})
        .value(0);
}

inline QStringList events(const QString& duncde) {
    return rows(QStringLiteral("SELECT DUNSLN, JNGNUM, POSTNM, JNGCDE, JNGDAT, JNGTIM FROM L117 "
                               "WHERE DUNCDE = ? ORDER BY DUNSLN"),
                {duncde});
}

inline QString serverDay() {
    return RuleQueries::serverDateTime(*testDbConnection(), QStringLiteral("YYYYMMDD"));
}

// The weight list's bulk: a customer of its own with more parcels than two pages hold.
inline const QString kBulkCustomer = QStringLiteral("ZWC0004");
inline constexpr int kBulk = 12345;

// kBulk received parcels of one customer on the day, with countries, weights, amounts and services
// that repeat, so that every order has long runs of equal keys.
inline void addBulk(const QString& day) {
    addCustomer(kBulkCustomer);
    exec(QStringLiteral(
             "INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, ADMSER, GUKGAA, SERGBN, WEIGHT, "
             "ORDAMT, TAKCDE) WITH d AS (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2 "
             "UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 "
             "UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9), n AS (SELECT a.k + "
             "10 * b.k + 100 * c.k + 1000 * e.k + 10000 * f.k + 1 AS i FROM d a, d b, d c, d e, "
             "d f) SELECT CONCAT('ZWG9', LPAD(i, 6, '0')), ?, ?, ?, i % 4, "
             "ELT(i % 3 + 1, 'JP', 'US', 'SG'), ELT(i % 2 + 1, '01', '04'), i % 7, i % 5, "
             "ELT(i % 2 + 1, '', 'Z9') FROM n WHERE i <= ?"),
         {kBulkCustomer, day, day, kBulk});
}

} // namespace WeighingRows
