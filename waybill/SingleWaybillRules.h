#pragma once

// The rules of single-waybill entry that need no window: the own waybill number's prefix, the
// text checks of the save, the EMS service check by country, and the small
// text routines the screen has always used.

#include "platform/Decimal.h"
#include "shell/rules/TextForms.h"

#include <QString>
#include <QStringList>

class RemoteConnection;

namespace SingleWaybill {

// The batch every single entry belongs to; the batch numbering never hands it out.
inline constexpr int kBatch = 998;

// "JC", "JR", "JN", "JX" by the service (one digit counts as "0" and the digit), "" for others.
QString OwnNumberPrefix(const QString& service);
// Prefix, block number and the country upper-cased.
QString OwnNumber(const QString& service, const QString& blockNumber, const QString& country);

// The text of a number edit or a grid cell as an exact number (the rules' own reader).
using TextForms::NumberOf;

// The sender telephone as the save accepts it: dashes removed, it must hold a digit or a point
// and be shorter than 20 characters. An empty telephone is not checked.
bool SenderPhoneAccepted(const QString& phone);
// Digits '0'..'9' only.
bool wf_chk_IsNumeric(const QString& text);

// Whether the service reaches the country. Only the EMS services "04" and "05" are limited: by
// the country's R001_BA row, where "X" (any case) in SERG04 or SERG05 means not served, and a
// country without a row is not served either. DataError when the read fails.
bool ServiceServed(RemoteConnection& db, const QString& country, const QString& service);

// The parts of text between separators, untrimmed, empty parts kept; the rest after the last
// separator last.
QStringList wf_Rtn_StringList(const QString& text, const QString& separator);
// Field n (from 0) of text split at any of "+,.:;"; the last field for an n beyond it, "" for an
// empty text or a negative n.
QString wm_rtn_CaseString(const QString& text, int n);
// The address without its first "(...)" group (every occurrence of it), else without its first
// "[...]" group; unchanged when neither pair stands in order.
QString wf_remove_garoCharacter(const QString& address);

} // namespace SingleWaybill
