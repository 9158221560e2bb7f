/*
 * Creates a batch of shipments from the intake grid in one transaction, either one shipment per
 * bundle of rows that share a key or one per row. runJob drives the work. commonStart checks the
 * input, loads the shipper and customer, keys and sorts the bundles, takes the batch and serial
 * numbers, and reserves every waybill number needed. writeBundle or writeParcel then builds each
 * shipment, draws its numbers and queues it with its item lines. finish flushes the queues and
 * checks the count. Notices raised inside the transaction are held until it ends, and for
 * open-market files the numbers are written back into the mirror model.
 */
#include "intake/ShipmentCreation.h"

#include "intake/Bundles.h"
#include "intake/IntakeNotices.h"
#include "intake/OrderRoutines.h"
#include "platform/DataError.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/NumberRules.h"
#include "shell/rules/OutdatedDatabase.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/WaybillNumbers.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using RuleQueries::OpenedQuery;
using TF = TargetField;

namespace {

// Shown whenever a block of numbers cannot be reserved.
const QString kNumberFault = QStringLiteral(" 송장체번 오류 입니다. 전산팀에 문의해 주세요...");

// Accepts both the two-digit code and the same code without its first character. With "04", both
// "04" and "4" match.
bool isService(const QString& s, const char* twoDigits) {
    return s == QLatin1String(twoDigits) || s == QLatin1String(twoDigits + 1);
}

// The text is trimmed before parsing, so " 12 " gives 12. Text such as "12a" or an empty string
// throws ConvertError, naming the text and what it should have been.
int toIntOrThrow(const QString& text, const char* what) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(text, QStringLiteral("'%1' is no %2").arg(text, QLatin1String(what)));
    return n;
}

} // namespace

// A customer without an L004 row gets default options, whose empty strings match none of the "Y"
// or "1" tests made on them later.
CreationOptions LoadCreationOptions(RemoteConnection& db, const QString& cuscde) {
    OpenedQuery q(db,
                  QStringLiteral("select OPNBAT, SONPRN, CHKBUL, MUKAMT, MUKOPT from L004 "
                                 "where CUSCDE = ?"),
                  {cuscde});
    CreationOptions o;
    if (!q.hasRow()) return o;
    o.opnbat = q.field(0).asString();
    o.sonprn = q.field(1).asString();
    o.chkbul = q.field(2).asString();
    o.mukamt = RuleQueries::decimalOf(q.field(3));
    o.mukopt = q.field(4).asString();
    return o;
}

// Without a J117 row, mukfil and muksrt stay empty. An empty mukfil is no bundle kind, so
// computeBundleKeys leaves the keys alone unless DUNCDE is mapped.
CreationLayout LoadCreationLayout(RemoteConnection& db, const QString& cuscde, int cussln) {
    OpenedQuery q(db,
                  QStringLiteral("select MUKFIL, MUKSRT from J117 where CUSCDE = ? and CUSSLN = ?"),
                  {cuscde, cussln});
    CreationLayout l;
    if (!q.hasRow()) return l;
    l.mukfil = q.field(0).asString();
    l.muksrt = q.field(1).asString();
    return l;
}

// Numbers drawn from one reservation, one after the other. A shipment asking more of it than
// was reserved is a fault of the counts and fails the batch rather than invent a number.
struct ShipmentCreation::Reservation {
    // Names both the number series reserved from and the format of each number taken.
    QString carrier;
    int fix = 0;
    int next = 0;
    int left = 0;

    // A count of zero or less reserves nothing and succeeds, leaving earlier state in place. A
    // missing run, or one starting at serial 0, fails. Reserving 3 from first serial 500 lets take
    // hand out 500, 501 and 502; a fourth take throws.
    bool reserve(const CreationContext& cx, const QString& kind, int count) {
        if (count <= 0) return true;
        const std::optional<NumberRules::NumberRun> run = NumberRules::reserveRun(
            cx.lock, NumberRules::numberSeries(carrier, cx.session), kind, count);
        if (!run || run->firstSerial == 0) return false;
        fix = run->fix;
        next = run->firstSerial;
        left = count;
        return true;
    }
    QString take() {
        if (left <= 0)
            throw DataError(DataError::Kind::Usage,
                            QStringLiteral("no reserved number of %1 left").arg(carrier));
        const QString number = WaybillNumbers::FormatWaybillNumber(carrier, fix, next);
        if (number.isEmpty())
            throw DataError(DataError::Kind::Usage,
                            QStringLiteral("no number of %1 for %2").arg(carrier).arg(next));
        ++next;
        --left;
        return number;
    }
};

// Rows of one table waiting for their insert, each with the order row it came from (its place
// from 0), so a row the database refuses can be named.
struct ShipmentCreation::PendingRows {
    // positions runs parallel to rows, so the entry at index i is the order row of rows[i].
    QString table;
    QStringList columns;
    QList<ColumnValues> rows;
    QList<int> positions;
};

