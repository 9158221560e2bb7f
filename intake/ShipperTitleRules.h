#pragma once

// Rules of the shipper titles (L008) that need no window.

#include <QString>

class RemoteConnection;

// The code of a customer's next title: the first spreadsheet column name from "AA" to "ZZ" that
// is greater, by ordinal text comparison, than the customer's highest code ("" when it has
// none); "**" when none is, so after "ZZ" no title can be added.
QString NextShipperTitleCode(const QString& highest);

// The code of the customer's next title by its highest stored code. Read without a lock: of two
// users adding a title at once the key refuses the second insert. DataError on a failure.
QString NextShipperTitleCodeOf(RemoteConnection& db, const QString& cuscde);

// The customer's title of that code (L008).
void RemoveShipperTitle(RemoteConnection& db, const QString& cuscde, const QString& code);

// An address line without its note: the part from the first "(" to the first ")" is removed
// wherever it occurs, when the "(" comes first; otherwise the same for "[" and "]"; otherwise
// the line is returned as it is. The blanks around the removed part stay.
QString RemoveAddressNote(const QString& line);
