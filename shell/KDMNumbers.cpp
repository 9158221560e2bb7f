// Counters, batch numbers, waybill number blocks and number forms of the data module.

#include "shell/KDM.h"

#include "platform/DataError.h"
#include "platform/LockedSection.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/WaybillNumbers.h"

#include <QDateTime>

#include <climits>
#include <optional>

using namespace WaybillNumbers;

namespace {

const QString kJ110Lock = QStringLiteral("lock tables J110 write, J110 AS A READ ");
const QString kJ112Lock = QStringLiteral("lock tables J112 write, J112 AS A READ ");

// After a failed locked section, "unlock tables" once more with its error let through: when even
// that fails, the lock connection itself has failed and the caller must hear so rather than take
// the empty result for a refusal.
void unlockAfterFailure(RemoteConnection& lockConnection, std::optional<LockedSection>& section) {
    if (section)
        section->unlock();
    else
        lockConnection.execute(LockedSection::unlockSql());
}

// One J110 row's numbers.
struct Block {
    qint64 fix, frm, too, cur, nxtNum, nxtFrm, nxtToo;
};

// True when a range whose last used number is `from` still holds n numbers up to `to`.
bool holds(qint64 from, qint64 to, qint64 n) {
    return from >= 0 && to >= from && to - from >= n;
}

std::optional<Block> readActiveBlock(TfKDM& k, const QString& series, const QString& sub) {
    RemoteDataset& q = k.comloc;
    q.setSql(QStringLiteral("select A.FIXNUM, A.FRMNUM, A.TOONUM, A.CURNUM, A.NXTNUM, A.NXTFRM, "
                            "A.NXTTOO from J110 A where A.TAKCDE = ? and A.TAKCD1 = ? and "
                            "A.USECHK = 'Y'"));
    q.setParams({series, sub});
    q.open();
    if (q.isEmpty()) {
        q.close();
        return std::nullopt;
    }
    auto v = [&q](const char* name) {
        return q.fieldByName(QString::fromLatin1(name)).asInteger();
    };
    const Block b{v("FIXNUM"), v("FRMNUM"), v("TOONUM"), v("CURNUM"),
                  v("NXTNUM"), v("NXTFRM"), v("NXTTOO")};
    q.close();
    return b;
}

void setCurrent(TfKDM& k, const QString& series, const QString& sub, qint64 cur) {
    k.LockQuery.setSql(QStringLiteral("update J110 set CURNUM = ? where TAKCDE = ? and "
                                      "TAKCD1 = ? and USECHK = 'Y'"));
    k.LockQuery.setParams({cur, series, sub});
    k.LockQuery.execSql();
}

// Retires the used-up block and makes its prepared successor the active one.
void switchToSuccessor(TfKDM& k, const QString& series, const QString& sub, const Block& b,
                       int aRow) {
    k.LockQuery.setSql(QStringLiteral("update J110 set USECHK = 'N' where TAKCDE = ? and "
                                      "TAKCD1 = ? and USECHK = 'Y'"));
    k.LockQuery.setParams({series, sub});
    k.LockQuery.execSql();
    k.LockQuery.setSql(QStringLiteral(
        "REPLACE INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, NXTNUM, "
        "NXTFRM, NXTTOO) VALUES (?, ?, ?, 'Y', ?, ?, ?, 0, 0, 0)"));
    k.LockQuery.setParams({series, sub, b.nxtNum, b.nxtFrm, b.nxtToo, b.nxtFrm + aRow});
    k.LockQuery.execSql();
}

bool isPostalSeries(const QString& series) {
    return series == QLatin1String("03") || series == QLatin1String("04") ||
           series == QLatin1String("05");
}

// Inside the J110 lock. Every number is formed before anything is written, so a number without
// a valid form costs nothing; a used-up block without a successor that holds the numbers fails
// rather than hand out numbers that belong to no block.
QString reserveOne(TfKDM& k, const QString& build, const QString& series, const QString& sub,
                   int aRow) {
    const std::optional<Block> b = readActiveBlock(k, series, sub);
    if (!b || b->cur < 0) return {};
    if (holds(b->cur, b->too, 1)) {
        const QString number = FormatWaybillNumber(build, b->fix, b->cur + 1);
        if (!number.isEmpty()) setCurrent(k, series, sub, b->cur + aRow);
        return number;
    }
    if (!holds(b->nxtFrm, b->nxtToo, aRow)) return {};
    const QString number = FormatWaybillNumber(build, b->nxtNum, b->nxtFrm + 1);
    if (!number.isEmpty()) switchToSuccessor(k, series, sub, *b, aRow);
    return number;
}

struct Run {
    qint64 fix, first;
    QString firstNumber;
};

// Inside the J110 lock: the whole run comes from the active block or the whole run from its
// successor, never partly from outside either.
std::optional<Run> reserveRun(TfKDM& k, const QString& build, const QString& series,
                              const QString& sub, int aRow) {
    const std::optional<Block> b = readActiveBlock(k, series, sub);
    if (!b || b->cur < 0) return std::nullopt;
    const bool fits = holds(b->cur, b->too, aRow);
    if (!fits && !holds(b->nxtFrm, b->nxtToo, aRow)) return std::nullopt;
    const qint64 fix = fits ? b->fix : b->nxtNum;
    const qint64 first = fits ? b->cur + 1 : b->nxtFrm + 1;
    const qint64 last = first + aRow - 1;
    // The caller takes prefix and serial as Integer.
    if (fix < 0 || fix > INT_MAX || last > INT_MAX) return std::nullopt;
    const QString firstNumber = FormatWaybillNumber(build, fix, first);
    if (firstNumber.isEmpty() || FormatWaybillNumber(build, fix, last).isEmpty())
        return std::nullopt;
    if (fits)
        setCurrent(k, series, sub, b->cur + aRow);
    else
        switchToSuccessor(k, series, sub, *b, aRow);
    return Run{fix, first, firstNumber};
}

bool isTwoDigits(const QString& s) {
    return s.size() == 2 && s[0] >= u'0' && s[0] <= u'9' && s[1] >= u'0' && s[1] <= u'9';
}

// "SERG" / "CHKP" + a service: only a two-digit service that R001_BA really has a column for.
QString serviceColumn(TfKDM& k, const char* stem, const QString& aser) {
    if (!isTwoDigits(aser)) return {};
    const QString column = QString::fromLatin1(stem) + aser;
    return k.tableHasColumn(QStringLiteral("R001_BA"), column) ? column : QString();
}

// prefix + the first eight characters of the reserved number + their S10 digit + suffix.
QString s10Form(const QString& reserved, const QString& prefix, const QString& suffix) {
    if (reserved.isEmpty()) return {};
    const QString eight = reserved.left(8);
    return prefix + eight + QString::number(S10CheckDigit(eight)) + suffix;
}

QString uspsNumber(TfKDM& k, double awei, const QString& azip, const QString& mailerId) {
    if (mailerId.isEmpty()) return {};
    const QString serviceType = UspsServiceType(awei, azip);
    const QString reserved = k.gm_LastSongJangNumber(QStringLiteral("59"), QStringLiteral("3"), 1);
    if (reserved.isEmpty()) return {};
    return UspsBarcodeNumber(serviceType, mailerId, reserved, azip);
}

} // namespace

