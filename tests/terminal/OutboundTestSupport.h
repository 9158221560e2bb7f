#pragma once

// Test rows of the outbound scan tests, under codes no other data uses: waybills "ZOG...",
// customers "ZOC...", the agency "ZOA0001". A scan's number counts within the server's day, so
// the tests clear every scan of that day besides their own, and the test triggers they may
// leave behind.

#include "platform/RemoteConnection.h"
#include "tests/support/TestDb.h"

#include <QString>
#include <QStringList>

namespace OutboundRows {

inline const QString kCustomer = QStringLiteral("ZOC0001");
inline const QString kOtherCustomer = QStringLiteral("ZOC0002");
inline const QString kAgency = QStringLiteral("ZOA0001");

inline void clear() {
    exec(QStringLiteral("DROP TRIGGER IF EXISTS ZO_M008_REFUSE_INSERT"));
    exec(QStringLiteral("DROP TRIGGER IF EXISTS ZO_M008_REFUSE_DELETE"));
    exec(QStringLiteral("DELETE FROM M008 WHERE DUNCDE LIKE 'ZOG%'"));
    // The numbering tests start the server's day afresh; only the demo's scans could stand
    // there, and no other test reads them.
    exec(QStringLiteral("DELETE FROM M008 WHERE CHLDAT = DATE_FORMAT(NOW(), '%Y%m%d')"));
    exec(QStringLiteral("DELETE FROM L109 WHERE DUNCDE LIKE 'ZOG%'"));
    exec(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZOG%'"));
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'ZOC%'"));
}

inline QString serverDay() {
    return rows(QStringLiteral("SELECT DATE_FORMAT(NOW(), '%Y%m%d')")).value(0);
}

inline void addCustomer(const QString& code) {
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, SINCUS, SUUDAE, TAXNME, CUSNUM, "
                        "TONNUM, TONCDE, DEFZIP, DEFADD, GULJAE, MULZIP, MULADD, BOOSAE, HANGUP, "
                        "INNDOO, JUPORT) VALUES (?, ?, '신고상호', '대행회사', '홍길동', "
                        "'1234567890', 'TON-1', 'TCD-1', '22382', '인천 중구 공항로 1', 'TT', "
                        "'22383', '인천 중구 물류로 2', 'B-07', '환급인', 'FOB', 'ICN')"),
         {code, QStringLiteral("출고시험 ") + code});
}

// A waybill of the customer to JP by service 01; received at the terminal unless gipdat is "".
inline void addWaybill(const QString& duncde, const QString& customer = kCustomer,
                       const QString& gipdat = QStringLiteral("20261201"),
                       const QString& country = QStringLiteral("JP")) {
    exec(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, SERGBN, GUKGAA, "
                        "WEIGHT, AIRAMT, MEMNME, DAAJNG, LANQTY, ORDDAT, OWNENG) VALUES "
                        "(?, ?, '20261201', ?, '01', ?, 1.25, 12500, '수취인', 'USD', 1, "
                        "'2026-12-01', 'BUYER')"),
         {duncde, customer, gipdat, country});
}

// n received waybills "ZOG<prefix>0001".. of the customer.
inline QStringList addWaybills(const QString& prefix, int n, const QString& customer = kCustomer) {
    QStringList out;
    for (int i = 1; i <= n; ++i) {
        out << QStringLiteral("ZOG%1%2").arg(prefix).arg(i, 4, 10, QLatin1Char('0'));
        addWaybill(out.back(), customer);
    }
    return out;
}

// A scan put straight into M008.
inline void addScan(const QString& duncde, const QString& chldat, int atosln,
                    const QString& airnme = {}, const QString& customer = kCustomer) {
    exec(QStringLiteral("INSERT INTO M008 (CHLDAT, DUNCDE, CHLTIM, CUSCDE, ATOSLN, SABUNN, "
                        "CHLAIR, AIRNME) VALUES (?, ?, '0900', ?, ?, ?, ?, ?)"),
         {chldat, duncde, customer, atosln, kAgency,
          airnme.isEmpty() ? QString() : QStringLiteral("202612011200"), airnme});
}

// The scans of the test waybills: "DUNCDE|CHLDAT|ATOSLN|SABUNN|CHLAIR|AIRNME" by DUNCDE.
inline QStringList scans() {
    return rows(QStringLiteral("SELECT DUNCDE, CHLDAT, ATOSLN, SABUNN, CHLAIR, AIRNME FROM M008 "
                               "WHERE DUNCDE LIKE 'ZOG%' ORDER BY DUNCDE"));
}

// The numbers of the server's day, ascending.
inline QList<int> dayNumbers() {
    QList<int> out;
    for (const QString& n :
         rows(QStringLiteral("SELECT ATOSLN FROM M008 WHERE CHLDAT = DATE_FORMAT(NOW(), "
                             "'%Y%m%d') ORDER BY ATOSLN")))
        out << n.toInt();
    return out;
}

// An insert of that waybill's scan fails in the database.
inline void refuseInsertOf(const QString& duncde) {
    exec(QStringLiteral("CREATE TRIGGER ZO_M008_REFUSE_INSERT BEFORE INSERT ON M008 FOR EACH ROW "
                        "IF NEW.DUNCDE = '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                        "'refused by the test'; END IF")
             .arg(duncde));
}

inline void refuseDeleteOf(const QString& duncde) {
    exec(QStringLiteral("CREATE TRIGGER ZO_M008_REFUSE_DELETE BEFORE DELETE ON M008 FOR EACH ROW "
                        "IF OLD.DUNCDE = '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                        "'refused by the test'; END IF")
             .arg(duncde));
}

} // namespace OutboundRows
