#include "shell/rules/NumberRules.h"

#include "platform/DataError.h"
#include "platform/LockedSection.h"
#include "shell/rules/OutdatedDatabase.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/WaybillNumbers.h"

#include <QDateTime>

#include <algorithm>
#include <climits>

using namespace WaybillNumbers;
using RuleQueries::OpenedQuery;

namespace NumberRules {

namespace {

const QString kJ110Lock = QStringLiteral("lock tables J110 write, J110 AS A READ ");
const QString kJ112Lock = QStringLiteral("lock tables J112 write, J112 AS A READ ");

// After a failed locked section, "unlock tables" once more with its error let through: when even
// that fails, the lock connection itself has failed and the caller must hear so rather than take
// the empty result for a refusal.
void unlockAfterFailure(RemoteConnection& lock, std::optional<LockedSection>& section) {
    if (section)
        section->unlock();
    else
        lock.execute(LockedSection::unlockSql());
}

// Every J110 column the numbering and the master read or write; the last three came after the
// table's first form, and a database made before lacks them until it is upgraded.
const QStringList kJ110Columns = {
    QStringLiteral("TAKCDE"), QStringLiteral("TAKCD1"), QStringLiteral("FIXNUM"),
    QStringLiteral("USECHK"), QStringLiteral("FRMNUM"), QStringLiteral("TOONUM"),
    QStringLiteral("CURNUM"), QStringLiteral("NXTNUM"), QStringLiteral("NXTFRM"),
    QStringLiteral("NXTTOO"), QStringLiteral("TAKNUM"), QStringLiteral("OLDFRM"),
    QStringLiteral("OLDTOO")};

// Runs work under the J110 lock, unlocked again on every path; a failed statement gives failed.
// A column missing there fails a read that comes before any write, and only then is the table
// looked into, after the unlock, so that a sound database pays nothing for the check: outdated
// then holds the message naming what is missing.
template <class T, class Work>
T underJ110Lock(RemoteConnection& lock, T failed, std::optional<QString>& outdated, Work&& work) {
    std::optional<LockedSection> section;
    T result = failed;
    bool unknownColumn = false;
    try {
        section.emplace(lock, kJ110Lock);
        result = work();
    } catch (const DataError& e) {
        result = failed;
        unknownColumn = e.kind() == DataError::Kind::Statement && e.code() == 1054;
    }
    unlockAfterFailure(lock, section);
    outdated.reset();
    if (unknownColumn)
        outdated = DatabaseUpgrade::lacking(lock, QStringLiteral("J110"), kJ110Columns);
    return result;
}

// One J110 row's numbers.
struct Block {
    qint64 fix, frm, too, cur, nxtNum, nxtFrm, nxtToo;
    QString carrier; // TAKNUM, carried over to the successor
};

// True when a range whose last used number is `from` still holds n numbers up to `to`.
bool holds(qint64 from, qint64 to, qint64 n) {
    return from >= 0 && to >= from && to - from >= n;
}

std::optional<Block> readActiveBlock(RemoteConnection& lock, const QString& series,
                                     const QString& sub) {
    OpenedQuery q(lock,
                  QStringLiteral("select A.FIXNUM, A.FRMNUM, A.TOONUM, A.CURNUM, A.NXTNUM, "
                                 "A.NXTFRM, A.NXTTOO, A.TAKNUM from J110 A where A.TAKCDE = ? and "
                                 "A.TAKCD1 = ? and A.USECHK = 'Y'"),
                  {series, sub});
    if (!q.hasRow()) return std::nullopt;
    auto v = [&q](const char* name) { return q.field(QString::fromLatin1(name)).asInteger(); };
    Block b{v("FIXNUM"), v("FRMNUM"), v("TOONUM"), v("CURNUM"),
            v("NXTNUM"), v("NXTFRM"), v("NXTTOO"), q.field(QStringLiteral("TAKNUM")).asString()};
    // Two active rows would both have CURNUM moved while numbers come from one: hand out none.
    q.dataset().next();
    if (q.hasRow()) return std::nullopt;
    // A block that has handed out nothing starts after its first serial.
    b.cur = std::max(b.cur, b.frm);
    return b;
}

void setCurrent(RemoteConnection& lock, const QString& series, const QString& sub, qint64 cur) {
    lock.execute(QStringLiteral("update J110 set CURNUM = ? where TAKCDE = ? and TAKCD1 = ? and "
                                "USECHK = 'Y'"),
                 {cur, series, sub});
}

// Serials (from, to] handed out under one key; empty when to <= from.
struct Handed {
    qint64 from = 0, to = 0;
    bool empty() const { return to <= from; }
    Handed joined(const Handed& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        return {std::min(from, o.from), std::max(to, o.to)};
    }
};

// What the row under the key has handed out, its own range and the earlier ones kept with it.
Handed handedUnder(RemoteConnection& lock, const QString& series, const QString& sub, qint64 fix) {
    const ExecResult r = lock.execute(QStringLiteral("select FRMNUM, CURNUM, OLDFRM, OLDTOO from "
                                                     "J110 where TAKCDE = ? and TAKCD1 = ? and "
                                                     "FIXNUM = ?"),
                                      {series, sub, fix});
    const ResultSet* set = r.firstSet();
    if (!set || set->rowCount == 0) return {};
    auto n = [&](int c) { return set->cell(0, c).toLongLong(); };
    return Handed{n(0), n(1)}.joined({n(2), n(3)});
}

// Retires the used-up block and makes its prepared successor the active one. The successor
// replaces the row under its key; what that row handed out stays with the key, so that no
// block saved later draws those numbers again.
void switchToSuccessor(RemoteConnection& lock, const QString& series, const QString& sub,
                       const Block& b, int aRow) {
    const Handed before = handedUnder(lock, series, sub, b.nxtNum);
    lock.execute(QStringLiteral("update J110 set USECHK = 'N' where TAKCDE = ? and TAKCD1 = ? "
                                "and USECHK = 'Y'"),
                 {series, sub});
    lock.execute(QStringLiteral("REPLACE INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, "
                                "TOONUM, CURNUM, NXTNUM, NXTFRM, NXTTOO, TAKNUM, OLDFRM, OLDTOO) "
                                "VALUES (?, ?, ?, 'Y', ?, ?, ?, 0, 0, 0, ?, ?, ?)"),
                 {series, sub, b.nxtNum, b.nxtFrm, b.nxtToo, b.nxtFrm + aRow, b.carrier,
                  before.from, before.to});
}

bool isPostalSeries(const QString& series) {
    return series == QLatin1String("03") || series == QLatin1String("04") ||
           series == QLatin1String("05");
}

// K-Packet numbers come from the EMS block.
QString blockSeries(const QString& build) {
    return build == QLatin1String("06") ? QStringLiteral("04") : build;
}

// Inside the J110 lock. Every number is formed before anything is written, so a number without
// a valid form costs nothing; a used-up block without a successor that holds the numbers fails
// rather than hand out numbers that belong to no block.
QString reserveOne(RemoteConnection& lock, const QString& build, const QString& series,
                   const QString& sub, int aRow) {
    const std::optional<Block> b = readActiveBlock(lock, series, sub);
    if (!b || b->cur < 0) return {};
    if (holds(b->cur, b->too, 1)) {
        const QString number = FormatWaybillNumber(build, b->fix, b->cur + 1);
        if (!number.isEmpty()) setCurrent(lock, series, sub, b->cur + aRow);
        return number;
    }
    if (!holds(b->nxtFrm, b->nxtToo, aRow)) return {};
    const QString number = FormatWaybillNumber(build, b->nxtNum, b->nxtFrm + 1);
    if (!number.isEmpty()) switchToSuccessor(lock, series, sub, *b, aRow);
    return number;
}

// Inside the J110 lock: the whole run comes from the active block or the whole run from its
// successor, never partly from outside either.
std::optional<NumberRun> reserveRunLocked(RemoteConnection& lock, const QString& build,
                                          const QString& series, const QString& sub, int aRow) {
    const std::optional<Block> b = readActiveBlock(lock, series, sub);
    if (!b || b->cur < 0) return std::nullopt;
    const bool fits = holds(b->cur, b->too, aRow);
    if (!fits && !holds(b->nxtFrm, b->nxtToo, aRow)) return std::nullopt;
    const qint64 fix = fits ? b->fix : b->nxtNum;
    const qint64 first = fits ? b->cur + 1 : b->nxtFrm + 1;
    const qint64 last = first + aRow - 1;
    // The callers take prefix and serial as Integer.
    if (fix < 0 || fix > INT_MAX || last > INT_MAX) return std::nullopt;
    const QString firstNumber = FormatWaybillNumber(build, fix, first);
    if (firstNumber.isEmpty() || FormatWaybillNumber(build, fix, last).isEmpty())
        return std::nullopt;
    if (fits)
        setCurrent(lock, series, sub, b->cur + aRow);
    else
        switchToSuccessor(lock, series, sub, *b, aRow);
    return NumberRun{int(fix), int(first), firstNumber};
}

} // namespace

// ---- counters and batch numbers ----

QString nextBatchNumber(RemoteConnection& lock, const QString& customer, const QString& day) {
    std::optional<LockedSection> section;
    try {
        section.emplace(lock, kJ112Lock);
        QString result;
        std::optional<qint64> current;
        {
            OpenedQuery q(lock,
                          QStringLiteral("select A.ADDDAT, A.CUSCDE, A.ADMCHH from J112 A where "
                                         "A.ADDDAT = ? and A.CUSCDE = ?"),
                          {day, customer});
            if (q.hasRow()) current = q.field(QStringLiteral("ADMCHH")).asInteger();
        }
        if (current) {
            const qint64 n = *current + 1;
            lock.execute(
                QStringLiteral("update J112 set ADMCHH = ? where ADDDAT = ? and CUSCDE = ?"),
                {n, day, customer});
            result = QString::number(n);
        } else {
            lock.execute(
                QStringLiteral("REPLACE INTO J112 (ADDDAT, CUSCDE, ADMCHH) VALUES (?, ?, 1)"),
                {day, customer});
            result = QStringLiteral("1");
        }
        section->unlock();
        return result;
    } catch (const DataError&) {
    }

    // A session holding locks may touch no other table: unlock first, then log. When the lock
    // connection itself failed, these errors reach the caller.
    unlockAfterFailure(lock, section);
    lock.execute(QStringLiteral("insert into ERRLOG (LOGTIM, SVRIPP, CURLOG) values (?, ?, ?)"),
                 {QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm")),
                  QString(), QStringLiteral("거래처 최종차수 실행시 에러")});

    // The shipments' own batches, without the lock; the special batches don't count.
    try {
        OpenedQuery q(lock,
                      QStringLiteral("select A.ADMCHH from L111 A where A.CUSCDE = ? and "
                                     "A.ADDDAT = ? and A.ADMCHH not in (999, 998, 996, 995, 994, "
                                     "993) order by A.ADDDAT desc, A.ADMCHH desc limit 1"),
                      {customer, day});
        return q.hasRow() ? QString::number(q.field(0).asInteger() + 1) : QStringLiteral("1");
    } catch (const DataError&) {
        return {};
    }
}

int nextOrderSerial(RemoteConnection& db, const QString& customer, const QString& day) {
    try {
        OpenedQuery q(db,
                      QStringLiteral("select ADMSER from L111 where CUSCDE = ? and ADDDAT = ? "
                                     "order by ADDDAT desc, ADMSER desc limit 1"),
                      {customer, day});
        return q.hasRow() ? int(q.field(0).asInteger()) + 1 : 1;
    } catch (const DataError&) {
        return 1;
    }
}

QString nextDailyKey(RemoteConnection& db, const QString& day) {
    try {
        std::optional<qint64> current;
        {
            OpenedQuery q(db, QStringLiteral("select * from J800 where CURDAT = ?"), {day});
            if (q.hasRow()) current = q.field(QStringLiteral("CURSER")).asInteger();
        }
        const qint64 n = current ? *current + 1 : 1;
        db.execute(current ? QStringLiteral("update J800 set CURSER = ? where CURDAT = ?")
                           : QStringLiteral("insert into J800 (CURSER, CURDAT) values (?, ?)"),
                   {n, day});
        return QString::number(n);
    } catch (const DataError&) {
        return {};
    }
}

int nextReadModelSerial(RemoteConnection& db, const QString& customer, const QString& day) {
    OpenedQuery q(db,
                  QStringLiteral("select ADMSER from V111 where CUSCDE = ? and ADDDAT = ? "
                                 "order by ADDDAT desc, ADMSER desc limit 1"),
                  {customer, day});
    return q.hasRow() ? int(q.field(0).asInteger()) + 1 : 1;
}

double nextReadModelBatch(RemoteConnection& db, const QString& customer, const QString& day,
                          const QString& pancde) {
    OpenedQuery q(db,
                  QStringLiteral("select ADMCHH from V111 where CUSCDE = ? and ADDDAT = ? and "
                                 "PANCDE = ? order by ADDDAT desc, ADMCHH desc limit 1"),
                  {customer, day, pancde});
    return q.hasRow() ? q.field(0).asFloat() + 1 : 1;
}

// ---- waybill number blocks ----

QString numberSeries(const QString& carrier, const UserSession& session) {
    return carrier.isEmpty() ? session.defaultCarrier : carrier;
}

QString reserveNumber(RemoteConnection& lock, const QString& build, const QString& sub, int aRow) {
    // A count below one would hand out the last number again.
    if (aRow < 1) return {};
    const QString series = blockSeries(build);
    const QString blockSub = isPostalSeries(series) ? QString() : sub;
    std::optional<QString> outdated;
    const QString result = underJ110Lock(
        lock, QString(), outdated, [&] { return reserveOne(lock, build, series, blockSub, aRow); });
    if (outdated) throw OutdatedDatabase(*outdated);
    return result;
}

std::optional<NumberRun> reserveRun(RemoteConnection& lock, const QString& build,
                                    const QString& wipgbn, int aRow) {
    if (aRow < 1) return std::nullopt;
    const QString series = blockSeries(build);
    QString sub = wipgbn == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("3");
    if (isPostalSeries(series)) sub.clear();
    std::optional<QString> outdated;
    std::optional<NumberRun> run = underJ110Lock(lock, std::optional<NumberRun>(), outdated, [&] {
        return reserveRunLocked(lock, build, series, sub, aRow);
    });
    if (outdated) throw OutdatedDatabase(*outdated);
    return run;
}

int activeBlockPrefix(RemoteConnection& db, const QString& series) {
    try {
        OpenedQuery q(db,
                      QStringLiteral("select FIXNUM from J110 where TAKCDE = ? and USECHK = 'Y'"),
                      {series});
        return q.hasRow() ? int(q.field(0).asInteger()) : -1;
    } catch (const DataError&) {
        return -1;
    }
}

int daehanFixNumber(RemoteConnection& db) {
    QString text;
    try {
        text = RuleQueries::firstText(db, QStringLiteral("select CDENME from J104 where JOBCDE = "
                                                         "'C-016' and CDEKEY = '01'"))
                   .value_or(QString());
    } catch (const DataError&) {
    }
    bool ok = false;
    const int result = text.trimmed().toInt(&ok);
    return ok ? result : -1;
}

namespace {
// J104's CDENME or REMAR3 of a code, trimmed; "" without a row or on failure.
QString codeText(RemoteConnection& db, const QString& sql, const QString& key) {
    try {
        return RuleQueries::firstText(db, sql, {key}).value_or(QString()).trimmed();
    } catch (const DataError&) {
        return {};
    }
}
} // namespace

QString carrierCodeOfGroup(RemoteConnection& db, const QString& giigbn) {
    return codeText(db,
                    QStringLiteral("select REMAR3 from J104 where JOBCDE = 'C-009' and CDEKEY = ?"),
                    giigbn);
}

QString carrierName(RemoteConnection& db, const QString& carrier) {
    return codeText(db,
                    QStringLiteral("select CDENME from J104 where JOBCDE = 'C-025' and CDEKEY = ?"),
                    carrier);
}

QString sortCodeOfPostalCode(RemoteConnection& db, const QString& zip, const QString& pikchk,
                             const UserSession& session) {
    if (pikchk != QLatin1String("1") && session.pickupPostal == QLatin1String("Y"))
        return QStringLiteral("C");
    QString bunruu;
    bool special = false;
    try {
        OpenedQuery q(db,
                      QStringLiteral("select A.BUNRUU, IFNULL(B.ZIPCDE, '') AS ZIPCDE1 from J707 A "
                                     "left outer join J708 B on B.ZIPCDE = A.ZIPCDE "
                                     "where A.ZIPCDE = ?"),
                      {zip});
        if (q.hasRow()) {
            bunruu = q.field(QStringLiteral("BUNRUU")).asString();
            special = !q.field(QStringLiteral("ZIPCDE1")).asString().isEmpty();
        }
    } catch (const DataError&) {
        return {};
    }
    if (bunruu == QLatin1String("A") || bunruu == QLatin1String("B") ||
        bunruu == QLatin1String("T"))
        return bunruu;
    if (bunruu == QLatin1String("C") && session.postalUse == QLatin1String("Y"))
        return QStringLiteral("C");
    return special ? QStringLiteral("C") : QStringLiteral("J");
}

int customerRangeNumber(RemoteConnection& lock, const QString& carrier, const QString& customer) {
    static const QStringList carriers = {"01", "02", "04", "05"};
    if (!carriers.contains(carrier)) return 0;
    qint64 n = 0;
    try {
        OpenedQuery q(lock,
                      QStringLiteral("select A.FRMNUM, A.TOONUM, A.LSTNUM from J113 A where "
                                     "A.CUSCDE = ?"),
                      {customer});
        if (q.hasRow()) {
            const qint64 lst = q.field(QStringLiteral("LSTNUM")).asInteger();
            const qint64 too = q.field(QStringLiteral("TOONUM")).asInteger();
            // A used-up customer range starts again.
            n = lst < too ? lst : q.field(QStringLiteral("FRMNUM")).asInteger();
        }
    } catch (const DataError&) {
        return 0;
    }
    return int(n + 1);
}

PrefixSerials reservePrefixSerials(RemoteConnection& lock, RemoteConnection& db,
                                   RemoteConnection& trans, int fix, int aRow) {
    // TJ11 is only a token that keeps two clients out of the same prefix's counter.
    std::optional<LockedSection> section;
    try {
        if (aRow != 1) section.emplace(lock, QStringLiteral("lock tables TJ11 write"));
        std::optional<qint64> old;
        {
            OpenedQuery q(db,
                          QStringLiteral("select A.LSTSER AS SERNUM from J111 A where "
                                         "A.FIXNUM = ?"),
                          {fix});
            if (q.hasRow()) old = q.field(QStringLiteral("SERNUM")).asInteger();
        }
        if (old && *old + aRow > 999999999) {
            if (section) section->unlock();
            return {PrefixSerials::Outcome::Exhausted, -1};
        }
        trans.execute(old ? QStringLiteral("update J111 set LSTSER = ? where FIXNUM = ?")
                          : QStringLiteral("insert into J111 (LSTSER, FIXNUM) values (?, ?)"),
                      {old.value_or(0) + aRow, fix});
        if (section) section->unlock();
        return {PrefixSerials::Outcome::Reserved, int(old.value_or(0) + 1)};
    } catch (const DataError&) {
        return {PrefixSerials::Outcome::Failed, -1};
    }
}

// ---- keeping the blocks ----

namespace {

const QString kDuplicate = QStringLiteral("중복된 자료입니다..");
const QString kUsedBlock = QStringLiteral("이미 번호가 사용된 블록입니다..");
const QString kOverlap = QStringLiteral("다른 블록과 번호가 겹칩니다..");
const QString kSecondActive = QStringLiteral("사용중인 블록이 이미 있습니다..");
const QString kStale = QStringLiteral("다른 곳에서 변경된 자료입니다. 다시 조회하세요..");
const QString kNotSaved = QStringLiteral("데이타가 저장이 안되었습니다");
const QString kPacketSeries =
    QStringLiteral("06(K-Packet) 번호는 04 블록에서 나갑니다. 택배사 04로 등록하세요..");
const QString kNoSubSeries = QStringLiteral("03, 04, 05 블록은 모택배사를 비워 두세요..");
const QString kSubSeries = QStringLiteral("모택배사는 3(일반) 또는 2(반품)만 쓸 수 있습니다..");
const QString kNegativeStart = QStringLiteral("시작번호는 0보다 작을 수 없습니다..");
const QString kNoForm = QStringLiteral("번호 형식에 맞지 않는 고정번호 또는 번호입니다..");

const QString kBlockColumns =
    QStringLiteral("TAKCDE, TAKCD1, FIXNUM, FRMNUM, TOONUM, CURNUM, USECHK, NXTNUM, NXTFRM, "
                   "NXTTOO, TAKNUM");

struct StoredBlock {
    BlockValues v;
    QString taknum;
    Handed earlier; // OLDFRM, OLDTOO
};

std::vector<StoredBlock> readBlocks(RemoteConnection& lock, const QString& where,
                                    const QList<SqlValue>& params) {
    const ExecResult r = lock.execute(
        QStringLiteral("select %1, OLDFRM, OLDTOO from J110 where %2").arg(kBlockColumns, where),
        params);
    std::vector<StoredBlock> rows;
    const ResultSet* set = r.firstSet();
    if (!set) return rows;
    for (int i = 0; i < set->rowCount; ++i) {
        auto n = [&](int c) { return set->cell(i, c).toLongLong(); };
        StoredBlock b;
        b.v = BlockValues{set->cell(i, 0),
                          set->cell(i, 1),
                          n(2),
                          n(3),
                          n(4),
                          n(5),
                          set->cell(i, 6) == QLatin1String("Y"),
                          n(7),
                          n(8),
                          n(9)};
        b.taknum = set->cell(i, 10);
        b.earlier = Handed{n(11), n(12)};
        rows.push_back(b);
    }
    return rows;
}

std::optional<StoredBlock> readBlock(RemoteConnection& lock, const BlockValues& key) {
    auto rows = readBlocks(lock, QStringLiteral("TAKCDE = ? and TAKCD1 = ? and FIXNUM = ?"),
                           {key.carrier, key.sub, key.fix});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

bool sameKey(const BlockValues& a, const BlockValues& b) {
    return a.carrier == b.carrier && a.sub == b.sub && a.fix == b.fix;
}

// The stored row still as listed: else the numbering (or another workstation) moved it meanwhile.
bool asListed(const BlockValues& stored, const BlockValues& listed) {
    return sameKey(stored, listed) && stored.frm == listed.frm && stored.too == listed.too &&
           stored.cur == listed.cur && stored.active == listed.active &&
           stored.nxtNum == listed.nxtNum && stored.nxtFrm == listed.nxtFrm &&
           stored.nxtToo == listed.nxtToo;
}

bool used(const BlockValues& b) {
    return b.cur > b.frm;
}

// A row that keeps earlier blocks' numbers has handed out under its key too.
bool used(const StoredBlock& b) {
    return used(b.v) || !b.earlier.empty();
}

bool hasSuccessor(const BlockValues& b) {
    return b.nxtNum != 0 || b.nxtFrm != 0 || b.nxtToo != 0;
}

BlockOutcome refused(const QString& message, const QString& focus) {
    return BlockOutcome{false, message, focus};
}

// The sub-series the numbering reads for the series: none for the postal ones, else "2" or "3".
bool readSubSeries(const QString& series, const QString& sub) {
    if (isPostalSeries(series)) return sub.isEmpty();
    return sub == QLatin1String("2") || sub == QLatin1String("3");
}

// The typed values alone: a series and sub-series the numbering draws from, ranges that start
// at serial 1 or later and whose every number has a form.
std::optional<BlockOutcome> typedRefusal(const BlockValues& typed) {
    if (typed.carrier == QLatin1String("06"))
        return refused(kPacketSeries, QStringLiteral("TAKCDE"));
    if (!readSubSeries(typed.carrier, typed.sub))
        return refused(isPostalSeries(typed.carrier) ? kNoSubSeries : kSubSeries,
                       QStringLiteral("TAKCD1"));
    if (typed.frm < 0) return refused(kNegativeStart, QStringLiteral("FRMNUM"));
    if (typed.too < typed.frm) return refused(kOverlap, QStringLiteral("TOONUM"));
    if (hasSuccessor(typed)) {
        if (typed.nxtFrm < 0) return refused(kNegativeStart, QStringLiteral("NXTFRM"));
        if (typed.nxtToo < typed.nxtFrm) return refused(kOverlap, QStringLiteral("NXTTOO"));
    }
    // An empty range still needs a prefix of the form: its first serial stands for it.
    const auto formed = [&](qint64 fix, qint64 frm, qint64 too) {
        return !PrintedSpans(typed.carrier, fix, frm, std::max(too, frm + 1)).empty();
    };
    if (!formed(typed.fix, typed.frm, typed.too)) return refused(kNoForm, QStringLiteral("FIXNUM"));
    if (typed.active && hasSuccessor(typed) && !formed(typed.nxtNum, typed.nxtFrm, typed.nxtToo))
        return refused(kNoForm, QStringLiteral("NXTNUM"));
    return std::nullopt;
}

std::vector<PrintedSpan> spans(const QString& series, qint64 fix, const Handed& h) {
    return PrintedSpans(series, fix, h.from, h.to);
}

// Inside the J110 lock.
BlockOutcome saveBlockLocked(RemoteConnection& lock, const std::optional<BlockValues>& listed,
                             const BlockValues& typed) {
    if (const auto refusal = typedRefusal(typed)) return *refusal;
    std::optional<StoredBlock> stored;
    if (listed) {
        stored = readBlock(lock, *listed);
        if (!stored || !asListed(stored->v, *listed))
            return refused(kStale, QStringLiteral("FIXNUM"));
    }
    const bool keyChanged = !listed || !sameKey(*listed, typed);
    if (keyChanged && readBlock(lock, typed)) return refused(kDuplicate, QStringLiteral("FIXNUM"));
    if (stored && used(*stored)) {
        if (keyChanged) return refused(kUsedBlock, QStringLiteral("FIXNUM"));
        if (typed.frm != stored->v.frm) return refused(kUsedBlock, QStringLiteral("FRMNUM"));
        if (typed.too < stored->v.cur) return refused(kUsedBlock, QStringLiteral("TOONUM"));
    }
    // Only an active block is ever followed by its successor: a retired row keeps the one it
    // has handed on to, which is a row of its own by now.
    const bool successor = typed.active && hasSuccessor(typed);

    const auto own = PrintedSpans(typed.carrier, typed.fix, typed.frm, typed.too);
    const auto next = successor
                          ? PrintedSpans(typed.carrier, typed.nxtNum, typed.nxtFrm, typed.nxtToo)
                          : std::vector<PrintedSpan>{};
    if (SpansMeet(own, next)) return refused(kOverlap, QStringLiteral("NXTFRM"));
    // A successor under the block's own key REPLACEs the block itself.
    if (successor && typed.nxtNum == typed.fix && typed.nxtFrm < typed.too)
        return refused(kOverlap, QStringLiteral("NXTFRM"));

    // Every row whose numbers could print as these, whatever its carrier or sub-code: the
    // numbers are formed of prefix and serial alone, the same way for several carriers. The
    // numbers a row keeps from the blocks replaced under its key count, its own listed row's too.
    const auto others = readBlocks(lock, QStringLiteral("1 = 1"), {});
    for (const StoredBlock& o : others) {
        std::vector<std::vector<PrintedSpan>> theirs{spans(o.v.carrier, o.v.fix, o.earlier)};
        const bool self = listed && sameKey(o.v, *listed);
        if (!self) {
            theirs.push_back(PrintedSpans(o.v.carrier, o.v.fix, o.v.frm, o.v.too));
            if (o.v.active && hasSuccessor(o.v))
                theirs.push_back(PrintedSpans(o.v.carrier, o.v.nxtNum, o.v.nxtFrm, o.v.nxtToo));
        }
        for (const auto& r : theirs) {
            if (SpansMeet(own, r)) return refused(kOverlap, QStringLiteral("FRMNUM"));
            if (SpansMeet(next, r)) return refused(kOverlap, QStringLiteral("NXTFRM"));
        }
        if (self || o.v.carrier != typed.carrier || o.v.sub != typed.sub) continue;
        // Switching to the successor REPLACEs the row under its key: ranges there only move up,
        // whichever of the two rows is saved.
        if (successor && o.v.fix == typed.nxtNum && typed.nxtFrm < o.v.too)
            return refused(kOverlap, QStringLiteral("NXTFRM"));
        if (o.v.active && hasSuccessor(o.v) && o.v.nxtNum == typed.fix && o.v.nxtFrm < typed.too)
            return refused(kOverlap, QStringLiteral("TOONUM"));
        if (typed.active && o.v.active) return refused(kSecondActive, QStringLiteral("USECHK"));
    }

    // A block that has handed out nothing starts at its first serial.
    const qint64 cur = stored && used(stored->v) ? stored->v.cur : typed.frm;
    const QString taknum = stored ? stored->taknum : QString();
    const QList<SqlValue> values{typed.carrier,
                                 typed.sub,
                                 typed.fix,
                                 typed.frm,
                                 typed.too,
                                 cur,
                                 typed.active ? QStringLiteral("Y") : QStringLiteral("N"),
                                 typed.nxtNum,
                                 typed.nxtFrm,
                                 typed.nxtToo,
                                 taknum};
    if (!listed) {
        lock.execute(
            QStringLiteral("insert into J110 (%1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(kBlockColumns),
            values);
    } else {
        // One statement, the key included: a key change loses nothing between delete and insert.
        QList<SqlValue> params = values;
        params << listed->carrier << listed->sub << listed->fix;
        lock.execute(
            QStringLiteral("update J110 set TAKCDE = ?, TAKCD1 = ?, FIXNUM = ?, FRMNUM = ?, "
                           "TOONUM = ?, CURNUM = ?, USECHK = ?, NXTNUM = ?, NXTFRM = ?, "
                           "NXTTOO = ?, TAKNUM = ? where TAKCDE = ? and TAKCD1 = ? and "
                           "FIXNUM = ?"),
            params);
    }
    return BlockOutcome{true, {}, {}, cur};
}

BlockOutcome deleteBlockLocked(RemoteConnection& lock, const BlockValues& listed) {
    const std::optional<StoredBlock> stored = readBlock(lock, listed);
    if (!stored || !asListed(stored->v, listed)) return refused(kStale, QStringLiteral("FIXNUM"));
    if (used(*stored)) return refused(kUsedBlock, QStringLiteral("FIXNUM"));
    lock.execute(QStringLiteral("delete from J110 where TAKCDE = ? and TAKCD1 = ? and FIXNUM = ?"),
                 {listed.carrier, listed.sub, listed.fix});
    return BlockOutcome{true, {}, {}};
}

template <class Work> BlockOutcome inJ110Section(RemoteConnection& lock, Work&& work) {
    std::optional<QString> outdated;
    const BlockOutcome outcome =
        underJ110Lock(lock, refused(kNotSaved, QStringLiteral("FIXNUM")), outdated, work);
    return outdated ? refused(*outdated, QStringLiteral("FIXNUM")) : outcome;
}

} // namespace

BlockOutcome saveBlock(RemoteConnection& lock, const std::optional<BlockValues>& listed,
                       const BlockValues& typed) {
    return inJ110Section(lock, [&] { return saveBlockLocked(lock, listed, typed); });
}

BlockOutcome deleteBlock(RemoteConnection& lock, const BlockValues& listed) {
    return inJ110Section(lock, [&] { return deleteBlockLocked(lock, listed); });
}

} // namespace NumberRules
