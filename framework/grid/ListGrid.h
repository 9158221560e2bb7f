#pragma once

// A list whose columns a screen creates at run time: text columns, number columns that keep a
// Decimal and show it through a display pattern ("#,##0.##"), and tick columns that a click or
// the space key flips. Whole rows are selected (several with Ctrl and Shift), a pop-up menu of
// the screen's own entries opens on the right button, and a batch of changes between
// beginUpdate() and endUpdate() is shown once at the end. Columns and rows count from 0.

#include "platform/Decimal.h"

#include <QList>
#include <QString>
#include <QTableView>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QMenu;
class ListGridModel;

class ListGrid : public QTableView {
    Q_OBJECT

public:
    enum class Kind { Text, Number, Check };
    struct Column {
        QString name; // the field it shows, for column()
        QString caption;
        int width = 80;
        Kind kind = Kind::Text;
        QString pattern; // number columns: the display pattern
    };

    explicit ListGrid(QWidget* parent = nullptr);
    ~ListGrid() override;

    // ---- columns ----
    int addTextColumn(const QString& name, const QString& caption, int width);
    // Right-aligned, the value shown through the pattern; an empty cell shows nothing.
    int addNumberColumn(const QString& name, const QString& caption, int width,
                        const QString& pattern);
    // The one kind of cell the user edits.
    int addCheckColumn(const QString& name, const QString& caption, int width);
    int columnCount() const;
    // The column of that name (case-insensitive), -1 when there is none.
    int column(const QString& name) const;
    const Column& columnAt(int col) const;

    // ---- rows ----
    int rowCount() const;
    // Empties the list and gives it n empty rows.
    void setRowCount(int n);
    // An empty row at the end; its index.
    int appendRow();
    void removeRow(int row);
    void clearRows() { setRowCount(0); }

    // ---- cells (outside the list or of another kind: empty, nothing, false; writes ignored) ----
    // A text cell's text; a number cell's plain value ("1234.5"); a tick cell's "True"/"False".
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    std::optional<Decimal> number(int row, int col) const;
    void setNumber(int row, int col, const std::optional<Decimal>& value);
    bool isChecked(int row, int col) const;
    void setChecked(int row, int col, bool checked);
    // What the cell shows.
    QString displayText(int row, int col) const;
    // The text, number or tick by name, for callers that hold no column index.
    QString text(int row, const QString& name) const { return text(row, column(name)); }

    // ---- batches ----
    // Nested pairs; the list is redrawn once, when the outermost pair ends. A batch that only
    // changed values keeps the selection and the current cell.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const;

    // ---- selection and focus ----
    // The selected rows, ascending.
    QList<int> selectedRows() const;
    // The current row, -1 when none.
    int focusedRow() const;
    void selectRow(int row);

    // ---- pop-up menu ----
    void addMenuItem(const QString& caption, std::function<void()> action);
    QMenu* popupMenu() const { return m_menu; }

signals:
    // A tick flipped by the user (not by setChecked).
    void checkToggled(int row, int col);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggle(const QModelIndex& index);
    int addColumn(Column column);

    ListGridModel* m_model;
    QMenu* m_menu;
    // The selection and current cell when the outermost batch began.
    QList<int> m_keptRows;
    std::pair<int, int> m_keptCurrent{-1, -1};
};
