#pragma once

// The outbound scans (M008) free of widgets: the list's statements, the scan of one parcel, the
// deletion of scans without a flight and the registration of a flight, each whole or not at all.
//
// A scan draws its sequence number in its own insert: the day's highest ATOSLN + 1 for the scan's
// own server date. The unique key (CHLDAT, ATOSLN) refuses a number another workstation took in
// the meantime, and the scan then draws again, so two desks scanning at once, or a dialog left
// open past midnight, neither repeat a number nor leave a gap.

#include "platform/Decimal.h"
#include "shell/rules/PopupQuery.h"
#include "shell/rules/UserSession.h"

#include <QString>
#include <QStringList>

class RemoteConnection;

struct OutboundFilter {
    QString fromDate; // CHLDAT from, "YYYYMMDD"
    QString toDate;   // CHLDAT to; a shortened date leaves the range open at its end
    QString number;   // DUNCDE, when given
    QString customer; // CUSCDE, when given
    QString country;  // the waybill's GUKGAA, when given
    UserSession user; // a branch user's scans are those of the customers his popup offers
};

// A waybill as the scan dialog looks it up.
struct OutboundWaybill {
    bool found = false;
    bool scanned = false; // it already has an M008 row
    QString duncde, cuscde, gipdat, guknme, sernme;
    Decimal weight, airamt;
};

struct OutboundScan {
    enum class Outcome { Registered, NoWaybill, NotReceived, AlreadyScanned };
    Outcome outcome = Outcome::NoWaybill;
    OutboundWaybill waybill;
    QString chldat, chltim; // what the row holds
    int atosln = 0;
};

namespace OutboundScans {

// " WHERE ..." over M008 A and L111 B.
SqlFragment conditions(const OutboundFilter& filter);
SqlFragment countStatement(const OutboundFilter& filter);
// The list's rows: every M008 column with GIPDAT, WEIGHT, AIRAMT, GUKNME and SERNME.
SqlFragment rowStatement(const OutboundFilter& filter);
// One row per L109 line (one with empty item values for a waybill without lines), with the
// columns both export workbooks read and the list's computed amounts.
SqlFragment exportStatement(const OutboundFilter& filter);

// The highest ATOSLN of the server's today; 0 when the day has no scan.
int dayLastSequence(RemoteConnection& db);

OutboundWaybill lookUp(RemoteConnection& db, const QString& number);

// Checks the number and inserts its scan under the next number of the server's day. DataError
// when the database refuses the insert for another reason than a number taken meanwhile.
OutboundScan registerScan(RemoteConnection& db, const QString& number, const QString& sabunn);
// The message of a refused scan; empty for a registered one.
QString refusal(OutboundScan::Outcome outcome);

// Deletes the scans of the numbers that have no flight, in one transaction: the numbers whose
// rows went. A scan given a flight since the list was read stays. DataError rolls all back.
QStringList deleteScans(RemoteConnection& db, const QStringList& numbers);

// The departure as M008.CHLAIR keeps it: the date "YYYY-MM-DD" without "-" and the first four
// digits of the time "HH:MM:SS" (YYYYMMDDHHNN).
QString departureText(const QString& date, const QString& time);
// Gives every listed scan the flight, in one transaction; false (and nothing written) when a
// scan is gone. DataError rolls all back.
bool registerFlight(RemoteConnection& db, const QStringList& numbers, const QString& chlair,
                    const QString& airnme);

} // namespace OutboundScans
