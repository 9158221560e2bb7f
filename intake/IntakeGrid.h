#pragma once

// The order grid of the order-creation screen as a model of text cells: the row number
// (COLROW), the row's messages (ERRLST), one column per matching row of the layout and the
// bundle keyword (MUKWRD). It holds no widgets, so the load, the row checks and creation run on
// it without a window.

#include "intake/TargetFields.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A row by its place in the grid, from 0: what the view shows and the error list counts.
struct GridRow {
    int index = -1;
    friend bool operator==(GridRow, GridRow) = default;
};

// A row by the number in its COLROW cell (the sheet row minus 1, or the staged order's place):
// what bundles, duplicate marks and range deletes name. It stays with the row when rows are
// removed or reordered, so it is never a grid position.
struct RowNumber {
    int value = 0;
    friend bool operator==(RowNumber, RowNumber) = default;
};

// One matching row of the layout: the field it feeds (LAYNME) and the column caption (CDENME).
struct IntakeMatchColumn {
    QString field;
    QString caption;
};

class IntakeGrid : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColRow = 0;
    static constexpr int kErrLst = 1;
    static constexpr int kFirstField = 2;

    explicit IntakeGrid(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rebuilds the columns from the layout's matching rows, in their order, drops every row and
    // records gFieldColumns afresh. A name outside the catalogue still gets its column.
    void setMatchColumns(const QList<IntakeMatchColumn>& columns);
    const FieldColumns& gFieldColumns() const { return m_fieldColumns; }
    int mukwrdColumn() const { return m_cols - 1; }
    // "COLROW", "ERRLST", "COLUMN" + letters, "MUKWRD".
    QString columnName(int col) const { return m_names.value(col); }
    // The column of that name, -1 when there is none.
    int findColumn(const QString& name) const { return m_names.indexOf(name); }

    // Rows added at the end are empty; rows that stay keep their texts.
    void setRows(int rows);
    int rows() const { return m_rows; }

    const QString& text(GridRow row, int col) const;
    void setText(GridRow row, int col, const QString& text);
    // The cell of a target field; empty, and nothing written, while the layout does not map it.
    QString field(GridRow row, TargetField field) const;
    void setField(GridRow row, TargetField field, const QString& text);
    bool hasError(GridRow row) const { return !text(row, kErrLst).isEmpty(); }

    // 0 when the COLROW cell holds no number.
    RowNumber rowNumber(GridRow row) const;
    void setRowNumber(GridRow row, RowNumber number);
    // The first row, in grid order, whose COLROW holds the number.
    std::optional<GridRow> findRow(RowNumber number) const;

    void removeRow(GridRow row);
    // From first to last, both included; nothing when last lies before first.
    void removeRows(GridRow first, GridRow last);
    // Grid position k takes the row that was at order[k]; order is a permutation of the rows.
    void reorderRows(const std::vector<int>& order);

    // A load writes every cell of thousands of rows: no signal per cell, one reset at the end.
    void beginBulk();
    void endBulk();

private:
    size_t at(int row, int col) const {
        return static_cast<size_t>(row) * static_cast<size_t>(m_cols) + static_cast<size_t>(col);
    }
    bool valid(GridRow row, int col) const {
        return row.index >= 0 && row.index < m_rows && col >= 0 && col < m_cols;
    }
    void forgetNumbers() { m_numbersValid = false; }

    std::vector<QString> m_cells; // row after row, m_cols texts each
    int m_rows = 0;
    int m_cols = 3;
    QStringList m_names;
    QStringList m_titles;
    std::vector<bool> m_editable;
    FieldColumns m_fieldColumns;
    bool m_bulk = false;
    // COLROW number -> first grid position; rebuilt on the first lookup after rows changed, so
    // loops over rows that look up others stay linear.
    mutable QHash<int, int> m_numbers;
    mutable bool m_numbersValid = false;
    static const QString s_empty;
};

// wf_error_count: the grid positions (from 1, in grid order) of the rows that carry messages,
// joined by ", ", as the screen's error line shows them; empty when no row is in error.
QString wf_error_count(const IntakeGrid& grid);
