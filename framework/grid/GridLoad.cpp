// The grid filled from result sets page by page, and its row operations: new, cancel, delete,
// clear and sort.

#include "framework/grid/Grid.h"

#include "framework/WaitCursor.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"
#include "framework/grid/GridGap.h"
#include "platform/RemoteDataset.h"
#include "platform/ResultSet.h"

#include <QTimer>

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The field of each column, found by its exact name; -1 when the result set lacks it.
std::vector<int> fieldsOfColumns(const TkcGridColAttrs& cols, const ResultSet& rs) {
    // Each entry is overwritten below: indexOf itself gives -1 when no result-set column carries
    // that name, so a column's entry is its field position in this particular result set.
    std::vector<int> out(static_cast<size_t>(cols.count()), -1);
    for (int c = 0; c < cols.count(); ++c)
        out[static_cast<size_t>(c)] =
            static_cast<int>(rs.columnNames.indexOf(cols.itemAt(c)->FieldName));
    return out;
}

// A slot as loading stores it. nextPage: numbers are read without the empty test and Boolean
// texts stay as they came (only an empty one becomes "N").
QVariant loadValue(const TkcGridColAttr& a, const ResultSet& rs, int row, int field, int q,
                   bool nextPage) {
    // q is the 1-based row number the callers pass (row + 1), so data row 0 of a row-count column
    // stores 1, and the result set is not read.
    if (a.InputType == itAutoRowCount) return q;
    // A missing field or a masked column gets a neutral value of its type, so a masked column
    // shows none of the result set's text.
    if (field < 0 || a.Masked) {
        switch (a.DataType) {
        case dttNumeric:
            return 0;
        case dttBool:
            return QStringLiteral("N");
        case dttBlob:
            return {};
        default:
            return QString();
        }
    }
    const QString& text = rs.cell(row, field);
    switch (a.DataType) {
    case dttNumeric:
        if (!nextPage && text.isEmpty()) return 0;
        return text.toDouble();
    case dttBool:
        // Example: a cell "y" is stored as "y" on a next page but as "N" on the first page, where
        // only the exact text "Y" survives.
        if (nextPage) return text.isEmpty() ? QStringLiteral("N") : text;
        return text == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    case dttBlob:
        return {};
    default:
        return text;
    }
}

// A number as the database sends it ("-1234.50"): its value and the text PlainNumber gives it,
// made here because Qt's locale-aware conversions cost thousands of instructions per cell. With
// at most 15 significant digits the digits survive the trip through a double, so that text is the
// input without redundant zeros. False for anything else, which goes the general way.
bool plainDecimal(const QString& in, double& value, QString& text) {
    const qsizetype n = in.size();
    std::array<char, 48> buf{};
    // Empty texts and texts longer than the 48-byte buffer go the general way.
    if (n == 0 || n > static_cast<qsizetype>(buf.size())) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = in[i].unicode();
        // Any non-ASCII character, such as a full-width digit, rejects the text before anything is
        // parsed.
        if (ch >= 128) return false;
        buf[size_t(i)] = static_cast<char>(ch);
    }
    const char* const end = buf.data() + n;
    const char* p = buf.data();
    // Only a leading minus is accepted; a leading '+' is not a digit, so p stops on it and the
    // test after the loops rejects the text.
    const bool negative = *p == '-';
    if (negative) ++p;
    auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    const char* intBegin = p;
    while (p != end && digit(*p))
        ++p;
    const char* intEnd = p;
    const char* fracBegin = p;
    const char* fracEnd = p;
    // A point needs at least one digit after it: "12." is rejected here, while ".5" is rejected
    // below because its integer part is empty.
    if (p != end && *p == '.') {
        fracBegin = ++p;
        while (p != end && digit(*p))
            ++p;
        fracEnd = p;
        if (fracBegin == fracEnd) return false;
    }
    // Anything left over, such as an exponent, a space or a second point, rejects the text, and so
    // does a lone "-".
    if (p != end || intBegin == intEnd) return false;
    const char* const intFirst = intBegin;
    const char* const fracLast = fracEnd;
    // Leading integer zeros and trailing fraction zeros are trimmed only to count significant
    // digits: "-0012.3400" leaves "12" and "34", which is 4 digits.
    while (intBegin != intEnd && *intBegin == '0')
        ++intBegin;
    while (fracEnd != fracBegin && fracEnd[-1] == '0')
        --fracEnd;
    // Example: "1234567890123456" has 16 significant digits and goes the general way.
    if ((intEnd - intBegin) + (fracEnd - fracBegin) > 15) return false;
    // from_chars reads from the buffer's start, so the minus sign is part of what it parses, and
    // it must consume every byte.
    const auto [last, ec] = std::from_chars(buf.data(), end, value);
    if (ec != std::errc() || last != end) return false;
    // "-0.00" parses to a zero that compares equal to 0.0, so its text is "0" and not "-0".
    if (value == 0.0) {
        text = QStringLiteral("0");
        return true;
    }
    // Most numbers come without redundant zeros ("1234", "-12.5"): their text is the cell's own,
    // shared rather than copied.
    if (intBegin == intFirst && fracEnd == fracLast) {
        // A QString copy is implicitly shared, so no characters are copied here.
        text = in;
        return true;
    }
    // Composed in a buffer of its own so that the text is allocated once.
    std::array<char, 48> out{};
    char* o = out.data();
    if (negative) *o++ = '-';
    // An integer part of only zeros becomes a single "0". Traces: "0.50" gives "0.5", "-0012.3400"
    // gives "-12.34", and "100.00" loses its whole fraction and gives "100".
    if (intBegin == intEnd) *o++ = '0';
    o = std::copy(intBegin, intEnd, o);
    if (fracBegin != fracEnd) {
        *o++ = '.';
        o = std::copy(fracBegin, fracEnd, o);
    }
    text = QString::fromLatin1(out.data(), o - out.data());
    return true;
}