struct ShipmentCreation::Batch {
    CreationWay way = CreationWay::Bundles;
    QStringList collect;
    // Rows is the default. Title is set when the batch does not use the default shipper, and
    // Customer when it does and sonprn is not "1". Only one of the two can be set for a batch.
    enum class ShipperSource { Title, Customer, Rows } source = ShipperSource::Rows;
    StoredShipper title;
    StoredShipper customer;
    // The customer's L003 flag. "Y" lets a bundle keep the number on its first row, and "N" lets
    // bundles be keyed without a mapped DUNCDE.
    QString ctcbae;
    Decimal cusdan;
    Decimal pikamt;
    QString pikchk;
    int batchNo = 0;
    int serial = 0;
    QString entcde;
    QString enttme;
    // Set from the shipment count before any row is written, then compared by finish with the
    // number of shipments inserted.
    int expected = 0;
    int inserted = 0;
    bool duncdeMapped = false;
    bool chncdeMapped = false;
    // One reservation per carrier: own numbers and the three postal services, each filled by
    // reserveNumbers before the rows are written.
    Reservation own{QStringLiteral("SB")};
    Reservation ems{QStringLiteral("04")};
    Reservation premium{QStringLiteral("05")};
    Reservation kpacket{QStringLiteral("06")};
    int position = 0; // the row being worked on, from 0 (one parcel a row)
    int rowsDone = 0;
    PendingRows shipments;
    PendingRows lines;

    // Title and Customer give the same block to every shipment, while Rows reads the shipper from
    // the given grid row.
    ShipperBlock shipperOf(const IntakeGrid& grid, GridRow row) const {
        switch (source) {
        case ShipperSource::Title:
            return shipperFromTitle(title, way);
        case ShipperSource::Customer:
            return shipperFromCustomer(customer);
        case ShipperSource::Rows:
            break;
        }
        return shipperFromRow(grid, row, way);
    }
    // N1: the prefix by service, the next own number and the country in upper case.
    QString ownNumber(const QString& service, const QString& country) {
        // The country is upper-cased, so "us" ends the number in "US".
        return ownNumberPrefix(service) + own.take() + country.toUpper();
    }
    // N2 by service; "" for services without postal numbers.
    QString postalNumber(RemoteConnection& db, const QString& service, const QString& country) {
        // Only the exact codes "04", "05" and "06" draw a number. A K-packet number is framed by
        // the country's CHKP14 value and "KR".
        if (service == QLatin1String("04")) return ems.take();
        if (service == QLatin1String("05")) return premium.take();
        if (service == QLatin1String("06"))
            return wf_find_CHKP14(db, country) + kpacket.take() + QStringLiteral("KR");
        return {};
    }
};

ShipmentCreation::ShipmentCreation(CreationContext context, ShipmentBatchInput input,
                                   CreationProgress progress)
    : m_cx(std::move(context)), m_in(std::move(input)), m_progress(std::move(progress)) {
    // createFailed is carried over from the caller, so a failure from an earlier run still skips
    // the bundle sort in commonStart.
    m_result.createFailed = m_in.createFailed;
}

// ---- helpers ----

int ShipmentCreation::wf_Rtn_HappoCount(const QString& kind) const {
    const IntakeGrid& g = *m_in.grid;
    if (kind != QLatin1String("2")) return g.rows();
    const int key = g.mukwrdColumn();
    int count = g.rows() > 0 ? 1 : 0;
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(GridRow{r}, key) != g.text(GridRow{r - 1}, key)) ++count;
    return count;
}

// Returns the three counts as "ems,premium, kpacket", which reserveNumbers splits by token. With
// bundle keys A, A, B and services 04, 04, 06, row 0 is skipped because row 1 has the same key,
// giving "1,0, 1".
QString ShipmentCreation::wf_Rtn_HappoEmsCount(const QString& kind) const {
    const IntakeGrid& g = *m_in.grid;
    const int key = g.mukwrdColumn();
    int ems = 0, premium = 0, kpacket = 0;
    for (int r = 0; r < g.rows(); ++r) {
        // With bundles only the last row of each bundle counts, with its service.
        if (kind == QLatin1String("2") && r + 1 < g.rows() &&
            g.text(GridRow{r + 1}, key) == g.text(GridRow{r}, key))
            continue;
        const QString s = g.field(GridRow{r}, TF::SERGBN);
        if (isService(s, "04")) ++ems;
        if (isService(s, "05")) ++premium;
        if (isService(s, "06")) ++kpacket;
    }
    return QString::asprintf("%d,%d, %d", ems, premium, kpacket);
}

QString ShipmentCreation::wf_find_CHKP14(RemoteConnection& db, const QString& country) {
    // A country without a CHKP14 row gives an empty prefix.
    return RuleQueries::firstText(db, QStringLiteral("select CHKP14 from R001_BA where GUKGAA = ?"),
                                  {country})
        .value_or(QString());
}

