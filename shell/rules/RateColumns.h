#pragma once

// The rate columns of R102, R103, R104 and R106, named from a code list or a zone: a key of two
// letters or digits followed by "YOGM" ("JPYOGM", "01YOGM"). Such a name is built from data, so
// it enters a statement only when it has that form and the table really has the column.

#include <QString>

class RemoteConnection;

namespace RateColumns {

// The column of a country code or a zone key: key + "YOGM".
QString columnOf(const QString& key);

// Two letters or digits and "YOGM", nothing else.
bool hasRateForm(const QString& name);

// The table's own spelling of the rate column; "" when the name has not the form or the table
// lacks it. Statement errors reach the caller.
QString realRateColumn(RemoteConnection& db, const QString& table, const QString& name);

// As realRateColumn, false also when the check itself fails.
bool isRateColumn(RemoteConnection& db, const QString& table, const QString& name);

} // namespace RateColumns
