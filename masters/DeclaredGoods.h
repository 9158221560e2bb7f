#pragma once

// Declared goods (E105), free of widgets: the grid's limit on the declared name, and the bulk
// upload's rows stored whole or not at all, refused before anything is written when a row breaks
// the limit or no customer is given.

#include "platform/RemoteConnection.h"

#include <QList>
#include <QString>

namespace DeclaredGoods {

inline constexpr int kDeclaredNameLength = 32;
inline const QString kNameTooLong = QStringLiteral("신고용 상품명은 32 글자 이내여야 합니다.");
inline const QString kNoCustomer = QStringLiteral("거래처 코드를 등록해 주세요..");
inline const QString kDone = QStringLiteral("완료 되었습니다.");
inline const QString kSaveError = QStringLiteral("데이타 저장중 에러 발생.");

// True when the declared name keeps to the grid's limit.
bool nameFits(const QString& itmsin);

struct Row {
    int sheetRow = 0; // 1-based row of the sheet, for the message
    QString itmlst;
    QString hscode;
    QString itmsin;
};

struct Outcome {
    bool done = false;
    QString message;
};

// Every row replaces the customer's item of the same text, in one transaction. Refused, with
// nothing written, when the customer is empty or a declared name is too long ("n행: " before the
// limit's message, one line per row).
Outcome upload(RemoteConnection& db, const QString& customer, const QList<Row>& rows);

} // namespace DeclaredGoods
