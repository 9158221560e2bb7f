// The data module's fee lookup, customer scope and balance, department popups, phone and text
// forms: forwarders to the rules (FeeRules, CustomerRules, ScopeStatements, TextForms). Here too
// the print forms, the J105 list, the staff assignment and the lock-connection wrappers.

#include "shell/KDM.h"

#include "platform/DataError.h"
#include "platform/Decimal.h"
#include "platform/LockedSection.h"
#include "platform/RegistryKey.h"
#include "platform/TransactionGuard.h"
#include "shell/Session.h"
#include "shell/rules/CustomerRules.h"
#include "shell/rules/FeeRules.h"
#include "shell/rules/PopupQuery.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/ScopeStatements.h"
#include "shell/rules/TableColumns.h"
#include "shell/rules/TextForms.h"
#include "shell/rules/TextRoutines.h"

#include <QRegularExpression>

using RuleQueries::anyRow;
using RuleQueries::firstText;
using RuleQueries::OpenedQuery;

namespace {

// The two staff numbers the assignment writes for the sort codes "N" and "C".
QString sortStaff(const char* name) {
    // Reads the value named by the argument from one fixed registry key; the assignment below
    // passes only "SortN" or "SortC". What comes back when the value is absent is up to
    // RegistryKey::readString.
    return RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\staff"))
        .readString(QString::fromLatin1(name));
}

// The lookup's side values through the rule and back into the caller's variables.
Decimal feeThrough(Decimal& gWONAMT, Decimal& gCHUAMT, Decimal& gHALRAT, QString& gERRMSG,
                   const std::function<Decimal(FeeRules::FeeDetails&)>& lookup) {
    // The details start out holding the caller's current values, so the rule receives them as
    // input before it overwrites any of them.
    FeeRules::FeeDetails details{gWONAMT, gCHUAMT, gHALRAT, gERRMSG};
    const Decimal result = lookup(details);
    // The copy back runs only when the lookup returns normally; if it throws, the caller's four
    // variables keep the values they had before the call.
    gWONAMT = details.wonamt;
    gCHUAMT = details.chuamt;
    gHALRAT = details.halrat;
    gERRMSG = details.errmsg;
    return result;
}

} // namespace

// ---- column check --------------------------------------------------------------------------

bool TfKDM::tableHasColumn(const QString& table, const QString& column) {
    return TableColumns::hasColumn(db, table, column);
}

// ---- fee lookup ---------------------------------------------------------------------------

Decimal TfKDM::gm_find_yoogum3(const QString& acus, const QString& aguk, const QString& awei,
                               const QString& aser, Decimal& gWONAMT, Decimal& gCHUAMT,
                               Decimal& gHALRAT, QString& gERRMSG) {
    // The lambda captures the key arguments by reference. That is sound because feeThrough calls
    // it before this function returns.
    return feeThrough(gWONAMT, gCHUAMT, gHALRAT, gERRMSG, [&](FeeRules::FeeDetails& d) {
        return FeeRules::feeByCustomer(db, acus, aguk, awei, aser, d);
    });
}

// Same flow as gm_find_yoogum3, but keyed by adun instead of a customer code and handled by
// FeeRules::feeByWaybill.
Decimal TfKDM::gm_find_yoogum2(const QString& adun, const QString& aguk, const QString& awei,
                               const QString& aser, Decimal& gWONAMT, Decimal& gCHUAMT,
                               Decimal& gHALRAT, QString& gERRMSG) {
    return feeThrough(gWONAMT, gCHUAMT, gHALRAT, gERRMSG, [&](FeeRules::FeeDetails& d) {
        return FeeRules::feeByWaybill(db, adun, aguk, awei, aser, d);
    });
}

