/*
 * Builds the outbound scan list's SQL from one filter and carries out the scan, delete and flight
 * writes on M008 over a RemoteConnection. The count, row and export statements all share
 * conditions(), so all three see the same rows. registerScan first runs lookUp, then an insert
 * that draws the day's number and is repeated on a clash, and then reads back what was stored.
 * deleteScans and registerFlight each wrap their loop in a TransactionGuard and commit only after
 * the last number.
 */
#include "terminal/OutboundScans.h"

#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/ScopeStatements.h"
#include "shell/rules/TextRoutines.h"

namespace {

// The country and service-name joins that the row and export statements share; they hang off B, so
// each statement joins L111 B before them.
const QString kJoins =
    QStringLiteral(" LEFT JOIN R001 C ON C.GUKGAA = B.GUKGAA"
                   " LEFT JOIN J104 D ON D.JOBCDE = 'W-001' AND D.CDEKEY = B.SERGBN");

// Reads a named cell as a Decimal; an empty or unparsable cell gives the default Decimal rather
// than failing the look-up.
Decimal numberCell(const ResultSet& rs, int row, const char* column) {
    return Decimal::parse(rs.cellByName(row, column)).value_or(Decimal());
}

// The same number for one row of the day, given by the row's own key, or a deadlock, which two
// inserts that read the same day's highest number at once can end in: either way the scan draws
// again. Any other key refused means more than a number drawn twice.
bool dayNumberTaken(const DataError& e) {
    return e.isDuplicateKey() && e.message().contains(QLatin1String("M008_DAY_SEQ"));
}

// A duplicate on the primary key, which registerScan takes to mean that the parcel's own scan row
// already exists.
bool waybillTaken(const DataError& e) {
    return e.isDuplicateKey() && e.message().contains(QLatin1String("PRIMARY"));
}

} // namespace

