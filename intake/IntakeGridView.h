#pragma once

// The order-creation screen's view of the intake grid (grdview): a plain table over IntakeGrid
// that stays quick with tens of thousands of rows (fixed row heights, nothing computed per row
// beyond the painted ones). Cells are edited in place; the user cannot sort, group, filter or
// move columns, nor add or remove rows through the view. Enter moves to the next cell. Rows in
// error are painted in one colour; some columns carry an ellipsis button that asks the screen
// for a lookup.

#include <QHash>
#include <QSet>
#include <QTableView>

class IntakeGrid;

class IntakeGridView : public QTableView {
    Q_OBJECT

public:
    // The background of every cell of a row whose ERRLST holds text ($F5EBF5 in BGR).
    static constexpr QRgb kErrorColour = qRgb(245, 235, 245);
    static constexpr int kRowHeight = 20;
    static constexpr int kHeaderHeight = 30;

    explicit IntakeGridView(QWidget* parent = nullptr);

    void setIntakeGrid(IntakeGrid* grid);
    IntakeGrid* intakeGrid() const { return m_grid; }

    // Columns whose editor has an ellipsis button, with the lookup each asks for.
    void setButtonColumns(const QHash<int, int>& lookupOfColumn);
    int buttonLookup(int column) const { return m_buttons.value(column, -1); }
    // Columns whose header caption is drawn in red.
    void setRedColumns(const QSet<int>& columns);
    bool isRedColumn(int column) const { return m_red.contains(column); }

    // The focused row from 0, -1 when none.
    int focusedRow() const;
    // Moves the focus to the row, keeping the column (the first field column when none).
    void focusRow(int row);
    // Writes the open cell editor into the grid and closes it.
    void postEdit();

signals:
    // The ellipsis button of a cell was pressed; its editor has been written and closed.
    void lookupRequested(int lookup, int row);
    // Enter was pressed in a cell editor; the edit is already written.
    void enterInEditor(int row);
    void focusedRowChanged(int previous, int current);
    void contextMenuAt(const QPoint& globalPos);
    void entered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class IntakeCellDelegate;
    void enterFromEditor(QWidget* editor);
    void buttonFromEditor(QWidget* editor, int lookup);
    void moveToNextCell();

    IntakeGrid* m_grid = nullptr;
    QHash<int, int> m_buttons;
    QSet<int> m_red;
};
