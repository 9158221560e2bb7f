#pragma once

// The delivery data text export: every row of the inquiry's conditions, read from the server
// 20000 at a time, written as tab-separated lines into a file that spreadsheet programs open.

#include "tracking/DeliveryQuery.h"

#include <QList>
#include <QString>

#include <functional>

class RemoteConnection;

inline constexpr int kExportPageSize = 20000;

struct ExportColumn {
    QString field;
    QString caption;
};

struct ExportResult {
    enum class Status { Done, Refused, Failed };
    Status status = Status::Done;
    qint64 rows = 0;
    QString error; // what went wrong, for Refused and Failed
};

// The chosen name with ".xls" added, unless it already ends so.
QString ExportFileName(const QString& chosen);

// Appends the header line and one line per row of the list statement to the file, created when
// missing (then starting with the UTF-8 byte-order mark, so that Korean reads right). COLCNT is
// the row's position in the export, DUNCDE gets a leading apostrophe, CR and LF are dropped.
// progress is called after each row with the rows written. When the file cannot be opened,
// nothing is queried; when anything fails later, the file is cut back to what it held before.
ExportResult WriteDeliveryExport(RemoteConnection& db, const DeliveryStatements& statements,
                                 const QList<ExportColumn>& columns, const QString& path,
                                 const std::function<void(qint64 rows)>& progress = {});