void ShipmentCreation::wf_Upfie_Update() {
    gauge(0);
    if (m_progress.showPanel) m_progress.showPanel(QStringLiteral("업로드파일 업데이트"));
}

void ShipmentCreation::gauge(int percent) {
    if (m_progress.gauge) m_progress.gauge(percent);
}

// Always returns false, so a check can return refuse(...) directly. The focus tells the caller
// where to send the user.
bool ShipmentCreation::refuse(const QString& text, CreationFocus focus) {
    notice(text);
    m_result.focus = focus;
    return false;
}

void ShipmentCreation::notice(const QString& text) {
    // While a transaction is open, m_keptNotices holds a list and notices wait in it. Outside one
    // they are shown at once.
    if (m_keptNotices)
        *m_keptNotices << text;
    else
        m_cx.notices.notice(text);
}

void ShipmentCreation::tellKeptNotices() {
    // The list is taken out before the notices are shown, so any later notice goes out directly.
    // Nothing happens when no list was kept.
    const std::optional<QStringList> kept = std::exchange(m_keptNotices, std::nullopt);
    if (!kept) return;
    for (const QString& text : *kept)
        m_cx.notices.notice(text);
}

// ---- the open-market mirror ----

QString ShipmentCreation::mirrorText(int row, int column) const {
    const QAbstractItemModel* m = m_in.mirror;
    // Gives an empty string when there is no mirror, the column is negative, or the cell lies
    // outside the model.
    if (!m || column < 0) return {};
    const QModelIndex i = m->index(row, column);
    return i.isValid() ? m->data(i, Qt::DisplayRole).toString() : QString();
}

void ShipmentCreation::setMirror(int row, int column, const QString& text) {
    QAbstractItemModel* m = m_in.mirror;
    if (!m) return;
    const QModelIndex i = m->index(row, column);
    // The mirror holds every sheet row: a row or column outside it is a wrong layout, and the
    // numbers would go nowhere.
    if (!i.isValid())
        throw DataError(
            DataError::Kind::Usage,
            QStringLiteral("no cell %1, %2 in the open-market sheet").arg(row).arg(column));
    m->setData(i, text, Qt::EditRole);
}

void ShipmentCreation::clearMirrorNumbers() {
    if (!m_in.mirror) return;
    // Clears the number column (openMarketNumCol counts from 1) on every row from the sheet's
    // header row to the end of the mirror.
    for (int r = m_in.sheetHeaderRow; r < m_in.mirror->rowCount(); ++r)
        setMirror(r, m_in.openMarketNumCol - 1, {});
}

// Each item's itmidx is its row in the mirror. For LAZADA every item row gets the number.
// Otherwise the number is written only where the service cell is numeric, and a service that
// truncates to 3 gets an empty cell instead; "3.7" clears the cell, and "4" gets the number.
// Nothing is written when the service and number columns coincide.
void ShipmentCreation::writeBackBundle(const QList<ItemRecord>& items, const QString& duncde) {
    const bool lazada = m_in.layoutName.toUpper() == QLatin1String("LAZADA");
    const int numCol = m_in.openMarketNumCol - 1;
    const int serviceCol = m_in.serviceSheetColumn - 1;
    for (const ItemRecord& item : items) {
        const int row = toIntOrThrow(item.itmidx, "row number");
        if (lazada) {
            setMirror(row, numCol, duncde);
            continue;
        }
        if (serviceCol == numCol) continue;
        const QString service = mirrorText(row, serviceCol);
        if (!wf_has_numeric(service)) continue;
        // A service cell that reads as no number is no service 3 either.
        const std::optional<Decimal> n = Decimal::parse(service);
        const bool three = n && n->truncate(0) == Decimal{3};
        setMirror(row, numCol, three ? QString() : duncde);
    }
}

void ShipmentCreation::writeBackParcel(GridRow row, const QString& duncde) {
    if (!m_in.filePage || m_in.options.opnbat != QLatin1String("Y")) return;
    if (m_in.layoutName.toUpper() == QLatin1String("LAZADA")) return;
    if (m_in.serviceSheetColumn == m_in.openMarketNumCol) return;
    // Unlike bundles, a parcel's mirror row comes from the grid's row number, and its service is
    // not checked.
    setMirror(m_in.grid->rowNumber(row).value, m_in.openMarketNumCol - 1, duncde);
}

// ---- the common start ----

