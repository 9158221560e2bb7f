// The grid's cell store, its selection gate, its attributes and shape, and its cursor moves.

#include "framework/grid/Grid.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"
#include "framework/grid/GridGap.h"
#include "shell/MsgDlg.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

// ---- model ----

TktGridModel::TktGridModel(TktGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

// Grid rows are model rows plus one, because grid row 0 is the title row drawn by the horizontal
// header. The model therefore holds only data rows, and any valid parent has no children.
int TktGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TktGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

// Display, background and font are asked of the grid with the 1-based grid row, so model row 0 is
// grid row 1. The edit role reads the stored text directly. A bool column shows a check box,
// ticked only when its text is exactly "Y".
QVariant TktGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return m_grid->DisplayText(col, index.row() + 1);
    case Qt::EditRole:
        return text(index.row(), col);
    case Qt::CheckStateRole: {
        const TkcGridColAttr* attr = m_grid->ColumnAt(col);
        if (!attr || attr->DataType != dttBool) return {};
        return text(index.row(), col) == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_grid->CellAlignment(col));
    case Qt::BackgroundRole:
        return m_grid->CellBackground(col, index.row() + 1);
    case Qt::FontRole:
        return m_grid->CellFont(col, index.row() + 1);
    default:
        return {};
    }
}

// Edits never write the store here. Typed text goes to EditTextHook, and a check-box toggle goes
// to CellEditHook as true when checked, both with the 1-based grid row. True is returned whatever
// the hook did, and other roles are refused.
bool TktGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    if (role == Qt::EditRole) {
        m_grid->EditTextHook(index.column(), index.row() + 1, value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole) {
        m_grid->CellEditHook(index.column(), index.row() + 1,
                             value.toInt() == static_cast<int>(Qt::Checked));
        return true;
    }
    return false;
}

// Every valid cell is enabled and selectable. A cell gains a further flag only when
// CanEditCellHook (grid row first, then column) allows it: checkable for a bool column, so a click
// toggles it instead of opening an editor, and editable otherwise.
Qt::ItemFlags TktGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || !m_grid->CanEditCellHook(index.row() + 1, index.column())) return f;
    const TkcGridColAttr* attr = m_grid->ColumnAt(index.column());
    if (attr && attr->DataType == dttBool) return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

// Horizontal titles come from the title store, and vertical sections are numbered from 1, so
// section 0 shows 1.
QVariant TktGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return title(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Asks the grid to make its paged columns only when it has pages. The reshaping and clearing
// methods call this before they move or drop stored cells.
void TktGridModel::makePagedColumns() {
    if (m_grid->HasPages()) m_grid->MakePagedColumns();
}

// The store is allocated lazily: an empty vector stands for every cell being empty. The first
// write sizes it to rows × cols, row-major, so cell (r, c) sits at r × cols + c; with 4 columns,
// cell (2, 1) is slot 9.
std::vector<QString>& TktGridModel::cells() {
    if (m_cells.empty()) m_cells.resize(static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols));
    return m_cells;
}

// Replaces the shape wholesale and drops all stored text, with negative counts becoming 0. Titles
// are only padded, never trimmed, so titles past a smaller column count survive.
void TktGridModel::resetShape(int rows, int cols) {
    makePagedColumns();
    beginResetModel();
    m_rows = std::max(0, rows);
    m_cols = std::max(0, cols);
    m_cells.clear();
    while (m_titles.size() < m_cols)
        m_titles.append(QString());
    endResetModel();
}

void TktGridModel::setRowCount(int rows) {
    rows = std::max(0, rows);
    if (rows == m_rows) return;
    // Rows cut off a page must not come back from it.
    if (rows < m_rows) makePagedColumns();
    // The column count is unchanged here, so resizing the row-major vector only adds or drops
    // whole rows at the end. An unallocated store stays unallocated.
    const auto reshape = [&] {
        if (!m_cells.empty())
            m_cells.resize(static_cast<size_t>(rows) * static_cast<size_t>(m_cols));
        m_rows = rows;
    };
    // Inside a bulk change beginResetModel is already open, so row signals are left out. The
    // endResetModel in endBulk reports the new count.
    if (m_bulk) {
        reshape();
        return;
    }
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        reshape();
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        reshape();
        endRemoveRows();
    }
}

