#pragma once

// The data module: the client's only gateway to the data server. It owns the connections and the
// shared datasets of the data-module routines, and lives from program start to program end.

#include "platform/Decimal.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/rules/PopupQuery.h"

#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class LockedSection;
class TransactionGuard;

class TfKDM : public QObject {
    Q_OBJECT

public:
    explicit TfKDM(QObject* parent = nullptr);
    ~TfKDM() override;

    QTimer Timer1;
    RemoteConnection db;      // "/Velmorant/Server1": screens' data and transactions
    RemoteConnection db_lock; // "/Velmorant/LockServer": locked sections
    RemoteConnection Transdb; // second "/Velmorant/Server1" connection, default address

    RemoteDataset qry{&db}, qry1{&db}, qry2{&db}, qry_L101{&db}, KeyQry{&db};
    RemoteDataset transquery{&Transdb}, qry_J705{&Transdb};
    RemoteDataset LockQuery{&db_lock};
    RemoteDataset Inc_KeyQry{&db}, comquery{&db};
    RemoteDataset execqry{&db_lock};
    RemoteDataset comqry{&db};
    RemoteDataset comloc{&db_lock};

    // Connections are opened by the login and the idle-lock dialogs; this one only says yes.
    bool KDM_Open() { return true; }

    // The server's clock formatted by the date-time pattern rules; "" when the statement fails.
    QString gm_Rtn_SysDateTime(const QString& strFormat);
    // First column of the first row as an integer: 1 when NULL or empty, -1 when the statement
    // fails.
    int gm_Rtn_MaxCount(const QString& strSQL, const QList<SqlValue>& params = {});
    // First column of the first row as text: "" without a row or when the statement fails.
    QString gm_Rtn_ResultString(const QString& strSQL, const QList<SqlValue>& params = {});
    // True when the table has that column: a column name built from data or arguments enters a
    // statement only after this check. It shares the fee lookup's column lists (KDMFees.cpp),
    // read once per table. False when the check itself fails.
    bool tableHasColumn(const QString& table, const QString& column);

    void dbDisconnected();
    void Timer1Timer();

    // ---- counters, batch numbers, waybill number blocks and number forms (KDMNumbers.cpp) ----

    // Next batch number of the customer's receipt day, drawn under the J112 lock; on a failure
    // of the locked section the shipments' highest ordinary batch + 1, "" when that fails too.
    QString gm_MaxChh_Find(const QString& acuscde, const QString& aadddat);
    // Next order serial of the customer's day from L111; 1 without a row or on failure.
    int gm_MaxSer_Find(const QString& acuscde, const QString& aadddat);
    // Next serial of the day from J800 (no lock); "" on failure.
    QString gm_LastKey_Find(const QString& acurdat);
    // As gm_MaxSer_Find and the batch number, read from the V111 read model; errors propagate.
    int gm_VMaxSer_Find(const QString& acuscde, const QString& aadddat);
    double gm_VMaxChh_Find(const QString& acuscde, const QString& aadddat, const QString& apancde);

    // One number of the series' active J110 block, formatted; "" when nothing was reserved.
    QString gm_LastSongJangNumber(const QString& atakcde, const QString& awipgbn, int aRow);
    // With aFix and aSer 0: reserves aRow numbers and sets the first serial and the prefix (0 and
    // 0 when nothing was reserved); otherwise formats the given aFix and aSer.
    QString gm_LastSongJangNumber_Fix(const QString& atakcde, const QString& awipgbn, int aRow,
                                      int& aFix, int& aSer);
    QString gm_TakbaesaCode(const QString& aGUKGAA, QString& AlphaCode);
    int gm_TakbaesaFixDuncde(const QString& atakcde);
    int gm_daehanFixNumber();
    QString gm_TAKCDE_Find(const QString& aBUNRUU);
    QString gm_GiigbnTakbaesaCode(const QString& agiigbn);
    QString gm_GiigbnTakbaesaName(const QString& atakcde);
    QString gm_TakbaesaCode_Alpha(const QString& azipcde, const QString& apikchk);
    int gm_LastSongJangNumber_Block(const QString& atakcde, const QString& acuscde, int aFixDuncde,
                                    int aRow);
    int gm_VMukcdeMaxSer_Find(int aFixDuncde, int aRow);
    // Kept for their callers' sake; they reserve nothing.
    QString gm_LastSongJangNumber_along(const QString& atakcde, const QString& awipgbn, int aRow);
    QString gm_LastSongJangNumber2(const QString& atakcde, const QString& awipgbn, int aRow);
    QString gm_VLastSongJangNumber();

