/*
 * A read-only table view over an in-memory model whose columns hold text, decimal numbers or
 * ticks. The grid's setters write cells straight into ListGridModel, which signals the view per
 * cell outside a batch. Between beginUpdate and endUpdate the model holds one reset. When the
 * batch ends, number columns are refitted and the selection and current cell are restored,
 * provided no rows or columns came or went. Ticks flip on a click or Space and emit checkToggled.
 * Right-clicking pops the context menu built with addMenuItem, if it has items.
 */
#include "framework/grid/ListGrid.h"

#include "framework/edits/TextFit.h"
#include "platform/DecimalFormat.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

// Every cell carries all three kinds of value. The column's kind decides which one is shown, read
// and written. An absent number shows as empty.
struct Cell {
    QString text;
    std::optional<Decimal> number;
    bool checked = false;
};

} // namespace

// The rows behind the list. Between beginUpdate() and endUpdate() the model is in one reset, so
// the view reads nothing until the batch is done.
class ListGridModel : public QAbstractTableModel {
public:
    explicit ListGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    std::vector<ListGrid::Column> columns;
    // Each row holds exactly one Cell per column: addColumn extends every row, and new rows are
    // sized to the column count.
    std::vector<std::vector<Cell>> rows;
    // Nesting depth of beginUpdate; only the outermost begin and end reset the model.
    int updates = 0;
    bool reshaped = false; // rows or columns came or went during the batch

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns.size());
    }

    bool valid(int row, int col) const {
        return row >= 0 && row < int(rows.size()) && col >= 0 && col < int(columns.size());
    }

    // Numbers are formatted with the column's pattern. Check cells show no text, because their
    // tick comes through CheckStateRole.
    QString display(int row, int col) const {
        const Cell& c = rows[size_t(row)][size_t(col)];
        switch (columns[size_t(col)].kind) {
        case ListGrid::Kind::Text:
            return c.text;
        case ListGrid::Kind::Number:
            return c.number ? FormatDecimal(columns[size_t(col)].pattern, *c.number) : QString();
        case ListGrid::Kind::Check:
            break;
        }
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !valid(index.row(), index.column())) return {};
        const ListGrid::Kind kind = columns[size_t(index.column())].kind;
        if (role == Qt::DisplayRole) return display(index.row(), index.column());
        if (role == Qt::CheckStateRole && kind == ListGrid::Kind::Check)
            return rows[size_t(index.row())][size_t(index.column())].checked ? Qt::Checked
                                                                             : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return kind == ListGrid::Kind::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal)
            return section >= 0 && section < int(columns.size()) ? columns[size_t(section)].caption
                                                                 : QVariant();
        // The vertical header shows 1-based row numbers.
        return section + 1;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Ticks flip on the grid's own click, anywhere in the cell, so the item views' own
        // check handling (the box alone, on release) stays out.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void changed(int row, int col) {
        // Inside a batch the closing reset repaints everything, so per-cell signals are skipped.
        if (updates == 0) emit dataChanged(index(row, col), index(row, col));
    }

    void beginUpdate() {
        if (updates++ == 0) {
            // Cleared only at the outermost begin, so a reshape anywhere in a nested batch still
            // counts.
            reshaped = false;
            beginResetModel();
        }
    }
    void endUpdate() {
        if (updates > 0 && --updates == 0) endResetModel();
    }

    int append() {
        const int row = int(rows.size());
        // Set in and out of a batch. Outside a batch the insert is signalled at once; inside, the
        // rows just grow until the reset.
        reshaped = true;
        if (updates == 0) beginInsertRows({}, row, row);
        rows.emplace_back(columns.size());
        if (updates == 0) endInsertRows();
        return row;
    }
    void remove(int row) {
        reshaped = true;
        if (updates == 0) beginRemoveRows({}, row, row);
        rows.erase(rows.begin() + row);
        if (updates == 0) endRemoveRows();
    }

    // A change of the rows themselves, shown at once outside a batch.
    template <typename F> void reshape(F&& change) {
        // Wrapping the change in a batch makes even a lone reshape a full reset of the view.
        beginUpdate();
        change();
        reshaped = true;
        endUpdate();
    }
};

ListGrid::ListGrid(QWidget* parent)
    : QTableView(parent), m_model(new ListGridModel(this)), m_menu(new QMenu(this)) {
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(20);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!m_menu->isEmpty()) m_menu->popup(viewport()->mapToGlobal(pos));
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { toggle(index); });
}

ListGrid::~ListGrid() = default;

int ListGrid::addColumn(Column c) {
    const int col = int(m_model->columns.size());
    m_model->reshape([&] {
        m_model->columns.push_back(c);
        for (auto& row : m_model->rows)
            row.emplace_back();
    });
    // Sized once the column exists, from its caption and requested width.
    setColumnWidth(col, TextFit::columnWidth(*horizontalHeader(), c.caption, c.width));
    return col;
}

int ListGrid::addTextColumn(const QString& name, const QString& caption, int width) {
    return addColumn({name, caption, width, Kind::Text, {}});
}

int ListGrid::addNumberColumn(const QString& name, const QString& caption, int width,
                              const QString& pattern) {
    return addColumn({name, caption, width, Kind::Number, pattern});
}

int ListGrid::addCheckColumn(const QString& name, const QString& caption, int width) {
    return addColumn({name, caption, width, Kind::Check, {}});
}

int ListGrid::columnCount() const {
    return int(m_model->columns.size());
}

