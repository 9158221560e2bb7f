/*
 * Holds the order sheet as a Qt table model over one flat vector of cell texts: the row-number and
 * error columns, then the matched field columns, then the bundle-keyword column last. Fields reach
 * their columns through a field-to-column map in which 0 means unmapped. Between beginBulk and
 * endBulk no per-change signals are sent, and endBulk sends one reset instead. findRow's number
 * lookup is built lazily and dropped on any change to the rows or to the row-number column.
 */
#include "intake/IntakeGrid.h"

#include "shell/rules/TextForms.h"

#include <algorithm>

// text returns this for a cell outside the grid, so it can always hand back a reference.
const QString IntakeGrid::s_empty;

IntakeGrid::IntakeGrid(QObject* parent) : QAbstractTableModel(parent) {
    setMatchColumns({});
}

int IntakeGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int IntakeGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant IntakeGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return text(GridRow{index.row()}, index.column());
}

// The fixed columns and the shipper-address column are not editable, so views cannot change them
// here; setText still can.
bool IntakeGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    setText(GridRow{index.row()}, index.column(), value.toString());
    return true;
}

Qt::ItemFlags IntakeGrid::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable[static_cast<size_t>(index.column())]) f |= Qt::ItemIsEditable;
    return f;
}

// Rows are headed from 1; a title index out of range gives an empty title.
QVariant IntakeGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return m_titles.value(section);
    return section + 1;
}

void IntakeGrid::setMatchColumns(const QList<IntakeMatchColumn>& columns) {
    beginResetModel();
    // Besides the fields there are the row-number, error and bundle-keyword columns. Every row and
    // cell is dropped, so the grid must be refilled after a layout change.
    const int n = static_cast<int>(columns.size());
    m_cols = n + 3;
    m_rows = 0;
    m_cells.clear();
    m_names = {QStringLiteral("COLROW"), QStringLiteral("ERRLST")};
    m_titles = {QStringLiteral("행번"), QStringLiteral("에러내용")};
    m_editable.assign(static_cast<size_t>(m_cols), false);
    m_fieldColumns.reset();
    for (int k = 0; k < n; ++k) {
        const int col = k + kFirstField;
        m_names.append(QStringLiteral("COLUMN") + TextForms::columnLetters(col - 1));
        m_titles.append(columns[k].caption);
        m_fieldColumns.assign(columns[k].field, col);
        // The shipper's address comes from the customer or a shipper title, never from a cell
        // edit.
        m_editable[static_cast<size_t>(col)] =
            TargetFields::fromName(columns[k].field) != TargetField::SNDAD1;
    }
    m_names.append(QStringLiteral("MUKWRD"));
    m_titles.append(QStringLiteral("묶음키워드"));
    forgetNumbers();
    endResetModel();
}

// A negative count is clamped to 0. Example outside bulk mode: going from 3 to 5 rows announces
// inserted rows 3 to 4, whose cells are empty strings.
void IntakeGrid::setRows(int rows) {
    rows = std::max(0, rows);
    if (rows == m_rows) return;
    const bool grow = rows > m_rows;
    if (!m_bulk) {
        if (grow)
            beginInsertRows(QModelIndex(), m_rows, rows - 1);
        else
            beginRemoveRows(QModelIndex(), rows, m_rows - 1);
    }
    m_cells.resize(at(rows, 0));
    m_rows = rows;
    forgetNumbers();
    if (!m_bulk) {
        if (grow)
            endInsertRows();
        else
            endRemoveRows();
    }
}

const QString& IntakeGrid::text(GridRow row, int col) const {
    return valid(row, col) ? m_cells[at(row.index, col)] : s_empty;
}

