// The grid's pop-ups (code searches and the calendar from F1 or the cell editor's button), the
// clipboard copy, the export members no screen uses, and the plain accessors.

#include "framework/grid/Grid.h"

#include "framework/Navigator.h"
#include "framework/popups/PopupOpeners.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <array>
#include <set>

// Acts only when editing is possible, a data row is current, and the cursor column is an itPopup
// column with a query or a calendar. Results go through EditTextHook as typed edits would.
// Afterwards focus returns, and the editor reopens if the cell is still editable.
void TktGrid::CallPopup(const QString& akeystate) {
    if (!IsEditCapable() || CurrentDataRow <= 0 || FGridColAttrs.count() == 0) return;
    const int col = CursorCol();
    const int row = CursorRow();
    const TkcGridColAttr* a = ColumnAt(col);
    if (a == nullptr || row < 1) return;
    if (a->PopupType != ptCalendar && a->Query.text().trimmed().isEmpty()) return;
    // The caption is the join table, with the criteria value appended after a hyphen for that one
    // table.
    const QString caption = a->JoinTable == QLatin1String("J104")
                                ? a->JoinTable + QLatin1Char('-') + a->JoinCritiriaValue
                                : a->JoinTable;
    if (a->InputType != itPopup) return;

    // The editor holds the typed text in its cell already; it goes while the popup is up.
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    // m_inPopup stays true until the function returns, on every path.
    const QScopedValueRollback<bool> inPopup(m_inPopup, true);

    switch (a->PopupType) {
    case ptDefault: {
        QString code = CellText(col, row);
        QString name;
        if (GridDefaultPopup(Connection(), a->Query, this, code, name, caption)) {
            // The code first: its cell edit empties the name's slot.
            EditTextHook(col, row, code);
            // The name lands in the next column only if there is one.
            if (col + 1 < ColCount()) EditTextHook(col + 1, row, name);
        }
        break;
    }
    case ptCustom: {
        std::array<QVariant, 10> fields, values;
        // values[0] belongs to the cursor column and is stored in its 0-based slot, then typed
        // into the cell. Each further pair names its target column by field name and stops at the
        // first invalid value. Field names that match no column are skipped.
        if (GridCustomPopup(Connection(), a->Query, this, fields, values, caption)) {
            SetCellOfTextArray(values[0], col, row - 1);
            EditTextHook(col, row, values[0].toString());
            for (size_t i = 1; i < values.size() && values[i].isValid(); ++i) {
                const int target = FindCi(fields[i].toString());
                if (target >= 0) EditTextHook(target, row, values[i].toString());
            }
        }
        break;
    }
    case ptCalendar: {
        QString date;
        // The calendar opens only for F1, which the editor's button also passes.
        if (akeystate == QLatin1String("F1") && GridCalendarPopup(this, date))
            EditTextHook(col, row, date);
        break;
    }
    default:
        break;
    }
    setFocus();
    if (currentIndex().isValid() && CanEditCellHook(row, col)) edit(currentIndex());
}

// Value gets the cell's text after the pop-up, so the caller's editor shows what was chosen.
void TktGrid::EllipsisClickHandler(int ACol, int ARow, QString& Value) {
    CallPopup(QStringLiteral("F1"));
    Value = CellText(ACol, ARow);
}

void TktGrid::PopKeyHandler(int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F1) CallPopup(QStringLiteral("F1"));
}

// A screen's OnKeyDown replaces the F1 handling entirely rather than running beside it.
void TktGrid::EditorKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (OnKeyDown)
        OnKeyDown(Key, Shift);
    else
        PopKeyHandler(Key, Shift);
}

void TktGrid::EditorButtonClicked(int ACol, int ARow, QString& Value) {
    if (OnEllipsClick)
        OnEllipsClick(ACol, ARow, Value);
    else
        EllipsisClickHandler(ACol, ARow, Value);
}

// Only itPopup columns get a button, the same test CallPopup makes.
bool TktGrid::HasEditorButton(int col) const {
    const TkcGridColAttr* a = ColumnAt(col);
    return a != nullptr && a->InputType == itPopup;
}

// ---- clipboard ----

QString TktGrid::AllDataText() const {
    // Builds tab-separated lines ending in CRLF: the fixed rows as titles, then each selected row
    // once in ascending order, however many of its cells are selected. Columns marked not Visible,
    // or hidden when they have no attributes, are left out.
    const int cols = ColCount();
    const auto line = [&](int row, bool title) {
        QString out;
        for (int c = 0; c < cols; ++c) {
            const TkcGridColAttr* a = ColumnAt(c);
            if (a ? !a->Visible : isColumnHidden(c)) continue;
            if (c > 0) out += QLatin1Char('\t');
            // A typed secret never leaves the grid.
            QString text = !title && a && a->Masked ? QString() : CellText(c, row);
            // A bool cell becomes Y unless its text is exactly N, so an empty bool cell copies as
            // Y.
            if (!title && a && a->DataType == dttBool)
                text = text == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("Y");
            else if (!title)
                text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
            // An empty output cell is written as one space, whether the cell was blank or masked.
            out += text.isEmpty() && (CellText(c, row).isEmpty() || (a && a->Masked))
                       ? QStringLiteral(" ")
                       : text;
        }
        return out + QStringLiteral("\r\n");
    };
    QString text;
    for (int r = 0; r < FixedRows(); ++r)
        text += line(r, true);
    std::set<int> rows;
    for (const QModelIndex& idx : selectionModel()->selectedIndexes())
        rows.insert(idx.row() + 1);
    for (int r : rows)
        text += line(r, false);
    return text;
}

void TktGrid::CopyToClipboardAllData() {
    QApplication::clipboard()->setText(AllDataText());
}

// ---- members kept for the screens' calls; there is no spreadsheet automation here ----

QVariant TktGrid::CreateExcelInstance() {
    // Always returns an invalid QVariant; the export members below likewise return false or do
    // nothing.
    return {};
}

bool TktGrid::ExportToExcel() {
    return false;
}

bool TktGrid::ExportToTextFile() {
    return false;
}

bool TktGrid::ImportFromExcel() {
    return false;
}

void TktGrid::SaveToTextFile(const QString&) {}

void TktGrid::PasteFromClipboard() {}

void TktGrid::CopyToClipboardInExcel(const QVariant&) {}

// ---- accessors ----

void TktGrid::SetCurAreaMode(TAreaMode Mode) {
    // Pushes the mode to the navigator as well, so GetCurAreaMode reads it back.
    FCurAreaMode = Mode;
    if (FNavigator) FNavigator->SetCurAreaMode(Mode);
}

TAreaMode TktGrid::GetCurAreaMode() {
    if (FNavigator) FCurAreaMode = FNavigator->GetCurAreaMode();
    return FCurAreaMode;
}

void TktGrid::SetNavigator(TkcNavigator* Value) {
    FNavigator = Value;
}

void TktGrid::SetMasterPrimaryObject(const TkcObjectList& Value) {
    FMasterPrimaryObject = Value;
}

// Negative counts become 0. Cells in kept columns stay, and Cols mirrors the new count.
void TktGrid::SetColCount(int Value) {
    m_model->setColumnCount(std::max(0, Value));
    Cols = ColCount();
}
