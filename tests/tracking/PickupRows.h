#pragma once

// The rows of the daily pickup statement tests: two agencies, two customers of the first whose
// names sort the other way round than their codes, and credit parcels on two days, besides a
// cash parcel, another agency's parcels and one outside the range, none of which count.

#include "tests/support/TestDb.h"
#include "tests/tracking/TrackingRows.h"

#include <QString>

namespace PickupRows {

inline const QString kAgency = QStringLiteral("ZTA0301");
inline const QString kOtherAgency = QStringLiteral("ZTA0302");
inline const QString kCusA = QStringLiteral("ZTC0301");
inline const QString kCusB = QStringLiteral("ZTC0302");
inline const QString kOtherCus = QStringLiteral("ZTC0303");
inline const QString kDay1 = QStringLiteral("20261201");
inline const QString kDay2 = QStringLiteral("20261202");

inline void add() {
    for (const QString& agency : {kAgency, kOtherAgency})
        exec(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES (?, ?, '701')"),
             {agency, QStringLiteral("대리점 ") + agency});
    // Names sort B before A, so the per-customer order is by name, not by code.
    TrackingRows::addCustomer(kCusA, kAgency);
    exec(QStringLiteral("UPDATE L003 SET CUSNME = '하나상사' WHERE CUSCDE = ?"), {kCusA});
    TrackingRows::addCustomer(kCusB, kAgency);
    exec(QStringLiteral("UPDATE L003 SET CUSNME = '가나무역' WHERE CUSCDE = ?"), {kCusB});
    TrackingRows::addCustomer(kOtherCus, kOtherAgency);
    int n = 0;
    const auto parcels = [&n](const QString& customer, const QString& day, int count,
                              const char* pikchk = "1") {
        for (int i = 0; i < count; ++i) {
            // Counted before the call: its arguments are evaluated in no fixed order.
            const int k = ++n;
            TrackingRows::addWaybill(QStringLiteral("ZTR03%1").arg(k, 2, 10, QChar(u'0')), customer,
                                     day,
                                     {{"GIPDAT", day},
                                      {"PIKCHK", QString::fromLatin1(pikchk)},
                                      {"MEMNME", QStringLiteral("수화인%1").arg(k)},
                                      {"OWNADD", QStringLiteral("주소%1").arg(k)}});
        }
    };
    parcels(kCusA, kDay1, 2);
    parcels(kCusA, kDay2, 1);
    parcels(kCusB, kDay1, 1);
    parcels(kCusB, kDay2, 3);
    parcels(kCusA, kDay1, 1, "2"); // cash: not counted
    parcels(kOtherCus, kDay1, 5);  // another agency's customer
    parcels(kCusA, "20261203", 1); // outside the range
}

} // namespace PickupRows