// A slot as loading stores it (loadValue) with its cell text (TktGrid::SlotText).
void loadSlot(const TkcGridColAttr& a, const ResultSet& rs, int row, int field, int q,
              bool nextPage, QVariant& value, QString& text) {
    // The fast path takes only unmasked numeric columns whose field exists and that are not row
    // counters. A text plainDecimal rejects, including an empty one, falls through to loadValue,
    // so nextPage still applies there.
    if (a.DataType == dttNumeric && a.InputType != itAutoRowCount && field >= 0 && !a.Masked) {
        double d = 0;
        if (plainDecimal(rs.cell(row, field), d, text)) {
            value = d;
            return;
        }
    }
    value = loadValue(a, rs, row, field, q, nextPage);
    text = TktGrid::SlotText(value);
}

} // namespace

// ---- the value store ----

TktSlotColumns::TktSlotColumns(const TktSlotColumns& other) : m_grid(nullptr) {
    // The source's paged columns are made first so their values really exist to be copied. The
    // copy has no grid and no paged flags, so it never reads pages.
    other.makeAll();
    m_cols = other.m_cols;
    m_paged.assign(m_cols.size(), 0);
}

TktSlotColumns& TktSlotColumns::operator=(const TktSlotColumns& other) {
    if (this == &other) return *this;
    // The source is made so its values exist; this side is made before being overwritten so the
    // grid writes its cell texts and releases its pages once no flag is left. After the assignment
    // every flag is zero and m_grid is kept as it was.
    other.makeAll();
    makeAll();
    m_cols = other.m_cols;
    m_paged.assign(m_cols.size(), 0);
    return *this;
}

TktSlotColumns::Column& TktSlotColumns::operator[](size_t c) {
    // A paged column is made on its first access by index, so callers see full slots. Even the
    // const overload does this, since making goes through the grid.
    if (c < m_paged.size() && m_paged[c]) m_grid->MakeColumn(static_cast<int>(c));
    return m_cols[c];
}

const TktSlotColumns::Column& TktSlotColumns::operator[](size_t c) const {
    if (c < m_paged.size() && m_paged[c]) m_grid->MakeColumn(static_cast<int>(c));
    return m_cols[c];
}

std::vector<TktSlotColumns::Column>::iterator TktSlotColumns::begin() {
    // Iteration may reach any column, so every paged column is made before an iterator is handed
    // out.
    makeAll();
    return m_cols.begin();
}

std::vector<TktSlotColumns::Column>::const_iterator TktSlotColumns::begin() const {
    makeAll();
    return m_cols.cbegin();
}

void TktSlotColumns::clear() {
    // The cell texts stay as they are shown.
    makeAll();
    m_cols.clear();
    m_paged.clear();
}

void TktSlotColumns::resize(size_t n) {
    // Columns are made before resizing, so a shrink cannot drop a column whose flag would then
    // point at nothing. Added columns start unpaged.
    makeAll();
    m_cols.resize(n);
    m_paged.resize(n, 0);
}

void TktSlotColumns::makeAll() const {
    // A copy has no grid, so this does nothing for it.
    if (m_grid && m_grid->HasPages()) m_grid->MakePagedColumns();
}

// ---- pages ----

bool TktGrid::IsPaged(int col) const {
    // False for a negative or out-of-range column, so callers need no bounds check of their own.
    return col >= 0 && static_cast<size_t>(col) < TextArray.m_paged.size() &&
           TextArray.m_paged[static_cast<size_t>(col)];
}

const TktGrid::LoadedPage* TktGrid::PageOf(int row, int& pageRow) const {
    // Pages are searched in the order they were pushed. Example: a first page of 100 rows at 0 and
    // a next page of 50 at 100 map row 120 to the second page with pageRow 20. The extra slot of
    // an entry grid lies in no page and gives null.
    if (row < 0 || row >= m_pagedSlots) return nullptr;
    for (const LoadedPage& p : m_pages) {
        if (row >= p.firstRow && row < p.firstRow + p.rs->rowCount) {
            pageRow = row - p.firstRow;
            return &p;
        }
    }
    return nullptr;
}

