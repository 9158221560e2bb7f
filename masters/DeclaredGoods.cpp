#include "masters/DeclaredGoods.h"

#include "platform/DataError.h"
#include "platform/TransactionGuard.h"

#include <QStringList>

namespace DeclaredGoods {

bool nameFits(const QString& itmsin) {
    return itmsin.size() <= kDeclaredNameLength;
}

Outcome upload(RemoteConnection& db, const QString& customer, const QList<Row>& rows) {
    if (customer.trimmed().isEmpty()) return {.done = false, .message = kNoCustomer};
    QStringList refused;
    for (const Row& row : rows)
        if (!nameFits(row.itmsin))
            refused << QString::number(row.sheetRow) + QStringLiteral("행: ") + kNameTooLong;
    if (!refused.isEmpty()) return {.done = false, .message = refused.join(u'\n')};
    try {
        TransactionGuard transaction(db);
        for (const Row& row : rows)
            db.execute(QStringLiteral("REPLACE INTO E105 (CUSCDE, ITMLST, HSCODE, ITMSIN) "
                                      "VALUES (?, ?, ?, ?)"),
                       {customer.trimmed(), row.itmlst, row.hscode, row.itmsin});
        transaction.commit();
    } catch (const DataError&) {
        return {.done = false, .message = kSaveError};
    }
    return {.done = true, .message = kDone};
}

} // namespace DeclaredGoods
