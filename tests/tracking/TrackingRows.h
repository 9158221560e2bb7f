/*
 * Seeds and inspects tracking rows through the test database helpers exec and rows. clear deletes
 * the test-coded rows from the waybill-keyed tables first (L117, L109, L111), then from the
 * customers, the agencies and the carrier table. addCustomer and addWaybill each build one INSERT
 * from fixed columns plus optional column/value pairs, and events reads one waybill's events in
 * DUNSLN order. Tests call clear in set-up and tear-down, so that each test starts with no test
 * rows.
 */
#pragma once

// Test rows of the tracking tests, under codes no other data uses: waybills "ZTR...",
// customers "ZTC...", agencies "ZTA..." and the carrier "Z9".

#include "tests/support/TestDb.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace TrackingRows {

inline void clear() {
    exec(QStringLiteral("DELETE FROM L117 WHERE DUNCDE LIKE 'ZTR%'"));
    exec(QStringLiteral("DELETE FROM L109 WHERE DUNCDE LIKE 'ZTR%'"));
    exec(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZTR%'"));
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'ZTC%'"));
    exec(QStringLiteral("DELETE FROM L101 WHERE SABUNN LIKE 'ZTA%'"));
    exec(QStringLiteral("DELETE FROM J114 WHERE TAKCDE = 'Z9'"));
}

inline void addCustomer(const QString& code, const QString& agency,
                        const QList<QPair<QString, SqlValue>>& more = {}) {
    QString columns = QStringLiteral("CUSCDE, CUSNME, BIZSAB");
    QString marks = QStringLiteral("?, ?, ?");
    QList<SqlValue> values = {code, QStringLiteral("추적시험 ") + code, agency};
    for (const auto& [column, value] : more) {
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    exec(QStringLiteral("INSERT INTO L003 (%1) VALUES (%2)").arg(columns, marks), values);
}

// A waybill of the customer received on the day, with further columns as given.
inline void addWaybill(const QString& duncde, const QString& customer, const QString& day,
                       const QList<QPair<QString, SqlValue>>& more = {}) {
    // Works the same way as addCustomer. A name given in more must be a real L111 column that is
    // not already among the three fixed ones.
    QString columns = QStringLiteral("DUNCDE, CUSCDE, ADDDAT");
    QString marks = QStringLiteral("?, ?, ?");
    QList<SqlValue> values = {duncde, customer, day};
    for (const auto& [column, value] : more) {
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    exec(QStringLiteral("INSERT INTO L111 (%1) VALUES (%2)").arg(columns, marks), values);
}

inline QStringList events(const QString& duncde) {
    // The result has one string per event, ordered by DUNSLN. The event tests compare each string
    // as the six columns joined by '|'.
    return rows(QStringLiteral("SELECT DUNSLN, JNGNUM, POSTNM, JNGCDE, JNGDAT, JNGTIM FROM L117 "
                               "WHERE DUNCDE = ? ORDER BY DUNSLN"),
                {duncde});
}

} // namespace TrackingRows