bool ShipmentCreation::computeBundleKeys(const QString& ctcbae) {
    IntakeGrid& g = *m_in.grid;
    const bool duncdeMapped = g.gFieldColumns().mapped(TF::DUNCDE);
    static const QStringList kinds = {"0", "1", "2", "3", "4"};
    const int kind = kinds.indexOf(m_in.layout.mukfil);
    // Checked before any row is keyed, so a refusal leaves the keys as they were.
    if (!duncdeMapped && ctcbae != QLatin1String("N"))
        return refuse(QStringLiteral("업로드할 송장번호가 매칭되지 않았습니다.."));
    for (int r = 0; r < g.rows(); ++r) {
        const GridRow row{r};
        if (duncdeMapped)
            g.setText(row, g.mukwrdColumn(), g.field(row, TF::DUNCDE).trimmed());
        else if (kind >= 0)
            g.setText(row, g.mukwrdColumn(), wf_bundle_key(g, row, kind));
    }
    return true;
}

// A stable sort, so rows with equal keys keep their grid order. order lists the old row indices in
// their new sequence, and the keys compare case-sensitively.
void ShipmentCreation::sortOnBundleKeys() {
    IntakeGrid& g = *m_in.grid;
    std::vector<int> order(static_cast<size_t>(g.rows()));
    for (int r = 0; r < g.rows(); ++r)
        order[static_cast<size_t>(r)] = r;
    const int key = g.mukwrdColumn();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QString::compare(g.text(GridRow{a}, key), g.text(GridRow{b}, key)) < 0;
    });
    g.reorderRows(order);
}

// The counts here must match what writeBundle and writeParcel take later, or take throws in the
// middle of the batch.
bool ShipmentCreation::reserveNumbers(CreationWay way, Batch& b) {
    const IntakeGrid& g = *m_in.grid;
    const QString kind = way == CreationWay::Bundles ? QStringLiteral("2") : QStringLiteral("1");
    b.expected = wf_Rtn_HappoCount(kind);

    // Own numbers for exactly the shipments that take one: a customer's number where the row
    // carries one, so every own number stored comes from a block.
    int own = 0;
    const int key = g.mukwrdColumn();
    for (int r = 0; r < g.rows(); ++r) {
        const GridRow row{r};
        if (way == CreationWay::Bundles && r > 0 && g.text(row, key) == g.text(GridRow{r - 1}, key))
            continue; // not the first row of its bundle
        // Matches the choice in the writers. A bundle keeps its first row's number only when
        // ctcbae is "Y", while a parcel keeps any non-empty number. Parcel rows with numbers "",
        // "X1" and "" reserve 2 own numbers.
        const bool supplied = !g.field(row, TF::DUNCDE).trimmed().isEmpty() &&
                              (way == CreationWay::OneParcel || b.ctcbae == QLatin1String("Y"));
        if (!supplied) ++own;
    }
    if (!b.own.reserve(m_cx, QStringLiteral("3"), own)) return refuse(kNumberFault);

    // With CHNCDE mapped, the postal numbers come from the grid and none are reserved.
    if (!b.chncdeMapped) {
        const QString counts = wf_Rtn_HappoEmsCount(kind);
        Reservation* postal[] = {&b.ems, &b.premium, &b.kpacket};
        for (int i = 0; i < 3; ++i)
            if (!postal[i]->reserve(m_cx, {}, GetNthToken(counts, i).trimmed().toInt()))
                return refuse(kNumberFault);
    }
    return true;
}

