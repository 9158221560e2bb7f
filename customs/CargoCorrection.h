#pragma once

// The cargo correction: the waybill list and its pages, and the saves of a waybill's recipient
// and of its item lines, each in one transaction behind the collection guard.

#include "platform/Decimal.h"
#include "platform/SqlValue.h"
#include "shell/rules/UserSession.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class RemoteConnection;

namespace CargoText {
inline const QString NoSearchDate = QStringLiteral("조회일자를 입력하여 주세요");
inline const QString NoNewDate = QStringLiteral("생성일자를 입력하여 주세요");
inline const QString Collected = QStringLiteral("등록된 자료는 수정이 불가 합니다.");
inline const QString NotSaved = QStringLiteral("데이타가 저장이 안되었습니다");
// A waybill that is not there, or not the customer's or the branch's own.
inline const QString NotOwn = QStringLiteral("해당 송장이 없거나 수정할 수 없는 송장입니다.");
// The recipient's address is held only joined and 수취인주소 1, which shows it, was emptied.
inline const QString JoinedAddressOnly =
    QStringLiteral("수취인주소가 한 줄로만 저장되어 있습니다. 수취인주소 1에 주소를 입력한 후 "
                   "저장하여 주세요.");
} // namespace CargoText

enum class CargoSort { None, Country, Service, CustomerName };

struct CargoSearch {
    bool byReceiptDate = false; // "접수일자" (ADDDAT); else "등록일자" (GIPDAT)
    QString fromDate, toDate;   // 'YYYYMMDD'; an empty to-date sets no upper limit
    QString customer, branch, country, number;
    CargoSort sort = CargoSort::None;
};

// count is empty for a number search, which reads everything at once; the list ends before
// its page clause.
struct CargoStatements {
    QString count;
    QString list;
    QList<SqlValue> params;
};

CargoStatements BuildCargoStatements(const CargoSearch& search);
// Every column of the waybill's item lines.
QString CargoLinesStatement();

// OWNAD1, then each further part that is not empty after one blank.
QString JoinOwnerAddress(const QStringList& parts);

// The recipient's address parts OWNAD1..OWNAD5 as the correction shows them: a waybill that
// holds its address only joined (every part blank, OWNADD not) shows OWNADD as its first part,
// so that the user sees the address and a save of one part keeps the rest. The list statement
// reads OWNAD1 so; the saves compare the user's parts with these.
QStringList ShownOwnerAddress(const QStringList& parts, const QString& joined);

struct CargoRefusal {
    QString message;
    QString focus; // the column the cursor goes to
};

// The columns of a waybill row the correction writes; what the grid showed of them.
inline const QStringList kCargoWaybillColumns = {
    QStringLiteral("ORDCDE"), QStringLiteral("MEMNME"), QStringLiteral("OWNZIP"),
    QStringLiteral("OWNAD1"), QStringLiteral("OWNAD2"), QStringLiteral("OWNAD3"),
    QStringLiteral("OWNAD4"), QStringLiteral("OWNAD5"), QStringLiteral("OWNEML"),
    QStringLiteral("OWNTE1"), QStringLiteral("OWNTE2"), QStringLiteral("OWNTE3"),
    QStringLiteral("OWNTE4")};

struct WaybillCorrection {
    QString waybill;
    QMap<QString, QString> values; // kCargoWaybillColumns
};

struct LineCorrection {
    QString waybill;
    int line = 0;
    QString item, customsName, hsCode, origin;
};

struct WaybillTotals {
    qint64 quantity = 0;
    Decimal amount;
};

struct LineSaveResult {
    std::optional<CargoRefusal> refusal;
    std::optional<WaybillTotals> totals; // when the waybill has lines
};

// Refused for a waybill that is not there or outside a customer's or branch's own, a collected
// one (customers and branches), and a save that empties the first address part of an address
// held only joined. An address shown as it was is not written: parts and OWNADD stay.
std::optional<CargoRefusal> SaveWaybillCorrection(RemoteConnection& db, const UserSession& user,
                                                  const WaybillCorrection& row);
LineSaveResult SaveLineCorrection(RemoteConnection& db, const UserSession& user,
                                  const LineCorrection& line);
