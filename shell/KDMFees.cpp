// The data module's fee lookup and column check, customer scope and balance, and its smaller
// routines: column letters, the EMS item text check, department popups, phone numbers, print forms,
// the J105 list, the staff assignment and the lock-connection wrappers.

#include "shell/KDM.h"

#include "platform/DataError.h"
#include "platform/Decimal.h"
#include "platform/LockedSection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/PopupQuery.h"
#include "platform/RegistryKey.h"
#include "shell/Session.h"
#include "shell/rules/TextRoutines.h"

#include <QHash>
#include <QRegularExpression>
#include <QWidget>

#include <optional>

namespace {

const QString kNoRateMsg = QStringLiteral("해당 중량값에 대한 요금내역이 없습니다.");
const QString kDataErrorMsg = QStringLiteral("요금 데이터 등록 중에 에러가 발생하였습니다.");

// Closes the dataset when the reading is done, also when it throws.
class OpenedQuery {
public:
    OpenedQuery(RemoteDataset& ds, const QString& sql, const QList<SqlValue>& params) : m_ds(ds) {
        m_ds.setSql(sql);
        m_ds.setParams(params);
        m_ds.open();
    }
    ~OpenedQuery() { m_ds.close(); }
    OpenedQuery(const OpenedQuery&) = delete;
    OpenedQuery& operator=(const OpenedQuery&) = delete;