// The stride changes, so cells are copied into a new row-major vector rather than resized. With 2
// rows going from 3 to 2 columns, old slot 4 (row 1, col 1) moves to slot 3 and column 2 is
// dropped. Views are reset instead of being told of column inserts or removals.
void TktGridModel::setColumnCount(int cols) {
    cols = std::max(0, cols);
    if (cols == m_cols) return;
    makePagedColumns();
    std::vector<QString> cells(
        m_cells.empty() ? 0 : static_cast<size_t>(m_rows) * static_cast<size_t>(cols));
    const int keep = std::min(cols, m_cols);
    for (int r = 0; r < m_rows && !m_cells.empty(); ++r)
        for (int c = 0; c < keep; ++c)
            cells[static_cast<size_t>(r) * cols + c] =
                std::move(m_cells[static_cast<size_t>(r) * m_cols + c]);
    beginResetModel();
    m_cells = std::move(cells);
    m_cols = cols;
    while (m_titles.size() < m_cols)
        m_titles.append(QString());
    endResetModel();
}

// Takes the list as given, of any length. The header signal is skipped during a bulk change
// because endBulk's reset covers it.
void TktGridModel::setTitles(const QStringList& titles) {
    m_titles = titles;
    if (!m_bulk && m_cols > 0) emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

void TktGridModel::setTitle(int col, const QString& text) {
    // Columns outside the current shape are ignored rather than growing the title list.
    if (col < 0 || col >= m_cols) return;
    while (m_titles.size() <= col)
        m_titles.append(QString());
    m_titles[col] = text;
    if (!m_bulk) emit headerDataChanged(Qt::Horizontal, col, col);
}

// A paged column is read from its page first. If the page has no such cell, or the column is not
// paged, the stored text is used, which is empty while the store is unallocated.
QString TktGridModel::text(int row, int col) const {
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols) return {};
    if (m_grid->IsPaged(col)) {
        QString text;
        if (m_grid->PagedCell(col, row, nullptr, &text)) return text;
    }
    if (m_cells.empty()) return {};
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_cols) +
                   static_cast<size_t>(col)];
}

// Writing a paged column first asks the grid to make that column, then writes the store,
// allocating it if needed.
void TktGridModel::setText(int row, int col, const QString& text) {
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols) return;
    if (m_grid->IsPaged(col)) m_grid->MakeColumn(col);
    QString& cell =
        cells()[static_cast<size_t>(row) * static_cast<size_t>(m_cols) + static_cast<size_t>(col)];
    // Equal text is skipped unless the cell is still null. A null QString compares equal to an
    // empty one, so writing "" to an untouched cell still stores it and signals.
    if (cell == text && !cell.isNull()) return;
    cell = text;
    // No signal goes out between beginInsert and endInsert, or inside a bulk change.
    if (!m_bulk && !m_inserting) emit dataChanged(index(row, col), index(row, col));
}

// Empties the row's cells but keeps the row. With the store unallocated there is nothing to clear,
// but the signal still goes out.
void TktGridModel::clearRow(int row) {
    if (row < 0 || row >= m_rows) return;
    makePagedColumns();
    for (int c = 0; c < m_cols && !m_cells.empty(); ++c)
        m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_cols) + static_cast<size_t>(c)]
            .clear();
    if (!m_bulk && m_cols > 0) emit dataChanged(index(row, 0), index(row, m_cols - 1));
}