bool TktGrid::PagedCell(int col, int row, QVariant* value, QString* text) const {
    int q = 0;
    const LoadedPage* p = PageOf(row, q);
    if (!p) {
        // The text is left untouched when the row lies in no page; only the value is reset.
        if (value) *value = QVariant();
        return false;
    }
    QVariant v;
    QString t;
    // The slot is computed anew from the page on each call, with row + 1 as the number for a
    // row-count column.
    loadSlot(*FGridColAttrs.itemAt(col), *p->rs, q, p->fields[static_cast<size_t>(col)], row + 1,
             p->nextPage, v, t);
    if (value) *value = std::move(v);
    if (text) *text = std::move(t);
    return true;
}

void TktGrid::MakeColumn(int col) {
    if (!IsPaged(col)) return;
    auto& column = TextArray.m_cols[static_cast<size_t>(col)];
    // Every slot first becomes an invalid value, so the entry grid's extra slot, which no page
    // covers, stays invalid.
    column.assign(static_cast<size_t>(m_pagedSlots), QVariant());
    const TkcGridColAttr& a = *FGridColAttrs.itemAt(col);
    const size_t cols = static_cast<size_t>(m_model->m_cols);
    const int modelRows = m_model->m_rows;
    std::vector<QString>& cells = m_model->cells();
    QString text;
    for (const LoadedPage& p : m_pages) {
        const int field = p.fields[static_cast<size_t>(col)];
        // A page may hold more rows than the grid still counts, so its rows are clipped to
        // m_pagedSlots.
        const int rows = std::min(p.rs->rowCount, m_pagedSlots - p.firstRow);
        for (int q = 0; q < rows; ++q) {
            const int row = p.firstRow + q;
            // The slot is written directly through m_cols rather than operator[], which would try
            // to make this column again.
            loadSlot(a, *p.rs, q, field, row + 1, p.nextPage, column[static_cast<size_t>(row)],
                     text);
            // A text is moved into the model's cells only where the model has that row and column;
            // loadSlot fills text anew on the next row.
            if (row < modelRows && col < m_model->m_cols)
                cells[static_cast<size_t>(row) * cols + static_cast<size_t>(col)] = std::move(text);
        }
    }
    // The flag is cleared only after the fill. Once no column is paged, the result sets are
    // released.
    TextArray.m_paged[static_cast<size_t>(col)] = 0;
    if (std::none_of(TextArray.m_paged.begin(), TextArray.m_paged.end(),
                     [](char paged) { return paged != 0; }))
        m_pages.clear();
}

void TktGrid::MakePagedColumns() {
    // MakeColumn returns at once for columns that are not paged.
    for (int c = 0; c < static_cast<int>(TextArray.m_paged.size()); ++c)
        MakeColumn(c);
}

// Unlike MakeColumn, paged values are thrown away without being read. This serves the callers that
// load anew.
void TktGrid::DropPages() {
    for (size_t c = 0; c < TextArray.m_paged.size(); ++c) {
        if (!TextArray.m_paged[c]) continue;
        TextArray.m_cols[c].clear();
        TextArray.m_paged[c] = 0;
    }
    m_pages.clear();
}

bool TktGrid::FirstColRowNumberForSort() const {
    const TkcGridColAttr* a = ColumnAt(0);
    if (!a) return false;
    const QString title = a->Title.trimmed();
    // The first column counts as a row number for sorting only when its trimmed title is one of
    // these two fixed titles and it is a primary sort column that is neither a primary key nor
    // part of a transaction.
    return (title == QStringLiteral("행번") || title == QStringLiteral("순번")) &&
           a->FieldType != ftPrimaryKey && a->TransactionType == ttNone && a->IsPrimarySort;
}

void TktGrid::ClearDataRowCells() {
    m_model->clearRows();
}

void TktGrid::GiveLinkedAreaTheCount() {
    if (auto* area = WorkAreaCoreOf(FGridAttr.LinkWorkR)) area->SetRecordCount(FRecordCount);
}

int TktGrid::LoadDataset(RemoteDataset* dataset) {
    // A null dataset leaves the grid as it was and counts no rows.
    if (!dataset) return 0;
    DropPages();
    const ResultSet* rs = dataset->current();
    const int n = rs ? rs->rowCount : 0;
    const bool entry = FGridAttr.GridType == gtEntry;
    m_model->beginBulk();
    // Example with one fixed row: an entry grid with 10 records gets 12 rows, the last for new
    // input; any grid with no records gets 2.
    SetRowCount(FixedRows() + n + (entry && n > 0 ? 1 : 0) + (n == 0 ? 1 : 0));
    ClearDataRowCells();
    FRecordCount = n;
    GiveLinkedAreaTheCount();
    // An entry grid keeps one slot more than it has records, for its new-row line.
    const int slotCount = entry ? n + 1 : n;
    // The rows stay in the result set, read from there until a column is made.
    const int paged = n > 0 && rs ? std::min(NumberOfCols, FGridColAttrs.count()) : 0;
    for (int c = paged; c < static_cast<int>(TextArray.size()); ++c)
        TextArray[static_cast<size_t>(c)].assign(static_cast<size_t>(slotCount), QVariant());
    if (entry && FirstColIsRowNumber()) {
        if (n > 0) {
            // With data, the new-row mark goes on the last grid row. Without data, row 1 and slot
            // 0 read "1", which is safe here because nothing is paged.
            SetCellText(0, RowCount() - 1, NewRowMark);
        } else {
            SetCellText(0, 1, QStringLiteral("1"));
            if (!TextArray.empty()) TextArray[0][0] = QStringLiteral("1");
        }
    }
    if (paged > 0) {
        m_pages.push_back(
            {dataset->sharedCurrent(), fieldsOfColumns(FGridColAttrs, *rs), 0, false});
        m_pagedSlots = slotCount;
        for (int c = 0; c < paged; ++c) {
            // Paged columns keep no slots: their values live only in the page until MakeColumn
            // runs.
            TextArray.m_cols[static_cast<size_t>(c)].clear();
            TextArray.m_paged[static_cast<size_t>(c)] = 1;
        }
    }
    m_model->endBulk();
    // Fitting runs after endBulk, once every row is in place.
    FitValueColumns();
    return n;
}

