#pragma once

// Free-gift items per customer (A111), free of widgets: the list a user may see, the
// registration of one item with its serial, and the delete of marked items, whole or not at all.

#include "platform/Decimal.h"
#include "shell/rules/UserSession.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class RemoteConnection;

namespace GiftItems {

inline const QString kNoCustomer = QStringLiteral("업체코드를 등록해 주세요.");
inline const QString kNoTitle = QStringLiteral("타이틀을 등록해 주세요.");
inline const QString kNoLocalName = QStringLiteral("현지 상품명을  등록해 주세요.");
inline const QString kNoEnglishName = QStringLiteral("영문 상품명을  등록해 주세요.");
inline const QString kInsertFailed =
    QStringLiteral("출고 등록중 에러가 발생하였습니다. 다시 등록해 주세요..");
inline const QString kDeleteFailed = QStringLiteral("db 갱신중에 에러가 발생하였습니다..");
inline const QString kDone = QStringLiteral("완료 되었습니다.");
inline const QString kNothingFound = QStringLiteral("조회된 자료가 없습니다.");
inline const QString kDeleteQuestion = QStringLiteral("선택된 사운품 데이터를 삭제 하시겠습니까?");

// The registration's fields a refusal puts the focus on.
enum class Field { None, Title, LocalName, EnglishName };

struct Item {
    QString customer; // CUSCDE
    int serial = 0;   // ADMSLN
    QString title, localName, englishName, url, currency;
    Decimal price;
    QString inUse; // 'Y', 'N' or empty
};

struct Outcome {
    bool done = false;
    QString message;
    Field focus = Field::None;
    int serial = 0; // the registered item's
};

// The required fields, in the dialog's order, on the trimmed texts.
Outcome check(const Item& item);
// The customer's highest serial + 1, or 1.
int nextSerial(RemoteConnection& db, const QString& customer);
// Checks and inserts the item (names through SanitizeExportText, the price to two decimals); a
// serial another registration took meanwhile is drawn again. A customer the user's list would not
// hold (CustomerScope::reaches) is refused as no customer, with nothing written.
Outcome add(RemoteConnection& db, const UserSession& user, const Item& item);

// The customer a customer user is fixed to; empty for the others.
QString fixedCustomer(const UserSession& user);

struct Found {
    int count = 0;
    QList<Item> items; // by customer, then serial
};
// The items of customer, or of every customer the user may see when customer is blank: a
// customer user its own, a branch user its branch's customers (L003.BIZSAB). A database without
// the serials throws OutdatedDatabase; add and remove answer its message then.
Found find(RemoteConnection& db, const UserSession& user, const QString& customer);

// The marked items, all deleted or none. A batch naming a customer the user's list would not hold
// (CustomerScope::reaches) is refused as no customer, with nothing deleted.
Outcome remove(RemoteConnection& db, const UserSession& user,
               const QList<QPair<QString, int>>& keys);

} // namespace GiftItems
