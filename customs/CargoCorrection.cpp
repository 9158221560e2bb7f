/*
 * Builds the statements that search waybill headers (L111) and list their lines (L109), and saves
 * a user's corrections to either. BuildCargoStatements returns SQL whose parameters follow the
 * order of their placeholders. Both save functions work the same way: inside a TransactionGuard
 * they call LockWaybill, which locks the header row and checks the user's scope, and only then
 * update. Any DataError becomes a NotSaved refusal. ShownOwnerAddress repeats in C++ the list
 * statement's choice of OWNAD1, so a save can compare what the user typed against what the grid
 * showed.
 */
#include "customs/CargoCorrection.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/ResultSet.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/TextRoutines.h"

#include <algorithm>

namespace {

// OWNAD1 as ShownOwnerAddress gives it, before A.*: the grid takes the first column of a name.
const QString kListColumns =
    QStringLiteral("select case when trim(A.OWNAD1) = '' and trim(A.OWNAD2) = '' and "
                   "trim(A.OWNAD3) = '' and trim(A.OWNAD4) = '' and trim(A.OWNAD5) = '' and "
                   "trim(A.OWNADD) <> '' then A.OWNADD else A.OWNAD1 end as OWNAD1, "
                   "A.*, 0 as COLCNT, B.CUSNME, C.GUKNME, D.CDENME as SERNME "
                   "from L111 A left outer join L003 B on B.CUSCDE = A.CUSCDE "
                   "left outer join R001 C on C.GUKGAA = A.GUKGAA "
                   "left outer join J104 D on D.JOBCDE = 'W-001' and D.CDEKEY = A.SERGBN ");

// DUNCDE last, so that pages over ties neither repeat nor skip a row.
QString OrderBy(CargoSort sort) {
    switch (sort) {
    case CargoSort::Country:
        return QStringLiteral(" order by A.GUKGAA, A.DUNCDE");
    case CargoSort::Service:
        return QStringLiteral(" order by A.SERGBN, A.DUNCDE");
    case CargoSort::CustomerName:
        return QStringLiteral(" order by B.CUSNME, A.DUNCDE");
    case CargoSort::None:
        break;
    }
    // CargoSort::None and any value the switch does not name fall through to this customer, date
    // and serial order.
    return QStringLiteral(" order by A.CUSCDE, A.ADDDAT, A.ADMSER, A.DUNCDE");
}

// The parts are joined with no separator, so {"02","123","4567",""} gives "021234567". Two
// different splits of the same digits therefore compare equal.
QString TelJoin(const QString& a, const QString& b, const QString& c, const QString& d) {
    return a + b + c + d;
}

} // namespace

// A waybill number replaces the date range and country filters, but the customer and branch
// filters still apply. The branch test uses B, which both the count and the list statements join.
CargoStatements BuildCargoStatements(const CargoSearch& s) {
    CargoStatements out;
    QString where = QStringLiteral(" where 1 = 1");
    if (!s.number.trimmed().isEmpty()) {
        where += QStringLiteral(" and A.DUNCDE = ?");
        out.params << s.number.trimmed();
    } else {
        const QString field =
            s.byReceiptDate ? QStringLiteral("A.ADDDAT") : QStringLiteral("A.GIPDAT");
        where += QStringLiteral(" and %1 between ? and ?").arg(field);
        // Both dates feed the between. Only the upper bound is passed through PadRightFill to
        // width 8.
        out.params << s.fromDate << PadRightFill(s.toDate, 8);
        if (!s.country.trimmed().isEmpty()) {
            where += QStringLiteral(" and A.GUKGAA = ?");
            out.params << s.country.trimmed();
        }
    }
    if (!s.customer.trimmed().isEmpty()) {
        where += QStringLiteral(" and A.CUSCDE = ?");
        out.params << s.customer.trimmed();
    }
    if (!s.branch.trimmed().isEmpty()) {
        where += QStringLiteral(" and B.BIZSAB = ?");
        out.params << s.branch.trimmed();
    }
    // A search by number leaves out.count default-constructed, so callers get no count statement
    // for it.
    if (s.number.trimmed().isEmpty())
        out.count = QStringLiteral("select count(*) as ALLCNT from L111 A "
                                   "left outer join L003 B on B.CUSCDE = A.CUSCDE") +
                    where;
    out.list = kListColumns + where + OrderBy(s.sort);
    return out;
}

