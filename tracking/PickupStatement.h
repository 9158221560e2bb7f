#pragma once

// The daily pickup statement of a sales agency: its customers' credit parcels taken in per day
// and customer, or per customer over the range, under one totals row; the waybills behind one
// row; and the list saved as a workbook. Plain values and statements, no widgets.

#include "shell/rules/PopupQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RemoteConnection;

namespace PickupStatement {

inline const QString kTotals = QStringLiteral("합   계");

struct Filter {
    QString fromDate;
    QString toDate; // padded to a whole day
    QString agency;
    QString customer; // "" for all of the agency's
    bool perDay = true;
};

struct Row {
    QString COLCNT; // "" on the totals row
    QString GIPDAT;
    QString CUSCDE;
    QString CUSNME;
    QString GIPDAT1; // the date with its weekday
    QString ITMCNT;
};

SqlFragment StatementQuery(const Filter& filter);
// The totals row first, then the result's rows numbered from 1; none without rows.
QList<Row> Read(RemoteConnection& db, const Filter& filter);

// The customer pop-up: the active customers of an agency.
PopupQuery CustomerPopup(const QString& agency);

// The intake days a statement row counts: its own day per day, the whole range per customer
// (whose listed day is only one of the group's).
struct Days {
    QString from;
    QString to;
};
Days RowDays(const Filter& listed, const QString& rowDay);

// The waybills behind one statement row: a customer's credit parcels taken in on those days.
SqlFragment DetailQuery(const QString& customer, const Days& days);

// Rows of cell texts into a new .xlsx, one sheet, from A1, no title row; progress(percent)
// after each row. WorkbookWriteError when it cannot be written.
void SaveRows(const QString& path, const QList<QStringList>& rows,
              const std::function<void(int)>& progress = {});

} // namespace PickupStatement
