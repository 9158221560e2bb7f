#pragma once

// What the list screens share: a read-only list column declared in one table row, its cells read
// and written as text, and the busy mark that guards a run which lets window messages through.

#include "framework/grid/Grid.h"
#include "framework/grid/ListGrid.h"
#include "framework/kit/ColumnKit.h"

// A row of a screen's column table; what it leaves out is a visible, left-aligned text column.
struct ListColumn {
    const char* title;
    const char* field;
    int width;
    TAlign align = alLeft;
    bool visible = true;
    const char* mask = ""; // a number's display pattern ("#,##0"); "" shows the value as it is
    TDataType type = dttCharacter;
};

// Shown only: never typed into, never written.
inline ColumnOptions listOptions(const ListColumn& c) {
    return ColumnOptions{.align = c.align,
                         .visible = c.visible,
                         .readOnly = true,
                         .input = itNone,
                         .type = ftGeneral,
                         .transaction = ttNone,
                         .dataType = c.type,
                         .mask = QString::fromLatin1(c.mask)};
}

inline TkcGridColAttr listColumn(const ListColumn& c) {
    return gridColumn(QString::fromUtf8(c.title), QString::fromLatin1(c.field), c.width,
                      listOptions(c));
}

// The same row on a list grid: a number column (dttNumeric) shows its mask, a dttBool column is
// the tick the user sets; align and visible are the list grid's own.
inline int addListColumn(ListGrid* grid, const ListColumn& c) {
    const QString field = QString::fromLatin1(c.field), title = QString::fromUtf8(c.title);
    switch (c.type) {
    case dttNumeric:
        return grid->addNumberColumn(field, title, c.width, QString::fromLatin1(c.mask));
    case dttBool:
        return grid->addCheckColumn(field, title, c.width);
    default:
        return grid->addTextColumn(field, title, c.width);
    }
}

// A data row's (from 0) cell of the field as text; "" for a field or row the grid has not.
inline QString listCell(const TktGrid* grid, const char* field, int dataRow) {
    const int c = grid->FindCi(QString::fromLatin1(field));
    if (c < 0 || dataRow < 0 || dataRow >= grid->RecordCount()) return {};
    return TktGrid::SlotText(grid->GetCellOfTextArray(c, dataRow));
}

inline void setListCell(TktGrid* grid, const char* field, int dataRow, const QString& value) {
    const int c = grid->FindCi(QString::fromLatin1(field));
    if (c < 0 || dataRow < 0 || dataRow >= grid->RecordCount()) return;
    grid->SetCellOfTextArray(value, c, dataRow);
}

// A batch of a list's changes (ListGrid::beginUpdate), ended on every way out.
class ListBatch {
public:
    explicit ListBatch(ListGrid* grid) : m_grid(grid) { m_grid->beginUpdate(); }
    ~ListBatch() { m_grid->endUpdate(); }
    ListBatch(const ListBatch&) = delete;
    ListBatch& operator=(const ListBatch&) = delete;

private:
    ListGrid* m_grid;
};

// The pop-up menu of a list with a tick column: "선택" and "취소" tick and clear the selected
// rows, "전체선택" and "전체취소" every row.
inline void addTickMenu(ListGrid* grid, int tickColumn) {
    const auto tick = [grid, tickColumn](bool all, bool on) {
        ListBatch batch(grid);
        if (all) {
            for (int r = 0; r < grid->rowCount(); ++r)
                grid->setChecked(r, tickColumn, on);
        } else {
            for (int r : grid->selectedRows())
                grid->setChecked(r, tickColumn, on);
        }
    };
    grid->addMenuItem(QStringLiteral("선택"), [tick] { tick(false, true); });
    grid->addMenuItem(QStringLiteral("취소"), [tick] { tick(false, false); });
    grid->addMenuItem(QStringLiteral("전체선택"), [tick] { tick(true, true); });
    grid->addMenuItem(QStringLiteral("전체취소"), [tick] { tick(true, false); });
}

// Set for the run's life and cleared on every way out of it.
class BusyMark {
public:
    explicit BusyMark(bool& mark) : m_mark(mark) { m_mark = true; }
    ~BusyMark() { m_mark = false; }
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

private:
    bool& m_mark;
};