// ---- counters and batch numbers ----

QString TfKDM::gm_MaxChh_Find(const QString& acuscde, const QString& aadddat) {
    std::optional<LockedSection> section;
    QString result;
    try {
        section.emplace(db_lock, kJ112Lock);
        comloc.setSql(QStringLiteral("select A.ADDDAT, A.CUSCDE, A.ADMCHH from J112 A where "
                                     "A.ADDDAT = ? and A.CUSCDE = ?"));
        comloc.setParams({aadddat, acuscde});
        comloc.open();
        if (!comloc.isEmpty()) {
            const qint64 n = comloc.fieldByName(QStringLiteral("ADMCHH")).asInteger() + 1;
            comloc.close();
            execqry.setSql(
                QStringLiteral("update J112 set ADMCHH = ? where ADDDAT = ? and CUSCDE = ?"));
            execqry.setParams({n, aadddat, acuscde});
            execqry.execSql();
            result = QString::number(n);
        } else {
            comloc.close();
            execqry.setSql(
                QStringLiteral("REPLACE INTO J112 (ADDDAT, CUSCDE, ADMCHH) VALUES (?, ?, 1)"));
            execqry.setParams({aadddat, acuscde});
            execqry.execSql();
            result = QStringLiteral("1");
        }
        section->unlock();
        return result;
    } catch (const DataError&) {
    }

    // MariaDB refuses a write to ERRLOG while J112 is locked: unlock first, then log. When the
    // lock connection itself failed, these errors reach the caller.
    unlockAfterFailure(db_lock, section);
    execqry.setSql(QStringLiteral("insert into ERRLOG (LOGTIM, SVRIPP, CURLOG) values (?, ?, ?)"));
    execqry.setParams({QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm")),
                       QString(), QStringLiteral("거래처 최종차수 실행시 에러")});
    execqry.execSql();

    // The shipments' own batches, without the lock; the special batches don't count.
    try {
        comloc.setSql(
            QStringLiteral("select A.ADMCHH from L111 A where A.CUSCDE = ? and A.ADDDAT = ? and "
                           "A.ADMCHH not in (999, 998, 996, 995, 994, 993) order by A.ADDDAT desc, "
                           "A.ADMCHH desc limit 1"));
        comloc.setParams({acuscde, aadddat});
        comloc.open();
        result = comloc.isEmpty() ? QStringLiteral("1")
                                  : QString::number(comloc.field(0).asInteger() + 1);
        comloc.close();
        return result;
    } catch (const DataError&) {
        return {};
    }
}

