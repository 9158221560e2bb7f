#pragma once

// The prepaid accounts the ledger and totals tests read, written out by hand (customers KI39*,
// November 2027 to January 2028; the calendar J107 ends with 2027):
//
// KI39A (agency KI39AG1): K120 closes October at 100,000, November at 116,500 (deposit 20,000,
// a waybill of 3,000, another charge of 500) and December at 226,698. December: deposits of
// 10,000 and 5,000 on the 1st, 3,000 on the 10th, 99,999 on the 11th and 700 on the 31st;
// waybills of 4,500 (DOOAMT above AIRAMT) and 1,200.50 on the 2nd, 800.50 on the 4th and 1,000
// on the 10th; another charge of 1,000 on the 5th. January 2028: a waybill of 2,500 on the 1st
// and another charge of 200 on the 2nd.
// KI39B (KI39AG1): closes October and November at 5,000; a deposit of 2,000 on 3 December.
// KI39C: not on prepaid accounting, with a waybill. KI39D (agency KI39AG2): a waybill of 300
// on 3 December. KI39E (KI39AG1): ended, without movements.

#include "platform/RemoteConnection.h"

namespace BalanceLedgerFixture {

inline void remove(RemoteConnection& db) {
    db.execute(QStringLiteral("delete from L111 where DUNCDE like 'KI39-%'"));
    for (const char* table : {"K110", "K113", "K120", "L003"})
        db.execute(
            QStringLiteral("delete from %1 where CUSCDE like 'KI39%'").arg(QLatin1String(table)));
    db.execute(QStringLiteral("delete from R001 where GUKGAA = 'Q9'"));
}

inline void insert(RemoteConnection& db) {
    remove(db);
    db.execute(QString::fromUtf8(
        "insert into L003 (CUSCDE, CUSNME, JPSANG, BIZSAB, ENDDAT) values "
        "('KI39A', '원장갑', 'Y', 'KI39AG1', ''), ('KI39B', '원장을', 'Y', 'KI39AG1', ''), "
        "('KI39C', '원장병', 'N', 'KI39AG1', ''), ('KI39D', '원장정', 'Y', 'KI39AG2', ''), "
        "('KI39E', '원장무', 'Y', 'KI39AG1', '20270101')"));
    db.execute(QString::fromUtf8("insert into R001 (GUKGAA, GUKNME) values ('Q9', '큐나라')"));
    db.execute(QStringLiteral(
        "insert into K120 (CUSCDE, SUBYMM, PRVAMT, INNAMT, OUTAMT, ETCAMT, STKAMT) values "
        "('KI39A', '202710', 0, 0, 0, 0, 100000), "
        "('KI39A', '202711', 100000, 20000, 3000, 500, 116500), "
        "('KI39A', '202712', 116500, 118699, 7501, 1000, 226698), "
        "('KI39B', '202710', 0, 0, 0, 0, 5000), ('KI39B', '202711', 5000, 0, 0, 0, 5000)"));
    db.execute(QStringLiteral("insert into K110 (CUSCDE, INNDAT, INNSER, INNAMT) values "
                              "('KI39A', '20271105', 1, 20000), ('KI39A', '20271201', 1, 10000), "
                              "('KI39A', '20271201', 2, 5000), ('KI39A', '20271210', 1, 3000), "
                              "('KI39A', '20271211', 1, 99999), ('KI39A', '20271231', 1, 700), "
                              "('KI39B', '20271203', 1, 2000)"));
    db.execute(QStringLiteral("insert into K113 (CUSCDE, OUTDAT, OUTSER, OUTAMT) values "
                              "('KI39A', '20271120', 1, 500), ('KI39A', '20271205', 1, 1000), "
                              "('KI39A', '20280102', 1, 200)"));
    db.execute(QString::fromUtf8(
        "insert into L111 (DUNCDE, CUSCDE, ADDDAT, ADMCHH, ORDSER, GIPDAT, AIRAMT, DOOAMT, "
        "MEMNME, GUKGAA) values "
        "('KI39-A0', 'KI39A', '20271110', 1, '0001', '20271110', 3000, 1000, '받는이0', 'Q9'), "
        "('KI39-A1', 'KI39A', '20271201', 1, '0001', '20271202', 2000, 4500, '받는이1', 'Q9'), "
        "('KI39-A2', 'KI39A', '20271201', 1, '0002', '20271202', 1200.50, 0, '받는이2', 'Q9'), "
        "('KI39-A3', 'KI39A', '20271125', 2, '0001', '20271204', 800.50, 0, '받는이3', 'ZZ'), "
        "('KI39-A4', 'KI39A', '20271205', 1, '0001', '20271210', 1000, 0, '받는이4', 'Q9'), "
        "('KI39-A5', 'KI39A', '20271231', 1, '0001', '20280101', 2500, 0, '받는이5', 'Q9'), "
        "('KI39-C1', 'KI39C', '20271201', 1, '0001', '20271202', 900, 0, '받는이6', 'Q9'), "
        "('KI39-D1', 'KI39D', '20271201', 1, '0001', '20271203', 300, 0, '받는이7', 'Q9')"));
}

} // namespace BalanceLedgerFixture
