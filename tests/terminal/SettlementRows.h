#pragma once

// The settlement tests' rows, under codes no other data uses: customers "KJ39S" (agency
// "KJ39AG3") and "KJ39T" (agency "KJ39AG4"), the countries "Q7" (zone "Z7" of service 04) and
// "Q8" (no zone). S1 is charged by its actual weight; S2's weights are equal, so its volume set
// counts, and its country has no zone; T1 is charged by its volume weight.

#include "tests/support/TestDb.h"

namespace SettlementRows {

inline void remove() {
    exec(QStringLiteral("delete from L111 where DUNCDE like 'KJ39-%'"));
    exec(QStringLiteral("delete from L003 where CUSCDE like 'KJ39%'"));
    exec(QStringLiteral("delete from R019 where GUKGAA in ('Q7', 'Q8')"));
}

inline void add() {
    exec(QStringLiteral("insert into L003 (CUSCDE, CUSNME, BIZSAB) values "
                        "('KJ39S', '정산갑', 'KJ39AG3'), ('KJ39T', '정산을', 'KJ39AG4')"));
    exec(QStringLiteral("insert into R019 (GUKGAA, SERGBN, GUNYOK) values ('Q7', '04', 'Z7')"));
    exec(QStringLiteral(
        "insert into L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, ITMGBN, CHNCDE, ORDCDE, ORDQTY, "
        "SGAROO, SSEROO, HEIGHT, WEIGHT, WEIGH2, SERGBN, GUKGAA, WONAMT, AIRAMT, CHUAMT, "
        "WONAM2, DOOAMT, CHUAM2, DAAJNG, GWANSE, HALRAT) values "
        "('KJ39-S1', 'KJ39S', '20261109', '20261110', '1', 'CN1', 'OR1', 2, 30.4, 20, 10.6, "
        "2.5, 1.2, '04', 'Q7', 30000, 27000.50, 1500.25, 20000, 18000, 1000, 'KRW', 'Y', "
        "12.5), "
        "('KJ39-S2', 'KJ39S', '20261109', '20261111', '2', 'CN2', 'OR2', 1, 10, 10, 10, 3, 3, "
        "'04', 'Q8', 40000, 36000, 2000, 41000, 37000.30, 2100, 'USD', 'N', 10), "
        "('KJ39-T1', 'KJ39T', '20261109', '20261111', '1', 'CN3', 'OR3', 1, 5, 5, 5, 1, 4, "
        "'04', 'Q7', 9000, 8000, 0, 5000, 4500, 0, 'KRW', '', 0)"));
}

} // namespace SettlementRows