// Dates, numbers and amounts by their kind, codes the user picks from a code search, and the
// row number; the other columns by their texts. Every row counts, however it came: a column's
// texts are scanned once, those still on pages as the server sent them, and only the few that
// may show widest are measured.
void TktGrid::FitValueColumns() {
    // A fit asked for by cells written one by one is done by this one.
    if (auto* later = findChild<QTimer*>(QStringLiteral("valueFit"), Qt::FindDirectChildrenOnly))
        later->stop();
    // A grid without rows has nothing to measure.
    const int rows = m_model->rowCount();
    if (rows == 0) return;
    const QVariant cellFont = CellFont(0, 1);
    // The font of cell (0, 1) is used when it converts to a QFont, otherwise the widget's own
    // font.
    TextFit::WidestValue widest(cellFont.canConvert<QFont>() ? cellFont.value<QFont>() : font());
    const int cols = std::min(m_model->columnCount(), FGridColAttrs.count());
    for (int c = 0; c < cols; ++c) {
        const TkcGridColAttr* a = ColumnAt(c);
        // Hidden, zero-width, masked and Boolean columns keep their widths.
        if (isColumnHidden(c) || columnWidth(c) <= 0 || a->Masked || a->DataType == dttBool)
            continue;
        using Column = TextFit::WidestValue::Column;
        // Numbers and row counters are fitted as Numbers, dates as Uniform, and popup columns with
        // a code search other than a calendar as Codes, unless they show a foreign key name;
        // everything else is Judged.
        Column kind = Column::Judged;
        if (a->DataType == dttNumeric || a->InputType == itAutoRowCount)
            kind = Column::Numbers;
        else if (a->DataType == dttDate)
            kind = Column::Uniform;
        else if (a->FieldType != ftForeignKeyName && a->InputType == itPopup &&
                 a->PopupType != ptNone && a->PopupType != ptCalendar)
            kind = Column::Codes;
        widest.begin(kind);
        // A paged column is read from its pages as sent. A row counter is excluded because its
        // value is made, not stored in the result set.
        const bool raw = IsPaged(c) && a->InputType != itAutoRowCount;
        if (raw) {
            for (const LoadedPage& p : m_pages) {
                const int field = p.fields[static_cast<size_t>(c)];
                // A page whose result set lacks this column's field has nothing to offer.
                if (field < 0) continue;
                // Rows are bounded by the page, by the paged slots and by the model's rows,
                // whichever ends first.
                const int n =
                    std::min({p.rs->rowCount, m_pagedSlots - p.firstRow, rows - p.firstRow});
                // The texts lie apart in memory: each is fetched a few rows ahead, so that their
                // loads overlap rather than each waiting on its own.
                constexpr int ahead = 24;
                int q = 0;
                for (; q < n; ++q) {
                    // __builtin_prefetch is a GCC/Clang hint and does not change results; the last
                    // 24 rows of a page are not prefetched.
                    if (q + ahead < n) __builtin_prefetch(p.rs->cell(q + ahead, field).constData());
                    if (!widest.add(p.rs->cell(q, field), p.firstRow + q)) break;
                }
                // A false from add means no more rows are wanted, so the later pages are skipped
                // too.
                if (q < n) break;
            }
        } else {
            for (int r = 0; r < rows && widest.add(m_model->text(r, c), r); ++r) {
            }
        }
        // Only the rows that widest kept are measured when the width is set.
        TextFit::widenToCells(*this, c, widest.rows());
    }
}