    bool hasRow() const { return !m_ds.eof(); }
    RemoteField field(int column) const { return m_ds.field(column); }

private:
    RemoteDataset& m_ds;
};

// A number column: NULL, empty or a text that is no number count as 0.
Decimal decimalOf(const RemoteField& f) {
    if (f.isNull()) return {};
    return Decimal::parse(f.asString()).value_or(Decimal());
}

// The first column of the first row; nothing without a row.
std::optional<Decimal> firstDecimal(RemoteDataset& ds, const QString& sql,
                                    const QList<SqlValue>& params) {
    OpenedQuery q(ds, sql, params);
    if (!q.hasRow()) return std::nullopt;
    return decimalOf(q.field(0));
}

std::optional<QString> firstText(RemoteDataset& ds, const QString& sql,
                                 const QList<SqlValue>& params) {
    OpenedQuery q(ds, sql, params);
    if (!q.hasRow()) return std::nullopt;
    return q.field(0).asString();
}

bool anyRow(RemoteDataset& ds, const QString& sql, const QList<SqlValue>& params) {
    OpenedQuery q(ds, sql, params);
    return q.hasRow();
}

// Whole won as the balance and the per-customer charges read their amounts.
qint64 wholeWon(const Decimal& amount) {
    return amount.toInt64(Decimal::Rounding::HalfUp);
}

// ---- rate columns -------------------------------------------------------------------------

// The real columns of the rate tables and of the tables tableHasColumn checks, by server and
// table: upper-cased name to the table's own spelling. Read once; a name that is missing makes one
// fresh read before it is refused, so a column added on the server is found without a restart.
QHash<QString, QHash<QString, QString>> gColumns;

QHash<QString, QString> readColumns(RemoteDataset& ds, const QString& table) {
    QHash<QString, QString> columns;
    OpenedQuery q(ds,
                  QStringLiteral("select COLUMN_NAME from information_schema.COLUMNS "
                                 "where TABLE_SCHEMA = database() and TABLE_NAME = ?"),
                  {table});
    for (; !ds.eof(); ds.next()) {
        const QString name = ds.field(0).asString();
        columns.insert(name.toUpper(), name);
    }
    return columns;
}

QString realColumn(RemoteDataset& ds, const QString& table, const QString& name) {
    const QString key = (ds.connection() ? ds.connection()->serverUri() : QString()) + u'|' + table;
    const QString upper = name.toUpper();
    const auto it = gColumns.constFind(key);
    if (it != gColumns.constEnd() && it->contains(upper)) return it->value(upper);
    const QHash<QString, QString> columns = readColumns(ds, table);
    gColumns.insert(key, columns);
    return columns.value(upper);
}

[[noreturn]] void refuseColumn(const QString& table, const QString& name) {
    // The same error the server gives for a column the table lacks.
    throw DataError(DataError::Kind::Statement,
                    QStringLiteral("Unknown column '%1' in '%2'").arg(name, table), 1054,
                    QStringLiteral("42S22"));
}

// A zone or country column ("03YOGM", "USYOGM") of R102, R103, R104 or R106, quoted for the
// statement; DataError when the table has no such rate column.
QString rateColumn(RemoteDataset& ds, const QString& table, const QString& name) {
    const QString real = name.endsWith(QLatin1String("YOGM"), Qt::CaseInsensitive)
                             ? realColumn(ds, table, name)
                             : QString();
    if (real.isEmpty()) refuseColumn(table, name);
    return u'`' + real + u'`';
}

// A price-grade column of R002 named by J104 'W-002'; the key columns are no rates.
QString gradeColumn(RemoteDataset& ds, const QString& name) {
    static const QStringList keys = {QStringLiteral("SERGBN"), QStringLiteral("GUKGAA"),
                                     QStringLiteral("WEIGHT")};
    const QString real = keys.contains(name.trimmed().toUpper())
                             ? QString()
                             : realColumn(ds, QStringLiteral("R002"), name.trimmed());
    if (real.isEmpty()) refuseColumn(QStringLiteral("R002"), name);
    return u'`' + real + u'`';
}

// ---- fee lookup ---------------------------------------------------------------------------

Decimal weightOf(const QString& awei) {
    const std::optional<Decimal> w = Decimal::parse(awei);
    if (!w)
        throw ConvertError(awei,
                           QStringLiteral("'%1' is not a valid floating point value").arg(awei));
    return *w;
}

// The EMS discount: the smallest whole won not below rate − rate × percent / 100.
Decimal discounted(const Decimal& rate, const Decimal& percent) {
    return (rate - rate * percent / Decimal(100)).ceil(0);
}

bool isUsTerritory(const QString& country) {
    static const QStringList territories = {QStringLiteral("MH"), QStringLiteral("PR"),
                                            QStringLiteral("PW"), QStringLiteral("VI"),
                                            QStringLiteral("WS"), QStringLiteral("GU")};
    return territories.contains(country);
}

bool hasCode(RemoteDataset& ds, const char* jobcde, const QString& key) {
    return anyRow(ds, QStringLiteral("select CDEKEY from J104 where JOBCDE = ? and CDEKEY = ?"),
                  {QString::fromLatin1(jobcde), key});
}

std::optional<QString> zoneOf(RemoteDataset& ds, const char* service, const QString& country) {
    const std::optional<QString> zone =
        firstText(ds, QStringLiteral("select GUNYOK from R019 where SERGBN = ? and GUKGAA = ?"),
                  {QString::fromLatin1(service), country});
    if (!zone) return std::nullopt;
    return zone->trimmed();
}

// The older lookups: R002 by the waybill's customer grade.
Decimal priceByWaybill(TfKDM& k, const QString& adun, const QString& aguk, const QString& awei,
                       const QString& aser, Decimal& gWONAMT, Decimal& gHALRAT, QString& gERRMSG) {
    const Decimal weight = weightOf(awei);
    if (weight.isZero()) {
        gWONAMT = Decimal();
        gHALRAT = Decimal();
        gERRMSG = kNoRateMsg;
        return {};
    }
    gERRMSG.clear();
    try {
        QString dangbn;
        Decimal halrat;
        {
            OpenedQuery q(k.qry1,
                          QStringLiteral("select B.DANGBN, B.HALRAT from L111 A "
                                         "join L003 B on B.CUSCDE = A.CUSCDE where A.DUNCDE = ?"),
                          {adun});
            if (q.hasRow()) {
                dangbn = q.field(0).asString().trimmed();
                halrat = decimalOf(q.field(1));
            }
        }
        QString grade;
        if (!dangbn.isEmpty()) {
            const std::optional<QString> name = firstText(
                k.qry2,
                QStringLiteral("select JOBNME from J104 where JOBCDE = 'W-002' and CDEKEY = ?"),
                {dangbn});
            if (name && !name->trimmed().isEmpty()) grade = gradeColumn(k.comquery, *name);
        }
        const QString sql = QStringLiteral(
            "select B.%1 from R001 A join R002 B on B.GUKGAA = A.GUKGAA "
            "where A.GUKGAA = ? and B.WEIGHT >= ? and B.SERGBN = ?%2 order by B.WEIGHT limit 1");
        const QList<SqlValue> params = {aguk, weight.toSqlValue(), aser};
        std::optional<Decimal> rate;
        if (!grade.isEmpty())
            rate = firstDecimal(
                k.qry, sql.arg(grade, QStringLiteral(" and B.") + grade + QStringLiteral(" > 0")),
                params);
        else
            rate = firstDecimal(k.qry, sql.arg(QStringLiteral("YOOGUM"), QString()), params);
        if (!rate || rate->isZero())
            rate = firstDecimal(
                k.qry, sql.arg(QStringLiteral("YOOGUM"), QStringLiteral(" and B.YOOGUM <> 0")),
                params);
        const Decimal found = rate.value_or(Decimal());
        Decimal result = found;
        gWONAMT = found;
        gHALRAT = Decimal();
        if (aser == QLatin1String("04")) {
            gHALRAT = halrat;
            if (!found.isZero() && !halrat.isZero()) result = discounted(found, halrat);
        }
        if (result.isZero()) gERRMSG = kNoRateMsg;
        return result;
    } catch (const DataError&) {
        gERRMSG = kDataErrorMsg;
        return {};
    }
}

// ---- other routines -----------------------------------------------------------------------

bool isSuperUser() {
    return gUserKind == UserKind::Super;
}

bool levelSeesAll() {
    return isSuperUser() || gLVLCDE.startsWith(u'1');
}

// gLVLCDE as a LIKE pattern that matches the text itself, not its wildcards.
QString likeLiteral(const QString& s) {
    QString out = s;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'%', QStringLiteral("\\%"));
    out.replace(u'_', QStringLiteral("\\_"));
    return out;
}