int TfKDM::gm_MaxSer_Find(const QString& acuscde, const QString& aadddat) {
    if (!openComqry(QStringLiteral("select ADMSER from L111 where CUSCDE = ? and ADDDAT = ? "
                                   "order by ADDDAT desc, ADMSER desc limit 1"),
                    {acuscde, aadddat}))
        return 1;
    const int result = comqry.isEmpty() ? 1 : int(comqry.field(0).asInteger()) + 1;
    comqry.close();
    return result;
}

QString TfKDM::gm_LastKey_Find(const QString& acurdat) {
    try {
        KeyQry.setSql(QStringLiteral("select * from J800 where CURDAT = ?"));
        KeyQry.setParams({acurdat});
        KeyQry.open();
        const bool found = !KeyQry.isEmpty();
        const qint64 n = found ? KeyQry.fieldByName(QStringLiteral("CURSER")).asInteger() + 1 : 1;
        KeyQry.close();
        Inc_KeyQry.setSql(found
                              ? QStringLiteral("update J800 set CURSER = ? where CURDAT = ?")
                              : QStringLiteral("insert into J800 (CURSER, CURDAT) values (?, ?)"));
        Inc_KeyQry.setParams({n, acurdat});
        Inc_KeyQry.execSql();
        return QString::number(n);
    } catch (const DataError&) {
        return {};
    }
}

int TfKDM::gm_VMaxSer_Find(const QString& acuscde, const QString& aadddat) {
    comquery.setSql(QStringLiteral("select ADMSER from V111 where CUSCDE = ? and ADDDAT = ? "
                                   "order by ADDDAT desc, ADMSER desc limit 1"));
    comquery.setParams({acuscde, aadddat});
    comquery.open();
    const int result = comquery.isEmpty() ? 1 : int(comquery.field(0).asInteger()) + 1;
    comquery.close();
    return result;
}

double TfKDM::gm_VMaxChh_Find(const QString& acuscde, const QString& aadddat,
                              const QString& apancde) {
    comquery.setSql(QStringLiteral("select ADMCHH from V111 where CUSCDE = ? and ADDDAT = ? and "
                                   "PANCDE = ? order by ADDDAT desc, ADMCHH desc limit 1"));
    comquery.setParams({acuscde, aadddat, apancde});
    comquery.open();
    const double result = comquery.isEmpty() ? 1 : comquery.field(0).asFloat() + 1;
    comquery.close();
    return result;
}

