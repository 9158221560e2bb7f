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

// Refused for a collected waybill, or one outside a customer's or branch's own.
std::optional<CargoRefusal> SaveWaybillCorrection(RemoteConnection& db, const UserSession& user,
                                                  const WaybillCorrection& row);
LineSaveResult SaveLineCorrection(RemoteConnection& db, const UserSession& user,
                                  const LineCorrection& line);