void TktGrid::LoadRows(const ResultSet& rs, int firstRow, bool nextPage) {
    // Fields are looked up per result set, since each page may carry its columns in another order.
    const std::vector<int> fields = fieldsOfColumns(FGridColAttrs, rs);
    const int cols = std::min(NumberOfCols, FGridColAttrs.count());
    QVariant v;
    QString text;
    for (int q = 0; q < rs.rowCount; ++q) {
        const int row = firstRow + q;
        for (int c = 0; c < cols; ++c) {
            // Paged columns are skipped; their new rows are reached through a page pushed by the
            // caller.
            if (IsPaged(c)) continue;
            loadSlot(*FGridColAttrs.itemAt(c), rs, q, fields[size_t(c)], row + 1, nextPage, v,
                     text);
            m_model->setText(row, c, text);
            // Each column's slots must already reach firstRow + rowCount. NextRefreshSelectData
            // resizes them first and InsertRowsOnTop opens a gap first.
            TextArray[static_cast<size_t>(c)][static_cast<size_t>(row)] = std::move(v);
        }
    }
}

int TktGrid::SelectFromDB2(RemoteDataset* qry) {
    const bool entered = FIsEntered;
    // FIsEntered is false during the reload and restored at the end, whatever count results.
    FIsEntered = false;
    WaitCursor wait;
    ClearAll();
    ClearAllTextArray();
    const int n = LoadDataset(qry);
    if (n == 0) {
        // An empty result set leaves one blank row below the fixed rows.
        SetRowCount(FixedRows() + 1);
    } else if (FGridAttr.GridType == gtInquiry || FGridAttr.GridType == gtListBox) {
        clearSelection();
        PlaceCursor(std::max(0, DisplayFirstCol()), FixedRows());
        // Inquiry and list-box grids start on the first data row, selected as a whole when rows
        // are selected.
        if (selectionBehavior() == QAbstractItemView::SelectRows) selectRow(0);
    } else {
        const int first = VisibleFirstCol();
        PlaceCursor(first >= 0 ? first : std::max(0, CursorCol()), FixedRows());
    }
    SetCurStateMode(smBrowse);
    FIsEntered = entered;
    // The previous row and column are forgotten, so the next cursor move starts fresh.
    PrvRow = PrvCol = -1;
    return n;
}

int TktGrid::SelectFromDB() {
    const bool entered = FIsEntered;
    FIsEntered = false;
    WaitCursor wait;
    // ExecSelect may give null; LoadDataset then returns 0 and the grid stays cleared.
    std::unique_ptr<RemoteDataset> data = ExecSelect(tmSelect);
    ClearAll();
    ClearAllTextArray();
    const int n = LoadDataset(data.get());
    if (n > 0) {
        RememberRow(0);
        MoveToWorkR(1);
    }
    SetCurStateMode(smBrowse);
    FIsEntered = entered;
    return n;
}

int TktGrid::SelectFromSelf() {
    WaitCursor wait;
    // Nothing is fetched: the count is the number of slots in column 0.
    const int n = RecountRecords();
    if (n > 0) {
        FitValueColumns();
        RememberRow(0);
        MoveToWorkR(1);
    } else {
        ClearDataRowCells();
        SetRowCount(FixedRows() + 1);
    }
    SetCurStateMode(smBrowse);
    return n;
}

int TktGrid::NextRefreshSelectData(RemoteDataset* qry) {
    const ResultSet* rs = qry ? qry->current() : nullptr;
    if (!rs || rs->rowCount == 0) return 0;
    const int n = rs->rowCount;
    const int R = RowCount();
    // Example with one fixed row: 101 grid rows and 50 new rows give first = 100 and a record
    // count of 150.
    FRecordCount = R + n - FixedRows();
    const int first = R - FixedRows(); // data row of the first new record
    // Only unpaged columns grow to hold the new rows; paged columns have no slots to grow.
    for (size_t c = 0; c < TextArray.size(); ++c)
        if (!IsPaged(static_cast<int>(c)))
            TextArray.m_cols[c].resize(static_cast<size_t>(first + n));
    m_model->beginBulk();
    SetRowCount(R + n);
    GiveLinkedAreaTheCount();
    LoadRows(*rs, first, true);
    // Columns still on pages read the new rows from a page of their own.
    if (HasPages()) {
        // The new page starts at the first new slot and follows next-page rules for numbers and
        // Boolean texts.
        m_pages.push_back({qry->sharedCurrent(), fieldsOfColumns(FGridColAttrs, *rs), first, true});
        m_pagedSlots = first + n;
    }
    m_model->endBulk();
    FitValueColumns();
    // The cursor stays on the current data row, at least row 1 and no lower than the last grid
    // row.
    const int cur = std::max(1, CurrentDataRow);
    PlaceCursor(std::max(0, CursorCol()), std::min(cur, RowCount() - 1));
    // The result is the grid's row count, not the number of rows added.
    return RowCount();
}

int TktGrid::InsertRowsOnTop(RemoteDataset* qry) {
    const ResultSet* rs = qry ? qry->current() : nullptr;
    if (!rs || rs->rowCount == 0) return 0;
    const int n = rs->rowCount;
    // Pages map rows by fixed offsets that a gap at the top would shift, so every paged column is
    // made first; this also releases the pages, so LoadRows writes every column.
    MakePagedColumns();
    for (auto& column : TextArray)
        OpenGap(column, 0, static_cast<size_t>(n));
    m_model->beginInsert(0, n);
    Rows = RowCount() - 1;
    LoadRows(*rs, 0, true);
    m_model->endInsert();
    FitValueColumns();
    FRecordCount += n;
    GiveLinkedAreaTheCount();
    // Failed-code marks are (column, row) pairs; each row moves down by the n rows inserted.
    std::set<std::pair<int, int>> moved;
    for (const auto& [c, r] : m_failedCodes)
        moved.insert({c, r + n});
    m_failedCodes = std::move(moved);
    return n;
}

