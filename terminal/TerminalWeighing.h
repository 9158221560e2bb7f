#pragma once

// The weighing of one parcel at the terminal, free of widgets: the scan lookup, the service and
// local-number rules, the pricing of the actual and the volume weight, and the save. The weight
// screen (TfLE5113W) reads its edits, calls these steps and shows what they answer.
//
// Money and weights are exact decimals from the edits' text; nothing passes through a double,
// so 41 x 27 x 13 cm is the volume weight 2.400 and not 2.399.

#include "platform/Decimal.h"
#include "platform/ResultSet.h"
#include "shell/rules/PopupQuery.h"

#include <QString>

#include <memory>
#include <optional>

class RemoteConnection;

// Where the screen puts the focus after a refusal.
enum class WeighingField {
    Weight,       // WEIGHT_SA
    Number,       // DUNCDE_SA
    Service,      // SERGBN_SA
    Width,        // SGAROO_SA
    Length,       // SSEROO_SA
    Height,       // HEIGHT_SA
    Fee,          // AIRAMT_SA
    VolumeWeight, // WEIGH2_SA
};

struct WeighingRefusal {
    QString message;
    WeighingField focus = WeighingField::Number;
    bool statusLineOnly = false; // told on the status line, not in a box
};

// The session values the weighing depends on.
struct WeighingUser {
    QString kind;     // gUserKind
    QString customer; // gCUSCDE
    QString agency;   // gDAESAB

    // A customer user sees and weighs only its own shipments.
    bool isCustomer() const { return kind == QStringLiteral("거래처"); }
    // Only employees mark a parcel received and add its "Picked Up" event.
    bool marksReceived() const { return kind == QStringLiteral("사원"); }
    // L111.GIPSAB of a receipt.
    QString receiverCode() const { return isCustomer() ? customer : agency; }
};

// A shipment as the scan loads it.
struct ScannedParcel {
    QString duncde;
    QString customer;
    QString receiptDate; // GIPDAT, "" until the terminal took the parcel in
    QString country;
    QString countryName;
    QString localNumber; // CHNCDE
    QString service;
    QString serviceName;
    Decimal weight2;
    Decimal volumeFee; // DOOAMT
    Decimal width;     // SGAROO
    Decimal length;    // SSEROO
    Decimal height;
};

// What the save reads of the shipment before it writes.
struct ReceiptState {
    bool found = false;
    QString customer;
    QString receiptDate;  // GIPDAT
    QString prepaid;      // the customer's L003.JPSANG
    QString pickedUpTime; // JNGTIM of the shipment's first "Picked Up" event
    QString serverNow;    // the server's clock as the state was read, "YYYYMMDDhhmm"

    bool received() const { return !receiptDate.trimmed().isEmpty(); }
    // "YYYY-MM-DD HH:MM" of the earlier registration, for the question before a re-registration.
    QString registrationMoment() const;
};

struct ScanResult {
    std::optional<ScannedParcel> parcel;
    std::optional<WeighingRefusal> refusal;
    // What the save reads of the parcel, read with it: a save in the same Enter sends no
    // statement of its own for it.
    ReceiptState state;
};

// The fee lookup's answer for one weight.
struct FeeQuote {
    Decimal fee;
    Decimal wonamt;
    Decimal chuamt;
    Decimal halrat;
    std::optional<WeighingRefusal> refusal; // no fee: the lookup's message
    bool lookupFailed = false;              // the rate tables could not be read
};

// The parcel as the save writes it.
struct WeighedParcel {
    QString duncde;
    QString service;
    QString country;
    QString localNumber;       // CHNCDE_SA
    QString loadedLocalNumber; // CHNCDE as the scan loaded it
    Decimal weight;
    Decimal weight2;
    Decimal fee;       // AIRAMT
    Decimal volumeFee; // DOOAMT
    Decimal width;
    Decimal length;
    Decimal height;
    Decimal wonamt; // parts of the fee of the actual weight
    Decimal chuamt;
    Decimal halrat;
    Decimal wonam2; // parts of the fee of the volume weight
    Decimal chuam2;
    QString receiptDate; // GIPDAT of a first receipt, "YYYYMMDD"
    QString receiptTime; // "hhmm"
};

struct SaveResult {
    bool saved = false;
    std::optional<WeighingRefusal> refusal;
    QString localNumber; // the number the parcel was saved with
    // The rows of the statement the caller asked to read with the save, once it is saved.
    std::shared_ptr<const ExecResult> read;
};

class TerminalWeighing {
public:
    // db: the screens' connection; lock: the connection the number blocks are reserved on.
    TerminalWeighing(RemoteConnection& db, RemoteConnection& lock, WeighingUser user);