bool ShipmentCreation::commonStart(CreationWay way, Batch& b) {
    IntakeGrid& g = *m_in.grid;
    b.way = way;
    b.duncdeMapped = g.gFieldColumns().mapped(TF::DUNCDE);
    b.chncdeMapped = g.gFieldColumns().mapped(TF::CHNCDE);
    // The old write-back numbers are cleared before any check, so even a refused batch leaves that
    // column empty.
    if (m_in.filePage && m_in.options.opnbat == QLatin1String("Y")) clearMirrorNumbers();
    if (g.rows() == 0)
        return refuse(QStringLiteral("생성할 데이타가 존재하지 않습니다. 확인하여 주세요."),
                      CreationFocus::Grid);
    if (!m_in.defaultShipper) {
        if (m_in.shipperCode.isEmpty())
            return refuse(QStringLiteral("다중거래처를 선택하여 주세요. 확인하여 주세요."),
                          CreationFocus::ShipperCode);
        // A code without an L008 row leaves the title block empty, but the Title source is still
        // used.
        OpenedQuery q(m_cx.db,
                      QStringLiteral("select SNDNME, SNDTEL, SNDZIP, SNDAD1, SNDAD2, SNDCTY from "
                                     "L008 where CUSCDE = ? and SNDCDE = ?"),
                      {m_in.customer, m_in.shipperCode});
        if (q.hasRow())
            b.title = {q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                       q.field(3).asString(), q.field(4).asString(), q.field(5).asString()};
        b.source = Batch::ShipperSource::Title;
    }
    if (!m_in.errorLine.isEmpty())
        return refuse(QStringLiteral("오류데이타가 존재합니다. 확인하여 주세요."),
                      CreationFocus::Grid);

    // The customer row; the bundle keys need its CTCBAE already.
    {
        OpenedQuery q(m_cx.db,
                      QStringLiteral("select CUSNME, CUSZIP, CUSTEL, CUSADD, CUSAD1, CUSCTY, "
                                     "CTCBAE, CUSDAN, PIKAMT from L003 where CUSCDE = ?"),
                      {m_in.customer});
        if (q.hasRow()) {
            b.customer = {q.field(0).asString(), q.field(2).asString(), q.field(1).asString(),
                          q.field(3).asString(), q.field(4).asString(), q.field(5).asString()};
            b.ctcbae = q.field(6).asString();
            b.cusdan = RuleQueries::decimalOf(q.field(7));
            b.pikamt = RuleQueries::decimalOf(q.field(8));
        }
    }
    // Keys need ctcbae from the customer row read just above, which is why they are computed here
    // and not earlier.
    if (way == CreationWay::Bundles) {
        if (!computeBundleKeys(b.ctcbae)) return false;
        wf_Upfie_Update();
        // An earlier failed creation or a muksrt of "1" keeps the rows in grid order. Bundles are
        // then only runs of adjacent equal keys.
        if (!m_result.createFailed && m_in.layout.muksrt != QLatin1String("1")) sortOnBundleKeys();
    }

    if (m_in.defaultShipper && m_in.options.sonprn != QLatin1String("1")) {
        const std::pair<const QString*, const char*> required[] = {
            {&b.customer.name, " 마스터의 거래처명이 없습니다. 확인해 주세요. "},
            {&b.customer.zip, " 마스터의 송화주 우편번호가 없습니다. 확인해 주세요. "},
            {&b.customer.tel, " 마스터의 송화주 전화번호가 없습니다. 확인해 주세요. "},
            {&b.customer.ad1, " 마스터의 송화주 주소가 없습니다. 확인해 주세요. "}};
        // Only checked when the customer row is the shipper. The first empty field refuses the
        // batch with its own message.
        for (const auto& [value, message] : required)
            if (value->trimmed().isEmpty()) return refuse(QString::fromUtf8(message));
        b.source = Batch::ShipperSource::Customer;
    }
    b.collect = collectList(m_in.options.chkbul, way);

    // The batch number is taken under the lock, and the label is that number followed by the
    // suffix.
    m_result.batchNo = NumberRules::nextBatchNumber(m_cx.lock, m_in.customer, m_in.receiptDate);
    m_result.batchLabel = m_result.batchNo + QStringLiteral("차 ");
    b.serial = NumberRules::nextOrderSerial(m_cx.db, m_in.customer, m_in.receiptDate);
    // A batch number that is not an integer throws here, before any number is reserved.
    b.batchNo = toIntOrThrow(m_result.batchNo, "batch number");
    b.entcde = m_cx.session.customer;
    // One stamp for the whole batch, from the local clock.
    b.enttme = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
    // "1" marks outbound, "4" any other delivery. The writers treat every pikchk other than "1" as
    // inbound.
    b.pikchk = m_in.delivery == DeliveryKind::Outbound ? QStringLiteral("1") : QStringLiteral("4");
    b.shipments = {QStringLiteral("L111"), shipmentColumns(way), {}, {}};
    b.lines = {QStringLiteral("L109"), itemLineColumns(way), {}, {}};
    return reserveNumbers(way, b);
}

// ---- inserts ----

namespace {

// Rows go to the server a few hundred in a statement: a round trip per row would cost more than
// the rows themselves, and a statement stays well below the server's limit of values.
constexpr int kRowsPerStatement = 250;

} // namespace

void ShipmentCreation::queue(Batch& b, PendingRows& pending, ColumnValues values) {
    // The row's position is recorded with it so that flush can name the row later. Reaching 250
    // pending rows sends them at once.
    pending.rows << std::move(values);
    pending.positions << b.position;
    if (pending.rows.size() >= kRowsPerStatement) flush(b, pending);
}

void ShipmentCreation::flush(Batch& b, PendingRows& pending) {
    if (pending.rows.isEmpty()) return;
    // The queue is emptied before the statement runs, so a failure never leaves these rows to be
    // sent again.
    const QList<ColumnValues> rows = std::exchange(pending.rows, {});
    const QList<int> positions = std::exchange(pending.positions, {});
    const InsertStatement s = insertStatement(pending.table, pending.columns, rows);
    try {
        m_cx.db.execute(s.sql, s.params);
        return;
    } catch (const DataError& e) {
        // The database refused a row of the statement, which it undid alone. Inserted one by one
        // inside the still open transaction, the rows find the one to name; the transaction
        // is rolled back all the same.
        if (e.kind() != DataError::Kind::Statement || rows.size() == 1) throw;
        // Any statement refusal in a batch larger than one row reaches this retry. It continues
        // only while the transaction is still open. The retry sets position before each single
        // insert, so the row that throws is the one named. For 250 rows where the row at position
        // 117 is refused, positions 0 to 116 go in, 117 throws, and runJob names row 118.
        m_cx.db.execute(QStringLiteral("select 1"));
        if (!m_cx.db.inTransaction()) throw;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            b.position = positions[i];
            const InsertStatement one = insertStatement(pending.table, pending.columns, {rows[i]});
            m_cx.db.execute(one.sql, one.params);
        }
        // If every single insert succeeds, the original error is still raised.
        throw;
    }
}