int TktGrid::GridByDataAdd(TkcPanel* aPanel) {
    if (!aPanel) return FRecordCount;
    const TStateMode st = aPanel->GetCurStateMode();
    int a = 0;
    if (st == smInsert) {
        // With records already present, a is the index the appended slot gets; otherwise the array
        // is created and cleared and the new row is slot 0.
        if (FRecordCount != 0) {
            a = TextArray.empty() ? 0 : static_cast<int>(TextArray[0].size());
            NewRowTextArray();
        } else {
            CreateTextArray();
            ClearTextArray();
            a = 0;
        }
        EnsureRows(a + 1);
        if (RowCount() < a + 2) SetRowCount(a + 2);
        // The new row's number is the record count plus one, and every Boolean column starts at
        // "N".
        if (FirstColIsRowNumber()) SetCellOfTextArray(FRecordCount + 1, 0, a);
        for (int c = 0; c < ColCount(); ++c)
            if (ColumnAt(c)->DataType == dttBool) SetCellOfTextArray(QStringLiteral("N"), c, a);
    } else if (st == smEdit) {
        // An edit writes back into the current row's slot.
        a = CurrentDataRow - 1;
    }
    if (st != smBrowse) {
        // Only direct children of the panel that are bound edits with an attribute count, matched
        // to columns by field name; an unmatched edit is ignored.
        for (QWidget* w : aPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            auto* edit = dynamic_cast<TkcBoundEdit*>(w);
            if (!edit || !edit->HasAttribute()) continue;
            const int c = FindCi(edit->AttrFieldName());
            if (c < 0) continue;
            // A numeric edit gives both its value and its shown text, so the cell shows the edit's
            // own formatting.
            if (auto* num = dynamic_cast<TkcNumEdit*>(edit)) {
                SetCellOfTextArray(num->Value(), c, a);
                SetCellText(c, a + 1, num->Text());
            } else {
                SetCellOfTextArray(edit->StoredValue(), c, a);
            }
        }
    }
    WaitCursor wait;
    // In browse state nothing was written, so only a repaint follows.
    if (st != smBrowse) {
        FitValueColumns();
        RecountRecords();
        RememberRow(a);
        MoveToWorkR(a + FixedRows());
        clearSelection();
        PlaceCursor(std::max(0, CursorCol()), a + FixedRows());
        if (selectionBehavior() == QAbstractItemView::SelectRows) selectRow(a);
    }
    viewport()->update();
    return FRecordCount;
}

bool TktGrid::NewRecord() {
    // The cursor goes to the first visible column that is not read-only, on row Rows. Insert state
    // is set even when no column qualifies.
    for (int c = 0; c < ColCount(); ++c) {
        const TkcGridColAttr* a = ColumnAt(c);
        if (a && !a->ReadOnly && a->Visible) {
            if (!hasFocus()) setFocus();
            goCell(c, Rows);
            break;
        }
    }
    SetCurStateMode(smInsert);
    return true;
}

bool TktGrid::CancelRecord() {
    const int d = CurrentDataRow;
    TStateMode st = GetCurStateMode();
    if (st == smInsert) {
        if (EditorOpen()) closePersistentEditor(currentIndex());
        setState(QAbstractItemView::NoState);
        const int target = std::max(1, d - 1);
        if (isRowEditState) {
            isCellEditState = isRowEditState = false;
            // Example with one fixed row: 12 grid rows leave every column with 9 slots.
            const int keep = std::max(0, RowCount() - FixedRows() - 2);
            for (auto& column : TextArray)
                column.resize(static_cast<size_t>(keep));
            m_failedCodes.clear();
            // When only one data row and the new-row line remain, everything is cleared instead of
            // dropping a row.
            if (RowCount() == FixedRows() + 2) {
                ClearAllTextArray();
            } else {
                SetRowCount(RowCount() - 1);
            }
            m_model->clearRow(RowCount() - 2);
            if (RowCount() > FixedRows() + 1 && FirstColIsRowNumber())
                SetCellText(0, RowCount() - 1, NewRowMark);
            PlaceCursor(std::max(0, VisibleFirstCol()), std::min(target, RowCount() - 1));
        } else {
            PlaceCursor(std::max(0, VisibleFirstCol()), std::min(target, RowCount() - 1));
            SetCurStateMode(smBrowse);
        }
    } else if (st == smEdit) {
        // An edit is undone from the CurrentTextArray snapshot, slot and shown text alike, for
        // data row d - 1.
        for (int c = 0; c < NumberOfCols && c < static_cast<int>(CurrentTextArray.size()); ++c) {
            SetCellOfTextArray(CurrentTextArray[static_cast<size_t>(c)], c, d - 1);
            SetCellText(c, d, SlotText(CurrentTextArray[static_cast<size_t>(c)]));
        }
        m_failedCodes.clear();
    }
    // The state is read again because a branch above may already have set browse.
    st = GetCurStateMode();
    if (st == smEdit || st == smInsert) {
        EnableMasterArea();
        SetCurStateMode(smBrowse);
    }
    return true;
}

