#pragma once

// The save and the delete of a single waybill, free of the screen: the checks in their order
// with their messages and the control to focus, the derived fields, the pricing by the real and
// the volume weight, the numbers, and the writes of L111 and L109 in one transaction. A parcel
// received in the meantime is refused by the statements themselves.

#include "platform/Decimal.h"
#include "shell/rules/UserSession.h"

#include <QString>

#include <array>
#include <optional>

class RemoteConnection;

namespace SingleWaybill {

// The controls a refusal puts the focus on; None leaves the focus where it is.
enum class Focus {
    None,
    SNDNME_MR,
    SNDTEL_MR,
    OWNAD5_MR,
    HEIGHT_MR,
    SSEROO_MR,
    SGAROO_MR,
    OWNTE1_MR,
    OWNTE2_MR,
    OWNTE3_MR,
    OWNTE4_MR,
    MEMNME_MR,
    ITMGBN_CM,
    DAAJNG_CM,
    GWANSE_CM,
    WONSAN_CM,
    SERGBN_MR,
    SNDZIP_MR,
    ITMLS1_M,
    ITMSI1_M,
    ITMSI2_M,
    ITMSI3_M,
    ORDQT1_M,
    ORDQT2_M,
    ORDQT3_M,
    ORDAM1_M,
    ORDAM2_M,
    ORDAM3_M,
    CUSCDE_MR,
    SNDAD1_MR,
    SNDAD2_MR,
    SNDCTY_MR,
    OWNZIP_MR,
    OWNAD1_MR,
    OWNAD2_MR,
    OWNAD3_MR,
    OWNAD4_MR,
    OWNEML_MR,
    ADMEMO_MR,
    ITMLS2_M,
    ITMLS3_M,
    ORDCD1_M,
    ORDCD2_M,
    ORDCD3_M,
};

struct Refusal {
    QString message;
    Focus focus = Focus::None;
    // The item name of line 1 was missing: the key that asked for the save is used up.
    bool keyHandled = false;
};

// An item line as typed.
struct ItemLine {
    QString name;     // ITMLSn_M
    QString declared; // ITMSIn_M
    int quantity = 0; // ORDQTn_M
    QString amount;   // ORDAMn_M, as typed
    QString order;    // ORDCDn_M
    QString hsCode;   // HSCODn_MR
};

// The record area's values (the columns of L111) with the item lines and the choices beside
// them. The screen fills it as typed; the save gives it back normalised and derived.
struct Waybill {
    QString duncde, cuscde, cusnme, adddat;
    int admchh = 0, admser = 0;
    QString pikchk;
    QString sndnme, sndad1, sndad2, sndzip, sndcty, sndtel, sndadd;
    QString memnme, ownad1, ownad2, ownad3, ownad4, ownad5, ownadd, ownzip;
    std::array<QString, 4> ownte;
    QString owneml, gukgaa, sergbn, itmtyp, itmgbn, daajng, gwanse, itmlst, ordcde;
    Decimal ordqty, ordamt, itmamt;
    QString admemo;
    Decimal weight;                         // kg
    Decimal airamt, wonamt, chuamt, halrat; // by the real weight
    Decimal sgaroo, sseroo, height;         // width, length, height in cm
    Decimal weigh2;                         // the volume weight in kg
    Decimal dooamt, wonam2, chuam2;         // by the volume weight
    Decimal booamt;
    QString chncde;
    std::array<QString, 3> hscod;
    QString entcde, enttme;

    std::array<ItemLine, 3> lines;
    int itemClass = -1;  // ITMGBN_CM's position, -1 for none chosen
    QString currency;    // DAAJNG_CM, "" for none chosen
    QString customsData; // GWANSE_CM
    QString origin;      // WONSAN_CM
    QString grams;       // WEIGHT_M
};

// Who saves, and when.
struct SaveSession {
    UserSession user;     // kind, customer (gCUSCDE), agency (gDAESAB)
    QString customerName; // gCUSNME
    QString today;        // gSysDate, "YYYYMMDD"
    QString stamp;        // the local clock as "YYYYMMDD HH:MM:SS"
    bool customerUser() const { return user.kind == UserKind::Customer; }
};

// What the screen checks itself once the fields are derived: the record area's declared
// required fields and codes. validate shows its own message; false ends the save there.
class SaveSeam {
public:
    virtual ~SaveSeam() = default;
    virtual bool validate(const Waybill& derived) = 0;
};

// Browse only checks that the waybill is not received yet.
enum class SaveMode { Browse, Insert, Update };

struct SaveOutcome {
    std::optional<Refusal> refusal;
    // L111 and the item lines were written. Neither this nor a refusal: the screen's own
    // validation refused (its message shown), or there was nothing to save.
    bool written = false;
    // The waybill as written, or as far as the checks derived it before a refusal.
    Waybill waybill;
};

// The save: checks, derivation, pricing and, for a new waybill, its numbers (reserved on the
// lock connection before the transaction, not given back when it fails), then L111 and its item
// lines in one transaction. Statement errors raise after the rollback.
SaveOutcome Save(RemoteConnection& db, RemoteConnection& lock, const SaveSession& session,
                 SaveMode mode, const Waybill& entry, SaveSeam& seam);

// The delete of the waybill and its item lines in one transaction; a refusal when the parcel is
// received, or when the waybill is not the user's to change (another customer's is refused as
// not found). Statement errors raise after the rollback.
std::optional<Refusal> Delete(RemoteConnection& db, const UserSession& user, const QString& duncde);

} // namespace SingleWaybill
