#pragma once

// The character tests and the value tidying of the order-row checks, as plain functions over
// texts. "Trimmed" here is the blank trimming of the order sheets: every character up to U+0020
// goes at both ends (control characters included), and nothing else.

#include "intake/OrderReference.h"

#include <QList>
#include <QString>

#include <optional>

class OrderLookupCache;

QString TrimBlanks(const QString& s);

// Each of the first n characters is a digit or "." (n = the trimmed length, counted from the
// text's first character); a blank text passes.
bool wf_chk_weight(const QString& s);
// wf_has_numeric and exactly ten characters.
bool wf_chk_hscode(const QString& s);
// At most 32 characters, not blank, and without its blanks passes rm_chk_SpecialChr.
bool wf_chk_itmsin(const QString& s);
// ASCII letters, digits, the blank and ( ) , . / - _ # ~ : ; & < > @ only.
bool rm_chk_SpecialChr(const QString& s);
// ASCII letters only; an empty text passes.
bool wf_chk_alpha(const QString& s);
// Exactly two ASCII letters.
bool wf_chk_alpha2(const QString& s);
// ASCII letters, blanks, commas and backticks only.
bool rm_chk_engnme(const QString& s);
// A Hangul syllable (U+AC00..U+D7A3) somewhere in the text; jamo do not count.
bool rm_chk_hangul(const QString& s);
// A digit somewhere in the text.
bool wf_isNumeric(const QString& s);
// Every character of the trimmed text is a digit; a blank text counts as true.
bool wf_numeric_bool(const QString& s);
// The code padded to two digits is 01, 04, 05 or 06 (the text itself, blanks included).
bool wf_chk_service(const QString& s);
// The country, upper-cased, is the US or one of the territories its ZIP codes cover.
bool wf_chk_usterritory(const QString& s);
// The EMS number's form for the service: EMS ("04", trimmed and padded) wants EG, EX, ED or MG
// and 13 characters; every other service a number beginning with UP. Prefixes are case-sensitive.
bool wf_emschk_duncde(const QString& number, const QString& service);
// R001_BA keeps EMS from the country ("X" in SERG04) but not EMS premium (SERG05). Lookup
// failures raise DataError.
bool wf_chk_serg05only(OrderLookupCache& lookups, const QString& country);

// "E"/"EMS" -> "4", "P"/"EMS 프리미엄" -> "5", "K"/"KPACKET" -> "6", "G"/"SAGAWA" -> "1" (trimmed,
// upper-cased); anything else unchanged.
QString wf_NormalizeServiceCode(const QString& s);
// "Y" or "N" in any case and blanks, "N" for a blank text; anything else unchanged.
QString wf_yn_normalize(const QString& s);
// "0" for a blank text.
QString wf_zero_if_empty(const QString& s);
// EM, EE, RE, RL trimmed and upper-cased; anything else unchanged.
QString wf_itmtyp_normalize(const QString& s);
// "1" sample, "2" gift, "3" merchandise, "4" document, by English word, Korean word or the
// digit; an empty text for anything else.
QString wf_itmgbn_normalize(const QString& s);
// The service code, without leading zeros, of the first J108 row with an alias equal to the text
// (both upper-cased, the alias trimmed); the text unchanged when none matches.
QString wf_find_service(const QList<ServiceAliasRow>& aliases, const QString& s);
// The US state of a ZIP code from J771; none when it is not listed, and none when the lookup
// fails, as a ZIP that cannot be looked up is a ZIP error of the row.
std::optional<QString> wf_find_zipstate(OrderLookupCache& lookups, const QString& zip);
