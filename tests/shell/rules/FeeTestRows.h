#pragma once

// The rows the fee and customer tests add to the demo data (customers, grades, zones, shipments),
// shared by the rules' tests and the data module's forwarder tests.

#include "platform/Decimal.h"
#include "platform/RemoteConnection.h"

namespace FeeTestRows {

// Rows the cases add to the demo data, removed before and after the run.
inline void remove(RemoteConnection& admin) {
    auto exec = [&admin](const QString& sql) { admin.execute(sql); };
    exec(QStringLiteral("delete from L003 where CUSCDE like 'FT%'"));
    exec(QStringLiteral("delete from L005 where CUSCDE like 'FT%'"));
    exec(QStringLiteral("delete from L009 where CUSCDE like 'FT%'"));
    exec(QStringLiteral("delete from L111 where DUNCDE like 'FT-%'"));
    exec(QStringLiteral("delete from L222 where DUNCDE like 'FT-%'"));
    exec(QStringLiteral("delete from J104 where JOBCDE in ('W-002', 'R-102') and CDEKEY in "
                        "('07', '08', '09', 'ZW')"));
    exec(QStringLiteral("delete from R019 where GUKGAA in ('ZZ', 'ZY', 'ZX', 'QQ')"));
    exec(QStringLiteral("delete from J105 where JOBCDE like 'FT-%'"));
    exec(QStringLiteral("delete from J707 where ZIPCDE like 'FT-%'"));
}

inline void add(RemoteConnection& admin) {
    auto exec = [&admin](const QString& sql) { admin.execute(sql); };
    // Customers: EMS discounts, price grades (07 to 09 name columns R002 lacks or must not
    // use), staff-assignment kinds and print flags.
    exec(QString::fromUtf8(
        "insert into L003 (CUSCDE, CUSNME, HALRAT, DANGBN, BIZSAB, ENDDAT, CTCBAE, PRNJUM, "
        "PRNADD, PIKAMT, CUSDAN, GIPCDE) values "
        "('FT00001', '할인고객', 15, '', '', '', '', 'Y', 'N', 2500.50, 1800, ''), "
        "('FT00002', '우대고객', 34.8, '02', '', '', '', 'N', 'Y', 0, 0, ''), "
        "('FT00003', '일반고객', 10, '01', '', '', '', '', '', 0, 0, ''), "
        "('FT00004', '없는단가', 10, '09', '', '', '', '', '', 0, 0, ''), "
        "('FT00005', '키단가', 10, '08', '', '', '', '', '', 0, 0, ''), "
        "('FT00006', '위험단가', 10, '07', '', '', '', '', '', 0, 0, ''), "
        "('FT00009', '해지대리점고객', 0, '', '41000001', '20231231', '', '', '', 0, 0, ''), "
        "('FT00010', 'D고객', 0, '', '', '', 'D', '', '', 0, 0, ''), "
        "('FT00011', 'C고객', 0, '', '', '', 'C', '', '', 0, 0, ''), "
        "('FT00012', '계약고객', 0, '', '', '', '', '', '', 0, 0, '')"));
    exec(QStringLiteral("insert into L005 (CUSCDE, TAKCDE) values ('FT00001', '03')"));
    exec(QStringLiteral("insert into L009 (CUSCDE) values ('FT00012')"));
    exec(QStringLiteral("insert into J104 (JOBCDE, CDEKEY, CDENME, JOBNME) values "
                        "('W-002', '09', 'no column', 'YOGUM9'), "
                        "('W-002', '08', 'key column', 'GUKGAA'), "
                        "('W-002', '07', 'expression', 'YOOGUM*2'), "
                        "('R-102', 'ZW', 'no column', '99')"));
    // Zones whose columns the rate tables lack.
    exec(QStringLiteral("insert into R019 (GUKGAA, SERGBN, GUNYOK) values "
                        "('ZZ', '04', '12'), ('ZY', '05', '12'), "
                        "('ZX', '04', '1YOGM;--')"));
    // Shipments of the test customers; the March 2024 ones count in the balance.
    exec(QStringLiteral(
        "insert into L111 (DUNCDE, CUSCDE, ADDDAT, GIPDAT, AIRAMT, DOOAMT, PIKCHK, PIKPRN, "
        "BUNRUU, OWNZIP, SNDZIP) values "
        "('FT-W1', 'FT00001', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W2', 'FT00002', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W3', 'FT00003', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W4', 'FT00004', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W5', 'FT00005', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-W6', 'FT00006', '20240310', '', 0, 0, '1', '', '', '', ''), "
        "('FT-B1', 'QX00001', '20240309', '20240310', 12000, 15000, '1', 'Y', '', '', ''), "
        "('FT-B2', 'QX00001', '20240314', '20240315', 8000, 0, '1', 'Y', '', '', ''), "
        "('FT-B3', 'QX00001', '20240315', '20240316', 9000, 0, '1', 'Y', '', '', ''), "
        "('FT-B4', 'QX00001', '20240228', '20240229', 4000, 0, '1', 'Y', '', '', ''), "
        "('FT-B5', 'QX00002', '20240309', '20240310', 50000, 0, '1', 'Y', '', '', '')"));
}

// First cell of the first row, "<none>" without a row.
inline QString firstCell(RemoteConnection& admin, const QString& sql,
                         const QList<SqlValue>& params = {}) {
    const ExecResult r = admin.execute(sql, params);
    if (r.resultSets.empty() || r.resultSets.front().rowCount == 0) return QStringLiteral("<none>");
    return r.resultSets.front().cell(0, 0);
}

} // namespace FeeTestRows

// Cases are written in UTF-8 literals and decimal texts.
inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline Decimal D(const char* text) {
    return Decimal::fromText(U(text));
}
