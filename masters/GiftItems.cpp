/*
 * Registers, lists and deletes free-gift items per customer in table A111 through plain functions
 * over a RemoteConnection, with no widgets. add runs check, then the customer scope test, then
 * draws a serial and inserts inside RunAgainOnClash, so a clash repeats both the draw and the
 * insert together. find builds one WHERE clause and one parameter list and uses them for both the
 * count and the row query, so the two describe the same rows. Database errors become messages, or
 * an OutdatedDatabase throw from find, through outdated.
 */
#include "masters/GiftItems.h"

#include "masters/CustomerScope.h"
#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/ExportText.h"
#include "shell/rules/OutdatedDatabase.h"

namespace GiftItems {

namespace {

// The serial ADMSLN came with a later version: a database without it names the upgrade.
std::optional<QString> outdated(RemoteConnection& db, const DataError& e) {
    return DatabaseUpgrade::outdatedBy(db, e, QStringLiteral("A111"), {QStringLiteral("ADMSLN")});
}

} // namespace

Outcome check(const Item& item) {
    // Checks stop at the first empty field: an item with a blank title and a blank English name
    // reports only kNoTitle with focus on Title. Whitespace-only text counts as blank.
    if (item.title.trimmed().isEmpty()) return {.message = kNoTitle, .focus = Field::Title};
    if (item.localName.trimmed().isEmpty())
        return {.message = kNoLocalName, .focus = Field::LocalName};
    if (item.englishName.trimmed().isEmpty())
        return {.message = kNoEnglishName, .focus = Field::EnglishName};
    return {.done = true};
}

int nextSerial(RemoteConnection& db, const QString& customer) {
    // IFNULL turns a customer with no rows into 0 + 1 = 1; serials 1, 2 and 5 give 6, so gaps are
    // never reused.
    const ExecResult r = db.execute(
        QStringLiteral("SELECT IFNULL(MAX(ADMSLN), 0) + 1 FROM A111 WHERE CUSCDE = ?"), {customer});
    const ResultSet* rs = r.firstSet();
    return rs && rs->rowCount > 0 ? rs->cell(0, 0).toInt() : 1;
}

Outcome add(RemoteConnection& db, const UserSession& user, const Item& item) {
    Outcome checked = check(item);
    if (!checked.done) return checked;
    try {
        // The scope test runs once, outside the retried block; a refusal returns before anything
        // is written.
        if (!CustomerScope::reaches(db, user, item.customer)) return {.message = kNoCustomer};
        // Another registration took the serial, or the two met in a deadlock: draw again.
        return RunAgainOnClash(db, [&]() -> Outcome {
            // The serial is drawn inside the retried lambda, so each retry reads a fresh maximum
            // instead of repeating the value that clashed.
            const int serial = nextSerial(db, item.customer);
            db.execute(QStringLiteral("INSERT INTO A111 (CUSCDE, ADMSLN, TITLES, LOCITM, ENGITM, "
                                      "ITMURL, TONGFA, ITMAMT, USEGBN) VALUES (?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?)"),
                       {item.customer, serial, SanitizeExportText(item.title),
                        SanitizeExportText(item.localName), SanitizeExportText(item.englishName),
                        item.url, item.currency, item.price.round(2).toSqlValue(), item.inUse});
            return {.done = true, .serial = serial};
        });
    } catch (const DataError& e) {
        // A DataError that RunAgainOnClash lets through becomes the upgrade message when outdated
        // recognises it, otherwise kInsertFailed.
        return {.message = outdated(db, e).value_or(kInsertFailed)};
    }
}

QString fixedCustomer(const UserSession& user) {
    return user.kind == UserKind::Customer ? user.customer : QString();
}

Found find(RemoteConnection& db, const UserSession& user, const QString& customer) {
    QString where;
    QList<SqlValue> params;
    const QString fixed = fixedCustomer(user);
    // A customer user's own code replaces whatever customer was passed, so such a user cannot list
    // another customer by typing its code.
    if (user.kind == UserKind::Customer) {
        where = QStringLiteral("A.CUSCDE = ?");
        params << fixed;
    } else if (!customer.trimmed().isEmpty()) {
        where = QStringLiteral("A.CUSCDE = ?");
        params << customer.trimmed();
    } else {
        where = QStringLiteral("1 = 1");
    }
    // The branch filter is ANDed onto the customer condition: a branch user who types a customer
    // outside its L003 list gets a count of 0 and no items.
    if (user.kind == UserKind::Branch) {
        // An empty branch key is nobody's.
        where += QStringLiteral(" AND A.CUSCDE IN (SELECT CUSCDE FROM L003 WHERE BIZSAB = ? AND "
                                "BIZSAB <> '')");
        params << user.agency;
    }
    Found found;
    // The count query runs outside the try, so its DataError propagates unchanged rather than as
    // OutdatedDatabase.
    const ExecResult count =
        db.execute(QStringLiteral("SELECT COUNT(*) FROM A111 A WHERE ") + where, params);
    if (const ResultSet* rs = count.firstSet(); rs && rs->rowCount > 0)
        found.count = rs->cell(0, 0).toInt();
    ExecResult r;
    try {
        r = db.execute(QStringLiteral("SELECT A.CUSCDE, A.ADMSLN, A.TITLES, A.LOCITM, A.ENGITM, "
                                      "A.ITMURL, A.TONGFA, A.ITMAMT, A.USEGBN FROM A111 A WHERE ") +
                           where + QStringLiteral(" ORDER BY A.CUSCDE, A.ADMSLN"),
                       params);
    } catch (const DataError& e) {
        if (const auto why = outdated(db, e)) throw OutdatedDatabase(*why);
        throw;
    }
    // Cells are read by position in the SELECT's column order; a price that does not parse becomes
    // a default Decimal instead of failing the whole list.
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            found.items << Item{rs->cell(i, 0), rs->cell(i, 1).toInt(),
                                rs->cell(i, 2), rs->cell(i, 3),
                                rs->cell(i, 4), rs->cell(i, 5),
                                rs->cell(i, 6), Decimal::parse(rs->cell(i, 7)).value_or(Decimal()),
                                rs->cell(i, 8)};
    return found;
}

Outcome remove(RemoteConnection& db, const UserSession& user,
               const QList<QPair<QString, int>>& keys) {
    try {
        // Checked whole before the first delete: a batch with another's item deletes nothing.
        for (const auto& key : keys)
            if (!CustomerScope::reaches(db, user, key.first)) return {.message = kNoCustomer};
        // Every delete runs in one transaction, and commit is reached only after all of them
        // succeed; a DataError skips the commit.
        TransactionGuard transaction(db);
        for (const auto& [customer, serial] : keys)
            db.execute(QStringLiteral("DELETE FROM A111 WHERE CUSCDE = ? AND ADMSLN = ?"),
                       {customer, serial});
        transaction.commit();
    } catch (const DataError& e) {
        return {.message = outdated(db, e).value_or(kDeleteFailed)};
    }
    // An empty keys list passes both loops, commits an empty transaction and still reports kDone.
    return {.done = true, .message = kDone};
}

} // namespace GiftItems