void ShipmentCreation::insertShipment(Batch& b, const ColumnValues& v) {
    // The count rises before the checks, so beforeInsert receives the 1-based number of this
    // shipment.
    ++b.inserted;
    if (m_cx.beforeInsert) m_cx.beforeInsert(b.inserted);
    // A session that broke under the batch stops it at the row it reached, not after building
    // the rest for a statement that cannot run.
    if (m_cx.db.sessionBroken())
        throw DataError(DataError::Kind::Session,
                        QStringLiteral("the session was lost during creation"));
    queue(b, b.shipments, v);
}

namespace {

// The values every created shipment carries alike.
void setBatchValues(ColumnValues& v, const ShipmentBatchInput& in, const QString& entcde,
                    const QString& enttme, int serial) {
    v.set(QStringLiteral("CUSCDE"), in.customer);
    v.set(QStringLiteral("CUSSLN"), in.layoutNumber);
    v.set(QStringLiteral("ADDDAT"), in.receiptDate);
    v.set(QStringLiteral("ADMSER"), serial);
    v.set(QStringLiteral("CODAMT"), Decimal{});
    v.set(QStringLiteral("ITMCNT"), 1);
    v.set(QStringLiteral("ENTCDE"), entcde);
    v.set(QStringLiteral("ENTTME"), enttme);
    v.set(QStringLiteral("AIRAMT"), Decimal{});
    v.set(QStringLiteral("DOOGBN"), QString());
    v.set(QStringLiteral("DOOAMT"), Decimal{});
    v.set(QStringLiteral("TAKCDE"), QString());
}

} // namespace