bool TktGrid::NoDetailRowLeft(const std::vector<std::pair<QString, SqlValue>>& masterKey) {
    // With no master key there is nothing to test, and the master is kept.
    if (masterKey.empty()) return false;
    SqlFragment test(QStringLiteral("SELECT 1 FROM ") + FTableName + QStringLiteral(" WHERE "));
    QStringList conditions;
    for (const auto& [field, value] : masterKey) {
        // Values are bound as positional parameters, in the order of masterKey, and the conditions
        // are joined with "and".
        conditions << field + QStringLiteral("=?");
        test.params << value;
    }
    test.text += conditions.join(QStringLiteral(" and ")) + QStringLiteral(" LIMIT 1");
    std::unique_ptr<RemoteDataset> rows = RunSelect(test, tmSelect);
    // True only when the query ran and found no row; a failed query gives false, which keeps the
    // master.
    return rows && rows->recordCount() == 0;
}

bool TktGrid::DeleteRecord() {
    if (FRecordCount == 0 || CurrentDataRow <= 0) return false;
    // The master key of the row, read before the row leaves the grid.
    std::vector<std::pair<QString, SqlValue>> masterKey;
    // The key is read from the current row's slots before ExecTransaction can remove that row.
    for (int c = 0; c < FGridColAttrs.count(); ++c) {
        const TkcGridColAttr* a = FGridColAttrs.itemAt(c);
        if (a->FieldType == ftMasterForeignKey)
            masterKey.emplace_back(a->FieldName,
                                   SlotParam(*a, GetCellOfTextArray(c, CurrentDataRow - 1)));
    }
    if (!ExecTransaction(tmDelete)) return false;
    // While records remain, nothing else happens.
    if (FRecordCount != 0) return true;
    if (FGridAttr.GridType == gtEntry) SetCurStateMode(smInsert);
    if (FGridAttr.GridType == gtEditOnly) return true;
    auto* master = WorkAreaCoreOf(FMasterArea.data());
    if (!master) return true;
    // The count may be a page's; only the server can say the master has no detail left.
    if (!NoDetailRowLeft(masterKey)) return true;
    // The master is cleared and browse set only when its own delete succeeds.
    if (master->ExecTransaction(tmDelete)) {
        master->clearData();
        SetCurStateMode(smBrowse);
    }
    return true;
}

void TktGrid::ClearAll() {
    // ClearAll keeps the columns and empties them; ClearAllTextArray below recreates the columns
    // and, unlike this, leaves the failed-code marks.
    DropPages();
    for (auto& column : TextArray)
        column.clear();
    FRecordCount = 0;
    SetRowCount(FixedRows() + 1);
    ClearDataRowCells();
    PrvRow = PrvCol = -1;
    PrvRowCount = 0;
    m_failedCodes.clear();
}

void TktGrid::ClearAllTextArray() {
    DropPages();
    ClearDataRowCells();
    SetRowCount(FixedRows() + 1);
    FRecordCount = 0;
    TextArray.clear();
    CreateTextArray();
    PrvRow = PrvCol = -1;
    PrvRowCount = 0;
}

void TktGrid::DeleteTextArray_self(int idxRow) {
    const int last = RowCount() - 1;
    for (int c = 0; c < ColCount() && c < NumberOfCols; ++c) {
        auto& column = TextArray[static_cast<size_t>(c)];
        // Each slot from idxRow on takes the next one's value, and a row counter is renumbered as
        // r + 1. Example: 11 grid rows mean last = 10, so slots are moved up to index 8 and then
        // trimmed to 9.
        for (int r = idxRow; r <= last - 2 && r + 1 < static_cast<int>(column.size()); ++r) {
            QVariant v = ColumnAt(c)->InputType == itAutoRowCount
                             ? QVariant(r + 1)
                             : column[static_cast<size_t>(r + 1)];
            // An invalid slot moves up as an empty string, so the shifted row shows empty text.
            if (!v.isValid()) v = QString();
            column[static_cast<size_t>(r)] = v;
            m_model->setText(r, c, SlotText(v));
        }
        if (static_cast<int>(column.size()) > last - 1)
            column.resize(static_cast<size_t>(last - 1));
    }
    if (idxRow >= 0 && idxRow < m_model->rowCount() && last - 1 > idxRow)
        m_model->clearRow(last - 1);
    SetRowCount(RowCount() - 1);
    std::set<std::pair<int, int>> kept;
    for (const auto& [c, r] : m_failedCodes)
        if (r != idxRow) kept.insert({c, r > idxRow ? r - 1 : r});
    m_failedCodes = kept;
}