// ---- waybill number blocks ----

QString TfKDM::gm_LastSongJangNumber(const QString& atakcde, const QString& awipgbn, int aRow) {
    // A count below one would hand out the last number again.
    if (aRow < 1) return {};
    const QString build = atakcde.isEmpty() ? gDEFTAK : atakcde;
    const QString series = build == QLatin1String("06") ? QStringLiteral("04") : build;
    const QString sub = isPostalSeries(series) ? QString() : awipgbn;

    std::optional<LockedSection> section;
    QString result;
    try {
        section.emplace(db_lock, kJ110Lock);
        result = reserveOne(*this, build, series, sub, aRow);
    } catch (const DataError&) {
        result.clear();
    }
    unlockAfterFailure(db_lock, section);
    return result;
}

QString TfKDM::gm_LastSongJangNumber_Fix(const QString& atakcde, const QString& awipgbn, int aRow,
                                         int& aFix, int& aSer) {
    if (aFix != 0 || aSer != 0) return gm_create_Duncde(atakcde, awipgbn, aFix, aSer);
    if (aRow < 1) return {};
    const QString build = atakcde.isEmpty() ? gDEFTAK : atakcde;
    const QString series = build == QLatin1String("06") ? QStringLiteral("04") : build;
    QString sub = awipgbn == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("3");
    if (isPostalSeries(series)) sub.clear();

    std::optional<LockedSection> section;
    std::optional<Run> run;
    try {
        section.emplace(db_lock, kJ110Lock);
        run = reserveRun(*this, build, series, sub, aRow);
    } catch (const DataError&) {
        run.reset();
    }
    unlockAfterFailure(db_lock, section);
    if (!run) return {};
    aFix = int(run->fix);
    aSer = int(run->first);
    return run->firstNumber;
}

QString TfKDM::gm_TakbaesaCode([[maybe_unused]] const QString& aGUKGAA, QString& AlphaCode) {
    AlphaCode = QStringLiteral("D");
    return QStringLiteral("03");
}

int TfKDM::gm_TakbaesaFixDuncde(const QString& atakcde) {
    int result = -1;
    if (openComqry(QStringLiteral("select FIXNUM from J110 where TAKCDE = ? and USECHK = 'Y'"),
                   {atakcde})) {
        if (!comqry.isEmpty()) result = int(comqry.field(0).asInteger());
        comqry.close();
    }
    if (result == -1)
        MessageBox(QStringLiteral("바코드 고정번호를 새로 등록하세요..."),
                   QStringLiteral("Information"));
    return result;
}

int TfKDM::gm_daehanFixNumber() {
    bool ok = false;
    const int result =
        gm_Rtn_ResultString(QStringLiteral("select CDENME from J104 where JOBCDE = 'C-016' and "
                                           "CDEKEY = '01'"))
            .trimmed()
            .toInt(&ok);
    if (ok) return result;
    MessageBox(QStringLiteral("대한통운 바코드 고정번호를 새로 등록하세요..."),
               QStringLiteral("Information"));
    return -1;
}

QString TfKDM::gm_TAKCDE_Find(const QString& aBUNRUU) {
    return CarrierOfSortCode(aBUNRUU);
}

QString TfKDM::gm_GiigbnTakbaesaCode(const QString& agiigbn) {
    return gm_Rtn_ResultString(
               QStringLiteral("select REMAR3 from J104 where JOBCDE = 'C-009' and CDEKEY = ?"),
               {agiigbn})
        .trimmed();
}

QString TfKDM::gm_GiigbnTakbaesaName(const QString& atakcde) {
    return gm_Rtn_ResultString(
               QStringLiteral("select CDENME from J104 where JOBCDE = 'C-025' and CDEKEY = ?"),
               {atakcde})
        .trimmed();
}