bool ShipmentCreation::writeBundle(Batch& b, const QList<GridRow>& rows) {
    const IntakeGrid& g = *m_in.grid;
    const GridRow first = rows.front();
    const GridRow last = rows.back();
    ColumnValues v;
    // The first row gives the shipment's general values, and the last row gives those that
    // takeLastRowValues reads.
    takeRowValues(v, g, first, CreationWay::Bundles);
    takeLastRowValues(v, g, last, CreationWay::Bundles);
    setBatchValues(v, m_in, b.entcde, b.enttme, b.serial);

    QList<ItemRecord> items;
    QStringList names;
    QStringList wipgbn;
    QString memo;
    int qty = 0;
    Decimal amount, weight, weigh2;
    for (GridRow row : rows) {
        ItemRecord item = readItem(g, row, CreationWay::Bundles);
        names << item.itmlst;
        if (memo.isEmpty()) memo = item.admemo;
        qty += item.ordqty;
        amount += item.ordamt;
        weight += item.weightGrams;
        weigh2 += item.weigh2Grams;
        wipgbn << normalisedWipgbn(g, row, b.collect);
        items << std::move(item);
        ++b.rowsDone;
        // With 10 rows, finishing the fifth shows 49 and the tenth shows 99. The gauge reaches 100
        // only through the reset after the job.
        gauge(b.rowsDone * 100 / g.rows() - 1);
    }
    v.set(QStringLiteral("ORDQTY"), qty);
    v.set(QStringLiteral("ORDAMT"), amount.round(2));
    v.set(QStringLiteral("ITMLST"), names.join(QLatin1Char('$')));
    // ITMAMT comes from the bundle's last item as read, before the items are sorted.
    v.set(QStringLiteral("ITMAMT"), items.back().itmamt);
    v.set(QStringLiteral("AIRGBN"), g.field(first, TF::AIRGBN));
    v.set(QStringLiteral("BUNRUU"), QString());
    v.set(QStringLiteral("PIKCHK"), b.pikchk);
    v.set(QStringLiteral("WIPGBN"), bundleWipgbn(wipgbn, amount, m_in.options.mukamt, b.pikchk));

    const QString service = v.text(QStringLiteral("SERGBN"));
    const QString country = v.text(QStringLiteral("GUKGAA"));
    const QString firstNumber = g.field(first, TF::DUNCDE).trimmed();
    const QString duncde = !firstNumber.isEmpty() && b.ctcbae == QLatin1String("Y")
                               ? firstNumber
                               : b.ownNumber(service, country);
    v.set(QStringLiteral("DUNCDE"), duncde);

    const ShipperBlock shipper = b.shipperOf(g, first);
    const QString& tel = shipper.sndtel;
    // The telephone must have 8 to 19 characters and contain digits. A refusal here comes after
    // the own number was taken, and runJob rolls back the batch.
    if (tel.size() < 8 || tel.size() >= 20 || !wf_has_numeric(tel)) {
        refuse(QStringLiteral(" 다중 거래처에 혹은 거래처 마스터 등록된 전화번호가 유효하지 "
                              "안습니다. 확인해 주세요  "));
        return false;
    }
    setShipper(v, shipper);

    const bool inbound = b.pikchk != QLatin1String("1");
    // Inbound shipments get ADMCHH 996 in place of the batch number, no write-back and no item
    // lines.
    v.set(QStringLiteral("ADMCHH"), inbound ? 996 : b.batchNo);
    if (m_in.filePage && m_in.options.opnbat == QLatin1String("Y") && !inbound)
        writeBackBundle(items, duncde);

    // The items are sorted by their row index, so the first item gives the default ORDSER; index
    // "7" gives "0007".
    std::stable_sort(items.begin(), items.end(), [](const ItemRecord& a, const ItemRecord& c) {
        return wf_cmp_itmidx(a.itmidx, c.itmidx) < 0;
    });
    const QString firstOrdser = g.field(first, TF::ORDSER);
    v.set(QStringLiteral("ORDSER"),
          g.gFieldColumns().mapped(TF::ORDSER)
              ? firstOrdser
              : ZeroPad(QString::number(toIntOrThrow(items.front().itmidx, "row number")), 4));
    // With mukopt "1" only the memo before the first '$' is kept, so "a$b" becomes "a".
    if (m_in.options.mukopt == QLatin1String("1") && memo.contains(QLatin1Char('$')))
        memo = memo.left(memo.indexOf(QLatin1Char('$')));
    v.set(QStringLiteral("ADMEMO"), memo);
    v.set(QStringLiteral("WEIGHT"), gramsToKilograms(weight));
    v.set(QStringLiteral("WEIGH2"), gramsToKilograms(weigh2));
    // A mapped CHNCDE comes from the bundle's last row. Otherwise a number is drawn for the
    // service, which is empty for services without one.
    v.set(QStringLiteral("CHNCDE"),
          b.chncdeMapped ? g.field(last, TF::CHNCDE) : b.postalNumber(m_cx.db, service, country));

    insertShipment(b, v);
    if (!inbound) {
        const QString firstOrdnme = g.field(first, TF::ORDNME);
        // Lines are queued from the last item back, each numbered by its place, so item 1 is
        // queued last.
        for (qsizetype i = items.size() - 1; i >= 0; --i)
            queue(b, b.lines,
                  itemLine(items[i], duncde, static_cast<int>(i) + 1, firstOrdser, firstOrdnme));
    }
    ++b.serial;
    return true;
}

void ShipmentCreation::writeParcel(Batch& b, GridRow row, int position) {
    const IntakeGrid& g = *m_in.grid;
    ItemRecord item = readItem(g, row, CreationWay::OneParcel);
    ColumnValues v;
    takeRowValues(v, g, row, CreationWay::OneParcel);
    takeLastRowValues(v, g, row, CreationWay::OneParcel);
    setBatchValues(v, m_in, b.entcde, b.enttme, b.serial);

    v.set(QStringLiteral("PIKCHK"), b.pikchk);
    const QString wipgbn = parcelWipgbn(g, row, b.collect, b.pikchk);
    v.set(QStringLiteral("WIPGBN"), wipgbn);
    // WIPGBN "2" takes the customer's PIKAMT, and any other value takes CUSDAN rounded to whole
    // units.
    item.itmamt = wipgbn == QLatin1String("2") ? b.pikamt : b.cusdan.round(0);
    v.set(QStringLiteral("ITMAMT"), item.itmamt);
    // The sort code of every destination abroad.
    v.set(QStringLiteral("BUNRUU"), QStringLiteral("D"));

    const QString service = v.text(QStringLiteral("SERGBN"));
    const QString country = v.text(QStringLiteral("GUKGAA"));
    const QString rowNumber = g.field(row, TF::DUNCDE).trimmed();
    // Any number on the row is kept here, whatever ctcbae says, which matches the parcel count in
    // reserveNumbers.
    const QString duncde = !rowNumber.isEmpty() ? rowNumber : b.ownNumber(service, country);
    v.set(QStringLiteral("DUNCDE"), duncde);
    setShipper(v, b.shipperOf(g, row));
    writeBackParcel(row, duncde);

    v.set(QStringLiteral("WEIGHT"), gramsToKilograms(item.weightGrams));
    v.set(QStringLiteral("WEIGH2"), gramsToKilograms(item.weigh2Grams));
    QString chncde;
    // Only the exact codes "04", "05" and "06" get a CHNCDE. Every other service stores an empty
    // one.
    if (service == QLatin1String("04") || service == QLatin1String("05") ||
        service == QLatin1String("06"))
        chncde =
            b.chncdeMapped ? g.field(row, TF::CHNCDE) : b.postalNumber(m_cx.db, service, country);
    v.set(QStringLiteral("CHNCDE"), chncde);
    v.set(QStringLiteral("ORDQTY"), item.ordqty);
    v.set(QStringLiteral("ORDAMT"), item.ordamt.round(2));
    // ORDSER is the position counted from 1 and padded to four digits, so position 0 gives "0001".
    v.set(QStringLiteral("ORDSER"), ZeroPad(QString::number(position + 1), 4));
    v.set(QStringLiteral("ADMCHH"), b.batchNo);

    insertShipment(b, v);
    queue(b, b.lines, itemLine(item, duncde, 1, {}, {}));
    ++b.serial;
    gauge((position + 1) * 100 / g.rows() - 1);
}