bool isEmsSymbolChar(QChar c) {
    static const QString symbols = QStringLiteral(",.()#~:;<>&@ -_");
    return symbols.contains(c);
}

// The two staff numbers the assignment writes for the sort codes "N" and "C".
QString sortStaff(const char* name) {
    return RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\staff"))
        .readString(QString::fromLatin1(name));
}

QString dashed(const QString& t, std::initializer_list<int> parts) {
    QStringList groups;
    int at = 0;
    for (int n : parts) {
        groups << t.mid(at, n);
        at += n;
    }
    return groups.join(u'-');
}

// The dash forms of 9, 10 and 11 digits; nothing for other lengths.
std::optional<QString> telDashes(const QString& t) {
    switch (t.size()) {
    case 9:
        return dashed(t, {2, 3, 4});
    case 10:
        return t.startsWith(QLatin1String("02")) ? dashed(t, {2, 4, 4}) : dashed(t, {3, 3, 4});
    case 11:
        return dashed(t, {3, 4, 4});
    default:
        return std::nullopt;
    }
}

} // namespace

// ---- column check --------------------------------------------------------------------------

bool TfKDM::tableHasColumn(const QString& table, const QString& column) {
    try {
        return !realColumn(comqry, table, column).isEmpty();
    } catch (const DataError&) {
        return false;
    }
}

// ---- fee lookup ---------------------------------------------------------------------------

Decimal TfKDM::gm_find_yoogum3(const QString& acus, const QString& aguk, const QString& awei,
                               const QString& aser, Decimal& gWONAMT, Decimal& gCHUAMT,
                               Decimal& gHALRAT, QString& gERRMSG) {
    gERRMSG.clear();
    const Decimal weight = weightOf(awei);
    if (weight.isZero()) {
        gWONAMT = Decimal();
        gHALRAT = Decimal();
        gERRMSG = kNoRateMsg;
        return {};
    }
    const SqlValue w = weight.toSqlValue();
    const bool ems = aser == QLatin1String("04");
    const QString country = isUsTerritory(aguk) ? QStringLiteral("US") : aguk;
    std::optional<Decimal> rate;
    if (!ems && aser != QLatin1String("05") && aser != QLatin1String("06")) {
        rate = firstDecimal(
            comquery,
            QStringLiteral(
                "select YOOGUM from R002 where GUKGAA = ? and WEIGHT >= ? order by WEIGHT limit 1"),
            {aguk, w});
    } else {
        const QString table = ems                           ? QStringLiteral("R102")
                              : aser == QLatin1String("05") ? QStringLiteral("R103")
                                                            : QStringLiteral("R104");
        QString column;
        if (aser == QLatin1String("05")) {
            const std::optional<QString> zone = zoneOf(comquery, "05", country);
            if (!zone) return {};
            column = zone->rightJustified(2, u'0') + QStringLiteral("YOGM");
        } else if (hasCode(comquery, "R-102", country)) {
            column = country + QStringLiteral("YOGM");
        } else if (!ems) {
            return {}; // K-Packet goes only to the listed countries
        } else {
            const std::optional<QString> zone = zoneOf(comquery, "04", country);
            if (!zone) return {};
            column = u'0' + *zone + QStringLiteral("YOGM");
        }
        const QString rateCol = rateColumn(comquery, table, column);
        rate = firstDecimal(
            qry,
            QStringLiteral("select %1 from %2 where WEIGHT >= ? order by WEIGHT limit 1")
                .arg(rateCol, table),
            {w});
    }
    if (!rate || rate->isZero()) {
        gERRMSG = kNoRateMsg;
        return {};
    }
    // Only EMS takes the customer's discount, so only EMS reads it.
    const Decimal halrat =
        ems ? firstDecimal(qry2, QStringLiteral("select HALRAT from L003 where CUSCDE = ?"), {acus})
                  .value_or(Decimal())
            : Decimal();
    gCHUAMT = Decimal();
    gHALRAT = halrat;
    gWONAMT = *rate;
    if (!ems) return *rate;
    const Decimal result = halrat.isZero() ? *rate : discounted(*rate, halrat);
    if (hasCode(comquery, "R-106", country)) {
        const QString extraCol =
            rateColumn(comquery, QStringLiteral("R106"), country + QStringLiteral("YOGM"));
        gCHUAMT = firstDecimal(qry1,
                               QStringLiteral("select %1 from R106 where WEIGHT >= ? "
                                              "order by WEIGHT limit 1")
                                   .arg(extraCol),
                               {w})
                      .value_or(Decimal());
    }
    return result;
}