int ListGrid::column(const QString& name) const {
    // The first name matching case-insensitively wins; -1 when none matches.
    for (size_t i = 0; i < m_model->columns.size(); ++i)
        if (m_model->columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

const ListGrid::Column& ListGrid::columnAt(int col) const {
    // std::vector::at throws std::out_of_range for an invalid index.
    return m_model->columns.at(size_t(col));
}

int ListGrid::rowCount() const {
    return int(m_model->rows.size());
}

void ListGrid::setRowCount(int n) {
    m_model->reshape([&] {
        // Every row is replaced by empty cells, so old values are lost even when the count is
        // unchanged. A negative count gives no rows.
        m_model->rows.assign(size_t(std::max(n, 0)), std::vector<Cell>(m_model->columns.size()));
    });
}

int ListGrid::appendRow() {
    return m_model->append();
}

void ListGrid::removeRow(int row) {
    if (row >= 0 && row < rowCount()) m_model->remove(row);
}

QString ListGrid::text(int row, int col) const {
    if (!m_model->valid(row, col)) return {};
    const Cell& c = m_model->rows[size_t(row)][size_t(col)];
    switch (m_model->columns[size_t(col)].kind) {
    case Kind::Text:
        return c.text;
    case Kind::Number:
        // The raw decimal, not the column's pattern; displayText gives the formatted form.
        return c.number ? c.number->toString() : QString();
    case Kind::Check:
        return c.checked ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

void ListGrid::setText(int row, int col, const QString& text) {
    // A write to a cell of another kind, or outside the grid, is silently ignored.
    if (!m_model->valid(row, col) || m_model->columns[size_t(col)].kind != Kind::Text) return;
    m_model->rows[size_t(row)][size_t(col)].text = text;
    m_model->changed(row, col);
}

std::optional<Decimal> ListGrid::number(int row, int col) const {
    if (!m_model->valid(row, col)) return std::nullopt;
    // Returns the stored number whatever the column's kind, so non-number cells give their unused
    // empty value.
    return m_model->rows[size_t(row)][size_t(col)].number;
}

void ListGrid::setNumber(int row, int col, const std::optional<Decimal>& value) {
    if (!m_model->valid(row, col) || m_model->columns[size_t(col)].kind != Kind::Number) return;
    m_model->rows[size_t(row)][size_t(col)].number = value;
    m_model->changed(row, col);
}

bool ListGrid::isChecked(int row, int col) const {
    return m_model->valid(row, col) && m_model->rows[size_t(row)][size_t(col)].checked;
}

void ListGrid::setChecked(int row, int col, bool checked) {
    if (!m_model->valid(row, col) || m_model->columns[size_t(col)].kind != Kind::Check) return;
    m_model->rows[size_t(row)][size_t(col)].checked = checked;
    m_model->changed(row, col);
}

QString ListGrid::displayText(int row, int col) const {
    return m_model->valid(row, col) ? m_model->display(row, col) : QString();
}

void ListGrid::beginUpdate() {
    // The batch resets the view, which forgets its selection: a batch that only changes values
    // (ticks set on the selected rows) gives it back.
    if (!isUpdating()) {
        // Only the outermost begin records the selection, which is what the view shows before any
        // reset.
        m_keptRows = selectedRows();
        const QModelIndex current = currentIndex();
        m_keptCurrent =
            current.isValid() ? std::pair{current.row(), current.column()} : std::pair{-1, -1};
    }
    m_model->beginUpdate();
}

void ListGrid::endUpdate() {
    if (!isUpdating()) return;
    m_model->endUpdate();
    // A nested end only lowers the depth; fitting and restoring wait for the outermost end.
    if (isUpdating()) return;
    // What the batch wrote: its numbers, codes and dates show whole.
    TextFit::fitValueColumns(*this, [this](int col) { return columnAt(col).kind == Kind::Number; });
    // After rows or columns came or went, the old indexes may name other rows, so the selection is
    // left as the reset left it.
    if (m_model->reshaped) return;
    if (m_keptCurrent.first >= 0)
        setCurrentIndex(m_model->index(m_keptCurrent.first, m_keptCurrent.second));
    if (!selectionModel()) return;
    QItemSelection kept;
    // Each kept row is selected across all columns, matching the row-wise selection mode.
    for (int r : m_keptRows)
        kept.select(m_model->index(r, 0), m_model->index(r, columnCount() - 1));
    selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect);
}

bool ListGrid::isUpdating() const {
    return m_model->updates > 0;
}

QList<int> ListGrid::selectedRows() const {
    QList<int> out;
    if (!selectionModel()) return out;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        out << i.row();
    // Sorted ascending, since the selection model's order follows selection history.
    std::sort(out.begin(), out.end());
    return out;
}

int ListGrid::focusedRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListGrid::selectRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    // Setting the current index first keeps the focused row in step with the selected row.
    setCurrentIndex(m_model->index(row, 0));
    QTableView::selectRow(row);
}

void ListGrid::addMenuItem(const QString& caption, std::function<void()> action) {
    QAction* a = m_menu->addAction(caption);
    // The action is moved into the connection and runs on every trigger.
    connect(a, &QAction::triggered, this, [action = std::move(action)] { action(); });
}

void ListGrid::toggle(const QModelIndex& index) {
    if (!index.isValid() || !m_model->valid(index.row(), index.column())) return;
    // Only check cells toggle. A click anywhere in such a cell flips it, notifies the view and
    // emits checkToggled.
    if (m_model->columns[size_t(index.column())].kind != Kind::Check) return;
    Cell& c = m_model->rows[size_t(index.row())][size_t(index.column())];
    c.checked = !c.checked;
    m_model->changed(index.row(), index.column());
    emit checkToggled(index.row(), index.column());
}

void ListGrid::keyPressEvent(QKeyEvent* event) {
    // Space without modifiers is consumed whenever a cell is current, even when that cell is not a
    // check cell. Every other key gets the view's default handling.
    if (event->key() == Qt::Key_Space && currentIndex().isValid() &&
        event->modifiers() == Qt::NoModifier) {
        toggle(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}