// The form without the second amount: it forwards to gm_find_yoogum2 and hides chuamt from its
// callers.
Decimal TfKDM::gm_find_yoogum(const QString& adun, const QString& aguk, const QString& awei,
                              const QString& aser, Decimal& gWONAMT, Decimal& gHALRAT,
                              QString& gERRMSG) {
    // Takes the chuamt value the rule writes, and it is dropped when this function returns.
    Decimal unused;
    return gm_find_yoogum2(adun, aguk, awei, aser, gWONAMT, unused, gHALRAT, gERRMSG);
}

// ---- customer scope, balance and customer lookups -----------------------------------------

PopupQuery TfKDM::gm_cuscdeauthority_make(const QString& /*aValue*/) {
    // The argument is ignored, so the popup depends only on the current user's session.
    return ScopeStatements::customerPopup(CurrentUserSession());
}

// Gives a plain number. gm_CUST_JANAMT_Known, just below, carries an empty optional where
// CustomerRules reports the balance as unknown.
qint64 TfKDM::gm_CUST_JANAMT(const QString& CUSCDE, const QString& JANDAT) {
    return CustomerRules::balance(db, CUSCDE, JANDAT);
}

std::optional<qint64> TfKDM::gm_CUST_JANAMT_Known(const QString& CUSCDE, const QString& JANDAT) {
    return CustomerRules::balanceIfKnown(db, CUSCDE, JANDAT);
}

// The alias argument is ignored; the answer comes from the session and db alone.
bool TfKDM::gm_cuscde_LvlcdeBoolean(const QString& /*aalias*/) {
    return CustomerRules::agencyHasCustomers(db, CurrentUserSession());
}

bool TfKDM::gm_PrnCUSNME_Find(const QString& acuscde) {
    return CustomerRules::printsBranchName(db, acuscde);
}

bool TfKDM::gm_PrnCUSADD_Find(const QString& acuscde) {
    return CustomerRules::printsAddress(db, acuscde);
}

bool TfKDM::gm_FixCuscde_Find(const QString& acuscde) {
    return CustomerRules::hasFixedCarrier(db, acuscde);
}

QString TfKDM::gm_sunbulFind(const QString& acuscde) {
    // Both this and gm_chkbulgumFind return the same CustomerRules::pickupCharge value, written as
    // decimal text by QString::number.
    return QString::number(CustomerRules::pickupCharge(db, acuscde));
}

QString TfKDM::gm_chkbulgumFind(const QString& acuscde) {
    return QString::number(CustomerRules::pickupCharge(db, acuscde));
}

qint64 TfKDM::gm_baesongdanga(const QString& acuscde) {
    return CustomerRules::deliveryCharge(db, acuscde);
}

qint64 TfKDM::gm_baesongdanga_quindar(const QString& acuscde, const QString& awipgbn) {
    return CustomerRules::chargeOfKind(db, acuscde, awipgbn);
}

QString TfKDM::gm_giigbn_make(const QString& aValue) {
    // The condition text is built from the session and aValue; its form is decided entirely by
    // ScopeStatements.
    return ScopeStatements::carrierGroupCondition(CurrentUserSession(), aValue);
}

SqlFragment TfKDM::gm_DeliveryClub_make(const QString& aValue, const QString& aValue1) {
    return ScopeStatements::deliveryClubCondition(CurrentUserSession(), aValue, aValue1);
}

// ---- column letters and the EMS item text -------------------------------------------------

QString TfKDM::gm_ExlArpaCel_Find(int aCol) {
    // Paired with gm_ExlnumericCel_Find, which takes the letter text and returns a number.
    return TextForms::columnLetters(aCol);
}

int TfKDM::gm_ExlnumericCel_Find(const QString& aCol) {
    return TextForms::columnNumber(aCol);
}

bool TfKDM::gm_chk_english(const QString& gstr) {
    return TextForms::isEnglish(gstr);
}

bool TfKDM::gm_ems_chkstring(const QString& aitmsin) {
    return TextForms::isEmsItemText(aitmsin);
}

// ---- department and staff-kind popups -----------------------------------------------------