Decimal TfKDM::gm_find_yoogum2(const QString& adun, const QString& aguk, const QString& awei,
                               const QString& aser, Decimal& gWONAMT, Decimal& /*gCHUAMT*/,
                               Decimal& gHALRAT, QString& gERRMSG) {
    return priceByWaybill(*this, adun, aguk, awei, aser, gWONAMT, gHALRAT, gERRMSG);
}

Decimal TfKDM::gm_find_yoogum(const QString& adun, const QString& aguk, const QString& awei,
                              const QString& aser, Decimal& gWONAMT, Decimal& gHALRAT,
                              QString& gERRMSG) {
    return priceByWaybill(*this, adun, aguk, awei, aser, gWONAMT, gHALRAT, gERRMSG);
}

// ---- customer scope, balance and customer lookups -----------------------------------------

PopupQuery TfKDM::gm_cuscdeauthority_make(const QString& /*aValue*/) {
    // By department, not user kind: every user of the branches' department and no customer.
    if (gDPTCDE == kBranchDepartment)
        return PopupQuery(QStringLiteral("Select CUSCDE[거래처코드], CUSNME[거래처명] from L003 "
                                         "WHERE ((ENDDAT = '' OR ENDDAT IS NULL) AND BIZSAB = ?) "),
                          {gDAESAB});
    return PopupQuery(QStringLiteral("Select CUSCDE[거래처코드], CUSNME[거래처명] from L003 "));
}

qint64 TfKDM::gm_CUST_JANAMT(const QString& CUSCDE, const QString& JANDAT) {
    try {
        const QString month = JANDAT.left(6);
        const QString previous = AddMonthsYm(month, -1);
        const QString from = month + QStringLiteral("01");
        const Decimal opening =
            firstDecimal(comqry,
                         QStringLiteral("select STKAMT from K120 where CUSCDE = ? and SUBYMM = ?"),
                         {CUSCDE, previous})
                .value_or(Decimal());
        // Every sum is the customer's own: deposits and charges of others never count.
        const QList<SqlValue> range = {CUSCDE, from, JANDAT};
        const Decimal in =
            firstDecimal(comqry,
                         QStringLiteral("select SUM(INNAMT) from K110 "
                                        "where CUSCDE = ? and INNDAT between ? and ?"),
                         range)
                .value_or(Decimal());
        const Decimal shipped =
            firstDecimal(
                comqry,
                QStringLiteral("select SUM(GREATEST(IFNULL(AIRAMT, 0), IFNULL(DOOAMT, 0))) "
                               "as TOTAMT from L111 "
                               "where CUSCDE = ? and GIPDAT between ? and ?"),
                range)
                .value_or(Decimal());
        const Decimal other =
            firstDecimal(comqry,
                         QStringLiteral("select SUM(OUTAMT) from K113 "
                                        "where CUSCDE = ? and OUTDAT between ? and ?"),
                         range)
                .value_or(Decimal());
        return wholeWon(opening) + wholeWon(in) - wholeWon(shipped) - wholeWon(other);
    } catch (const DataError&) {
        return -1;
    } catch (const ConvertError&) {
        return -1; // a day that is no date fails like a statement
    }
}