namespace OutboundScans {

SqlFragment conditions(const OutboundFilter& f) {
    // Dates and optional values go in as bound parameters and are never spliced into the text; the
    // to-date passes through PadRightFill to eight characters before binding.
    SqlFragment where(QStringLiteral(" WHERE A.CHLDAT BETWEEN ? AND ?"),
                      {f.fromDate.trimmed(), PadRightFill(f.toDate.trimmed(), 8)});
    // An optional filter left empty or blank adds no condition, so an empty number, customer and
    // country list every scan in the date range.
    if (!f.number.trimmed().isEmpty())
        where += SqlFragment(QStringLiteral(" AND A.DUNCDE = ?"), {f.number.trimmed()});
    if (!f.customer.trimmed().isEmpty())
        where += SqlFragment(QStringLiteral(" AND A.CUSCDE = ?"), {f.customer.trimmed()});
    if (!f.country.trimmed().isEmpty())
        where += SqlFragment(QStringLiteral(" AND B.GUKGAA = ?"), {f.country.trimmed()});
    where += ScopeStatements::rowCustomerCondition(f.user, QStringLiteral("A.CUSCDE"));
    return where;
}

SqlFragment countStatement(const OutboundFilter& filter) {
    // The count joins only L111: conditions() can test B.GUKGAA, so B is needed, while the C and D
    // joins add no filter.
    return SqlFragment(QStringLiteral(
               "SELECT COUNT(*) FROM M008 A LEFT JOIN L111 B ON B.DUNCDE = A.DUNCDE")) +
           conditions(filter);
}

SqlFragment rowStatement(const OutboundFilter& filter) {
    return SqlFragment(QStringLiteral("SELECT A.CHLDAT, A.DUNCDE, A.CHLTIM, A.CUSCDE, A.ATOSLN, "
                                      "A.SABUNN, A.CHLAIR, A.AIRNME, B.GIPDAT, B.WEIGHT, "
                                      "B.AIRAMT, C.GUKNME, D.CDENME AS SERNME FROM M008 A "
                                      "LEFT JOIN L111 B ON B.DUNCDE = A.DUNCDE") +
                       kJoins) +
           conditions(filter) +
           SqlFragment(QStringLiteral(" ORDER BY A.CUSCDE, A.CHLDAT, A.ATOSLN"));
}

SqlFragment exportStatement(const OutboundFilter& filter) {
    return SqlFragment(
               QStringLiteral(
                   "SELECT A.DUNCDE, A.CHLAIR, A.AIRNME, B.DUNCDE AS WAYBILL, B.MEMNME, B.GUKGAA, "
                   "B.DAAJNG, B.LANQTY, B.ORDDAT, B.OWNENG, B.AIRAMT, "
                   "F.SINCUS, F.SUUDAE, F.CUSNME, F.TAXNME, F.CUSNUM, F.TONNUM, F.TONCDE, "
                   "F.DEFZIP, F.DEFADD, F.GULJAE, F.MULZIP, F.MULADD, F.BOOSAE, F.HANGUP, "
                   "F.INNDOO, F.JUPORT, E.ORDCDE, E.HSCODE, E.ITMSIN, E.ITMOP1, "
                   "E.WEIGHT AS ITMWGT, E.WEIGH2 AS ITMWG2, E.POOQTY, E.ORDQTY AS ITMQTY, "
                   "E.ITMAMT AS ITMPRC, E.ORDAMT AS ITMORD, E.HALAMT, "
                   // The list's amounts, exact in the database rather than in the client.
                   "E.ORDAMT - E.ORDQTY * E.HALAMT AS SALAMT, E.ORDQTY * E.HALAMT AS ADJAMT, "
                   "E.ORDAMT - E.ORDQTY * E.HALAMT + B.AIRAMT AS PAYAMT "
                   "FROM M008 A LEFT JOIN L111 B ON B.DUNCDE = A.DUNCDE") +
               kJoins +
               QStringLiteral(" LEFT JOIN L109 E ON E.DUNCDE = B.DUNCDE"
                              " LEFT JOIN L003 F ON F.CUSCDE = B.CUSCDE")) +
           conditions(filter) +
           SqlFragment(QStringLiteral(" ORDER BY A.CUSCDE, A.CHLDAT, A.ATOSLN, E.ADMSLN"));
}

// Reads the highest ATOSLN for the server's current date, not the workstation's; a missing set or
// row also yields 0.
int dayLastSequence(RemoteConnection& db) {
    const ExecResult r = db.execute(QStringLiteral("SELECT COALESCE(MAX(ATOSLN), 0) FROM M008 "
                                                   "WHERE CHLDAT = DATE_FORMAT(NOW(), '%Y%m%d')"));
    const ResultSet* rs = r.firstSet();
    return rs && rs->rowCount > 0 ? rs->cell(0, 0).toInt() : 0;
}

OutboundWaybill lookUp(RemoteConnection& db, const QString& number) {
    const ExecResult r = db.execute(
        QStringLiteral("SELECT B.DUNCDE AS DUNCDM, A.GIPDAT, C.GUKNME, A.WEIGHT, A.AIRAMT, "
                       "A.DUNCDE, A.CUSCDE, D.CDENME AS SERNME FROM L111 A "
                       "LEFT JOIN M008 B ON B.DUNCDE = A.DUNCDE "
                       "LEFT JOIN R001 C ON C.GUKGAA = A.GUKGAA "
                       "LEFT JOIN J104 D ON D.JOBCDE = 'W-001' AND D.CDEKEY = A.SERGBN "
                       "WHERE A.DUNCDE = ?"),
        {number});
    OutboundWaybill w;
    const ResultSet* rs = r.firstSet();
    // No row, or a row without DUNCDE, leaves found false, which registerScan reports as NoWaybill
    // through the outcome's default.
    if (!rs || rs->rowCount == 0 || rs->cellByName(0, "DUNCDE").isEmpty()) return w;
    w.found = true;
    // The M008 join fills DUNCDM only when the waybill already has a scan row, so a non-blank
    // DUNCDM means scanned.
    w.scanned = !rs->cellByName(0, "DUNCDM").trimmed().isEmpty();
    w.duncde = rs->cellByName(0, "DUNCDE");
    w.cuscde = rs->cellByName(0, "CUSCDE");
    w.gipdat = rs->cellByName(0, "GIPDAT");
    w.guknme = rs->cellByName(0, "GUKNME");
    w.sernme = rs->cellByName(0, "SERNME");
    w.weight = numberCell(*rs, 0, "WEIGHT");
    w.airamt = numberCell(*rs, 0, "AIRAMT");
    return w;
}

OutboundScan registerScan(RemoteConnection& db, const QString& number, const QString& sabunn) {
    OutboundScan scan;
    scan.waybill = lookUp(db, number);
    using Outcome = OutboundScan::Outcome;
    // The checks run in order: unknown waybill, then no receiving date (blank GIPDAT), then an
    // existing scan; the first that holds decides the outcome.
    if (!scan.waybill.found) return scan;
    if (scan.waybill.gipdat.trimmed().isEmpty()) {
        scan.outcome = Outcome::NotReceived;
        return scan;
    }
    if (scan.waybill.scanned) {
        scan.outcome = Outcome::AlreadyScanned;
        return scan;
    }
    // Date, time and number from one reading of the server clock, in one statement.
    const QString insert = QStringLiteral(
        "INSERT INTO M008 (CHLDAT, DUNCDE, CHLTIM, CUSCDE, ATOSLN, SABUNN) "
        "SELECT T.D, ?, T.T, ?, COALESCE((SELECT MAX(M.ATOSLN) FROM M008 M WHERE M.CHLDAT = "
        "T.D), 0) + 1, ? FROM (SELECT DATE_FORMAT(NOW(), '%Y%m%d') AS D, "
        "DATE_FORMAT(NOW(), '%H%i') AS T) T");
    try {
        // The insert is handed to RunAgainOnClash with dayNumberTaken as the test for an error
        // worth drawing again on; any error it lets through reaches the catch below.
        RunAgainOnClash(
            db,
            [&] {
                db.execute(insert, {scan.waybill.duncde, scan.waybill.cuscde, sabunn});
            },
            dayNumberTaken);
    } catch (const DataError& e) {
        // Another desk scanned the same parcel between the look-up and the insert.
        if (!waybillTaken(e)) throw;
        scan.outcome = Outcome::AlreadyScanned;
        return scan;
    }
    // The stored date, time and number are read back by waybill, since the insert computed them on
    // the server; if no row comes back they stay empty and 0 while the outcome is still
    // Registered.
    const ExecResult r =
        db.execute(QStringLiteral("SELECT CHLDAT, CHLTIM, ATOSLN FROM M008 WHERE DUNCDE = ?"),
                   {scan.waybill.duncde});
    const ResultSet* rs = r.firstSet();
    if (rs && rs->rowCount > 0) {
        scan.chldat = rs->cell(0, 0);
        scan.chltim = rs->cell(0, 1);
        scan.atosln = rs->cell(0, 2).toInt();
    }
    scan.outcome = Outcome::Registered;
    return scan;
}

// Maps each refusal outcome to its message; Registered falls through to the empty string.
QString refusal(OutboundScan::Outcome outcome) {
    switch (outcome) {
    case OutboundScan::Outcome::NoWaybill:
        return QStringLiteral("없는 운송장번호 입니다..");
    case OutboundScan::Outcome::NotReceived:
        return QStringLiteral(
            "중량 입고스캔 등록이 없습니다. 먼저 입고스캔 이후에 작업해 주세요..");
    case OutboundScan::Outcome::AlreadyScanned:
        return QStringLiteral("이미 출고 등록된 자료 입니다..");
    case OutboundScan::Outcome::Registered:
        break;
    }
    return {};
}

QStringList deleteScans(RemoteConnection& db, const QStringList& numbers) {
    QStringList deleted;
    // Every delete runs in one transaction; a DataError from any statement leaves before the
    // commit.
    TransactionGuard tx(db);
    for (const QString& n : numbers) {
        const ExecResult r = db.execute(
            QStringLiteral("DELETE FROM M008 WHERE DUNCDE = ? AND TRIM(AIRNME) = ''"), {n});
        if (r.rowsAffected > 0) deleted << n;
    }
    tx.commit();
    return deleted;
}

// Strips the separators and keeps the time's first four digits: a time of 14:30:00 gives 1430
// after the date's eight digits.
QString departureText(const QString& date, const QString& time) {
    QString t = time;
    t.remove(QLatin1Char(':'));
    QString d = date;
    d.remove(QLatin1Char('-'));
    return d + t.left(4);
}

bool registerFlight(RemoteConnection& db, const QStringList& numbers, const QString& chlair,
                    const QString& airnme) {
    TransactionGuard tx(db);
    for (const QString& n : numbers) {
        // The rows changed do not tell a scan that is gone from one that had this flight
        // already, so the scan is looked for first, and held until the commit.
        const ExecResult found = db.execute(
            QStringLiteral("SELECT COUNT(*) FROM M008 WHERE DUNCDE = ? FOR UPDATE"), {n});
        const ResultSet* rs = found.firstSet();
        // A missing scan returns false before the commit, so the updates already made in the loop
        // are not committed.
        if (!rs || rs->rowCount == 0 || rs->cell(0, 0).toInt() == 0) return false;
        db.execute(QStringLiteral("UPDATE M008 SET CHLAIR = ?, AIRNME = ? WHERE DUNCDE = ?"),
                   {chlair, airnme, n});
    }
    tx.commit();
    return true;
}

} // namespace OutboundScans