PopupQuery TfKDM::gm_PopUp_Only_TRorGi_Dptcde_FindSql() {
    // The only popup here built without the session, so its rows do not depend on who is logged
    // in.
    return ScopeStatements::terminalAndBranchDepartmentPopup();
}

PopupQuery TfKDM::gm_PopUp_Dptcde_FindSql() {
    return ScopeStatements::departmentPopup(CurrentUserSession());
}

SqlFragment TfKDM::gm_Dptcde_WhereSql() {
    return ScopeStatements::departmentCondition(CurrentUserSession());
}

PopupQuery TfKDM::gm_PopUp_TR_Dptcde_FindSql() {
    return ScopeStatements::terminalDepartmentPopup(CurrentUserSession());
}

bool TfKDM::gm_Dptcde_ErrorCheck(const QString& adptcde) {
    // Unlike the popups, this checks against the database as well as the session.
    return ScopeStatements::departmentAllowed(db, CurrentUserSession(), adptcde);
}

PopupQuery TfKDM::gm_PopUp_sabunn_FindSql() {
    return ScopeStatements::staffKindPopup(CurrentUserSession());
}

PopupQuery TfKDM::gm_Giijum_jikkupSql() {
    return ScopeStatements::branchStaffKindPopup(CurrentUserSession());
}

QString TfKDM::gm_SABUNN_DPTCDE_Find(const QString& asabunn) {
    return CustomerRules::staffDepartment(db, CurrentUserSession(), asabunn);
}

QString TfKDM::gm_SHTCDE_DPTCDE_Find(const QString& adptcde) {
    return CustomerRules::shortCodeDepartment(db, CurrentUserSession(), adptcde);
}

QString TfKDM::gm_DPTCDE_TAKCDE_Find(const QString& adptcde) {
    return CustomerRules::shortCodeCarrier(db, adptcde);
}

// ---- phone numbers ------------------------------------------------------------------------

QString TfKDM::gm_telnumer_StringReplace(const QString& atelnum) {
    return TextForms::cleanPhoneNumber(atelnum);
}

QString TfKDM::gm_telnumer_remake(const QString& atelnum, const QString& aOrgTel) {
    return TextForms::dashedPhoneNumber(atelnum, aOrgTel);
}

QString TfKDM::gm_telnumer_remake1(const QString& atelnum) {
    return TextForms::dashedPhoneNumber(atelnum);
}

QString TfKDM::gm_tennum_trim(const QString& telnum) {
    return TextForms::phoneTail(telnum);
}

// ---- print forms, code list, staff assignment ---------------------------------------------

QString TfKDM::gm_PrintForm_Show(const QString& aId) {
    // The form is opened only when a PrintFormOpener callback is set; otherwise nothing happens.
    // The result is empty in both cases.
    if (PrintFormOpener) PrintFormOpener(aId);
    return {};
}

// Collects every CDENME for the job code in query order, then pads with two-space entries up to
// ten. A result longer than ten is kept whole.
QStringList TfKDM::gm_qrypopJ105(const QString& RepID) {
    QStringList names;
    {
        // The inner scope closes the query before padding. RepID is bound as a parameter, not
        // spliced into the text.
        OpenedQuery q(db, QStringLiteral("select CDENME from J105 where JOBCDE = ?"), {RepID});
        for (RemoteDataset& ds = q.dataset(); !ds.eof(); ds.next())
            names << ds.field(0).asString();
    }
    // Example: three matching rows give those three names followed by seven "  " entries.
    while (names.size() < 10)
        names << QStringLiteral("  ");
    return names;
}