    // Number forms and the builders of the postal and foreign routes; "" when nothing was
    // reserved or the number has no valid form.
    QString gm_create_Duncde(const QString& atakcde, const QString& awipgbn, int aFixDuncde,
                             int asernum);
    QString gm_Kpacket_creage(const QString& aser, const QString& aguk);
    bool gm_kpacket_yes(const QString& aser, const QString& aguk);
    QString gm_sevice_to_kpacket(const QString& aguk);
    QString wf_ems_creage(const QString& atak);
    QString wf_rgSong_creage();
    QString wf_laSong_creage();
    QString wf_rmSong_creage(const QString& aCjaddr);
    QString wf_JPSong_creage(const QString& aDUNCDE);
    QString wf_sgSong_creage(const QString& aOwntel, const QString& aSergbn);
    QString wf_USPS_creage(double awei, const QString& azip);
    QString wf_USPS_creage2(double awei, const QString& azip);

    // ---- fee lookup, customer scope and balance, other routines (KDMFees.cpp) ----

    // Money, rates and weights are exact decimals and the popup statements carry their values:
    // callers include Decimal.h and PopupQuery.h for these declarations.

    // Fee of a shipment by customer. Rate columns built from the zone and country lists are
    // checked against the table; a failing statement or a column the table lacks throws
    // DataError, a weight that is no number ConvertError.
    Decimal gm_find_yoogum3(const QString& acus, const QString& aguk, const QString& awei,
                            const QString& aser, Decimal& gWONAMT, Decimal& gCHUAMT,
                            Decimal& gHALRAT, QString& gERRMSG);
    // Fee of an existing waybill from R002 by its customer's price grade; gCHUAMT is left as the
    // caller set it. A failing statement or a rejected grade column answers 0 with the data
    // error message.
    Decimal gm_find_yoogum2(const QString& adun, const QString& aguk, const QString& awei,
                            const QString& aser, Decimal& gWONAMT, Decimal& gCHUAMT,
                            Decimal& gHALRAT, QString& gERRMSG);
    Decimal gm_find_yoogum(const QString& adun, const QString& aguk, const QString& awei,
                           const QString& aser, Decimal& gWONAMT, Decimal& gHALRAT,
                           QString& gERRMSG);

    // The customer popup of the session user: a branch user (department "701") sees the active
    // customers of the own agency, everyone else every customer. aValue is not used.
    PopupQuery gm_cuscdeauthority_make(const QString& aValue);
    // The customer's balance in whole won at the end of JANDAT ("YYYYMMDD"); -1 on failure.
    qint64 gm_CUST_JANAMT(const QString& CUSCDE, const QString& JANDAT);
    // The same balance, nothing when it could not be read.
    std::optional<qint64> gm_CUST_JANAMT_Known(const QString& CUSCDE, const QString& JANDAT);
    // aalias is not used; false when the statement fails.
    bool gm_cuscde_LvlcdeBoolean(const QString& aalias);
    // The single-customer lookups answer their "not found" value without a row and let
    // statement errors reach the caller.
    bool gm_PrnCUSNME_Find(const QString& acuscde);
    bool gm_PrnCUSADD_Find(const QString& acuscde);
    bool gm_FixCuscde_Find(const QString& acuscde);
    QString gm_sunbulFind(const QString& acuscde);
    QString gm_chkbulgumFind(const QString& acuscde);
    qint64 gm_baesongdanga(const QString& acuscde);
    qint64 gm_baesongdanga_quindar(const QString& acuscde, const QString& awipgbn);
    QString gm_giigbn_make(const QString& aValue);
    // A condition beginning with AND, or empty; aValue and aValue1 are table aliases.
    SqlFragment gm_DeliveryClub_make(const QString& aValue, const QString& aValue1);

