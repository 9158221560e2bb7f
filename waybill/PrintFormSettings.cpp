/*
 * Reads and writes the user's print settings, one value of the per-user info key per field, and
 * turns them into the class name and printer a print takes. choose looks at the print mode first.
 * Outside the order-sheet mode it goes through labelFor, which brings the service to two digits,
 * then through labelEntries, which splits the stored list and parses each entry. read opens the
 * key again on every call, so a choice reflects what is stored at that moment.
 */
#include "waybill/PrintFormSettings.h"

#include "platform/RegistryKey.h"
#include "waybill/PrintSelection.h"

namespace {

const QString kFormClass = QStringLiteral("prngbn");
const QString kOrderPrinter = QStringLiteral("CurPrintName");
const QString kLabelEntries = QStringLiteral("dajunprn");
const QString kPrintMode = QStringLiteral("chlrukgbn");

// The comma is in this set too, but parse only ever sees entries that labelEntryTexts has already
// cut at commas, so a comma never reaches it.
bool isFieldSeparator(QChar c) {
    return c == QLatin1Char('+') || c == QLatin1Char('.') || c == QLatin1Char(':') ||
           c == QLatin1Char(';') || c == QLatin1Char(',');
}

} // namespace

QString TwoDigitService(const QString& service) {
    const QString s = service.trimmed();
    // Only a one-character code is padded: "4" becomes "04". Longer codes and "" pass through
    // trimmed and otherwise unchanged.
    return s.size() == 1 ? QLatin1Char('0') + s : s;
}

LabelEntry LabelEntry::parse(const QString& entry) {
    QStringList fields;
    int start = 0;
    // Only the first two separators cut. "04:A1:Printer.x" gives service "04", form "A1" and
    // printer "Printer.x", because the loop stops once two fields are taken.
    for (int i = 0; i < entry.size() && fields.size() < 2; ++i)
        if (isFieldSeparator(entry.at(i))) {
            fields << entry.mid(start, i - start);
            start = i + 1;
        }
    fields << entry.mid(start);
    // Missing fields repeat the last one: "04" gives "04", "04", "04", and "04:A1" gives "04",
    // "A1", "A1".
    while (fields.size() < 3)
        fields << fields.last();
    return LabelEntry{fields.at(0), fields.at(1), fields.at(2)};
}

QString LabelEntry::compose(const QString& service, const QString& formCode,
                            const QString& printer) {
    return service + QLatin1Char(':') + formCode + QLatin1Char(':') + printer;
}

PrintFormSettings PrintFormSettings::read() {
    const RegistryKey key = RegistryKey::info();
    return PrintFormSettings{key.readString(kFormClass), key.readString(kOrderPrinter),
                             key.readString(kLabelEntries), key.readString(kPrintMode)};
}

void PrintFormSettings::writeOrderSheet(const QString& className, const QString& printer) {
    RegistryKey key = RegistryKey::info();
    key.writeString(kOrderPrinter, printer);
    key.writeString(kFormClass, className);
}

void PrintFormSettings::writeLabelEntries(const QStringList& entries) {
    RegistryKey::info().writeString(kLabelEntries, entries.join(QLatin1Char(',')));
}

void PrintFormSettings::writePrintMode(const QString& mode) {
    RegistryKey::info().writeString(kPrintMode, mode);
}

QStringList PrintFormSettings::labelEntryTexts() const {
    QStringList entries = SplitPrintList(dajunprn, QLatin1Char(','));
    entries.removeIf([](const QString& e) { return e.trimmed().isEmpty(); });
    return entries;
}

QList<LabelEntry> PrintFormSettings::labelEntries() const {
    QList<LabelEntry> entries;
    for (const QString& text : labelEntryTexts())
        entries << LabelEntry::parse(text);
    return entries;
}

std::optional<LabelEntry> PrintFormSettings::labelFor(const QString& service) const {
    QString wanted = TwoDigitService(service);
    if (wanted.isEmpty()) return std::nullopt;
    // Both "05" and "04" look up the "04" entry. The first entry with that service wins, so a
    // later duplicate is never read.
    if (wanted == QLatin1String("05")) wanted = QStringLiteral("04");
    for (const LabelEntry& entry : labelEntries())
        if (entry.service == wanted) return entry;
    return std::nullopt;
}

PrintFormChoice PrintFormSettings::choose(const QString& service) const {
    // The order-sheet mode ignores the service entirely.
    if (orderSheetMode()) return PrintFormChoice{prngbn, CurPrintName};
    if (const std::optional<LabelEntry> entry = labelFor(service))
        return PrintFormChoice{entry->className(), entry->printer};
    // When no entry matches, the class name and printer are both empty.
    return {};
}
