#pragma once

// The reference data one order load reads: the countries, the customer's service aliases,
// intake options and declared goods, read once per load; and the per-row lookups of service
// availability (R001_BA) and US state (J771), each asked of the server once per key in a load.

#include "intake/IntakeOptions.h"
#include "intake/OrderRoutines.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class RemoteConnection;

// One service-alias row (J108) of the customer.
struct ServiceAliasRow {
    QString sergbn; // service code as stored ("04")
    QString remark; // aliases separated by ","
};

struct OrderReference {
    QString cuscde;
    QList<CountryRow> countries;           // R001 in GUKGAA order
    QList<ServiceAliasRow> serviceAliases; // J108 in SERGBN order
    // SERBUL is "Y" and R003 holds a row for the customer: the J108 alias lookup is skipped.
    bool countryAliasOn = false;
    IntakeOptions options;                 // L004; empty values when the customer has no row
    QList<DeclaredGoodsRow> declaredGoods; // E105
    // The length in characters of the text columns creation stores fields in, by column name:
    // the narrower where L111 and L109 both have one.
    QHash<QString, int> columnLengths;
};

// Reads everything above for the customer. Statement failures raise DataError.
OrderReference LoadOrderReference(RemoteConnection& db, const QString& cuscde);

// The R001_BA column of a service code: "SERG" and the code padded to two digits, for the four
// codes the row check accepts (01, 04, 05, 06); none for any other code.
std::optional<QString> ServiceColumn(const QString& service);

// The R001_BA value of the country and service; none when R001_BA has no row for the country.
// A service outside the four raises DataError (Usage) without a statement; a column the table
// lacks raises the server's missing-column error; statement failures raise DataError.
std::optional<QString> LookupServiceMark(RemoteConnection& db, const QString& country,
                                         const QString& service);

// The STATE of the J771 row whose ZIPCDE equals the ZIP; none without one. Statement failures
// raise DataError.
std::optional<QString> LookupZipState(RemoteConnection& db, const QString& zip);

// The two per-row lookups for one load: each key is asked of the server once, answers (found or
// not) kept until the cache is dropped. A failure is not kept, so the next ask tries again.
class OrderLookupCache {
public:
    explicit OrderLookupCache(RemoteConnection& db) : m_db(db) {}

    std::optional<QString> serviceMark(const QString& country, const QString& service);
    std::optional<QString> zipState(const QString& zip);

private:
    RemoteConnection& m_db;
    QHash<QString, std::optional<QString>> m_marks; // column + "\n" + country
    QHash<QString, std::optional<QString>> m_states;
};