bool TfKDM::gm_cuscde_LvlcdeBoolean(const QString& /*aalias*/) {
    if (isSuperUser()) return true;
    try {
        return anyRow(comqry,
                      QStringLiteral("select CUSCDE from L003 where GIPCDE = ? "
                                     "or CUSCDE = '개인집화' or CUSCDE = '미등록' limit 1"),
                      {gDAESAB});
    } catch (const DataError&) {
        return false;
    }
}

bool TfKDM::gm_PrnCUSNME_Find(const QString& acuscde) {
    return firstText(comqry, QStringLiteral("select PRNJUM from L003 where CUSCDE = ?"), {acuscde})
               .value_or(QString()) == QLatin1String("Y");
}

bool TfKDM::gm_PrnCUSADD_Find(const QString& acuscde) {
    return firstText(comqry, QStringLiteral("select PRNADD from L003 where CUSCDE = ?"), {acuscde})
               .value_or(QString()) == QLatin1String("Y");
}

bool TfKDM::gm_FixCuscde_Find(const QString& acuscde) {
    return anyRow(comqry, QStringLiteral("select CUSCDE from L005 where CUSCDE = ?"), {acuscde});
}

QString TfKDM::gm_sunbulFind(const QString& acuscde) {
    const std::optional<Decimal> amount =
        firstDecimal(comqry, QStringLiteral("select PIKAMT from L003 where CUSCDE = ?"), {acuscde});
    return QString::number(amount ? wholeWon(*amount) : 0);
}

QString TfKDM::gm_chkbulgumFind(const QString& acuscde) {
    const std::optional<Decimal> amount = firstDecimal(
        comquery, QStringLiteral("select PIKAMT from L003 where CUSCDE = ?"), {acuscde});
    return QString::number(amount ? wholeWon(*amount) : 0);
}

qint64 TfKDM::gm_baesongdanga(const QString& acuscde) {
    const std::optional<Decimal> amount =
        firstDecimal(comqry, QStringLiteral("select CUSDAN from L003 where CUSCDE = ?"), {acuscde});
    return amount ? wholeWon(*amount) : 0;
}

qint64 TfKDM::gm_baesongdanga_quindar(const QString& acuscde, const QString& awipgbn) {
    const QString sql = awipgbn == QLatin1String("2")
                            ? QStringLiteral("select PIKAMT from L003 where CUSCDE = ?")
                            : QStringLiteral("select CUSDAN from L003 where CUSCDE = ?");
    const std::optional<Decimal> amount = firstDecimal(comqry, sql, {acuscde});
    return amount ? wholeWon(*amount) : 0;
}

QString TfKDM::gm_giigbn_make(const QString& aValue) {
    if (gCUSCDE != QLatin1String("000")) return {};
    return QStringLiteral("AND (") + aValue + QStringLiteral(" IN ") + gGiigbnList + u')';
}

SqlFragment TfKDM::gm_DeliveryClub_make(const QString& aValue, const QString& aValue1) {
    if (gUserKind == QLatin1String("D"))
        return SqlFragment(
            QStringLiteral("AND (((") + aValue + QStringLiteral(".GYEGBN = '02') OR (") + aValue +
            QStringLiteral(".GYEGBN = '01' AND ") + aValue1 + QStringLiteral(".TAKCDE <> '01')))"));
    if (gUserKind == QLatin1String("B"))
        return SqlFragment(QStringLiteral("AND (") + aValue1 + QStringLiteral(".GIIGBN = ?)"),
                           {gGIIGBN});
    return {};
}

// ---- column letters and the EMS item text -------------------------------------------------

QString TfKDM::gm_ExlArpaCel_Find(int aCol) {
    auto letter = [](int n) { return QChar(u'A' + n - 1); };
    if (aCol < 1 || aCol > 702) return {};
    if (aCol <= 26) return QString(letter(aCol));
    const int q = aCol / 26;
    const int r = aCol % 26;
    if (r > 0) return QString(letter(q)) + letter(r);
    return QString(letter(q - 1)) + u'Z';
}

int TfKDM::gm_ExlnumericCel_Find(const QString& aCol) {
    auto position = [](QChar c) { return (c >= u'A' && c <= u'Z') ? c.unicode() - u'A' + 1 : 0; };
    if (aCol.isEmpty()) return 0;
    if (aCol.size() == 1) return position(aCol[0]);
    return 26 * position(aCol[0]) + position(aCol[1]);
}

bool TfKDM::gm_chk_english(const QString& gstr) {
    return IsAsciiLetter(gstr);
}

