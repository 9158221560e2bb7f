/*
 * Shows a RemoteDataset's current result set as a read-only table. A private model reads counts,
 * cells and titles straight from the set whenever the view asks, so no rows are copied. SetDataset
 * and Refresh reset the model. The view's current row is written back through setRecNo, which
 * keeps the dataset's cursor on the chosen row. Cell reads one field of one row by its column
 * name.
 */
#include "framework/grid/DBListGrid.h"

#include "platform/RemoteDataset.h"

#include <QAbstractTableModel>
#include <QHeaderView>

class TDBListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Resetting around the swap makes the view drop every index into the old dataset before the
    // new one is read.
    void SetDataset(RemoteDataset* dataset) {
        beginResetModel();
        m_dataset = dataset;
        endResetModel();
    }
    // Same dataset, new contents: the reset makes the view ask for counts and cells again.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    const ResultSet* Rows() const { return m_dataset ? m_dataset->current() : nullptr; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        const ResultSet* rs = Rows();
        return parent.isValid() || !rs ? 0 : rs->rowCount;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        const ResultSet* rs = Rows();
        return parent.isValid() || !rs ? 0 : rs->columnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const ResultSet* rs = Rows();
        if (!rs || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return QVariant();
        // A null cell shows as empty text, in its tooltip too.
        return rs->isNull(index.row(), index.column()) ? QString()
                                                       : rs->cell(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        const ResultSet* rs = Rows();
        if (role != Qt::DisplayRole || !rs) return QVariant();
        // Rows are numbered from 1: section 0 shows 1.
        if (orientation == Qt::Vertical) return section + 1;
        return rs->columnNames.value(section);
    }

private:
    RemoteDataset* m_dataset = nullptr;
};

TDBListGrid::TDBListGrid(QWidget* parent) : QTableView(parent), m_model(new TDBListModel(this)) {
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(20);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A model reset reports an invalid current index, which leaves the dataset's
                // cursor where it was.
                if (m_dataset && current.isValid()) m_dataset->setRecNo(current.row());
            });
}

TDBListGrid::~TDBListGrid() = default;

void TDBListGrid::SetDataset(RemoteDataset* dataset) {
    m_dataset = dataset;
    m_model->SetDataset(dataset);
}

void TDBListGrid::Refresh() {
    m_model->Reset();
    resizeColumnsToContents();
    if (m_model->rowCount() > 0) setCurrentIndex(m_model->index(0, 0));
}

int TDBListGrid::RowCount() const {
    return m_model->rowCount();
}

QString TDBListGrid::Cell(int row, const QString& field) const {
    const ResultSet* rs = m_model->Rows();
    if (!rs || row < 0 || row >= rs->rowCount) return QString();
    const int col = rs->columnIndex(field);
    return col < 0 || rs->isNull(row, col) ? QString() : rs->cell(row, col);
}