void TktGrid::NewRowTextArray() {
    // The first row creates the array instead of appending to it.
    if (TextArray.empty()) {
        CreateTextArray();
        ClearTextArray();
        return;
    }
    for (auto& column : TextArray)
        column.emplace_back();
    SetRowCount(RowCount() + 1);
    m_model->clearRow(Rows - 1);
}

void TktGrid::DeleteRowTextArray(int row) {
    const size_t rows = TextArray.empty() ? 0 : TextArray[0].size();
    // With one slot left, its values are cleared instead of removed, so each column keeps one
    // slot.
    if (rows != 1) {
        DeleteTextArray_self(row);
        return;
    }
    for (auto& column : TextArray)
        column[0] = QVariant();
}

void TktGrid::ResetRowCell(int aRow) {
    // A grid row aRow is model row aRow - 1.
    m_model->clearRow(aRow - 1);
}

void TktGrid::Sort(int Colindex, TSortType st) {
    if (Colindex < 0 || Colindex >= NumberOfCols || TextArray[size_t(Colindex)].empty()) return;
    // When the first column is a row number, it is left out of the swaps so the numbers stay in
    // place.
    const int k0 = FirstColRowNumberForSort() ? 1 : 0;
    const bool numeric = ColumnAt(Colindex)->DataType == dttNumeric;
    auto& key = TextArray[static_cast<size_t>(Colindex)];
    auto less = [numeric](const QVariant& a, const QVariant& b) {
        // Numbers compare by parsing their texts; other values compare as texts, by UTF-16 code
        // units.
        if (numeric) return ParseNumber(SlotText(a)) < ParseNumber(SlotText(b));
        return SlotText(a) < SlotText(b);
    };
    auto swapRows = [&](int i, int j) {
        for (int c = k0; c < NumberOfCols; ++c) {
            auto& column = TextArray[static_cast<size_t>(c)];
            // A column too short for either row is left alone.
            if (std::max(i, j) < static_cast<int>(column.size()))
                std::swap(column[static_cast<size_t>(i)], column[static_cast<size_t>(j)]);
        }
        m_model->swapRows(i, j, k0);
    };
    std::function<void(int, int)> quick = [&](int lo, int hi) {
        // The pivot is copied, since swaps move the slot it came from. Descending order mirrors
        // both comparisons.
        const QVariant pivot = key[static_cast<size_t>((lo + hi) / 2)];
        int i = lo, j = hi;
        do {
            if (st == stAsc) {
                while (less(key[size_t(i)], pivot))
                    ++i;
                while (less(pivot, key[size_t(j)]))
                    --j;
            } else {
                while (less(pivot, key[size_t(i)]))
                    ++i;
                while (less(key[size_t(j)], pivot))
                    --j;
            }
            if (i <= j) {
                swapRows(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j) quick(lo, j);
        if (i < hi) quick(i, hi);
    };
    m_model->beginBulk();
    // The key is not empty here, so hi is at least 0.
    quick(0, static_cast<int>(key.size()) - 1);
    m_model->endBulk();
}

int TktGrid::RecountRecords() {
    if (TextArray.empty()) return 0;
    // The count is the number of slots in column 0.
    FRecordCount = static_cast<int>(TextArray[0].size());
    GiveLinkedAreaTheCount();
    return FRecordCount;
}

void TktGrid::SyncTextArrayFromCells() {
    m_model->beginBulk();
    const int rows = m_model->rowCount();
    for (int c = 0; c < NumberOfCols && c < ColCount(); ++c) {
        const TkcGridColAttr* a = ColumnAt(c);
        auto& column = TextArray[static_cast<size_t>(c)];
        // Columns grow to the model's row count but do not shrink.
        column.resize(static_cast<size_t>(std::max<int>(rows, column.size())));
        for (int k = 0; k < rows; ++k) {
            QString text = m_model->text(k, c);
            QVariant v;
            if (a->InputType == itAutoRowCount) {
                v = k + 1;
                m_model->setText(k, c, QString::number(k + 1));
            } else if (a->DataType == dttDate) {
                // Dates lose their dashes, and numbers lose their commas and stay stored as text:
                // "1,234.5" becomes "1234.5", an empty one becomes 0.
                v = text.remove(QLatin1Char('-'));
            } else if (a->DataType == dttNumeric) {
                v = text.isEmpty() ? QVariant(0) : QVariant(text.remove(QLatin1Char(',')));
            } else if (a->DataType == dttBool) {
                v = text.isEmpty() ? QStringLiteral("N") : text;
            } else {
                v = text;
            }
            column[static_cast<size_t>(k)] = v;
        }
    }
    m_model->endBulk();
    // A linked record area shows the current row again after the rebuild.
    if (FGridAttr.LinkWorkR && FGridAttr.EntryType == etOutARec) MoveToWorkR(CurrentDataRow);
}

QString TktGrid::WideStringtoHex(const QString& S) {
    QString out;
    out.reserve(S.size() * 4);
    for (const QChar ch : S)
        out += QStringLiteral("%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return out;
}
