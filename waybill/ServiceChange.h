#pragma once

// The service change of the print list's ticked waybills (TfLW5213): the typed value is one of
// the customer's own words for a service (J108.REMARK, words separated by ",") or a service code
// of the common codes (J104 "W-001"), and the waybills not yet received at the terminal take
// that service.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class RemoteConnection;

// The text split at the separator, every part as it stands, empty parts included; a text
// without the separator is one part.
QStringList wf_SplitAt(const QString& text, const QString& separator);
// The typed text, as it stands and case-sensitive, equals one of the parts trimmed.
bool MatchesServiceAlias(const QString& typed, const QStringList& parts);

// One J108 row of the customer.
struct ServiceAlias {
    QString service; // SERGBN
    QString remark;  // the words, separated by ","
};

// The service the typed text stands for: the SERGBN of the first alias row with a matching
// word; else the text padded with "0" to two characters when W-001 has exactly that code; none
// otherwise. A blank text is none: it would match an empty word and change services unasked.
std::optional<QString> ResolveService(const QString& typed, const QList<ServiceAlias>& aliases,
                                      const QHash<QString, QString>& serviceNames);

namespace ServiceChange {
// The customer's J108 rows (with a customer row in L003), in SERGBN order.
QList<ServiceAlias> aliasesOf(RemoteConnection& db, const QString& customer);
// W-001 code to service name.
QHash<QString, QString> serviceNames(RemoteConnection& db);
// Sets the service on those of the waybills that are still not received (INNEND empty), in one
// transaction, and answers the numbers it set it on. A waybill received since the list was read
// keeps its service. DataError on a failure, with nothing changed.
QStringList apply(RemoteConnection& db, const QString& service, const QStringList& waybills);
} // namespace ServiceChange