bool TfKDM::gm_ems_chkstring(const QString& aitmsin) {
    for (const QChar c : aitmsin) {
        const bool digitOrDot = (c >= u'0' && c <= u'9') || c == u'.';
        if (!isEmsSymbolChar(c) && !digitOrDot && !gm_chk_english(QString(c))) return false;
    }
    return true;
}

// ---- department and staff-kind popups -----------------------------------------------------

PopupQuery TfKDM::gm_PopUp_Only_TRorGi_Dptcde_FindSql() {
    return PopupQuery(QStringLiteral(
        "select DPTCDE[코드],DPTNME[코드명] from I102 WHERE (SUBSTRING(DPTCDE,1,2) IN "
        "('20','30','40') AND  LENGTH(DPTCDE) = 6 and ENDDAT = '') "));
}

PopupQuery TfKDM::gm_PopUp_Dptcde_FindSql() {
    if (levelSeesAll())
        return PopupQuery(QStringLiteral("select DPTCDE[코드],DPTNME[코드명] from I102 "));
    return PopupQuery(
        QStringLiteral("select DPTCDE[코드],DPTNME[코드명] from I102 WHERE (DPTCDE LIKE ?) "),
        {likeLiteral(gLVLCDE) + u'%'});
}

SqlFragment TfKDM::gm_Dptcde_WhereSql() {
    if (isSuperUser()) return {};
    return SqlFragment(QStringLiteral(" AND (A.DPTCDE LIKE ?) "), {likeLiteral(gLVLCDE) + u'%'});
}

PopupQuery TfKDM::gm_PopUp_TR_Dptcde_FindSql() {
    const PopupQuery all(QStringLiteral(
        "select DPTCDE[코드],DPTNME[코드명] from I102 WHERE (SUBSTRING(DPTCDE,1,2) = '20')  "));
    if (levelSeesAll()) return all;
    return all + SqlFragment(QStringLiteral("AND (DPTCDE LIKE ?) "), {likeLiteral(gLVLCDE) + u'%'});
}

bool TfKDM::gm_Dptcde_ErrorCheck(const QString& adptcde) {
    if (isSuperUser()) return true;
    if (gLVLCDE.startsWith(u'1'))
        return anyRow(comqry, QStringLiteral("select DPTCDE from I102 where DPTCDE = ?"),
                      {adptcde});
    const int n = int(gLVLCDE.size());
    return anyRow(comqry,
                  QStringLiteral("select DPTCDE from I102 where DPTCDE LIKE ? "
                                 "and SUBSTRING(DPTCDE, 1, ?) = ? limit 1"),
                  {likeLiteral(gLVLCDE), n, adptcde.left(n)});
}

PopupQuery TfKDM::gm_PopUp_sabunn_FindSql() {
    const QString head = gDAESAB.left(2);
    if (head == QLatin1String("20"))
        return PopupQuery(QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                         "(JOBCDE = 'I-010' AND CDEKEY = '99') "));
    if (head == QLatin1String("30"))
        return PopupQuery(QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                         "(JOBCDE = 'I-010' AND SUBSTRING(CDEKEY,1,1) = '3')  "));
    return PopupQuery(
        QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE = 'I-010' "));
}

PopupQuery TfKDM::gm_Giijum_jikkupSql() {
    if (levelSeesAll())
        return PopupQuery(QStringLiteral(
            "select CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE = 'I-010' "));
    if (gLVLCDE.startsWith(u'2'))
        return PopupQuery(QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                         "(JOBCDE = 'I-010' AND REMARK IN('공통')) "));
    if (gLVLCDE.startsWith(u'3'))
        return PopupQuery(QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE "
                                         "(JOBCDE = 'I-010' AND REMARK IN('지점','공통')) "));
    return {};
}

QString TfKDM::gm_SABUNN_DPTCDE_Find(const QString& asabunn) {
    const std::optional<QString> dpt =
        firstText(comqry, QStringLiteral("select DPTCDE from L101 where SABUNN = ?"), {asabunn});
    return dpt ? dpt->left(6) : gDPTCDE;
}

QString TfKDM::gm_SHTCDE_DPTCDE_Find(const QString& adptcde) {
    const std::optional<QString> dpt =
        firstText(comqry, QStringLiteral("select DPTCDE from I102 where SHTCDE = ?"), {adptcde});
    return dpt ? dpt->left(6) : gDPTCDE;
}

QString TfKDM::gm_DPTCDE_TAKCDE_Find(const QString& adptcde) {
    return firstText(comqry, QStringLiteral("select TAKCDE from I102 where SHTCDE = ?"), {adptcde})
        .value_or(QString());
}

