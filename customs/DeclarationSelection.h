#pragma once

// The statements of the customs declaration output: the per-country count of picked waybills
// and the one core selection every document adds its joins and columns to. Values travel as
// parameters; the master number is asked through EXISTS, since a waybill in two boxes has two
// M010 rows and must still count and print once.

#include "platform/ResultSet.h"
#include "shell/rules/PopupQuery.h"

#include <QString>

class RemoteConnection;

struct DeclarationFilter {
    bool byReceipt = false; // "접수일자": the count goes by ADDDAT, else by GIPDAT
    QString fromDate, toDate;
    QString customer, service, country, courier, master;
};

namespace DeclarationSelection {

// Per country (GUKGAA, GUKNME, GIPQTY, GIPDAT, GICQTY) in country order. The end date is padded
// so an empty or short one lies above every full date.
SqlFragment countStatement(const DeclarationFilter& filter);
ResultSet count(RemoteConnection& db, const DeclarationFilter& filter);

// What a document adds to the core: its columns (each starting with ", ") and its joins.
struct DocumentPart {
    QString columns;
    QString joins;
};
// Every L111 column of the country's waybills picked up from..to as typed (whatever the date
// kind), with ITMSIN2 and HSCOD2 from the item line of the lowest number holding one, ordered by
// GIPDAT and DUNCDE so a document comes out the same each time. L111 is A, L003 C.
SqlFragment documentStatement(const DeclarationFilter& filter, const QString& country,
                              const DocumentPart& part);
ResultSet select(RemoteConnection& db, const DeclarationFilter& filter, const QString& country,
                 const DocumentPart& part);

} // namespace DeclarationSelection