void IntakeGrid::setText(GridRow row, int col, const QString& text) {
    if (!valid(row, col)) return;
    QString& cell = m_cells[at(row.index, col)];
    // An unchanged text sends no signal and keeps the row-number lookup.
    if (cell == text) return;
    cell = text;
    if (col == kColRow) forgetNumbers();
    if (!m_bulk) {
        const QModelIndex i = index(row.index, col);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

QString IntakeGrid::field(GridRow row, TargetField field) const {
    // An unmapped field reads as empty, and setField drops writes to it.
    const int col = m_fieldColumns[field];
    return col == 0 ? QString() : text(row, col);
}

void IntakeGrid::setField(GridRow row, TargetField field, const QString& text) {
    const int col = m_fieldColumns[field];
    if (col != 0) setText(row, col, text);
}

RowNumber IntakeGrid::rowNumber(GridRow row) const {
    bool ok = false;
    // An empty or non-numeric row-number cell gives 0, which findRow never finds.
    const int n = text(row, kColRow).toInt(&ok);
    return RowNumber{ok ? n : 0};
}

void IntakeGrid::setRowNumber(GridRow row, RowNumber number) {
    setText(row, kColRow, QString::number(number.value));
}

std::optional<GridRow> IntakeGrid::findRow(RowNumber number) const {
    if (!m_numbersValid) {
        m_numbers.clear();
        m_numbers.reserve(m_rows);
        for (int r = 0; r < m_rows; ++r) {
            const RowNumber n = rowNumber(GridRow{r});
            // When two rows hold the same number the topmost wins; rows with 0 are left out.
            if (n.value != 0 && !m_numbers.contains(n.value)) m_numbers.insert(n.value, r);
        }
        m_numbersValid = true;
    }
    const auto it = m_numbers.constFind(number.value);
    if (number.value == 0 || it == m_numbers.constEnd()) return std::nullopt;
    return GridRow{*it};
}

void IntakeGrid::removeRow(GridRow row) {
    removeRows(row, row);
}

void IntakeGrid::removeRows(GridRow first, GridRow last) {
    first.index = std::max(0, first.index);
    // Example with 3 rows: removing -2 to 5 removes rows 0 to 2. A range that is empty after
    // clamping does nothing.
    last.index = std::min(m_rows - 1, last.index);
    if (last.index < first.index) return;
    if (!m_bulk) beginRemoveRows(QModelIndex(), first.index, last.index);
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(at(first.index, 0)),
                  m_cells.begin() + static_cast<std::ptrdiff_t>(at(last.index + 1, 0)));
    m_rows -= last.index - first.index + 1;
    forgetNumbers();
    if (!m_bulk) endRemoveRows();
}

// order[k] names the old row that lands at position k, and landing is its inverse. Example: order
// 2, 0, 1 gives landing[2] = 0, landing[0] = 1 and landing[1] = 2.
void IntakeGrid::reorderRows(const std::vector<int>& order) {
    if (static_cast<int>(order.size()) != m_rows) return;
    // Where each old row lands; anything but a permutation of the rows is refused whole.
    std::vector<int> landing(order.size(), -1);
    for (int k = 0; k < m_rows; ++k) {
        const int from = order[static_cast<size_t>(k)];
        if (from < 0 || from >= m_rows || landing[static_cast<size_t>(from)] != -1) return;
        landing[static_cast<size_t>(from)] = k;
    }
    if (!m_bulk) emit layoutAboutToBeChanged();
    std::vector<QString> cells(m_cells.size());
    for (int k = 0; k < m_rows; ++k) {
        const int from = order[static_cast<size_t>(k)];
        std::move(m_cells.begin() + static_cast<std::ptrdiff_t>(at(from, 0)),
                  m_cells.begin() + static_cast<std::ptrdiff_t>(at(from + 1, 0)),
                  cells.begin() + static_cast<std::ptrdiff_t>(at(k, 0)));
    }
    m_cells.swap(cells);
    forgetNumbers();
    if (!m_bulk) {
        // Persistent indexes, such as a view's current cell, are moved through landing so they
        // follow their row's contents.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& i : before)
            after.append(index(landing[static_cast<size_t>(i.row())], i.column()));
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }
}

void IntakeGrid::beginBulk() {
    m_bulk = true;
}

void IntakeGrid::endBulk() {
    // Bulk mode does not nest: one endBulk ends it, and a call outside bulk mode sends no reset.
    if (!m_bulk) return;
    m_bulk = false;
    beginResetModel();
    endResetModel();
}

QString wf_error_count(const IntakeGrid& grid) {
    QStringList positions;
    // The positions are 1-based grid positions, not COLROW numbers, so they follow the grid's
    // current order.
    for (int r = 0; r < grid.rows(); ++r)
        if (grid.hasError(GridRow{r})) positions.append(QString::number(r + 1));
    return positions.join(QStringLiteral(", "));
}
