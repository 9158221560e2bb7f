#pragma once

// Countries (R001), free of widgets: the list of the country screen, and the delete and the key
// change of a country, refused while shipments (L111) or service aliases (R003) name its code.

#include <QList>
#include <QString>

#include "platform/RemoteConnection.h"

namespace Countries {

inline const QString kInUse = QStringLiteral("사용중인 국가코드는 삭제할 수 없습니다.");
inline const QString kDeleteQuestion = QStringLiteral("자료를 삭제 하시겠습니까..?");
inline const QString kSaveError = QStringLiteral("데이타 저장중 에러 발생.");

// The grid's input lengths are the columns' own, so a long English name or alias list is never
// cut on the next edit.
inline constexpr int kCodeLength = 16;
inline constexpr int kNameLength = 30;
inline constexpr int kEnglishLength = 60;
inline constexpr int kCarrierLength = 2;
inline constexpr int kCurrencyLength = 12;
inline constexpr int kAliasLength = 300;

struct Query {
    QString sql;
    QList<SqlValue> params;
};

// Every country with its running number and partner carrier's name; with a code, that one only.
Query listQuery(const QString& code);

struct Outcome {
    bool done = false;
    QString message;
};

// True when a shipment or a service alias names the code.
bool inUse(RemoteConnection& db, const QString& code);

// Whether a row read with oldCode may be saved under newCode: a code in use keeps its key.
Outcome checkKeyChange(RemoteConnection& db, const QString& oldCode, const QString& newCode);

// Deletes the country unless a shipment or a service alias names it.
Outcome remove(RemoteConnection& db, const QString& code);

} // namespace Countries
