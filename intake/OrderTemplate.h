#pragma once

// The blank order workbook of a layout: the layout's headers on the first sheet, with a short
// guide in the header of each field that needs a coded value, and seven reference sheets read
// from the database.

#include <QString>

#include <optional>

class RemoteConnection;

struct TemplateHeader {
    QString text;
    std::optional<double> width; // none: the column keeps the default width
};

// The text and width of a first-sheet header by the field matched to its column (an empty code
// for an unmatched column).
TemplateHeader orderTemplateHeader(const QString& fieldCode, const QString& header);

// Writes the workbook for the customer's layout to fileName. A failed read raises DataError
// (OutdatedDatabase on a database without R001's POD codes) and a failed save
// WorkbookWriteError; either way no file is left behind.
void writeOrderTemplate(RemoteConnection& db, const QString& customer, int layout,
                        const QString& fileName);
