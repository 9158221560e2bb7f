#pragma once

// Declared goods (E105), free of widgets: the grid's limit on the declared name, and the bulk
// upload's rows stored whole or not at all, refused before anything is written when a row breaks
// the limit or no customer is given.

#include "platform/RemoteConnection.h"
#include "shell/rules/UserSession.h"

#include <QList>
#include <QString>

class Sheet;

namespace DeclaredGoods {

inline constexpr int kDeclaredNameLength = 32;
inline const QString kNameTooLong = QStringLiteral("신고용 상품명은 32 글자 이내여야 합니다.");
inline const QString kNoCustomer = QStringLiteral("거래처 코드를 등록해 주세요..");
inline const QString kDone = QStringLiteral("완료 되었습니다.");
inline const QString kSaveError = QStringLiteral("데이타 저장중 에러 발생.");
inline const QString kNotWorkbook =
    QStringLiteral("엑셀 형식(XLSX, XLS) 로 저장된 파일이 아닙니다. 원본 파일을 열어서 "
                   "엑셀형식으로 저장해 주세요.");
// The columns' own lengths, except the declared name's grid limit.
inline constexpr int kCustomerLength = 8;
inline constexpr int kItemLength = 250;
inline constexpr int kHsCodeLength = 20;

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

struct Query {
    QString sql;
    QList<SqlValue> params;
};

// The listed items (non-empty item texts) within the user's customers, ordered by item text, with
// the customer's name and the name of the first HS code row; a typed customer is matched whole.
Query listQuery(const UserSession& user, const QString& customer);

// The customer an upload writes for: a customer user's own; otherwise the typed code, which for a
// branch user must be a customer of its agency. Empty when there is none.
QString uploadCustomer(RemoteConnection& db, const UserSession& user, const QString& typed);

// One cell of the sheet as text, row and column from 1.
QString readstrcell(const Sheet& sheet, int row, int col);

// The sheet's rows from the first to the last used one: columns A, B and C as item text, HS code
// and declared name. There is no header row; a row whose item text is blank is left out.
QList<Row> readRows(const Sheet& sheet);

// Every row replaces the customer's item of the same text, in one transaction. Refused, with
// nothing written, when the customer is empty or a declared name is too long ("n행: " before the
// limit's message, one line per row).
Outcome upload(RemoteConnection& db, const QString& customer, const QList<Row>& rows);

// The workbook's active sheet read whole (.xlsx or .xls, told apart by content), then uploaded.
Outcome uploadFile(RemoteConnection& db, const QString& customer, const QString& path);

} // namespace DeclaredGoods