QString TfKDM::gm_TakbaesaCode_Alpha(const QString& azipcde, const QString& apikchk) {
    if (apikchk != QLatin1String("1") && gPIKPST == QLatin1String("Y")) return QStringLiteral("C");
    if (!openComqry(QStringLiteral("select A.BUNRUU, IFNULL(B.ZIPCDE, '') AS ZIPCDE1 from J707 A "
                                   "left outer join J708 B on B.ZIPCDE = A.ZIPCDE "
                                   "where A.ZIPCDE = ?"),
                    {azipcde}))
        return {};
    const bool found = !comqry.isEmpty();
    const QString bunruu =
        found ? comqry.fieldByName(QStringLiteral("BUNRUU")).asString() : QString();
    const bool special =
        found && !comqry.fieldByName(QStringLiteral("ZIPCDE1")).asString().isEmpty();
    comqry.close();
    if (bunruu == QLatin1String("A") || bunruu == QLatin1String("B") ||
        bunruu == QLatin1String("T"))
        return bunruu;
    if (bunruu == QLatin1String("C") && gPSTUSE == QLatin1String("Y")) return QStringLiteral("C");
    return special ? QStringLiteral("C") : QStringLiteral("J");
}

int TfKDM::gm_LastSongJangNumber_Block(const QString& atakcde, const QString& acuscde,
                                       [[maybe_unused]] int aFixDuncde, [[maybe_unused]] int aRow) {
    static const QStringList carriers = {"01", "02", "04", "05"};
    if (!carriers.contains(atakcde)) return 0;
    qint64 n = 0;
    try {
        comloc.setSql(
            QStringLiteral("select A.FRMNUM, A.TOONUM, A.LSTNUM from J113 A where A.CUSCDE = ?"));
        comloc.setParams({acuscde});
        comloc.open();
        if (!comloc.isEmpty()) {
            const qint64 lst = comloc.fieldByName(QStringLiteral("LSTNUM")).asInteger();
            const qint64 too = comloc.fieldByName(QStringLiteral("TOONUM")).asInteger();
            // A used-up customer range starts again.
            n = lst < too ? lst : comloc.fieldByName(QStringLiteral("FRMNUM")).asInteger();
        }
        comloc.close();
    } catch (const DataError&) {
        return 0;
    }
    // The customer's last number is prepared for writing but, as it always was, never written.
    transquery.setSql(QStringLiteral("update J113 set LSTNUM = ? where CUSCDE = ?"));
    transquery.setParams({n + 1, acuscde});
    return int(n + 1);
}

int TfKDM::gm_VMukcdeMaxSer_Find(int aFixDuncde, int aRow) {
    // TJ11 is only a token that keeps two clients out of the same prefix's counter.
    std::optional<LockedSection> section;
    try {
        if (aRow != 1) section.emplace(db_lock, QStringLiteral("lock tables TJ11 write"));
        comquery.setSql(QStringLiteral("select A.LSTSER AS SERNUM from J111 A where A.FIXNUM = ?"));
        comquery.setParams({aFixDuncde});
        comquery.open();
        const bool found = !comquery.isEmpty();
        const qint64 old = found ? comquery.fieldByName(QStringLiteral("SERNUM")).asInteger() : 0;
        comquery.close();
        if (found && old + aRow > 999999999) {
            if (section) section->unlock();
            MessageBox(QStringLiteral("일련번호를 모두 사용하였습니다..."),
                       QStringLiteral("Information"));
            return -1;
        }
        transquery.setSql(found
                              ? QStringLiteral("update J111 set LSTSER = ? where FIXNUM = ?")
                              : QStringLiteral("insert into J111 (LSTSER, FIXNUM) values (?, ?)"));
        transquery.setParams({old + aRow, aFixDuncde});
        transquery.execSql();
        if (section) section->unlock();
        return int(old + 1);
    } catch (const DataError&) {
        return -1;
    }
}