// Decides the L222 staff assignment for one waybill and writes it. Returns false when the clock
// text is malformed, the waybill has no L111 row, or any DataError occurs. Otherwise it returns
// true, including the paths that write nothing.
bool TfKDM::gm_L222_Giisaa_Find(const QString& aduncde) {
    try {
        const QString now = gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDDHHNN"));
        // The clock text must be exactly twelve characters in YYYYMMDDHHNN form; anything else
        // stops the assignment.
        if (now.size() != 12) return false;
        // Compared as four-digit text, so 0659 and 0700 count toward the day before and 0701
        // toward the same day.
        const QString hhnn = now.mid(8, 4);
        // Work done before seven in the morning belongs to the day before.
        const QString businessDate =
            hhnn <= QLatin1String("0700") ? AddDaysYmd(now.left(8), -1) : now.left(8);

        QString bunruu, ownzip, sndzip, pikchk, pikprn, gipdat, adddat, duncde, ctcbae, stcuscde;
        {
            // The left join keeps waybills with no L003 row, and CTCBAE is then ''. STCUSCDE holds
            // the customer code only when L009 lists that customer, otherwise ''.
            OpenedQuery q(
                db,
                QStringLiteral("select A.BUNRUU, A.OWNZIP, A.SNDZIP, A.PIKCHK, A.PIKPRN, A.GIPDAT, "
                               "A.ADDDAT, A.DUNCDE, IFNULL(B.CTCBAE, '') as CTCBAE, "
                               "IF(EXISTS(select 1 from L009 C where C.CUSCDE = A.CUSCDE), "
                               "A.CUSCDE, '') as STCUSCDE "
                               "from L111 A left join L003 B on B.CUSCDE = A.CUSCDE "
                               "where A.DUNCDE = ?"),
                {aduncde.trimmed()});
            // An unknown waybill returns false before anything is written.
            if (!q.hasRow()) return false;
            // Every one of the ten values is trimmed, so codes padded with spaces still match the
            // comparisons below.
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
        // PIKCHK "1" marks the outbound case; "2" takes the sender's zip, and every other value
        // takes OWNZIP.
        const bool outbound = pikchk == QLatin1String("1");
        const QString zip = pikchk == QLatin1String("2") ? sndzip : ownzip;

        static const QStringList plainSorts = {QStringLiteral("A"), QStringLiteral("B"),
                                               QStringLiteral("S"), QStringLiteral("T")};
        // A non-empty sort code outside A, B, S and T ends here with true. Only an outbound N or C
        // first writes the registry staff number. An empty sort code goes on to the zip-based
        // assignment.
        if (!bunruu.isEmpty() && !plainSorts.contains(bunruu)) {
            if (outbound && (bunruu == QLatin1String("N") || bunruu == QLatin1String("C"))) {
                // This update matches every L222 row of the waybill whatever its ADDDAT, unlike
                // the writes further down.
                execqry.setSql(QStringLiteral("update L222 set SABUNN = ? where DUNCDE = ?"));
                execqry.setParams(
                    {sortStaff(bunruu == QLatin1String("N") ? "SortN" : "SortC"), duncde});
                execqry.execSql();
            }
            return true;
        }

        // Takes the staff column from J707 for the zip, only where the paired flag column holds
        // the fixed marker; no match gives an empty string. Both column names come from literals
        // in this function, so arg() receives no outside text.
        auto staffFor = [this](const QString& z, const char* staffCol, const char* yesCol) {
            return firstText(db,
                             QStringLiteral("select %1 from J707 where ZIPCDE = ? and %2 = '가능'")
                                 .arg(QLatin1String(staffCol), QLatin1String(yesCol)),
                             {z})
                .value_or(QString());
        };
        // CTCBAE "D" uses the third column pair. Otherwise a customer listed in L009, or a
        // non-outbound waybill, uses the second pair, and the rest use the first pair.
        QString s1;
        if (ctcbae == QLatin1String("D"))
            s1 = staffFor(zip, "SABUN3", "YESNO3");
        else if (!stcuscde.isEmpty() || !outbound)
            s1 = staffFor(zip, "SABUN2", "YESNO2");
        else
            s1 = staffFor(zip, "SABUNN", "YESNOO");
        // s2 is filled only for CTCBAE "C", looked up by the sender's zip; otherwise it stays
        // empty.
        QString s2;
        if (ctcbae == QLatin1String("C"))
            s2 = stcuscde.isEmpty() ? staffFor(sndzip, "SABUNN", "YESNOO")
                                    : staffFor(sndzip, "SABUN2", "YESNO2");

        // A recorded GIPDAT wins; the business date is used only when GIPDAT is empty.
        const QString assigned = gipdat.isEmpty() ? businessDate : gipdat;
        // Returns true without writing in three cases: CTCBAE "C" with no PIKPRN; non-"C",
        // outbound and no GIPDAT; or not outbound with no PIKPRN.
        if ((ctcbae == QLatin1String("C") && pikprn.isEmpty()) ||
            (ctcbae != QLatin1String("C") && outbound && gipdat.isEmpty()) ||
            (!outbound && pikprn.isEmpty()))
            return true;

        // Looks for the row keyed by this waybill's own ADDDAT and DUNCDE, which chooses between
        // update and insert below.
        const bool exists =
            anyRow(db, QStringLiteral("select DUNCDE from L222 where ADDDAT = ? and DUNCDE = ?"),
                   {adddat, duncde});
        // PIKCHK "2" or "3" writes only YEADAE, taken from s1. Other values write SABUNN from s1
        // and YEADAE from s2.
        const bool delivery = pikchk == QLatin1String("2") || pikchk == QLatin1String("3");
        if (delivery && exists) {
            // The IF keeps an existing YEADAT, so only the first assignment records its date.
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
            // GIPDAT is left empty for CTCBAE "C"; otherwise it gets the same date as YEADAT.
            execqry.setParams({adddat, duncde, s1, s2, assigned,
                               ctcbae == QLatin1String("C") ? QString() : assigned});
        }
        // A DataError from this write reaches the catch below, so the call returns false.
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
            // Moving first leaves m_vtrans empty. The old guard is destroyed at the end of this
            // block whether commit succeeds or throws.
            std::unique_ptr<TransactionGuard> previous = std::move(m_vtrans);
            previous->commit();
        }
    } catch (const DataError&) {
    }
    try {
        // If creating the guard throws, m_vtrans stays empty, and the End calls then return at
        // once.
        m_vtrans = std::make_unique<TransactionGuard>(db_lock);
    } catch (const DataError&) {
    }
}

