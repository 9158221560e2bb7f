/*
 * Keeps the open-market sheet as one row-major vector of text cells, rows times columns long. The
 * model methods read and write through text and setText, which check the cell with valid and
 * answer a shared empty string outside the grid. Each changed cell emits dataChanged, except
 * between beginBulk and endBulk, where one model reset at the end tells the views. Only reset
 * changes the size, and it empties every cell.
 */
#include "intake/OpenMarketSheet.h"

#include "shell/rules/TextForms.h"

#include <algorithm>

// text returns a reference, so a cell outside the grid needs a string that outlives the call.
const QString OpenMarketSheet::s_empty;

OpenMarketSheet::OpenMarketSheet(QObject* parent) : QAbstractTableModel(parent) {}

int OpenMarketSheet::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int OpenMarketSheet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant OpenMarketSheet::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !valid(index.row(), index.column())) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

bool OpenMarketSheet::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !valid(index.row(), index.column()))
        return false;
    setText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags OpenMarketSheet::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant OpenMarketSheet::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Rows are numbered from 1, as the sheet numbers them.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= m_cols) return {};
    return TextForms::columnLetters(section + 1);
}

void OpenMarketSheet::reset(int rows, int columns) {
    beginResetModel();
    m_rows = std::max(0, rows);
    m_cols = std::max(0, columns);
    // at(m_rows, 0) is rows times columns: 3 rows of 4 columns give 12 empty cells.
    m_cells.assign(at(m_rows, 0), QString());
    endResetModel();
}

QString OpenMarketSheet::columnName(int col) const {
    if (col < 0 || col >= m_cols) return {};
    return QStringLiteral("COLUM2") + TextForms::columnLetters(col + 1);
}

const QString& OpenMarketSheet::text(int row, int col) const {
    return valid(row, col) ? m_cells[at(row, col)] : s_empty;
}

void OpenMarketSheet::setText(int row, int col, const QString& text) {
    if (!valid(row, col)) return;
    QString& cell = m_cells[at(row, col)];
    // An unchanged cell emits nothing.
    if (cell == text) return;
    cell = text;
    if (!m_bulk) {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

void OpenMarketSheet::endBulk() {
    if (!m_bulk) return;
    m_bulk = false;
    // One reset instead of a signal per cell: the views read everything again.
    beginResetModel();
    endResetModel();
}