QString TfKDM::gm_LastSongJangNumber_along([[maybe_unused]] const QString& atakcde,
                                           [[maybe_unused]] const QString& awipgbn,
                                           [[maybe_unused]] int aRow) {
    return {};
}

QString TfKDM::gm_LastSongJangNumber2([[maybe_unused]] const QString& atakcde,
                                      [[maybe_unused]] const QString& awipgbn,
                                      [[maybe_unused]] int aRow) {
    return {};
}

QString TfKDM::gm_VLastSongJangNumber() {
    return {};
}

// ---- number forms ----

QString TfKDM::gm_create_Duncde(const QString& atakcde, [[maybe_unused]] const QString& awipgbn,
                                int aFixDuncde, int asernum) {
    return FormatWaybillNumber(atakcde, aFixDuncde, asernum);
}

QString TfKDM::gm_Kpacket_creage(const QString& aser, const QString& aguk) {
    const QString serg = serviceColumn(*this, "SERG", aser);
    if (serg.isEmpty()) return {};
    // The prefix is read before the number is drawn, so a failed read wastes no number.
    if (!openComqry(QStringLiteral("select CHKP14 from R001_BA where GUKGAA = ? and "
                                   "IFNULL(UPPER(%1), '') <> 'X'")
                        .arg(serg),
                    {aguk.toUpper()}))
        return {};
    const QString prefix = comqry.isEmpty() ? QString() : comqry.field(0).asString();
    comqry.close();
    const QString number = gm_LastSongJangNumber(QStringLiteral("06"), QStringLiteral("3"), 1);
    // Without a number there is no K-Packet number: the caller must see the failure.
    if (number.isEmpty()) return {};
    return prefix + number + QStringLiteral("KR");
}

bool TfKDM::gm_kpacket_yes(const QString& aser, const QString& aguk) {
    const QString serg = serviceColumn(*this, "SERG", aser);
    const QString chkp = serviceColumn(*this, "CHKP", aser);
    if (serg.isEmpty() || chkp.isEmpty()) return false;
    if (!openComqry(QStringLiteral("select 1 from R001_BA where GUKGAA = ? and "
                                   "IFNULL(UPPER(%1), '') <> 'X' and IFNULL(%2, '') <> ''")
                        .arg(serg, chkp),
                    {aguk}))
        return false;
    const bool found = !comqry.isEmpty();
    comqry.close();
    return found;
}

QString TfKDM::gm_sevice_to_kpacket(const QString& aguk) {
    static const QStringList own = {"US", "JP", "SG", "MY"};
    if (own.contains(aguk.toUpper())) return QStringLiteral("0");
    if (!openComqry(QStringLiteral("select SERG14, SERG13 from R001_BA where GUKGAA = ?"), {aguk}))
        return QStringLiteral("0");
    QString result = QStringLiteral("1");
    if (!comqry.isEmpty()) {
        if (comqry.field(0).asString().toUpper() != QLatin1String("X"))
            result = QStringLiteral("1");
        else if (comqry.field(1).asString().toUpper() != QLatin1String("X"))
            result = QStringLiteral("2");
        else
            result = QStringLiteral("0");
    }
    comqry.close();
    return result;
}

QString TfKDM::wf_ems_creage(const QString& atak) {
    if (atak != QLatin1String("04") && atak != QLatin1String("05")) return {};
    return gm_LastSongJangNumber(atak, QStringLiteral("3"), 1);
}

QString TfKDM::wf_rgSong_creage() {
    return s10Form(gm_LastSongJangNumber(QStringLiteral("RG"), QStringLiteral("3"), 1),
                   QStringLiteral("RG"), QStringLiteral("MY"));
}

QString TfKDM::wf_laSong_creage() {
    return s10Form(gm_LastSongJangNumber(QStringLiteral("LA"), QStringLiteral("3"), 1),
                   QStringLiteral("LA"), QStringLiteral("MY"));
}

QString TfKDM::wf_rmSong_creage([[maybe_unused]] const QString& aCjaddr) {
    return s10Form(gm_LastSongJangNumber2(QStringLiteral("RM"), QStringLiteral("3"), 1),
                   QStringLiteral("RM"), QStringLiteral("KR"));
}

