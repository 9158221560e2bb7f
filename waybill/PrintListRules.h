#pragma once

// The rules of the waybill print list that need no window.

#include "platform/Decimal.h"

#include <QString>
#include <QStringList>

class RemoteConnection;

namespace PrintList {

// What every print of waybills says when the settings name no form and printer it handles, and
// when a form failed on the way.
inline const QString kSettingsMissingText =
    QStringLiteral("프린터 지정및 송장 양식이 설정되지 않았습니다.\r "
                   "프린터 설정으로 가서 확인해 주세요.  ");
inline const QString kPrintErrorText =
    QStringLiteral("출려도중 에러가 발생하였습니다. 다시 작업해 주세요.");

// Counts one print of the waybill and marks it printed: a first issue sets the count to 1, any
// later print adds 1. Only what a form said it printed is counted.
void CountPrinted(RemoteConnection& db, const QString& number, bool firstIssue);
// CountPrinted for each of the waybills, all in one transaction.
void CountPrintedTogether(RemoteConnection& db, const QStringList& numbers, bool firstIssue);

// A gift of the bulk gift registration (A112) as typed.
struct Gift {
    QString title;       // TITLES
    QString localName;   // LOCITM
    QString englishName; // ENGITM
    QString url;         // ITMURL
    QString currency;    // TONGFA
    Decimal amount;      // ITMAMT
};
// Gives each waybill the gift, replacing one of the same title: all of them or, when a statement
// fails, none (the error raises).
void RegisterGift(RemoteConnection& db, const QStringList& numbers, const Gift& gift);
// The titles of a waybill's gifts in order, joined by ",", as the list shows them.
QString GiftTitles(RemoteConnection& db, const QString& number);

// The sort key OPTSER of each row for the order "상품별": every item of every row's ITMLST
// ("$"-separated, blanks dropped) is numbered "00001", "00002" ... in ordinal order of the
// item texts, and a row takes the number of its smallest item. A row without items gets "".
QStringList ItemOrderKeys(const QStringList& numbers, const QStringList& itemLists);

// The refusal of ticked shipments the terminal has already received.
QString ReceivedTickedText(int count);

// A ticked shipment of the print run as its row shows it.
struct PricedShipment {
    QString number, country, service; // DUNCDE, GUKGAA, SERGBN
    Decimal weight;                   // kg
    Decimal width, height, length;    // SGAROO, HEIGHT, SSEROO in cm
};
struct Repriced {
    bool written = false;      // false: received meanwhile, its amounts stay
    Decimal fee;               // AIRAMT
    bool volumePriced = false; // the sizes gave a volume weight
    Decimal volumeWeight;      // WEIGH2, 0 without one
    Decimal volumeFee;         // DOOAMT
};
// Prices the shipment again by its waybill's customer: the fee of the weight for the EMS services
// "04" and "05", the fee of the volume weight for all that have their sizes, and writes them
// unless the parcel has its pickup date. A shipment without its sizes is written no volume fee
// and keeps its WEIGH2. Raises when a lookup or the statement fails.
Repriced Reprice(RemoteConnection& db, const PricedShipment& shipment);

} // namespace PrintList
