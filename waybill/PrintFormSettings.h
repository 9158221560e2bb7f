#pragma once

// The user's printer settings: which print form and printer every printing screen uses. Four
// values of the per-user info key, read and written only here:
//   prngbn       the order-sheet form's class name ("Tf" + form code), "" when none
//   CurPrintName the order-sheet form's printer
//   dajunprn     the label entries, one per service, joined by ","
//   chlrukgbn    the print mode: "1" order sheet, anything else labels per service

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Services are stored with two digits; "4" stands for "04".
QString TwoDigitService(const QString& service);

// One entry of dajunprn: service code ":" form code ":" printer name. Printer names may hold
// any of the old field separators ("+", ".", ":", ";"); the service and the form code never do,
// so the first two fields end at the first two separators and the printer is the rest. An
// entry with fewer fields takes its last field for the missing ones, as it always read.
struct LabelEntry {
    QString service;
    QString formCode;
    QString printer;

    static LabelEntry parse(const QString& entry);
    // The stored form of a new entry.
    static QString compose(const QString& service, const QString& formCode, const QString& printer);
    QString className() const { return QStringLiteral("Tf") + formCode; }
};

// The class name and printer a print takes; both empty when the settings name none.
struct PrintFormChoice {
    QString className;
    QString printer;
};

// The settings as read at one moment. A print reads them afresh: the dialog writes at once, and
// nothing tells an open screen.
struct PrintFormSettings {
    QString prngbn;
    QString CurPrintName;
    QString dajunprn;
    QString chlrukgbn;

    static PrintFormSettings read();
    static void writeOrderSheet(const QString& className, const QString& printer);
    // The whole entries, in the dialog's order; none writes an empty value.
    static void writeLabelEntries(const QStringList& entries);
    static void writePrintMode(const QString& mode);

    bool orderSheetMode() const { return chlrukgbn == QLatin1String("1"); }
    // The entries of dajunprn, blank ones left out, as stored.
    QStringList labelEntryTexts() const;
    QList<LabelEntry> labelEntries() const;
    // The first entry of the service; "05" shipments print through the "04" entry, and a
    // one-digit service is its two-digit code.
    std::optional<LabelEntry> labelFor(const QString& service) const;
    // By the print mode: the order-sheet form and its printer, or the service's label entry.
    PrintFormChoice choose(const QString& service) const;
};