QString CargoLinesStatement() {
    return QStringLiteral("select L109.*, 0 as COLCNT from L109 where DUNCDE = ? order by ADMSLN");
}

// The first part is always kept, even when empty, and later empty parts are skipped. So
// {"A","","B"} gives "A B" and {"","X"} gives " X". Parts made only of spaces are not empty and
// are kept.
QString JoinOwnerAddress(const QStringList& parts) {
    QString out = parts.value(0);
    for (int i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty()) out += u' ' + parts[i];
    return out;
}

namespace {

// Blank as the list statement's trim() sees it: nothing but spaces.
bool IsBlank(const QString& text) {
    // An empty string counts as blank, because all_of over no characters is true.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

} // namespace

// The list is padded to five entries, and extra entries are kept. Example: five empty parts with
// joined "12 Main St" give {"12 Main St","","","",""}, which matches the grid's OWNAD1.
QStringList ShownOwnerAddress(const QStringList& parts, const QString& joined) {
    QStringList shown = parts;
    while (shown.size() < 5)
        shown << QString();
    if (std::all_of(shown.begin(), shown.end(), IsBlank) && !IsBlank(joined)) shown[0] = joined;
    return shown;
}

namespace {

const QStringList kOwnerAddressParts = {QStringLiteral("OWNAD1"), QStringLiteral("OWNAD2"),
                                        QStringLiteral("OWNAD3"), QStringLiteral("OWNAD4"),
                                        QStringLiteral("OWNAD5")};

struct LockedWaybill {
    QMap<QString, QString> values;
    // The locked row's columns, keyed by the column names the server returned.
    QString refusal; // why the user may not correct it; empty when they may
};

// Reads the waybill for update with the user's scope and the collection guard.
LockedWaybill LockWaybill(RemoteConnection& db, const UserSession& user, const QString& waybill) {
    // The row lock from "for update" lasts until the caller's transaction ends. This must
    // therefore run inside the caller's TransactionGuard, before any update.
    const ExecResult r = db.execute(
        QStringLiteral("select A.GIPDAT, A.CUSCDE, A.OWNAD1, A.OWNAD2, A.OWNAD3, A.OWNAD4, "
                       "A.OWNAD5, A.OWNADD, A.OWNTE1, A.OWNTE2, A.OWNTE3, A.OWNTE4, A.MODTEL, "
                       "ifnull(B.BIZSAB, '') as BIZSAB from L111 A "
                       "left outer join L003 B on B.CUSCDE = A.CUSCDE where A.DUNCDE = ? "
                       "for update"),
        {waybill});
    LockedWaybill w;
    const ResultSet* rs = r.firstSet();
    // A waybill that does not exist is refused with the same text as one outside the user's scope.
    if (!rs || rs->rowCount == 0) {
        w.refusal = CargoText::NotOwn;
        return w;
    }
    for (int c = 0; c < rs->columnCount(); ++c)
        w.values[rs->columnNames[c]] = rs->cell(0, c);
    const bool customer = user.kind == UserKind::Customer;
    const bool branch = user.kind == UserKind::Branch;
    // Only Customer and Branch users are checked for scope and for a collected waybill (non-blank
    // GIPDAT). Other kinds of user pass with an empty refusal.
    if ((customer && w.values.value(QStringLiteral("CUSCDE")) != user.customer) ||
        (branch && w.values.value(QStringLiteral("BIZSAB")) != user.agency))
        w.refusal = CargoText::NotOwn;
    else if ((customer || branch) && !w.values.value(QStringLiteral("GIPDAT")).trimmed().isEmpty())
        w.refusal = CargoText::Collected;
    return w;
}

} // namespace

std::optional<CargoRefusal> SaveWaybillCorrection(RemoteConnection& db, const UserSession& user,
                                                  const WaybillCorrection& row) {
    try {
        TransactionGuard guard(db);
        const LockedWaybill old = LockWaybill(db, user, row.waybill);
        // The refusal is returned before any update and without calling commit.
        if (!old.refusal.isEmpty()) return CargoRefusal{old.refusal, QStringLiteral("ORDCDE")};
        const auto was = [&](const char* c) { return old.values.value(QString::fromLatin1(c)); };
        const auto now = [&](const char* c) { return row.values.value(QString::fromLatin1(c)); };
        QStringList stored, typed;
        for (const QString& c : kOwnerAddressParts) {
            stored << old.values.value(c);
            typed << row.values.value(c);
        }
        const QStringList shown = ShownOwnerAddress(stored, was("OWNADD"));
        // The parts and OWNADD are written only when the user changed what the list showed.
        const bool addressChanged = typed != shown;
        // The list showed OWNADD in place of the blank parts, and the user changed it while
        // blanking OWNAD1. Example: stored parts all blank, OWNADD "X", typed {"","Y",...} is
        // refused.
        if (addressChanged && shown != stored && IsBlank(typed[0]))
            return CargoRefusal{CargoText::JoinedAddressOnly, QStringLiteral("OWNAD1")};
        QStringList sets;
        QList<SqlValue> params;
        for (const QString& c : kCargoWaybillColumns) {
            // With the address unchanged, the stored parts are not overwritten. Otherwise the
            // joined OWNADD the grid displayed would be written into OWNAD1.
            if (!addressChanged && kOwnerAddressParts.contains(c)) continue;
            sets << c + QStringLiteral(" = ?");
            params << row.values.value(c);
        }
        if (addressChanged) {
            sets << QStringLiteral("OWNADD = ?");
            // OWNADD is rebuilt from the typed parts with JoinOwnerAddress.
            params << JoinOwnerAddress(typed);
        }
        const QString oldTel = TelJoin(was("OWNTE1"), was("OWNTE2"), was("OWNTE3"), was("OWNTE4"));
        const QString newTel = TelJoin(now("OWNTE1"), now("OWNTE2"), now("OWNTE3"), now("OWNTE4"));
        if (oldTel != newTel) {
            // The documents print OWNTEL; the mobile number follows only where intake copied it.
            sets << QStringLiteral("OWNTEL = ?");
            params << newTel;
            // MODTEL is rewritten only when it equalled the old joined phone number.
            if (was("MODTEL") == oldTel) {
                sets << QStringLiteral("MODTEL = ?");
                params << newTel;
            }
        }
        // The waybill goes last, to match the where placeholder after all the set placeholders.
        params << row.waybill;
        db.execute(QStringLiteral("update L111 set ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(" where DUNCDE = ?"),
                   params);
        guard.commit();
    } catch (const DataError&) {
        // This also catches failures from LockWaybill and the commit, so every database error ends
        // as NotSaved.
        return CargoRefusal{CargoText::NotSaved, QStringLiteral("ORDCDE")};
    }
    return std::nullopt;
}

LineSaveResult SaveLineCorrection(RemoteConnection& db, const UserSession& user,
                                  const LineCorrection& line) {
    LineSaveResult out;
    try {
        TransactionGuard guard(db);
        const LockedWaybill waybill = LockWaybill(db, user, line.waybill);
        if (!waybill.refusal.isEmpty()) {
            out.refusal = CargoRefusal{waybill.refusal, QStringLiteral("ITMLST")};
            return out;
        }
        db.execute(
            QStringLiteral("update L109 set ITMLST = ?, ITMSIN = ?, HSCODE = ?, WONSAN = ? "
                           "where DUNCDE = ? and ADMSLN = ?"),
            {line.item, line.customsName, line.hsCode, line.origin, line.waybill, line.line});
        // The totals are summed over all lines after the update and in the same transaction, so
        // they include the corrected line.
        const ExecResult r = db.execute(
            QStringLiteral("select ORDQTY, ORDAMT from L109 where DUNCDE = ?"), {line.waybill});
        const ResultSet* rs = r.firstSet();
        // A waybill without lines leaves the L111 totals untouched and out.totals empty.
        if (rs && rs->rowCount > 0) {
            WaybillTotals t;
            for (int i = 0; i < rs->rowCount; ++i) {
                t.quantity += rs->cell(i, 0).toLongLong();
                t.amount += Decimal::fromText(rs->cell(i, 1));
            }
            // The amount is rounded to two decimals once, after summing rather than for each line.
            t.amount = t.amount.round(2);
            db.execute(QStringLiteral("update L111 set ORDQTY = ?, ORDAMT = ? where DUNCDE = ?"),
                       {t.quantity, t.amount.toSqlValue(), line.waybill});
            out.totals = t;
        }
        guard.commit();
    } catch (const DataError&) {
        out.refusal = CargoRefusal{CargoText::NotSaved, QStringLiteral("ITMLST")};
        // Totals may already be set when a later header update or the commit fails, so they are
        // cleared so that they are not reported.
        out.totals.reset();
    }
    return out;
}
