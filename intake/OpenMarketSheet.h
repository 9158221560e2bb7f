#pragma once

// The open-market sheet grid of the order-creation screen: the raw order sheet of an open-market
// customer, every used row from row 1 (titles and header included), so that creation can write
// each order's waybill number back into the sheet column the layout names. Text cells only; row i
// is sheet row i + 1 and column j sheet column j + 1, the last column the row's index from 0.

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class OpenMarketSheet : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit OpenMarketSheet(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The user only looks at it; creation writes through setData all the same.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Columns are captioned with their sheet letters.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // wf_BuildPlainColumns with the rows: empty cells, "COLUM2" + letters(k) for column k from 1.
    void reset(int rows, int columns);
    void clear() { reset(0, 0); }
    int rows() const { return m_rows; }
    int columns() const { return m_cols; }
    QString columnName(int col) const;

    const QString& text(int row, int col) const;
    void setText(int row, int col, const QString& text);

    // Filling thousands of rows: no signal per cell, one reset at the end.
    void beginBulk() { m_bulk = true; }
    void endBulk();

private:
    bool valid(int row, int col) const {
        return row >= 0 && row < m_rows && col >= 0 && col < m_cols;
    }
    size_t at(int row, int col) const {
        return static_cast<size_t>(row) * static_cast<size_t>(m_cols) + static_cast<size_t>(col);
    }

    std::vector<QString> m_cells;
    int m_rows = 0;
    int m_cols = 0;
    bool m_bulk = false;
    static const QString s_empty;
};
