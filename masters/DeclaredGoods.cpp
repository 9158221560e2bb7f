/*
 * Lists declared goods within the user's customer scope, works out which customer a bulk upload
 * writes for, and reads a workbook sheet into rows that it then stores. The upload path runs
 * uploadFile, then readRows, then upload. upload checks every row before it writes anything, then
 * replaces the rows inside one TransactionGuard. uploadCustomer is meant to run before it, because
 * upload itself checks only that the customer is not blank.
 */
#include "masters/DeclaredGoods.h"

#include "masters/CustomerScope.h"
#include "platform/DataError.h"
#include "platform/SheetCellText.h"
#include "platform/TransactionGuard.h"
#include "platform/WorkbookReader.h"

#include <QStringList>

namespace DeclaredGoods {

bool nameFits(const QString& itmsin) {
    // QString::size counts UTF-16 code units, so a character outside the Basic Multilingual Plane
    // counts as two toward kDeclaredNameLength.
    return itmsin.size() <= kDeclaredNameLength;
}

Query listQuery(const UserSession& user, const QString& customer) {
    // With nothing typed the scope alone: a customer user's own rows, a branch user's agency's,
    // everything for staff.
    const CustomerScope::Condition scope = CustomerScope::of(user, QStringLiteral("A.CUSCDE"), {});
    // The subquery takes one E110 name per HS code, so an HS code with several E110 rows never
    // repeats an item. The LEFT JOIN keeps items whose customer has no L003 row, with CUSNME null.
    Query q{QStringLiteral(" SELECT 0 AS COLCNT, A.*, B.CUSNME, "
                           " (SELECT C.KORITM FROM E110 C WHERE C.HSCODE = A.HSCODE LIMIT 1) "
                           " AS KORITM "
                           " FROM E105 A LEFT OUTER JOIN L003 B ON B.CUSCDE = A.CUSCDE "
                           " WHERE A.ITMLST <> '' AND ") +
                scope.sql,
            scope.params};
    // A customer user's scope already pins its own code, so a typed customer is added only for
    // other users. It is compared whole after trimming: typing ' QX01 ' adds A.CUSCDE = 'QX01'.
    if (user.kind != UserKind::Customer && !customer.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND A.CUSCDE = ?");
        q.params << customer.trimmed();
    }
    q.sql += QStringLiteral(" ORDER BY A.ITMLST");
    return q;
}

QString uploadCustomer(RemoteConnection& db, const UserSession& user, const QString& typed) {
    const QString customer = CustomerScope::customerFor(user, typed);
    // Only a branch user's code needs checking here: a customer user's code comes from
    // customerFor, and the empty string is returned as is.
    if (customer.isEmpty() || user.kind != UserKind::Branch) return customer;
    const CustomerScope::Condition scope = CustomerScope::of(user, QStringLiteral("CUSCDE"), {});
    // The code's parameter goes first because its placeholder comes before the scope's
    // placeholders in the statement.
    QList<SqlValue> params{customer};
    params << scope.params;
    // The typed code must be an L003 row that the branch scope also admits. No row means the code
    // is unknown or belongs to another agency, and the empty result tells the caller to refuse.
    const ExecResult found = db.execute(
        QStringLiteral("SELECT CUSCDE FROM L003 WHERE CUSCDE = ? AND ") + scope.sql, params);
    return found.firstSet() && found.firstSet()->rowCount > 0 ? customer : QString();
}

QString readstrcell(const Sheet& sheet, int row, int col) {
    return plainCellText(sheet.cell(row, col));
}

QList<Row> readRows(const Sheet& sheet) {
    QList<Row> rows;
    // There is no header skip. r is kept as sheetRow, so after a blank row 3 is skipped, the next
    // row still reports itself as row 4.
    for (int r = 1; r <= sheet.rows(); ++r) {
        const QString item = readstrcell(sheet, r, 1);
        if (item.trimmed().isEmpty()) continue;
        rows.append({r, item, readstrcell(sheet, r, 2), readstrcell(sheet, r, 3)});
    }
    return rows;
}

Outcome upload(RemoteConnection& db, const QString& customer, const QList<Row>& rows) {
    if (customer.trimmed().isEmpty()) return {.done = false, .message = kNoCustomer};
    QStringList refused;
    // Every row is checked before the transaction opens, so one long name anywhere refuses the
    // whole upload with nothing written. For example, too-long names in rows 2 and 5 give two
    // lines, '2행: …' and '5행: …'.
    for (const Row& row : rows)
        if (!nameFits(row.itmsin))
            refused << QString::number(row.sheetRow) + QStringLiteral("행: ") + kNameTooLong;
    if (!refused.isEmpty()) return {.done = false, .message = refused.join(u'\n')};
    try {
        // If any REPLACE throws, the guard leaves scope uncommitted and the catch reports
        // kSaveError instead of passing the exception on.
        TransactionGuard transaction(db);
        // Each REPLACE overwrites the customer's stored item of the same text. When one item text
        // appears twice in the sheet, the later row's HS code and declared name are what remain.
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

Outcome uploadFile(RemoteConnection& db, const QString& customer, const QString& path) {
    if (customer.trimmed().isEmpty()) return {.done = false, .message = kNoCustomer};
    QList<Row> rows;
    try {
        // The whole sheet is read before any database work, so a file that is not a workbook
        // changes nothing.
        rows = readRows(WorkbookReader::open(path).readActiveSheet());
    } catch (const WorkbookError&) {
        return {.done = false, .message = kNotWorkbook};
    }
    return upload(db, customer, rows);
}

} // namespace DeclaredGoods
