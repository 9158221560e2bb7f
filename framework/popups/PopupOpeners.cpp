/*
 * Opens the code popups and the calendar for pop edits and grid cells, and carries the chosen row
 * back. Each code opener upper-cases the statement, builds the list's column attributes and seeds
 * the search text by the popup's by-code or by-name choice. It then loads the first rows through
 * wf_search_MG and shows the popup modally; only OK writes results back. InstallPopupOpeners hooks
 * the two edit openers into TkcPopEdit, while the grid openers return their results through
 * reference arguments.
 */
#include "framework/popups/PopupOpeners.h"

#include "framework/WaitCursor.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/popups/CodePopup.h"
#include "framework/popups/PopCalendar.h"
#include "platform/RemoteDataset.h"
#include "shell/MsgDlg.h"

#include <memory>

namespace {

// The statement text is upper-cased and its double quotes made single; its parameter values are
// the user's data and keep their case.
PopupQuery Prepared(const PopupQuery& query) {
    return PopupQuery(ReplaceCharOf(query.text().toUpper(), u'"', u'\''), query.params());
}

// Pop edits prefer their attribute field name and fall back to FieldName; other controls give
// their object name, and null gives empty text.
QString FieldNameOf(const QWidget* w) {
    if (auto* pop = qobject_cast<const TkcPopEdit*>(w))
        return pop->AttrFieldName().isEmpty() ? pop->FieldName() : pop->AttrFieldName();
    if (auto* edit = qobject_cast<const TkcEdit*>(w)) return edit->AttrFieldName();
    return w ? w->objectName() : QString();
}

// The popup lists only show their columns.
const ColumnOptions kListed{.readOnly = true, .input = itNone, .transaction = ttNone};

QWidget* ScreenOf(QWidget* w) {
    return w ? w->window() : nullptr;
}

// Number edits get the text without thousands separators, so "1,234.5" becomes 1234.5. Controls of
// other kinds are skipped.
void SetControlText(QWidget* control, const QString& text) {
    if (auto* pop = qobject_cast<TkcPopEdit*>(control))
        pop->SetText(text);
    else if (auto* num = qobject_cast<TkcNumEdit*>(control))
        num->SetValue(QString(text).remove(QLatin1Char(',')).toDouble());
    else if (auto* edit = qobject_cast<TkcEdit*>(control))
        edit->SetText(text);
}

const QString kPopupCaret = QStringLiteral("^ limit 1000 ");

} // namespace

void EditDefaultPopup(RemoteConnection* db, const PopupQuery& query, TkcPopEdit* edit,
                      TkcEdit* nameEdit, const QString& caption) {
    if (edit == nullptr) return;
    const QStringList titles = PopupTitleList(query.text());
    TkcGridColAttrs cols;
    // Two list columns are built: the code under the first bracket title and the name under the
    // second, each sized like its edit. Without a name edit, the second column uses the field name
    // XEA_2 and width 100.
    cols.add(gridColumn(titles.value(0), FieldNameOf(edit), edit->width(), kListed));
    cols.add(gridColumn(titles.value(1), nameEdit ? FieldNameOf(nameEdit) : QStringLiteral("XEA_2"),
                        nameEdit ? nameEdit->width() : 100, kListed));
    WaitCursor wait;
    const PopupQuery stmt = Prepared(query) + SqlFragment(kPopupCaret);
    auto popup = std::make_unique<TfPopDefault_xe>(edit);
    popup->SetCaption(caption);
    // A search by name starts from the name edit's text only when a code is already typed; a
    // search by code starts from the typed code.
    if (popup->OptIndex() == 1)
        popup->CDENME_SA->setText(!edit->Text().isEmpty() && nameEdit ? nameEdit->Text()
                                                                      : QString());
    else
        popup->CDENME_SA->setText(edit->Text());
    popup->PopDB = db;
    popup->wf_search_MG(stmt, 1, cols);
    wait.restore();
    if (popup->ShowModal() == mrOk) {
        // OK on an empty list clears only the name and keeps the typed code; Cancel changes
        // nothing.
        if (popup->HoldsRows()) {
            edit->SetText(popup->CurrentCell(1));
            if (nameEdit) nameEdit->SetText(popup->CurrentCell(2));
        } else if (nameEdit) {
            nameEdit->SetText(QString());
        }
    }
    // The popup's dataset is closed before the popup is destroyed at scope end.
    if (popup->popQR7x) popup->popQR7x->close();
}