// ---- phone numbers ------------------------------------------------------------------------

QString TfKDM::gm_telnumer_StringReplace(const QString& atelnum) {
    QString t = atelnum;
    for (const QChar c : {u'/', u'.', u',', u' ', u':', u'-'})
        t.remove(c);
    return t.startsWith(u'0') ? t : u'0' + t;
}

QString TfKDM::gm_telnumer_remake(const QString& atelnum, const QString& aOrgTel) {
    if (atelnum.size() == 8) return dashed(atelnum, {4, 4});
    return telDashes(atelnum).value_or(aOrgTel);
}

QString TfKDM::gm_telnumer_remake1(const QString& atelnum) {
    return telDashes(atelnum).value_or(atelnum);
}

QString TfKDM::gm_tennum_trim(const QString& telnum) {
    return telnum.size() <= 8 ? telnum : telnum.right(8);
}

// ---- print forms, code list, staff assignment ---------------------------------------------

QString TfKDM::gm_PrintForm_Show(const QString& aId) {
    if (PrintFormOpener) PrintFormOpener(aId);
    return {};
}

QStringList TfKDM::gm_qrypopJ105(const QString& RepID) {
    QStringList names;
    {
        OpenedQuery q(comqry, QStringLiteral("select CDENME from J105 where JOBCDE = ?"), {RepID});
        for (; !comqry.eof(); comqry.next())
            names << comqry.field(0).asString();
    }
    while (names.size() < 10)
        names << QStringLiteral("  ");
    return names;
}

bool TfKDM::gm_L222_Giisaa_Find(const QString& aduncde) {
    try {
        const QString now = gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDDHHNN"));
        if (now.size() != 12) return false;
        const QString hhnn = now.mid(8, 4);
        // Work done before seven in the morning belongs to the day before.
        const QString businessDate =
            hhnn <= QLatin1String("0700") ? AddDaysYmd(now.left(8), -1) : now.left(8);

        QString bunruu, ownzip, sndzip, pikchk, pikprn, gipdat, adddat, duncde, ctcbae, stcuscde;
        {
            OpenedQuery q(
                qry,
                QStringLiteral("select A.BUNRUU, A.OWNZIP, A.SNDZIP, A.PIKCHK, A.PIKPRN, A.GIPDAT, "
                               "A.ADDDAT, A.DUNCDE, IFNULL(B.CTCBAE, '') as CTCBAE, "
                               "IF(EXISTS(select 1 from L009 C where C.CUSCDE = A.CUSCDE), "
                               "A.CUSCDE, '') as STCUSCDE "
                               "from L111 A left join L003 B on B.CUSCDE = A.CUSCDE "
                               "where A.DUNCDE = ?"),
                {aduncde.trimmed()});
            if (!q.hasRow()) return false;
            auto text = [&q](int i) { return q.field(i).asString().trimmed(); };
            bunruu = text(0);
            ownzip = text(1);
            sndzip = text(2);
            pikchk = text(3);
            pikprn = text(4);
            gipdat = text(5);
            adddat = text(6);
            duncde = text(7);
            ctcbae = text(8);
            stcuscde = text(9);
        }
        const bool outbound = pikchk == QLatin1String("1");
        const QString zip = pikchk == QLatin1String("2") ? sndzip : ownzip;

        static const QStringList plainSorts = {QStringLiteral("A"), QStringLiteral("B"),
                                               QStringLiteral("S"), QStringLiteral("T")};
        if (!bunruu.isEmpty() && !plainSorts.contains(bunruu)) {
            if (outbound && (bunruu == QLatin1String("N") || bunruu == QLatin1String("C"))) {
                execqry.setSql(QStringLiteral("update L222 set SABUNN = ? where DUNCDE = ?"));
                execqry.setParams(
                    {sortStaff(bunruu == QLatin1String("N") ? "SortN" : "SortC"), duncde});
                execqry.execSql();
            }
            return true;
        }

        auto staffFor = [this](const QString& z, const char* staffCol, const char* yesCol) {
            return firstText(qry1,
                             QStringLiteral("select %1 from J707 where ZIPCDE = ? and %2 = '가능'")
                                 .arg(QLatin1String(staffCol), QLatin1String(yesCol)),
                             {z})
                .value_or(QString());
        };
        QString s1;
        if (ctcbae == QLatin1String("D"))
            s1 = staffFor(zip, "SABUN3", "YESNO3");
        else if (!stcuscde.isEmpty() || !outbound)
            s1 = staffFor(zip, "SABUN2", "YESNO2");
        else
            s1 = staffFor(zip, "SABUNN", "YESNOO");
        QString s2;
        if (ctcbae == QLatin1String("C"))
            s2 = stcuscde.isEmpty() ? staffFor(sndzip, "SABUNN", "YESNOO")
                                    : staffFor(sndzip, "SABUN2", "YESNO2");

        const QString assigned = gipdat.isEmpty() ? businessDate : gipdat;
        if ((ctcbae == QLatin1String("C") && pikprn.isEmpty()) ||
            (ctcbae != QLatin1String("C") && outbound && gipdat.isEmpty()) ||
            (!outbound && pikprn.isEmpty()))
            return true;

        const bool exists =
            anyRow(qry2, QStringLiteral("select DUNCDE from L222 where ADDDAT = ? and DUNCDE = ?"),
                   {adddat, duncde});
        const bool delivery = pikchk == QLatin1String("2") || pikchk == QLatin1String("3");
        if (delivery && exists) {
            execqry.setSql(QStringLiteral("update L222 set YEADAE = ?, "
                                          "YEADAT = IF(YEADAT = '', ?, YEADAT) "
                                          "where ADDDAT = ? and DUNCDE = ?"));
            execqry.setParams({s1, assigned, adddat, duncde});
        } else if (delivery) {
            execqry.setSql(QStringLiteral(
                "insert into L222 (ADDDAT, DUNCDE, YEADAE, YEADAT) values (?, ?, ?, ?)"));
            execqry.setParams({adddat, duncde, s1, assigned});
        } else if (exists) {
            execqry.setSql(QStringLiteral("update L222 set SABUNN = ?, YEADAE = ?, "
                                          "YEADAT = IF(YEADAT = '', ?, YEADAT) "
                                          "where ADDDAT = ? and DUNCDE = ?"));
            execqry.setParams({s1, s2, assigned, adddat, duncde});
        } else {
            execqry.setSql(
                QStringLiteral("insert into L222 (ADDDAT, DUNCDE, SABUNN, YEADAE, YEADAT, GIPDAT) "
                               "values (?, ?, ?, ?, ?, ?)"));
            execqry.setParams({adddat, duncde, s1, s2, assigned,
                               ctcbae == QLatin1String("C") ? QString() : assigned});
        }
        execqry.execSql();
        return true;
    } catch (const DataError&) {
        return false;
    }
}

