#pragma once

// The rows of the prepaid accounts' two books, free of widgets: deposits (K110) and other charges
// (K113), each keyed by customer, date and a serial within them. A new row draws its serial in
// the INSERT itself, so two users saving for one customer and day at once both get a serial of
// their own instead of the second failing again and again on the first one's number.

#include <QString>
#include <QStringList>

#include <optional>

class RemoteConnection;

namespace PrepaidEntries {

// Where one book keeps its rows.
struct Book {
    QString table;     // "K110"
    QString date;      // "INNDAT"
    QString serial;    // "INNSER"
    QString amount;    // "INNAMT"
    QStringList texts; // free-text columns written with the row ("ACC_NO", "REMARK")
};
const Book& deposits(); // K110
const Book& sales();    // K113

struct Entry {
    QString customer;
    QString date; // "YYYYMMDD"
    qint64 amount = 0;
    QStringList texts; // in the order of the book's texts
};

// An amount as typed or shown ("1,500", "1500", "-300", "" for 0): whole won within the 32 bits
// every balance reader gives it; nothing for a fraction, a number out of range or no number.
std::optional<qint64> wholeAmount(const QString& text);

// Inserts the entry with the serial after the highest of its customer and date, drawn in the
// statement; a clash with a serial saved at the same moment draws again. Returns the serial
// saved, as the INSERT itself answers it. Statement failures reach the caller as DataError.
int insertDrawingSerial(RemoteConnection& db, const Book& book, const Entry& entry);

// Where a stored row is: its customer, date and serial.
struct Key {
    QString customer;
    QString date;
    int serial = 0;
};

// A stored row given another customer or date: its serial belongs to its old day and may be
// taken on the new one, so the row leaves its old place and is inserted anew with a serial
// drawn on the new day, in one transaction. Returns the new serial; DataError when the row is no
// longer stored or a statement fails, with nothing changed.
int moveDrawingSerial(RemoteConnection& db, const Book& book, const Key& from, const Entry& entry);

} // namespace PrepaidEntries