bool ShipmentCreation::finish(Batch& b) {
    // Shipments are sent before their item lines.
    flush(b, b.shipments);
    flush(b, b.lines);
    // Parcels expect one shipment per row, and bundles one per run of keys. Any difference fails
    // the batch, and runJob rolls it back.
    if (b.inserted != b.expected) {
        notice(QStringLiteral(" 송장체번 오류 입니다.  전산팀에 문의 해 주세요 ."));
        return false;
    }
    return true;
}

// ---- the jobs ----

bool ShipmentCreation::runJob(CreationWay way, const std::function<bool(Batch&)>& writeRows) {
    Batch b;
    std::optional<TransactionGuard> tx;
    try {
        // Parcels show the upload panel before the checks, while bundles show it in commonStart
        // after keying.
        if (way == CreationWay::OneParcel) wf_Upfie_Update();
        if (!commonStart(way, b)) return false;
        // The transaction opens only after commonStart succeeds. Its refusals come before any
        // notices are held, so they are shown at once.
        tx.emplace(m_cx.db);
        m_keptNotices.emplace();
        if (!writeRows(b) || !finish(b)) {
            tx->rollback();
            tx.reset();
            // Held notices are shown only after the rollback has ended the transaction.
            tellKeptNotices();
            return false;
        }
        tx->commit();
        tx.reset();
        tellKeptNotices();
        gauge(0);
        m_result.created = true;
        return true;
    } catch (const std::exception& e) {
        // The message names no cause; the log keeps it for whoever looks into the batch.
        qWarning("shipment creation failed: %s", e.what());
        // The guard is dropped without a commit before the held notices are shown.
        tx.reset();
        tellKeptNotices();
        gauge(0);
        // No number can be drawn until the database is upgraded: no row is at fault, the
        // database is, and the message says what it lacks.
        const auto* outdated = dynamic_cast<const OutdatedDatabase*>(&e);
        // A bundle failure sets createFailed, so the next run skips the bundle sort. A parcel
        // failure names the row by its position plus one and sets rowsKept.
        if (way == CreationWay::Bundles) {
            m_result.createFailed = true;
            m_cx.notices.failure(outdated ? outdated->message()
                                          : QStringLiteral("작업중 에러 발생..."));
        } else {
            // Nothing of the batch was stored: the rows stay as they were, so the row named
            // can be corrected and the whole batch created again.
            m_cx.notices.notice(outdated ? outdated->message()
                                         : QString::number(b.position + 1) +
                                               QStringLiteral("번째 작업중 에러가 발생하였습니다. "
                                                              "\r확인하시고 이후자료부터 작업을 "
                                                              "진행하여 주세요. "));
            m_result.rowsKept = true;
        }
        return false;
    }
}

bool ShipmentCreation::wf_BatchJob1() {
    return runJob(CreationWay::Bundles, [this](Batch& b) {
        const IntakeGrid& g = *m_in.grid;
        const int key = g.mukwrdColumn();
        QList<GridRow> bundle;
        // One visit past the last row writes the last bundle.
        for (int r = 0; r <= g.rows(); ++r) {
            if (r < g.rows() &&
                (bundle.isEmpty() || g.text(GridRow{r}, key) == g.text(bundle.front(), key))) {
                bundle << GridRow{r};
                continue;
            }
            if (!writeBundle(b, bundle)) return false;
            bundle = {GridRow{r}};
        }
        return true;
    });
}

bool ShipmentCreation::wf_BatchJob2() {
    return runJob(CreationWay::OneParcel, [this](Batch& b) {
        // The position serves as the loop counter, so flush and the error message see the row
        // being written.
        for (b.position = 0; b.position < m_in.grid->rows(); ++b.position)
            writeParcel(b, GridRow{b.position}, b.position);
        // A failed commit names the last row.
        b.position = std::max(0, m_in.grid->rows() - 1);
        return true;
    });
}