// Drops the whole store, so every cell reads empty while the row and column counts stay. Views are
// told that all cells changed rather than being reset.
void TktGridModel::clearRows() {
    makePagedColumns();
    m_cells.clear();
    if (!m_bulk && m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

// Erases the row's m_cols consecutive slots so later rows shift up one. For example, row 1 in a
// 3-column store erases slots 3 to 5.
void TktGridModel::removeRowAt(int row) {
    if (row < 0 || row >= m_rows) return;
    makePagedColumns();
    if (!m_bulk) beginRemoveRows(QModelIndex(), row, row);
    if (!m_cells.empty()) {
        const auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_cols;
        m_cells.erase(first, first + m_cols);
    }
    --m_rows;
    if (!m_bulk) endRemoveRows();
}

// Only columns from fromCol on are exchanged, and earlier columns keep their values. Both whole
// rows are still reported as changed.
void TktGridModel::swapRows(int a, int b, int fromCol) {
    if (a == b || a < 0 || b < 0 || a >= m_rows || b >= m_rows) return;
    makePagedColumns();
    for (int c = fromCol; c < m_cols && !m_cells.empty(); ++c)
        std::swap(m_cells[static_cast<size_t>(a) * m_cols + c],
                  m_cells[static_cast<size_t>(b) * m_cols + c]);
    if (!m_bulk && m_cols > 0) {
        emit dataChanged(index(a, 0), index(a, m_cols - 1));
        emit dataChanged(index(b, 0), index(b, m_cols - 1));
    }
}

// order[k] names the old row that becomes row k, so {2, 0, 1} moves old row 2 to the top. An order
// of the wrong length is ignored, and views get a layout change rather than a reset.
void TktGridModel::reorderRows(const std::vector<int>& order) {
    if (static_cast<int>(order.size()) != m_rows) return;
    makePagedColumns();
    std::vector<QString> cells(m_cells.size());
    for (int k = 0; k < m_rows && !m_cells.empty(); ++k)
        for (int c = 0; c < m_cols; ++c)
            cells[static_cast<size_t>(k) * m_cols + c] =
                std::move(m_cells[static_cast<size_t>(order[static_cast<size_t>(k)]) * m_cols + c]);
    if (!m_bulk) emit layoutAboutToBeChanged();
    m_cells = std::move(cells);
    if (!m_bulk) emit layoutChanged();
}

// Opens n rows before row, clamped into 0..row count, so row 9 in a 3-row grid appends at 3. The
// store gap starts at row × cols and spans n × cols slots. Pair it with endInsert, because cell
// writes in between raise no signals.
void TktGridModel::beginInsert(int row, int n) {
    makePagedColumns();
    row = std::clamp(row, 0, m_rows);
    if (!m_bulk) beginInsertRows(QModelIndex(), row, row + n - 1);
    if (!m_cells.empty())
        OpenGap(m_cells, static_cast<size_t>(row) * static_cast<size_t>(m_cols),
                static_cast<size_t>(n) * static_cast<size_t>(m_cols));
    m_rows += n;
    m_inserting = true;
}

// Ignored unless an insert is open, so an unpaired call cannot end a row insertion that was never
// begun.
void TktGridModel::endInsert() {
    if (!m_inserting) return;
    m_inserting = false;
    if (!m_bulk) endInsertRows();
}

// Opens one model reset around many changes, and row, title and cell signals are held back until
// endBulk. A second call while one is open does nothing, so these calls do not nest.
void TktGridModel::beginBulk() {
    if (m_bulk) return;
    beginResetModel();
    m_bulk = true;
}

void TktGridModel::endBulk() {
    if (!m_bulk) return;
    m_bulk = false;
    endResetModel();
}

// ---- the gate ----

TktGridSelection::TktGridSelection(QAbstractItemModel* model, TktGrid* grid)
    : QItemSelectionModel(model, grid), m_grid(grid) {}

// A move to a new valid cell first asks CellSelectCheck with the 1-based grid row. If refused, the
// current cell stays and m_refused is raised so that the following select call is swallowed.
// Invalid indexes and the current cell pass straight through.
void TktGridSelection::setCurrentIndex(const QModelIndex& index,
                                       QItemSelectionModel::SelectionFlags command) {
    m_refused = false;
    if (!index.isValid() || index == currentIndex()) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    if (!m_grid->CellSelectCheck(index.column(), index.row() + 1)) {
        m_refused = true;
    } else {
        QItemSelectionModel::setCurrentIndex(index, command);
    }
    // A handler that put the cursor elsewhere while the gate ran.
    if (m_grid->m_hasPendingGoto) {
        m_grid->m_hasPendingGoto = false;
        const auto [col, row] = m_grid->m_pendingGoto;
        // A refused move, or one that stays on the cursor's row, places the cursor directly past
        // the gate. A move to another row goes through goCell and so through the gate again.
        if (m_refused || row == m_grid->CursorRow())
            m_grid->PlaceCursor(col, row);
        else
            m_grid->goCell(col, row);
    }
}

void TktGridSelection::select(const QItemSelection& selection,
                              QItemSelectionModel::SelectionFlags command) {
    // The selection that follows a refused move would show the refused cell.
    if (m_refused) {
        // Cleared here so that exactly one select is dropped per refusal.
        m_refused = false;
        return;
    }
    QItemSelectionModel::select(selection, command);
}

// Routed through the range overload so a refusal drops single-index selects too.
void TktGridSelection::select(const QModelIndex& index,
                              QItemSelectionModel::SelectionFlags command) {
    select(QItemSelection(index, index), command);
}

// Moves the current cell without CellSelectCheck or pending-goto handling. It first clears any
// left-over refusal so a later select is not swallowed.
void TktGridSelection::setCurrentDirect(const QModelIndex& index) {
    m_refused = false;
    QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// ---- construction and attributes ----

TktGrid::TktGrid(QWidget* parent) : QTableView(parent) {
    m_model = new TktGridModel(this);
    setModel(m_model);
    m_selection = new TktGridSelection(m_model, this);
    // The view does not delete a selection model it replaces, so the default one is deleted here
    // once the gate has taken its place.
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(m_selection);
    delete old;
    // A hidden navigator of its own keeps FNavigator set until setGridAttr finds a work area's
    // navigator.
    m_ownNavigator = new TkcNavigator(this);
    m_ownNavigator->hide();
    FNavigator = m_ownNavigator;
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->hide();
    horizontalHeader()->setMinimumHeight(24);
    InstallEditor();
    // Cells a screen writes one by one after a load show whole too: once the writing is done.
    auto* fitLater = new QTimer(this);
    fitLater->setObjectName(QStringLiteral("valueFit"));
    fitLater->setSingleShot(true);
    fitLater->setInterval(0);
    connect(fitLater, &QTimer::timeout, this, [this] { FitValueColumns(); });
    // The zero-interval single-shot timer folds the changes of one event-loop pass into one
    // FitValueColumns call; 200 cell writes in a loop fit once.
    const auto fitSoon = [fitLater] { fitLater->start(); };
    connect(m_model, &QAbstractItemModel::dataChanged, fitLater, fitSoon);
    connect(m_model, &QAbstractItemModel::rowsInserted, fitLater, fitSoon);
    // A title click is a click on the title row's cell, then a sort request.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        ClickCellHook(0, section);
        SortColumnHook(section);
    });
    // Data-cell clicks pass the 1-based grid row first, then the column, matching row 0 for a
    // title click.
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { ClickCellHook(index.row() + 1, index.column()); });
}