void EditCustomPopup(RemoteConnection* db, const PopupQuery& query, TkcPopEdit* edit,
                     const QString& caption) {
    if (edit == nullptr) return;
    WaitCursor wait;
    QWidget* form = ScreenOf(edit);
    const PopupQuery prepared = Prepared(query);
    // n counts the '*' marks, which are the columns handed back; d counts the '[' titles, which
    // are the columns shown.
    const int n = CountCharOf(prepared.text(), u'*');
    const int d = CountCharOf(prepared.text(), u'[');
    const QStringList titles = PopupTitleList(prepared.text());
    const QString list = edit->Attribute() ? edit->Attribute()->DisplayControlList : QString();
    // Takes the i-th name in the attribute's DisplayControlList and looks it up in the edit's
    // window. Item 0 that is blank or names the edit itself means the edit. A control that cannot
    // be found gives a width-80 column named by the list item, and it is skipped when results are
    // written.
    const auto control = [&](int i) -> QWidget* {
        const QString name = CommaItem(list, i).trimmed();
        if (i == 0 && (name.isEmpty() || name == edit->objectName())) return edit;
        return name.isEmpty() || form == nullptr ? nullptr : form->findChild<QWidget*>(name);
    };
    TkcGridColAttrs cols;
    for (int i = 0; i < n; ++i) {
        QWidget* c = control(i);
        cols.add(gridColumn(titles.value(i), c ? c->objectName() : CommaItem(list, i).trimmed(),
                            c ? c->width() : 80, kListed));
    }
    auto popup = std::make_unique<TfPopCustom_xe>(edit);
    popup->SetCaption(caption);
    popup->Tag = n;
    const PopupQuery stmt = prepared + SqlFragment(kPopupCaret);
    if (popup->OptIndex() == 1) {
        // The by-name seed comes from the second listed control, and only when that control is a
        // QLineEdit and a code is already typed.
        auto* nameControl = qobject_cast<QLineEdit*>(control(1));
        popup->CDENME_SA->setText(!edit->Text().isEmpty() && nameControl ? nameControl->text()
                                                                         : QString());
    } else {
        popup->CDENME_SA->setText(edit->Text());
    }
    popup->PopDB = db;
    popup->wf_search_MG(stmt, 1, cols, n, d);
    wait.restore();
    if (popup->ShowModal() == mrOk) {
        const bool rows = popup->HoldsRows();
        // OK writes cell i + 1 into each found control, or empties them when the list came back
        // without rows.
        for (int i = 0; i < n; ++i)
            if (QWidget* c = control(i))
                SetControlText(c, rows ? popup->CurrentCell(i + 1) : QString());
    }
}

bool GridDefaultPopup(RemoteConnection* db, const PopupQuery& query, TktGrid* grid, QString& code,
                      QString& name, const QString& caption) {
    if (grid == nullptr) return false;
    std::unique_ptr<TfPopDefault_xe> popup;
    // Any exception while building or showing the popup destroys it first, then reports the error
    // over the grid's window and returns false.
    try {
        WaitCursor wait;
        const PopupQuery stmt = Prepared(query);
        popup = std::make_unique<TfPopDefault_xe>(grid);
        popup->SetCaption(caption);
        const int col = grid->CursorCol();
        const int row = grid->CursorRow();
        // The search text comes from the cursor cell, or from the cell to its right when searching
        // by name.
        popup->CDENME_SA->setText(popup->OptIndex() == 1 ? grid->CellText(col + 1, row)
                                                         : grid->CellText(col, row));
        popup->PopDB = db;
        popup->wf_search_MG(stmt, col + 1, grid->GridColAttrs());
        wait.restore();
        if (popup->ShowModal() != mrOk) return false;
        // OK returns true even without rows; name is then cleared and code left untouched.
        if (popup->HoldsRows()) {
            code = popup->CurrentCell(1);
            name = popup->CurrentCell(2);
        } else {
            name.clear();
        }
        return true;
    } catch (...) {
        popup.reset();
        ShowMsgDlg(QStringLiteral("Popup시 에러입니다."), mkError, mbOK,
                   QStringLiteral("Popup조회Error"), grid->window());
        return false;
    }
}