// ---- transaction and lock wrappers --------------------------------------------------------

// The screens open and end these by separate calls, so the guards live on the data module between
// them; a guard left open rolls back or unlocks when the next start or the module ends.

void TfKDM::gm_VTRANS_Start() {
    try {
        // A second start ends the first one's work as "begin" always did: committed.
        if (m_vtrans) {
            std::unique_ptr<TransactionGuard> previous = std::move(m_vtrans);
            previous->commit();
        }
    } catch (const DataError&) {
    }
    try {
        m_vtrans = std::make_unique<TransactionGuard>(db_lock);
    } catch (const DataError&) {
    }
}

void TfKDM::gm_VTRANS_End(bool ainput) {
    std::unique_ptr<TransactionGuard> transaction = std::move(m_vtrans);
    if (!transaction) return;
    try {
        if (ainput) transaction->commit();
    } catch (const DataError&) {
        // The guard rolls back what the failed commit left.
    }
}

void TfKDM::gm_VTRANS_Row_End() {
    std::unique_ptr<TransactionGuard> transaction = std::move(m_vtrans);
    if (!transaction) return;
    try {
        transaction->commit();
    } catch (const DataError&) {
    }
}

void TfKDM::gm_VLOCK_Start(const QString& aTable) {
    // The name goes into the statement as it is, so only a plain table name passes.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    m_vlock.reset();
    try {
        if (db_lock.isConnected()) db_lock.disconnect();
        db_lock.connect();
        if (!plainName.match(aTable).hasMatch())
            throw DataError(DataError::Kind::Usage,
                            QStringLiteral("'%1' is not a table name").arg(aTable));
        m_vlock = std::make_unique<LockedSection>(
            db_lock, QStringLiteral("lock tables ") + aTable + QStringLiteral(" write"));
    } catch (const DataError&) {
        db_lock.disconnect();
    }
}

void TfKDM::gm_VLOCK_End() {
    if (m_vlock) {
        try {
            m_vlock->unlock();
        } catch (const DataError&) {
        }
        m_vlock.reset();
    }
    db_lock.disconnect();
}