QString TfKDM::wf_JPSong_creage(const QString& aDUNCDE) {
    QString kix;
    try {
        comquery.setSql(QStringLiteral("select C.JP_KIX from L111 A inner join L003 C on "
                                       "C.CUSCDE = A.CUSCDE where A.DUNCDE = ?"));
        comquery.setParams({aDUNCDE});
        comquery.open();
        if (!comquery.isEmpty()) kix = comquery.field(0).asString();
        comquery.close();
    } catch (const DataError&) {
        return {};
    }
    return gm_LastSongJangNumber(kix == QLatin1String("Y") ? QStringLiteral("JR")
                                                           : QStringLiteral("JP"),
                                 QStringLiteral("3"), 1);
}

QString TfKDM::wf_sgSong_creage(const QString& aOwntel, const QString& aSergbn) {
    if (aSergbn == QLatin1String("01") || aSergbn == QLatin1String("81")) {
        const QString n = gm_LastSongJangNumber(QStringLiteral("SP"), QStringLiteral("3"), 1);
        return n.isEmpty() ? QString() : QStringLiteral("CJ") + n;
    }

    if (aSergbn == QLatin1String("04")) {
        const QString account = Settings::sgPostAccount();
        if (account.isEmpty()) return {};
        QString running = QStringLiteral("0001");
        try {
            comquery.setSql(QStringLiteral("select max(CHNCDE) from L111 where "
                                           "RIGHT(OWNTEL, 8) = ?"));
            comquery.setParams({aOwntel});
            comquery.open();
            const QString top = comquery.isEmpty() ? QString() : comquery.field(0).asString();
            comquery.close();
            const QString last = top.mid(17, 4);
            if (top.left(8) == account.left(8) && last.size() == 4 && IsAllDigits(last))
                running = ZeroPad(QString::number(last.toInt() + 1), 4);
        } catch (const DataError&) {
            return {};
        }
        return account + ZeroPad(aOwntel, 8) + running;
    }

    if (aSergbn == QLatin1String("02")) {
        // The SG series is formed as the month "YYYYMM" and a five-digit running number (see
        // SgMonthNumber). A new month moves the active block to that month once: only a block
        // of an earlier month is reset, so a second client's reset changes nothing, and a month
        // already used keeps its row, whose key makes a repeated reset fail instead of handing
        // out that month's numbers again.
        const QString courier = Settings::sgCourierAccount();
        const QString month = gm_Rtn_SysDateTime(QStringLiteral("YYYYMM"));
        if (courier.isEmpty() || month.size() != 6) return {};
        QString n = gm_LastSongJangNumber(QStringLiteral("SG"), QStringLiteral("3"), 1);
        if (n.isEmpty()) return {};
        if (n.left(6) != month) {
            try {
                comquery.setSql(QStringLiteral(
                    "update J110 set FIXNUM = ?, FRMNUM = 1, CURNUM = 1 where TAKCDE = 'SG' and "
                    "TAKCD1 = '3' and USECHK = 'Y' and FIXNUM < ?"));
                comquery.setParams({month.toLongLong(), month.toLongLong()});
                comquery.execSql();
            } catch (const DataError&) {
                return {};
            }
            n = gm_LastSongJangNumber(QStringLiteral("SG"), QStringLiteral("3"), 1);
            if (n.left(6) != month) return {};
        }
        return courier + month + n.mid(6, 5);
    }

    return s10Form(gm_LastSongJangNumber(QStringLiteral("SR"), QStringLiteral("3"), 1),
                   QStringLiteral("RX"), QStringLiteral("SG"));
}

QString TfKDM::wf_USPS_creage(double awei, const QString& azip) {
    return uspsNumber(*this, awei, azip, Settings::uspsMailerId());
}

QString TfKDM::wf_USPS_creage2(double awei, const QString& azip) {
    return uspsNumber(*this, awei, azip, Settings::uspsMailerId2());
}