    const WeighingUser& user() const { return m_user; }

    // ---- scan ----

    // The number as the box holds it after Enter: upper case, a long routing scan shortened.
    static QString normalizedScan(const QString& text);
    // The shipment of a scanned number: by waybill number; failing that by local number (when
    // byLocalNumber) or by the customer's order number. A customer user finds only its own.
    ScanResult scan(const QString& text, bool byLocalNumber);
    // The service must be given and, for the postal services, offered to the country.
    std::optional<WeighingRefusal> checkService(const QString& service, const QString& country);
    // True when another shipment carries the same non-empty local number.
    bool localNumberShared(const QString& localNumber, const QString& duncde);

    // ---- weights and fees ----

    // An edit's text as a number ("1,234.5" included); nothing for a text that is no number.
    static std::optional<Decimal> readNumber(const QString& text);
    // The weight cut after its third decimal.
    static Decimal cutWeight(const Decimal& weight);
    // width x length x height / 6000, rounded half up to three decimals, plus 0.001.
    static Decimal volumeWeight(const Decimal& width, const Decimal& length, const Decimal& height);
    // The fee of the weight by the rate lookup. A failing lookup refuses with the data error
    // message and the focus on the weight.
    FeeQuote quote(const QString& customer, const QString& country, const Decimal& weight,
                   const QString& service);

    // ---- local numbers ----

    static bool wf_IsLocalNumberValid(const QString& service, const QString& number);
    static bool wf_IsPostalNumberValid(const QString& number, const QString& service);
    // Letters A-Z, digits, blanks and , . / - _ ( ) # ~ : ; & < > @ only; "" passes.
    static bool ems_SpecialChr_chk(const QString& text);
    // Why the parcel cannot get a postal number, or nothing: item lines without a name or an HS
    // code, or, to the US, texts with characters the postal service refuses.
    std::optional<QString> localNumberObstacle(const QString& duncde, const QString& service,
                                               const QString& country);
    // A new number for the postal services ("04", "05" from their block, "06" as K-Packet);
    // "" when none could be drawn. Other services draw nothing here.
    QString drawLocalNumber(const QString& service, const QString& country);
    static bool drawsLocalNumber(const QString& service);

    // ---- save ----

    ReceiptState readState(const QString& duncde);
    // A first registration: the balance check before anything is written, then the local number
    // when the parcel's does not fit, then charges, receipt and "Picked Up" event in one
    // transaction. balanceDay is the server date "YYYYMMDD".
    // `readAfter`, when given, is read once the parcel's rows are written, with the commit (the
    // list row of a weighed list, which then needs no request of its own).
    SaveResult registerFirst(WeighedParcel parcel, const ReceiptState& state,
                             const QString& balanceDay, const SqlFragment* readAfter = nullptr);
    // A parcel registered before: its charges (and on newNumber a new local number) in one
    // transaction; receipt and events stay as they are.
    SaveResult registerAgain(WeighedParcel parcel, bool newNumber);
    // Service "01" gets its local number from the carrier's order-send after the save: the link
    // mark goes when that number is another than the one saved.
    void unlinkRenumbered(const QString& duncde, const QString& localNumber,
                          const QString& savedLocalNumber);

    // The steps of a save; they run inside the caller's transaction and raise DataError.
    // Charges, weights, sizes and local number, the link mark where wf_ClearLinkFlag says so,
    // and with receipt also the receipt (GIPSAB, GIPDAT, INNEND): one statement on the row.
    void wf_SaveCharges(const WeighedParcel& parcel, bool receipt);
    // After wf_SaveCharges in the same transaction, whose row lock orders the event numbers.
    void wf_AddPickedUpEvent(const WeighedParcel& parcel);
    // True when the link mark goes: the parcel now carries another local number than it came
    // with.
    static bool wf_ClearLinkFlag(const WeighedParcel& parcel);

    // ---- messages ----
    static const QString kNoReceipt;
    static const QString kMisscan;
    static const QString kNoService;
    static const QString kServiceStopped;
    static const QString kSharedLocalNumber;
    static const QString kScanFirst;
    static const QString kSaveFailed;
    static const QString kNumberFailed;
    static const QString kBalanceExceeded;
    static const QString kNoShipment;
    static const QString kNoItemText;

private:
    // Local number, then charges and what goes with them, all or nothing.
    SaveResult save(WeighedParcel parcel, bool needsNumber, bool receipt,
                    const SqlFragment* readAfter = nullptr);

    RemoteConnection& m_db;
    RemoteConnection& m_lock;
    WeighingUser m_user;
};
