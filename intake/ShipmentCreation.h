#pragma once

// Shipment creation of the order-creation screen: the checked rows of the intake grid become
// shipments (L111) with their item lines (L109). The batch number, the order serials and the
// waybill numbers are reserved first, under table locks of the lock connection, and are never given
// back; then the whole batch is inserted in one transaction of the main connection, or nothing.
// The screen hands over one input value, the connections and the session, calls a job and shows
// what the job tells through its notices; the job reports where the focus belongs.

#include "intake/DeliveryKind.h"
#include "intake/IntakeGrid.h"
#include "intake/ShipmentRows.h"
#include "platform/Decimal.h"
#include "shell/rules/UserSession.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class IntakeNotices;
class QAbstractItemModel;
class RemoteConnection;

// The columns of the customer's intake options (L004) that creation reads.
struct CreationOptions {
    QString opnbat; // "Y": open-market customer, numbers go back into the sheet's mirror
    QString sonprn; // "1": the shipper comes from the order rows
    QString chkbul; // further collect words, separated by ","
    Decimal mukamt; // a bundle above this amount is prepaid
    QString mukopt; // "1": the delivery memo is cut before its first "$"
};

// The layout row's (J117) bundle settings.
struct CreationLayout {
    QString mukfil; // bundle key kind "0" to "4"
    QString muksrt; // "1": the rows keep the sheet's order
};

// Reads both for the customer and layout; missing rows give empty values. DataError on a failed
// statement.
CreationOptions LoadCreationOptions(RemoteConnection& db, const QString& cuscde);
CreationLayout LoadCreationLayout(RemoteConnection& db, const QString& cuscde, int cussln);

// What the create command hands over.
struct ShipmentBatchInput {
    IntakeGrid* grid = nullptr; // the checked rows; creation writes MUKWRD and may sort them
    QString customer;           // gCreateCustomer
    QString receiptDate;        // ADDDAT_SA, "YYYYMMDD"
    int layoutNumber = 0;       // CUSSLN_SA
    QString layoutName;         // CUSSLNDSC_SA
    bool filePage = true;       // the file page rather than the marketplace page
    bool defaultShipper = true; // the "기본" box
    QString shipperCode;        // SNDCDE_SA, the shipper title when "기본" is unchecked
    DeliveryKind delivery = DeliveryKind::Outbound;
    QString errorLine; // LblErrLine
    bool createFailed = false;
    CreationOptions options; // L004
    CreationLayout layout;   // J117
    // The open-market mirror: row i is sheet row i + 1, column j sheet column j + 1.
    QAbstractItemModel* mirror = nullptr;
    int openMarketNumCol = 1;   // gOpenMarketNumCol, 1-based sheet column of the numbers
    int sheetHeaderRow = 1;     // gSheetHeaderRow
    int serviceSheetColumn = 0; // 1-based sheet column of SERGBN, 0 when it is not mapped
};

// What a job works with besides its input: the main connection it reads and inserts on, the lock
// connection the numbers are reserved on, the user (ENTCDE and the number series) and where it
// tells its messages.
struct CreationContext {
    RemoteConnection& db;
    RemoteConnection& lock;
    UserSession session;
    IntakeNotices& notices;
    // Test seam: runs as each shipment's L111 row joins its insert, with the shipment's place
    // in the batch (from 1), and may throw to fail it.
    std::function<void(int position)> beforeInsert = {};
};

// Where the screen puts the focus after a refusal.
enum class CreationFocus { None, Grid, ShipperCode };

struct ShipmentBatchResult {
    bool created = false;
    QString batchNo;    // gBatchNo
    QString batchLabel; // lbladmchh and lbladmch2: the batch number and "차 "
    bool createFailed = false;
    // One parcel a row failed and was rolled back: its rows are there to be corrected and
    // created again.
    bool rowsKept = false;
    CreationFocus focus = CreationFocus::None;
};

// Progress of a job: the gauge in percent, and the panel that shows its label. The screen
// repaints in them; it must not run user input, as the job holds the grid.
struct CreationProgress {
    std::function<void(int percent)> gauge;
    std::function<void(const QString& label)> showPanel;
};

class ShipmentCreation {
public:
    ShipmentCreation(CreationContext context, ShipmentBatchInput input,
                     CreationProgress progress = {});

    // One shipment per bundle of rows (layouts with J117.MUKGBN "Y").
    bool wf_BatchJob1();
    // One shipment per order row.
    bool wf_BatchJob2();
    const ShipmentBatchResult& result() const { return m_result; }

    // "2": the bundles, counted in grid order (a row whose MUKWRD differs from the previous
    // row's starts one); any other kind: the rows.
    int wf_Rtn_HappoCount(const QString& kind) const;
    // The shipments of EMS, EMS premium and K-Packet as "%d,%d, %d": bundles by their last row's
    // service with kind "2", rows otherwise.
    QString wf_Rtn_HappoEmsCount(const QString& kind) const;
    // The K-Packet prefix of the country (R001_BA.CHKP14); "" without a row.
    static QString wf_find_CHKP14(RemoteConnection& db, const QString& country);
    void wf_Upfie_Update();

private:
    struct Reservation;
    struct PendingRows;
    struct Batch;
    // The common start, the transaction with the rows written by writeRows, and the error path.
    bool runJob(CreationWay way, const std::function<bool(Batch&)>& writeRows);
    bool commonStart(CreationWay way, Batch& batch);
    bool refuse(const QString& text, CreationFocus focus = CreationFocus::None);
    // A notice waits for the user: while the batch's transaction is open it is kept and told
    // once the transaction has ended, so that no row of the batch stays locked meanwhile.
    void notice(const QString& text);
    void tellKeptNotices();
    bool computeBundleKeys(const QString& ctcbae);
    void sortOnBundleKeys();
    bool reserveNumbers(CreationWay way, Batch& batch);
    bool writeBundle(Batch& batch, const QList<GridRow>& rows);
    void writeParcel(Batch& batch, GridRow row, int position);
    void queue(Batch& batch, PendingRows& rows, ColumnValues values);
    void flush(Batch& batch, PendingRows& rows);
    void insertShipment(Batch& batch, const ColumnValues& values);
    bool finish(Batch& batch);
    void clearMirrorNumbers();
    void writeBackBundle(const QList<ItemRecord>& items, const QString& duncde);
    void writeBackParcel(GridRow row, const QString& duncde);
    void setMirror(int row, int column, const QString& text);
    QString mirrorText(int row, int column) const;
    void gauge(int percent);

    CreationContext m_cx;
    ShipmentBatchInput m_in;
    CreationProgress m_progress;
    ShipmentBatchResult m_result;
    std::optional<QStringList> m_keptNotices; // while the batch's transaction is open
};
