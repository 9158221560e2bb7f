#pragma once

// The prepaid movements the account benches make for customers prefix + "000001" onwards:
// twenty waybills each over the month's first 28 days (fares in jeon on every other one, the
// larger fare on either weighing), a deposit on the 10th and another charge on the 20th.

#include "platform/RemoteConnection.h"

#include <QString>

inline void addPrepaidMovements(RemoteConnection& conn, const QString& prefix, int customers,
                                const QString& month) {
    const QString seqCustomers = QStringLiteral("seq_1_to_%1").arg(customers);
    const QString seqWaybills = QStringLiteral("seq_1_to_%1").arg(customers * 20);
    conn.execute(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, AIRAMT, DOOAMT) "
                                "SELECT CONCAT(?, LPAD(seq, 9, '0')), "
                                "CONCAT(?, LPAD(seq % ? + 1, 6, '0')), ?, "
                                "CONCAT(?, LPAD(seq % 28 + 1, 2, '0')), "
                                "(seq % 97) * 100 + (seq % 2) * 0.5, (seq % 89) * 110 FROM %1")
                     .arg(seqWaybills),
                 {prefix, prefix, customers, month + QStringLiteral("01"), month});
    conn.execute(QStringLiteral("INSERT INTO K110 (CUSCDE, INNDAT, INNSER, INNAMT) "
                                "SELECT CONCAT(?, LPAD(seq, 6, '0')), ?, 1, seq * 1000 FROM %1")
                     .arg(seqCustomers),
                 {prefix, month + QStringLiteral("10")});
    conn.execute(QStringLiteral("INSERT INTO K113 (CUSCDE, OUTDAT, OUTSER, OUTAMT) "
                                "SELECT CONCAT(?, LPAD(seq, 6, '0')), ?, 1, 500 FROM %1")
                     .arg(seqCustomers),
                 {prefix, month + QStringLiteral("20")});
}