    // Spreadsheet column letters: 1 to 702 ("A" to "ZZ"); "" outside that range.
    static QString gm_ExlArpaCel_Find(int aCol);
    static int gm_ExlnumericCel_Find(const QString& aCol);
    // True when every character of the declared item text may go on an EMS declaration.
    static bool gm_ems_chkstring(const QString& aitmsin);
    static bool gm_chk_english(const QString& gstr);

    // Department and staff-kind popups scoped by the rights level gLVLCDE.
    PopupQuery gm_PopUp_Only_TRorGi_Dptcde_FindSql();
    PopupQuery gm_PopUp_Dptcde_FindSql();
    // A condition beginning with AND on A.DPTCDE, empty for the super user.
    SqlFragment gm_Dptcde_WhereSql();
    PopupQuery gm_PopUp_TR_Dptcde_FindSql();
    // Statement errors reach the caller.
    bool gm_Dptcde_ErrorCheck(const QString& adptcde);
    PopupQuery gm_PopUp_sabunn_FindSql();
    PopupQuery gm_Giijum_jikkupSql();
    QString gm_SABUNN_DPTCDE_Find(const QString& asabunn);
    QString gm_SHTCDE_DPTCDE_Find(const QString& adptcde);
    QString gm_DPTCDE_TAKCDE_Find(const QString& adptcde);

    // Phone number cleaning and dashes.
    static QString gm_telnumer_StringReplace(const QString& atelnum);
    static QString gm_telnumer_remake(const QString& atelnum, const QString& aOrgTel);
    static QString gm_telnumer_remake1(const QString& atelnum);
    static QString gm_tennum_trim(const QString& telnum);

    // Shows the open print form of class aId or creates one, through the screen host that the
    // main window's library hands in as PrintFormOpener (the host lives above this library).
    // Unregistered classes are ignored. Returns "".
    QString gm_PrintForm_Show(const QString& aId);
    using PrintFormOpenerFn = std::function<void(const QString& className)>;
    static inline PrintFormOpenerFn PrintFormOpener;

    // CDENME of J105 for the job code, padded with "  " entries to ten at least.
    QStringList gm_qrypopJ105(const QString& RepID);
    // Pickup and delivery staff of the waybill into L222; false when a statement fails.
    bool gm_L222_Giisaa_Find(const QString& aduncde);

    // Transaction and lock wrappers on the lock connection, as separate start and end calls of
    // the screens; a failure is silent.
    void gm_VTRANS_Start();
    void gm_VTRANS_End(bool ainput);
    void gm_VTRANS_Row_End();
    void gm_VLOCK_Start(const QString& aTable);
    void gm_VLOCK_End();

    // Shows the reconnect dialog modally and answers its outcome ("Start" or "Close").
    using ReconnectDialogRunner = std::function<QString(TfKDM*)>;
    void setReconnectDialogRunner(ReconnectDialogRunner runner) { m_reconnect = std::move(runner); }

private:
    void DataModuleCreate();
    // Runs strSQL on comqry and leaves it open; false when the statement fails.
    bool openComqry(const QString& strSQL, const QList<SqlValue>& params);

    ReconnectDialogRunner m_reconnect;
    // Between gm_VTRANS_Start and its end, and between gm_VLOCK_Start and gm_VLOCK_End.
    std::unique_ptr<TransactionGuard> m_vtrans;
    std::unique_ptr<LockedSection> m_vlock;
};

// The one data module of the program.
extern TfKDM* fKDM;
