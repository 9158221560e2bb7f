#include "terminal/PrepaidEntries.h"

#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/Decimal.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"

#include <limits>

namespace PrepaidEntries {

const Book& deposits() {
    static const Book book{QStringLiteral("K110"),
                           QStringLiteral("INNDAT"),
                           QStringLiteral("INNSER"),
                           QStringLiteral("INNAMT"),
                           {QStringLiteral("ACC_NO"), QStringLiteral("REMARK")}};
    return book;
}

const Book& sales() {
    static const Book book{QStringLiteral("K113"),
                           QStringLiteral("OUTDAT"),
                           QStringLiteral("OUTSER"),
                           QStringLiteral("OUTAMT"),
                           {QStringLiteral("REMARK")}};
    return book;
}

std::optional<qint64> wholeAmount(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(u',');
    if (plain.isEmpty()) return 0;
    const std::optional<Decimal> d = Decimal::parse(plain);
    if (!d || !d->isInteger()) return std::nullopt;
    if (*d < Decimal(qint64(std::numeric_limits<qint32>::min())) ||
        *d > Decimal(qint64(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    return d->toInt64();
}

int insertDrawingSerial(RemoteConnection& db, const Book& book, const Entry& entry) {
    QString columns = QStringLiteral("CUSCDE, %1, %2, %3").arg(book.date, book.serial, book.amount);
    QString values = QStringLiteral("?, ?, IFNULL(MAX(%1), 0) + 1, ?").arg(book.serial);
    QList<SqlValue> params{entry.customer, entry.date, entry.amount};
    for (qsizetype i = 0; i < book.texts.size(); ++i) {
        columns += QStringLiteral(", ") + book.texts[i];
        values += QStringLiteral(", ?");
        params << entry.texts.value(i);
    }
    params << entry.customer << entry.date;
    // The INSERT answers the serial it stored: a highest serial read afterwards may be one
    // another user saved meanwhile, wherever the session's reads do not lock the day.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 "
                                          "WHERE CUSCDE = ? AND %4 = ? RETURNING %5")
                               .arg(book.table, columns, values, book.date, book.serial);
    // A clash with a serial saved at the same moment draws again. Inside a caller's transaction
    // (a move's DELETE) a deadlock goes to that caller: drawing again would save the row on its
    // own while the caller's work is gone.
    return RunAgainOnClash(db, [&] {
        TransactionGuard transaction(db);
        const ExecResult r = db.execute(insert, params);
        const ResultSet* rs = r.firstSet();
        if (!rs || rs->rowCount != 1)
            throw DataError(
                DataError::Kind::Statement,
                QStringLiteral("the insert into %1 answered no serial").arg(book.table));
        const int serial = rs->cell(0, 0).toInt();
        transaction.commit();
        return serial;
    });
}

int moveDrawingSerial(RemoteConnection& db, const Book& book, const Key& from, const Entry& entry) {
    // A deadlock took the DELETE back with the draw: the move runs again from its start.
    return RunAgainOnClash(
        db,
        [&] {
            TransactionGuard transaction(db);
            const ExecResult gone =
                db.execute(QStringLiteral("DELETE FROM %1 WHERE CUSCDE = ? AND %2 = ? AND %3 = ?")
                               .arg(book.table, book.date, book.serial),
                           {from.customer, from.date, from.serial});
            if (gone.rowsAffected == 0)
                throw DataError(DataError::Kind::Statement,
                                QStringLiteral("the row is no longer stored"));
            const int serial = insertDrawingSerial(db, book, entry);
            transaction.commit();
            return serial;
        },
        NoKeyTaken);
}

} // namespace PrepaidEntries
