#pragma once

// The statements of the shipment inquiries, built from plain values: the sender/receiver search
// (TfLI5127) and the delivery data inquiry (TfLI5135) with its daily totals and its text export.
// Every typed value travels as a parameter; typed "%" and "_" match only themselves.

#include "platform/SqlValue.h"

#include <QList>
#include <QString>
#include <QStringList>

struct InquiryStatement {
    QString sql;
    QList<SqlValue> params;
};

// The value of a LIKE ... ESCAPE '!' pattern that matches the text itself.
QString LikeEscaped(const QString& text);

// ---- the sender/receiver search ----

struct ReceiverSearch {
    QString fromDate; // receipt dates, YYYYMMDD; the upper bound may be shortened
    QString toDate;
    QString customer;
    QString name;      // the receiver name's beginning
    QString phone;     // digits found within OWNTEL or MODTEL, dashes ignored
    QString orderCode; // the order code's beginning, or an item line's whole code
    QString agency;    // branch users: only customers whose BIZSAB is this
};

// The at-least-one check: any of the three fields holding text, blanks included.
bool ReceiverSearchHasCondition(const ReceiverSearch& search);
// An order code alone reads the item lines, without dates; otherwise the shipments of the dates.
bool ReceiverSearchByItemLines(const ReceiverSearch& search);
InquiryStatement BuildReceiverSearch(const ReceiverSearch& search);

// ---- the delivery data inquiry ----

enum class DeliveryDateKind { Registration, Receipt }; // L111.GIPDAT, L111.ADDDAT
enum class MasterKind { Loading, Pouch };              // L111.REVNUM, M010.MSTNUM

struct DeliveryFilter {
    DeliveryDateKind dateKind = DeliveryDateKind::Registration;
    QString fromDate;
    QString toDate;
    QString customer;
    QString service;
    QString layout;
    bool unregistered = false; // cb3
    bool registered = false;   // cb4
    QString agency;
    QString country;
    QString master;
    MasterKind masterKind = MasterKind::Loading;
    QString waybill;
    bool inbound = false; // PIKCHK '4' instead of '1'
};

// The screen lists what the conditions find; the export reads unregistered as "not 'Y'" and
// leaves out the "미등록" customer unless it is the one chosen.
enum class DeliveryUse { Screen, Export };

struct DeliveryStatements {
    QString count; // one row, ALLCNT
    QString list;  // ordered, without its page clause
    QList<SqlValue> params;
};

// From-date no earlier than the to-date less 31 days; an invalid date is refused too.
bool DeliveryRangeAccepted(const QString& fromDate, const QString& toDate);

// The detail columns in their order, as the list statement names them.
const QStringList& DeliveryFields();

DeliveryStatements BuildDeliveryStatements(const DeliveryFilter& filter, DeliveryUse use);
// One row per day of the date kind: CUSCDE, GIPDAT, ADDDAT, ADMCHH, ADDDAT1 (the day with its
// weekday), ITMCNT (shipments) and ITMCN1 (of them registered at the terminal).
InquiryStatement BuildDailyTotals(const DeliveryFilter& filter);
