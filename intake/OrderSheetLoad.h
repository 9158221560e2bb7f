#pragma once

// The order load of the order-creation screen (wf_Batch): one order source, a customer's order
// workbook (the file tab) or the marketplace orders staged for it (the API tab), read through
// the customer's layout into the intake grid, every row checked as it is copied, then the bundle
// and duplicate marks over the finished grid and, for open-market customers, the raw sheet
// mirrored for creation. No widgets of its own: the screen hands over one input value, owns the
// grid and the mirror, and is told of the progress through callbacks, one of which lets it run
// pending input and paint events after every row.

#include "intake/DeliveryKind.h"
#include "intake/IntakeGrid.h"
#include "intake/OpenMarketSheet.h"
#include "intake/OrderReference.h"
#include "intake/OrderRowChecks.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IntakeNotices;
class RemoteConnection;

// The marketplace rows staged for the customer (qry_lazada): one row per order line, its columns
// named after target fields.
struct StagedOrders {
    QStringList columns;
    QList<QStringList> rows; // texts in the order of columns; a short row reads "" beyond its end
};

enum class OrderSource {
    File,   // the file tab: the workbook in filePath
    Staged, // the API tab: the staged rows
};

// What the load command sets on the screen before the load runs.
struct OrderSheetLoadInput {
    OrderSource source = OrderSource::File; // cxpage2
    QString customer;                       // CUSCDE_SA
    int layoutNumber = 0;                   // CUSSLN_SA
    // J117's MUKGBN and MUKFIL, and CUSSLNDSC_SA as name ("LAZADA" in any case skips the bundle
    // service marks).
    OrderLayout layout;
    QString layoutCountry; // gLayoutCountry, J117.GUKGAA; "" when the layout fixes none
    QString filePath;      // EdFilePath
    QString marketplace;   // cxcombo: "85:Lazada" or "81:eBay"; the code before the first ":"
    StagedOrders staged;   // qry_lazada
    DeliveryKind delivery = DeliveryKind::Outbound; // baegbn, for the row checks
};

// One matching row of the layout, in the load's order; the k-th (from 0) owns grid column k + 2.
struct OrderMatchRow {
    QString exlcde; // column letters (workbook) or J104.REMARK (staged)
    QString exlnme; // header text of the column (workbook only)
    QString laynme; // the target field's name; "" for an unknown code
    QString cdenme; // the column's caption
    QString remar6; // "p": the column is drawn in the screen's red style
    QString jobnme; // the staged column that feeds it (staged only)
};

// Progress as the screen shows it. Every callback may be empty.
struct OrderSheetLoadProgress {
    std::function<void(int percent)> gauge; // Gauge1
    // After every row: the screen lets pending input and paint events run (its buttons stay
    // live). The load and create commands must then do nothing while running() is true.
    std::function<void()> rowDone;
    std::function<void(int percent)> mirrorGauge; // Gauge2
    // The mirror's panel pln2 shown with this label; "" hides it again.
    std::function<void(const QString& label)> mirrorPanel;
};

// The screen state the load leaves behind (Part of the screen: gSheetHeaderRow, the completeness
// markers, gLoadFailed ...). Everything is reset when a load starts, before its first query.
struct OrderSheetLoadResult {
    bool ok = false;        // wf_Batch's Boolean
    int sheetHeaderRow = 1; // gSheetHeaderRow
    int loadRowCount = 0;   // gLoadRowCount: COLROW of the last row the load is to read
    int loadLastRow = 0;    // gLoadLastRow: COLROW of the last row read, minus 1
    // gLoadFailed and gLoadFailedRow: a failure while a workbook row was read or checked, and
    // the sheet row of that row. Any other failure after the markers were set (a staged row,
    // the marks after the rows) leaves them unequal instead: the create command refuses both.
    bool loadFailed = false;
    int loadFailedRow = 0;
    bool countryAliasOn = false; // gCountryAliasOn
    QString errorLine;           // LblErrLine after the marks; "" when the load ended before
    int layoutWidth = 0;         // J119's row count: sheet columns of the layout from A
    // The sheet column (from 1) mapped to SERGBN, 0 when the layout does not map it: creation's
    // serviceSheetColumn.
    int serviceSheetColumn = 0;
    bool reachedRows = false; // the load got as far as its rows: the screen clears gCreateBusy
    bool mirrored = false;    // the open-market mirror was filled
    bool stopped = false;     // stop() ended the load before its last row

    // The load read all its rows: the create command's completeness test.
    bool complete() const { return loadLastRow + 1 == loadRowCount; }
};

class OrderSheetLoad {
public:
    // The grid, the mirror and the notices are the screen's and outlive the load.
    OrderSheetLoad(RemoteConnection& db, IntakeGrid& grid, OpenMarketSheet& mirror,
                   IntakeNotices& notices);
    ~OrderSheetLoad();
    OrderSheetLoad(const OrderSheetLoad&) = delete;
    OrderSheetLoad& operator=(const OrderSheetLoad&) = delete;

    // The whole load. Its messages are notices; a failure inside the rows is the failure
    // "작업중 에러 발생...".
    // A failure of the preparation queries raises DataError to the caller (the top-level guard)
    // with no row loaded. The grid's display is held while it fills and released at the end.
    bool wf_Batch(const OrderSheetLoadInput& input, const OrderSheetLoadProgress& progress = {});

    const OrderSheetLoadResult& result() const { return m_result; }
    const QList<OrderMatchRow>& matching() const { return m_matching; }
    // The reference data and the row checks of the last load that got as far as its rows, for
    // the screen's re-checks and lookups; null before that.
    const OrderReference* reference() const { return m_reference.get(); }
    OrderRowChecks* rowChecks() { return m_checks.get(); }

    bool running() const { return m_running; }
    // Ends a running load after its current row, as a load that did not read all its rows (the
    // create command refuses it). For a screen that closes during a load.
    void stop() { m_stopRequested = true; }

private:
    struct Run;

    // The steps of wf_Batch, in their order.
    bool load(Run& run);
    bool openSheet(Run& run);
    bool readMatching(Run& run);
    void matchColumns(Run& run);
    void findHeaderRow(Run& run);
    bool readRows(Run& run);
    void failAfterRows(Run& run);
    void mirror(Run& run);

    RemoteConnection& m_db;
    IntakeGrid& m_grid;
    OpenMarketSheet& m_mirror;
    IntakeNotices& m_notices;
    OrderSheetLoadResult m_result;
    QList<OrderMatchRow> m_matching;
    std::unique_ptr<OrderReference> m_reference;
    std::unique_ptr<OrderLookupCache> m_lookups;
    std::unique_ptr<OrderRowChecks> m_checks;
    bool m_running = false;
    bool m_stopRequested = false;
};