TktGrid::~TktGrid() = default;

// Returns false at once unless FCustomGrid is set. Each missing argument or link then shows a
// developer warning and returns false before any grid state changes. On success the grid has one
// empty data row, titles and widths from the column attributes, browse state and a one-slot text
// array per column.
bool TktGrid::init(TkcGridAttr* GridAttr, TkcGridColAttrs* ColAttrs) {
    if (!FCustomGrid) return false;
    auto refuse = [this](const QString& text) {
        ShowMsgDlg(text, mkWarning, TMessageButtons{mbOK}, QStringLiteral("개발자Error"), window());
        return false;
    };
    if (!GridAttr) return refuse(QStringLiteral("Init 첫번째 파라미터(TkcGridAttr)가 Nil입니다."));
    if (!ColAttrs)
        return refuse(QStringLiteral("Init 두번째 파라미터(TkcGridColAttrs)가 Nil입니다."));
    if (!GridAttr->ParentArea)
        return refuse(QStringLiteral("TkcGridColAttrs의 ParentArea가 Nil입니다."));
    if (GridAttr->GridType == gtEntry &&
        (GridAttr->EntryType == etOutBatch || GridAttr->EntryType == etOutARec) &&
        !GridAttr->LinkWorkR)
        return refuse(QStringLiteral("GridType=gtEntry이고 EntryType이 etOutARec,etOutBatch인 "
                                     "\r경우에는 LinkWorkR이 Nil일수는 없습니다."));
    setGridAttr(*GridAttr);

    FGridColAttrs = TkcGridColAttrs();
    for (int i = 0; i < ColAttrs->count(); ++i) {
        TkcGridColAttr* rec = ColAttrs->itemAt(i);
        // Writes through the pointer the caller's list returned, so the caller's record becomes
        // read-only as well.
        if (FGridAttr.GridType == gtInquiry && !rec->ReadOnly) rec->ReadOnly = true;
        // add widens the first column once more, whether or not the screen's list did.
        FGridColAttrs.add(*rec);
    }

    // Inquiry and list-box grids select whole rows. Only list boxes allow extended selection and
    // start sorted with the sort indicator shown.
    const bool list = FGridAttr.GridType == gtInquiry || FGridAttr.GridType == gtListBox;
    ColSorted = FGridAttr.GridType == gtListBox;
    SortSettings.Show = ColSorted;
    setSelectionBehavior(list ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(FGridAttr.GridType == gtListBox ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
    setWordWrap(false);

    const int cols = FGridColAttrs.count();
    QStringList titles;
    for (int c = 0; c < cols; ++c)
        titles << FGridColAttrs.itemAt(c)->Title;
    m_model->resetShape(1, cols);
    m_model->setTitles(titles);
    // Rows counts data rows, so after the reset to one model row it is 1.
    Rows = RowCount() - 1;
    Cols = cols;
    QFont titleFont(QStringLiteral("굴림체"), 8, QFont::Bold);
    horizontalHeader()->setFont(titleFont);
    // A column is hidden when not Visible or when given zero width. Only Visible columns get a
    // width fitted to their title.
    for (int c = cols - 1; c >= 0; --c) {
        const TkcGridColAttr* col = FGridColAttrs.itemAt(c);
        setColumnHidden(c, !col->Visible || col->Width == 0);
        if (col->Visible)
            setColumnWidth(c, TextFit::columnWidth(*horizontalHeader(), col->Title, col->Width));
    }
    FCurStateMode = smBrowse;
    CreateTextArray();
    return true;
}

// Copies only these fields. When the parent area is a work area, its table name and area mode
// replace the grid's, and so do its navigator and master when the area has them; a missing one
// leaves the previous one in place. The master's primary lists are then read from whatever master
// the grid holds.
void TktGrid::setGridAttr(const TkcGridAttr& GridAttr) {
    FGridAttr.ParentArea = GridAttr.ParentArea;
    FGridAttr.GridType = GridAttr.GridType;
    FGridAttr.EntryType = GridAttr.EntryType;
    FGridAttr.FocusBackColor = GridAttr.FocusBackColor;
    FGridAttr.FocusForeColor = GridAttr.FocusForeColor;
    FGridAttr.LinkWorkR = GridAttr.LinkWorkR;
    if (auto* area = WorkAreaCoreOf(GridAttr.ParentArea)) {
        if (area->GetNavigator()) FNavigator = area->GetNavigator();
        FTableName = area->GetTableName();
        FCurAreaMode = area->GetAreaMode();
        if (FNavigator) FNavigator->SetCurAreaMode(FCurAreaMode);
        if (area->GetMasterArea()) FMasterArea = area->GetMasterArea();
    }
    if (auto* master = WorkAreaCoreOf(FMasterArea.data())) {
        FMasterPrimaryObject = master->GetPrimaryObjectList();
        FMasterPrimaryField = master->GetPrimaryFieldList();
    }
}

// intColIndex is 1-based, so 1 is the first column. A missing column is ignored, and the column's
// current aValue survives the replacement.
void TktGrid::setGridColAttr(int intColIndex, const TkcGridColAttr& ColAttr) {
    TkcGridColAttr* rec = FGridColAttrs.itemAt(intColIndex - 1);
    if (!rec) return;
    const QVariant keep = rec->aValue;
    *rec = ColAttr;
    rec->aValue = keep;
}

TkcGridColAttr* TktGrid::getGridColAttr(int intColIndex) const {
    return FGridColAttrs.findByColIndex(intColIndex);
}

int TktGrid::FindCi(const QString& strFieldName) const {
    return FGridColAttrs.FindByColIndexNumber(strFieldName);
}

// Sizes the slot store to the model's column count and cuts or grows each column to a single slot.
// Call it after the model's columns are set, as init does.
void TktGrid::CreateTextArray() {
    NumberOfCols = ColCount();
    TextArray.resize(static_cast<size_t>(NumberOfCols));
    for (auto& column : TextArray)
        column.resize(1);
    CurrentTextArray.resize(static_cast<size_t>(NumberOfCols));
    NumberOfRows = 1;
}

// Doubles are formatted by PlainNumber, other types by QVariant::toString, and an invalid variant
// gives a null string.
QString TktGrid::SlotText(const QVariant& v) {
    if (!v.isValid()) return QString();
    if (v.typeId() == QMetaType::Double) return PlainNumber(v.toDouble());
    return v.toString();
}

// Copies one data row's slot values into CurrentTextArray, bounded by both NumberOfCols and the
// array's size.
void TktGrid::RememberRow(int dataRow) {
    for (int c = 0; c < NumberOfCols && c < static_cast<int>(CurrentTextArray.size()); ++c)
        CurrentTextArray[static_cast<size_t>(c)] = GetCellOfTextArray(c, dataRow);
}

// row is a 0-based data row, that is, grid row minus 1. A paged column is answered from its page
// and gives an invalid QVariant when the page lacks the cell. Any out-of-range column or row also
// gives an invalid QVariant.
QVariant TktGrid::GetCellOfTextArray(int col, int row) const {
    if (col < 0 || col >= static_cast<int>(TextArray.size())) return {};
    if (IsPaged(col)) {
        QVariant value;
        PagedCell(col, row, &value, nullptr);
        return value;
    }
    const auto& column = TextArray[static_cast<size_t>(col)];
    if (row < 0 || row >= static_cast<int>(column.size())) return {};
    return column[static_cast<size_t>(row)];
}

// Writes only inside the existing slot range and never grows a column. The value's text is then
// mirrored into the model at the same 0-based row.
void TktGrid::SetCellOfTextArray(const QVariant& DataCell, int col, int row) {
    if (col < 0 || col >= static_cast<int>(TextArray.size())) return;
    auto& column = TextArray[static_cast<size_t>(col)];
    if (row < 0 || row >= static_cast<int>(column.size())) return;
    column[static_cast<size_t>(row)] = DataCell;
    // The open editor owns its cell's text.
    const QModelIndex cur = currentIndex();
    if (EditorOpen() && cur.row() == row && cur.column() == col) return;
    m_model->setText(row, col, SlotText(DataCell));
}

// Every column goes back to one invalid slot, and the model's cell text is left as it is.
void TktGrid::ClearTextArray() {
    for (auto& column : TextArray)
        column.assign(1, QVariant());
}

// Goes through the same hook as a typed edit.
void TktGrid::SetEtcPopupCellText(int ACol, int ARow, const QString& Value) {
    EditTextHook(ACol, ARow, Value);
}

// The navigator's mode wins when there is a navigator, and the grid's copy is refreshed from it.
TStateMode TktGrid::GetCurStateMode() {
    if (FNavigator) FCurStateMode = FNavigator->GetCurStateMode();
    return FCurStateMode;
}

// Returning to browse ends both row and cell edit states.
void TktGrid::SetCurStateMode(TStateMode Mode) {
    FCurStateMode = Mode;
    if (FNavigator) FNavigator->SetCurStateMode(Mode);
    if (Mode == smBrowse) {
        isRowEditState = false;
        isCellEditState = false;
    }
}

// ---- shape and cells ----

int TktGrid::RowCount() const {
    // Counts the title row, so a model with 3 data rows gives 4.
    return m_model->rowCount() + 1;
}

// Value counts the title row too. SetRowCount(5) leaves 4 data rows, and 1 or less leaves none.
void TktGrid::SetRowCount(int Value) {
    m_model->setRowCount(std::max(0, Value - 1));
    Rows = RowCount() - 1;
}

int TktGrid::ColCount() const {
    return m_model->columnCount();
}

// Row 0 reads the title, and row r reads data row r − 1.
QString TktGrid::CellText(int col, int row) const {
    if (row == 0) return m_model->title(col);
    return m_model->text(row - 1, col);
}

void TktGrid::SetCellText(int col, int row, const QString& text) {
    if (row == 0)
        m_model->setTitle(col, text);
    else
        m_model->setText(row - 1, col, text);
}

// i is a 1-based column and j a grid row with 0 as the title row, so Cell(1, 0) is the first
// column's title.
QString TktGrid::Cell(int i, int j) const {
    return CellText(i - 1, j);
}

void TktGrid::SetCell(int i, int j, const QString& text) {
    SetCellText(i - 1, j, text);
}

// A shown column with zero width counts as invisible.
bool TktGrid::ColVisible(int i) const {
    return !isColumnHidden(i) && columnWidth(i) > 0;
}

// Showing a column refits its width from its title and attribute width, or uses the header default
// when the column has no attributes. Hiding leaves the width as it is.
void TktGrid::SetColVisible(int i, bool Value) {
    const TkcGridColAttr* attr = ColumnAt(i);
    setColumnHidden(i, !Value);
    if (Value)
        setColumnWidth(i, attr ? TextFit::columnWidth(*horizontalHeader(), attr->Title, attr->Width)
                               : horizontalHeader()->defaultSectionSize());
}

bool TktGrid::ColReadOnly(int i) const {
    const TkcGridColAttr* attr = ColumnAt(i);
    return attr && attr->ReadOnly;
}

// Sets the flag on the attribute at index i, or does nothing if there is none.
void TktGrid::SetColReadOnly(int i, bool Value) {
    if (TkcGridColAttr* attr = FGridColAttrs.itemAt(i)) attr->ReadOnly = Value;
}

// i is a grid row, so row 1 is model row 0.
bool TktGrid::RowSelected(int i) const {
    return m_selection->isRowSelected(i - 1, QModelIndex());
}

// Selecting first moves the cursor through the gate. It then adds the whole row by calling the
// base select directly, so a pending refusal cannot swallow it. Deselecting leaves the cursor
// where it is.
void TktGrid::SetRowSelected(int i, bool Value) {
    const QModelIndex idx = m_model->index(i - 1, std::max(0, CursorCol()));
    if (!idx.isValid()) return;
    if (Value) {
        goCell(std::max(0, CursorCol()), i);
        m_selection->QItemSelectionModel::select(idx, QItemSelectionModel::Select |
                                                          QItemSelectionModel::Rows);
    } else {
        m_selection->QItemSelectionModel::select(idx, QItemSelectionModel::Deselect |
                                                          QItemSelectionModel::Rows);
    }
}

// 0 means no current cell, since 0 is the title row and never a cursor row.
int TktGrid::CursorRow() const {
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.row() + 1 : 0;
}

// Returns -1 when there is no current cell.
int TktGrid::CursorCol() const {
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.column() : -1;
}

// Sets the current cell past the gate and records it in PrvRow/PrvCol and CurrentDataRow.
// CurrentDataCol is kept as col + 1, so column 2 of row 5 gives CurrentDataCol 3.
void TktGrid::PlaceCursor(int col, int row) {
    const QModelIndex idx = m_model->index(row - 1, col);
    if (!idx.isValid()) return;
    m_selection->setCurrentDirect(idx);
    PrvRow = row;
    PrvCol = col;
    CurrentDataRow = row;
    CurrentDataCol = col + 1;
}

// ---- cursor moves ----

void TktGrid::goCell(int gotoCol, int gotoRow) {
    // Ignores targets outside the data cells, which are columns 0..ColCount−1 and grid rows
    // 1..RowCount−1.
    if (gotoCol < 0 || gotoCol >= ColCount() || gotoRow < 1 || gotoRow >= RowCount()) return;
    m_gotoTarget = {gotoCol, gotoRow};
    // While the gate is running, the move is stored for TktGridSelection::setCurrentIndex to carry
    // out once CellSelectCheck returns. A later call overwrites an earlier one.
    if (m_inGate) {
        m_hasPendingGoto = true;
        m_pendingGoto = {gotoCol, gotoRow};
        return;
    }
    // Its own move is no later move onto the target.
    const QScopedValueRollback<bool> own(m_inGoto, true);
    m_selection->setCurrentIndex(m_model->index(gotoRow - 1, gotoCol),
                                 QItemSelectionModel::ClearAndSelect);
}

// BookMark is a grid row from 1 to Rows; other values show a message and return false. With a
// linked work area, the parent area is enabled before the move to that record.
bool TktGrid::gotoRow(int BookMark) {
    if (BookMark <= 0 || BookMark > Rows) {
        ShowMessage(QStringLiteral("BookMark설정값이 올바르지 않습니다"), window());
        return false;
    }
    if (WorkAreaCoreOf(FGridAttr.LinkWorkR)) {
        if (auto* parentArea = WorkAreaCoreOf(FGridAttr.ParentArea))
            parentArea->AreaWidget()->setEnabled(true);
        MoveToWorkR(BookMark);
    }
    clearSelection();
    goCell(std::max(0, CursorCol()), BookMark);
    // In row mode the whole row is selected once the cursor reaches it, since clearSelection
    // removed the old one.
    if (selectionBehavior() == QAbstractItemView::SelectRows) selectRow(BookMark - 1);
    CurrentDataRow = CursorRow();
    return true;
}

// Searches grid rows 1 through the cursor row inclusive and returns the first exact match, or -1.
// With no current cell no row is searched.
int TktGrid::GetFindRow(int BaseCol, const QString& FindString) const {
    for (int r = 1; r <= CursorRow(); ++r)
        if (CellText(BaseCol, r) == FindString) return r;
    return -1;
}

// Returns the 1-based grid row shown at the top of the viewport, or 0 when no row is there.
int TktGrid::TopRow() const {
    const int row = rowAt(0);
    return row < 0 ? 0 : row + 1;
}

void TktGrid::SetTopRowEx(int row) {
    if (row < 1 || row >= RowCount()) return;
    // Rows added since the last layout must count in the scroll range first.
    updateGeometries();
    scrollTo(m_model->index(row - 1, std::max(0, columnAt(0))), QAbstractItemView::PositionAtTop);
}

// Looks only at rows above the cursor row, so the cursor's own row never matches.
bool TktGrid::GetFindValue(int BaseCol, const QString& FindString) const {
    for (int r = 1; r < CursorRow(); ++r)
        if (CellText(BaseCol, r) == FindString) return true;
    return false;
}

// Finds the first visible, editable column, skipping columns without attributes, or returns -1 if
// there is none.
int TktGrid::VisibleFirstCol() const {
    for (int c = 0; c < ColCount(); ++c) {
        const TkcGridColAttr* a = ColumnAt(c);
        if (a && a->Visible && !a->ReadOnly) return c;
    }
    return -1;
}

// Finds the first visible column that is not an automatic row counter; read-only columns count.
int TktGrid::DisplayFirstCol() const {
    for (int c = 0; c < ColCount(); ++c) {
        const TkcGridColAttr* a = ColumnAt(c);
        if (a && a->Visible && a->InputType != itAutoRowCount) return c;
    }
    return -1;
}

int TktGrid::VisibleLastCol() const {
    for (int c = ColCount() - 1; c >= 0; --c) {
        const TkcGridColAttr* a = ColumnAt(c);
        if (a && a->Visible && !a->ReadOnly) return c;
    }
    return -1;
}

// Stays on CurrentDataRow and does nothing when no column is editable.
void TktGrid::FirstCellChoice() {
    const int c = VisibleFirstCol();
    if (c >= 0) goCell(c, CurrentDataRow);
}

// With CurrentDataCol at col + 1, the scan starts at the column right of the cursor. With nothing
// editable to the right, it wraps to the first editable column of the same row, not the next row.
void TktGrid::GotoNextCell() {
    for (int c = CurrentDataCol; c < ColCount(); ++c) {
        const TkcGridColAttr* a = ColumnAt(c);
        if (a && a->Visible && !a->ReadOnly) return goCell(c, CurrentDataRow);
    }
    FirstCellChoice();
}

void TktGrid::GotoBeforeCell() {
    // List boxes may land on read-only columns, while other grids need an editable one. The scan
    // starts at CurrentDataCol − 2, which is the column left of the cursor.
    const bool listBox = FGridAttr.GridType == gtListBox;
    // Nothing to the left: stay.
    for (int c = CurrentDataCol - 2; c >= 0; --c) {
        const TkcGridColAttr* a = ColumnAt(c);
        if (a && a->Visible && (listBox || !a->ReadOnly)) return goCell(c, CurrentDataRow);
    }
}