bool GridCustomPopup(RemoteConnection* db, const PopupQuery& query, TktGrid* grid,
                     std::array<QVariant, 10>& fieldNames, std::array<QVariant, 10>& values,
                     const QString& caption) {
    if (grid == nullptr) return false;
    std::unique_ptr<TfPopCustom_xe> popup;
    try {
        WaitCursor wait;
        const PopupQuery prepared = Prepared(query);
        // At most 10 returned columns, the size of the output arrays; entries past n keep their
        // old values.
        const int n = std::min(10, CountCharOf(prepared.text(), u'*'));
        const int d = CountCharOf(prepared.text(), u'[');
        popup = std::make_unique<TfPopCustom_xe>(grid);
        popup->Tag = n;
        popup->SetCaption(caption);
        popup->PopDB = db;
        const int col = grid->CursorCol();
        popup->wf_search_MG(prepared + SqlFragment(kPopupCaret), col + 1, grid->GridColAttrs(), n,
                            d);
        wait.restore();
        if (popup->ShowModal() != mrOk) return false;
        const bool rows = popup->HoldsRows();
        // Result i takes the field name of grid column col + i and cell i of the chosen row; a
        // missing grid column gives an empty field name.
        for (int i = 1; i <= n; ++i) {
            const TkcGridColAttr* c = grid->GridColAttrs().findByColIndex(col + i);
            fieldNames[i - 1] = c ? c->FieldName : QString();
            values[i - 1] = rows ? popup->CurrentCell(i) : QString();
        }
        return true;
    } catch (...) {
        popup.reset();
        ShowMsgDlg(QStringLiteral("Popup시 에러입니다."), mkError, mbOK,
                   QStringLiteral("Popup조회Error"), grid->window());
        return false;
    }
}

bool GridCalendarPopup(TktGrid* grid, QString& date) {
    if (grid == nullptr) return false;
    TfPopCalendar popup(grid);
    const QString text = grid->CellText(grid->CursorCol(), grid->CursorRow());
    // Cell text of 8 characters is read as yyyyMMdd and of 10 as yyyy-MM-dd, so "2024-03-15" gives
    // 2024, 3 and 15. Year, month and day are set in that order, and each step is cut to a valid
    // date. Any other length leaves the calendar on today.
    if (text.size() == 8 || text.size() == 10) {
        const bool dashed = text.size() == 10;
        bool okY = false, okM = false, okD = false;
        const int y = text.left(4).toInt(&okY);
        const int m = text.mid(dashed ? 5 : 4, 2).toInt(&okM);
        const int d = text.mid(dashed ? 8 : 6, 2).toInt(&okD);
        if (okY && okM && okD) {
            popup.MSCal->SetYear(y);
            popup.MSCal->SetMonth(m);
            popup.MSCal->SetDay(d);
        } else {
            popup.MSCal->SetCalendarDate(QDate::currentDate());
        }
    }
    const QRect cell = grid->visualRect(grid->currentIndex());
    // The popup's top-left goes one pixel below the cursor cell's bottom-left, in global
    // coordinates.
    popup.SetPlacement(grid->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)));
    if (popup.exec() != QDialog::Accepted) return false;
    const QDate chosen = popup.MSCal->CalendarDate();
    // The result keeps the cell's dashed or plain form; any other length gives yyyyMMdd.
    date = chosen.toString(text.size() == 10 ? QStringLiteral("yyyy-MM-dd")
                                             : QStringLiteral("yyyyMMdd"));
    return true;
}

// Assigns the static hooks through which TkcPopEdit opens its popups; it then returns true.
bool InstallPopupOpeners() {
    TkcPopEdit::DefaultPopupOpener = EditDefaultPopup;
    TkcPopEdit::CustomPopupOpener = EditCustomPopup;
    return true;
}