// With ainput false the guard is destroyed without commit.
void TfKDM::gm_VTRANS_End(bool ainput) {
    std::unique_ptr<TransactionGuard> transaction = std::move(m_vtrans);
    if (!transaction) return;
    try {
        if (ainput) transaction->commit();
    } catch (const DataError&) {
        // The guard rolls back what the failed commit left.
    }
}

// Same as gm_VTRANS_End(true): any open transaction is committed.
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
    // Any previous locked section is released before its connection is reset.
    m_vlock.reset();
    try {
        // Each start uses a freshly opened lock connection.
        if (db_lock.isConnected()) db_lock.disconnect();
        db_lock.connect();
        // The name is checked after connecting, so a rejected name is thrown into the catch, which
        // closes the connection again.
        if (!plainName.match(aTable).hasMatch())
            throw DataError(DataError::Kind::Usage,
                            QStringLiteral("'%1' is not a table name").arg(aTable));
        // For "L222" the statement becomes "lock tables L222 write".
        m_vlock = std::make_unique<LockedSection>(db_lock, QStringLiteral("lock tables ") + aTable +
                                                               QStringLiteral(" write"));
    } catch (const DataError&) {
        // After any failure, m_vlock is empty and db_lock is disconnected.
        db_lock.disconnect();
    }
}

void TfKDM::gm_VLOCK_End() {
    // Unlock errors are swallowed. The connection is closed in every case, also when no lock was
    // held.
    if (m_vlock) {
        try {
            m_vlock->unlock();
        } catch (const DataError&) {
        }
        m_vlock.reset();
    }
    db_lock.disconnect();
}
