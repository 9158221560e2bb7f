#pragma once

// The tracking screen's rules that need no window: the phone format of its record area, the
// waybill statement with the user's scope, and the address of the carrier's tracking page.

#include "shell/rules/PopupQuery.h"
#include "shell/rules/UserSession.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// The key columns a number is tried on, in this order: the waybill, the linked carrier number,
// the order number.
inline const QStringList kWaybillKeyColumns = {
    QStringLiteral("A.DUNCDE"), QStringLiteral("A.CHNCDE"), QStringLiteral("A.ORDCDE")};

// A digit text grouped with dashes by its length (8 to 12 digits); a text with a dash, one
// that is not all digits, or one of another length comes back unchanged.
QString rm_format_Telephone(const QString& text);

// The newest waybill (by ADDDAT) whose key column equals the number, with the masters' names,
// within the user's scope: a customer user sees the own customer's waybills, a branch user
// ("지사") those of the agency's customers, every other kind all. keyColumn is one of
// kWaybillKeyColumns.
SqlFragment WaybillQuery(const QString& keyColumn, const QString& number, const UserSession& user);

// The carrier's page for the number: the prefix followed by the number percent-encoded, so that
// "#", "&" or a blank stay part of the number. An empty prefix gives an empty address.
QUrl TrackingPageUrl(const QString& prefix, const QString& number);

// A customer-service time as "HH:MM": the colons are dropped, a three-digit time gets a leading
// zero ("930" is "09:30"), and the first two digits are joined to the next two by a colon.
QString NormalizeCsTime(const QString& text);
