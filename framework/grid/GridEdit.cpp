// The grid's edit cycle: typed texts into the data, row and cell edits started and ended at the
// one gate every cursor move passes, the blank row of entry grids, keys, focus and display.

#include "framework/grid/Grid.h"

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "platform/Decimal.h"
#include "platform/DecimalFormat.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QStaticText>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QValidator>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// What a cell's editor lets the user type: no more than the column's length and, in a number
// cell, only what its picture allows. Unlike the line edit's own maximum length it never cuts a
// text it is given, such as the stored value it opens with: only what is typed or pasted is cut,
// so that the text is within the length, and nothing typed is taken while the rest of a longer
// stored text is still over it.
class CellInputValidator : public QValidator {
public:
    CellInputValidator(int length, const QString& pattern, const QString& loaded, QObject* parent)
        : QValidator(parent), m_length(length), m_last(loaded),
          m_pattern(pattern.isEmpty()
                        ? QRegularExpression()
                        : QRegularExpression(QRegularExpression::anchoredPattern(pattern))) {}
    // The selection the next change replaces, as the editor reports it.
    void noteSelection(int start, int length) {
        // Recorded on every selection change, so validate knows which span a typed or pasted text
        // replaced.
        m_selStart = start;
        m_selLength = length;
    }
    State validate(QString& input, int& pos) const override {
        // A text equal to the last one taken passes even when over the length, so the stored text
        // the editor opens with is never refused.
        if (input == m_last) return Acceptable;
        // Cutting happens only when the text is over the column's length; a length of 0 means no
        // limit.
        if (m_length > 0 && input.size() > m_length) {
            // What this change put in: the text between what it kept of the last text's start
            // and of its end, which is all but the selection it replaced.
            qsizetype head = 0;
            qsizetype tail = 0;
            const qsizetype selEnd = m_selStart + m_selLength;
            // When a selection was replaced and the text still starts and ends as the last one did
            // around it, the kept head and tail are the parts outside that selection.
            if (m_selLength > 0 && m_selStart >= 0 && selEnd <= m_last.size() &&
                m_selStart + (m_last.size() - selEnd) <= input.size() &&
                input.startsWith(QStringView(m_last).left(m_selStart)) &&
                input.endsWith(QStringView(m_last).mid(selEnd))) {
                head = m_selStart;
                tail = m_last.size() - selEnd;
            } else {
                // Otherwise head and tail are the longest common start and end of the two texts,
                // the tail bounded so the two never overlap. Example, length 5, last "abc", input
                // "abXYZWc": head 2, tail 1, typed 4, room 2, so "ZW" is removed, giving "abXYc"
                // with the cursor at 4.
                const qsizetype most = std::min(input.size(), m_last.size());
                while (head < most && input.at(head) == m_last.at(head))
                    ++head;
                while (tail < most - head &&
                       input.at(input.size() - 1 - tail) == m_last.at(m_last.size() - 1 - tail))
                    ++tail;
            }
            const qsizetype typed = input.size() - head - tail;
            // There is no room when head and tail alone fill the length, as with a stored text
            // already longer than it; then all that was typed is removed.
            const qsizetype room = std::max<qsizetype>(0, m_length - head - tail);
            if (typed > room) {
                input.remove(head + room, typed - room);
                pos = static_cast<int>(head + room);
            }
            // A result still longer than both the length and the last taken text is refused.
            if (input.size() > std::max<qsizetype>(m_length, m_last.size())) return Invalid;
        }
        // The pattern is checked on the whole text after the cut, so pasting letters into a number
        // cell is refused as a whole.
        if (!m_pattern.pattern().isEmpty() && !m_pattern.match(input).hasMatch()) return Invalid;
        // Only taken texts become the comparison base, so a refused change leaves m_last at the
        // text the editor still holds.
        m_last = input;
        return Acceptable;
    }

private:
    int m_length;
    mutable QString m_last; // the text the editor holds: the one it opened with, then each taken
    QRegularExpression m_pattern;
    int m_selStart = 0;
    int m_selLength = 0;
};

// The cell editor: every accepted change reaches the grid at once, as the user types.
class TktGridDelegate : public QStyledItemDelegate {
public:
    explicit TktGridDelegate(TktGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // A cell of one line of text is drawn as the style draws it, its text laid out once: the
    // style lays each text out twice, once to see whether it must be cut, once to draw it,
    // which is most of a large list's first paint. Check boxes, icons, the cell being edited
    // and texts of several lines are left to the style.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // initStyleOption fills text, font, alignment and states from the model's roles, so the
        // checks below see what the style would draw.
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        constexpr auto ownFeatures = QStyleOptionViewItem::HasCheckIndicator |
                                     QStyleOptionViewItem::HasDecoration |
                                     QStyleOptionViewItem::WrapText;
        // Any of these falls back to the style's own painting, unchanged.
        if ((opt.features & ownFeatures) || (opt.state & QStyle::State_Editing) ||
            opt.text.contains(QLatin1Char('\n')) || opt.text.contains(QChar::LineSeparator)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        painter->save();
        // Clipping keeps the background, the text and the focus frame inside the cell.
        painter->setClipRect(opt.rect);
        // The background and selection panel are drawn by the style as usual; only the text takes
        // the one-layout path.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        if (!opt.text.isEmpty()) drawText(painter, opt, style);
        // The focus frame is set up as the style's own item painting sets it, with the highlight
        // colour behind a selected cell and the window colour otherwise.
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(opt);
            focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            const QPalette::ColorGroup group =
                (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
            focus.backgroundColor =
                opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::Highlight
                                                                              : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (const TkcGridColAttr* attr = m_grid->ColumnAt(index.column())) {
            // Masked columns hide what is typed; DisplayText shows them empty as well.
            if (attr->Masked) editor->setEchoMode(QLineEdit::Password);
            // A number cell takes digits, a sign and group separators; a decimal point only
            // when its picture shows decimals.
            QString pattern;
            // Pop-up number columns take a code and get no number pattern. Example: a picture with
            // a point lets "-1,234.5" through; one without refuses the point.
            if (attr->DataType == dttNumeric && attr->InputType != itPopup)
                pattern = attr->MaskDefsPicture.contains(QLatin1Char('.'))
                              ? QStringLiteral("[-+]?[0-9,]*(\\.[0-9]*)?")
                              : QStringLiteral("[-+]?[0-9,]*");
            // Not the line edit's own maximum length: it cuts the stored text it is given.
            const int length = attr->Length >= 1 ? static_cast<int>(attr->Length) : 0;
            // No validator at all when there is neither a length nor a pattern.
            if (length > 0 || !pattern.isEmpty()) {
                auto* validator = new CellInputValidator(
                    length, pattern, index.data(Qt::EditRole).toString(), editor);
                // Selection changes are relayed so validate can tell what the next change
                // replaced.
                QObject::connect(editor, &QLineEdit::selectionChanged, validator,
                                 [editor, validator] {
                                     validator->noteSelection(editor->selectionStart(),
                                                              editor->selectedText().size());
                                 });
                editor->setValidator(validator);
            }
        }
        // A persistent index follows the cell if rows are inserted, removed or reordered while the
        // editor is open, and turns invalid if its row goes.
        const QPersistentModelIndex target(index);
        if (m_grid->HasEditorButton(index.column())) {
            // A pop-up column's editor carries the button that opens its pop-up.
            QAction* button =
                editor->addAction(editor->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                  QLineEdit::TrailingPosition);
            button->setObjectName(QStringLiteral("EllipsisButton"));
            QObject::connect(button, &QAction::triggered, m_grid, [grid = m_grid, target] {
                if (!target.isValid()) return;
                QString text;
                // Model row + 1 gives the grid row that the grid's methods take.
                grid->EditorButtonClicked(target.column(), target.row() + 1, text);
            });
        }
        // textEdited fires for the user's own changes and not for setText, so each typed change is
        // written to the model at once rather than only when the editor closes.
        QObject::connect(editor, &QLineEdit::textEdited, editor, [this, target](const QString& t) {
            if (target.isValid()) m_grid->gridModel()->setData(target, t, Qt::EditRole);
        });
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // While it is open the editor owns its text: the grid's own echo must not reset it.
        if (editor->property("ktLoaded").toBool()) return;
        // The flag is set on the first call only, so later calls, made as the model announces the
        // changed cell, neither reload the text nor select it all again.
        editor->setProperty("ktLoaded", true);
        auto* line = static_cast<QLineEdit*>(editor);
        line->setText(index.data(Qt::EditRole).toString());
        // The whole text starts selected, so typing replaces it.
        line->selectAll();
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Writes the final text on commit, as the textEdited path already did change by change.
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // F1 goes to the grid's editor key handler and is consumed, so the line edit never
            // sees it.
            if (key->key() == Qt::Key_F1) {
                int k = key->key();
                m_grid->EditorKeyDown(k, key->modifiers());
                return true;
            }
            // Enter commits and closes the editor itself, then moves the cursor through
            // EnterInEditor; returning true keeps the view from handling the same key as well.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(object);
                emit const_cast<TktGridDelegate*>(this)->commitData(editor);
                emit const_cast<TktGridDelegate*>(this)->closeEditor(editor, NoHint);
                m_grid->EnterInEditor();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    void drawText(QPainter* painter, const QStyleOptionViewItem& opt, const QStyle* style) const {
        QPalette::ColorGroup group =
            (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected)
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        // One pixel beyond the style's focus-frame margin on each side.
        const int margin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
        const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        // Lays the whole text out as one line with a width far beyond any cell, so nothing wraps
        // and naturalTextWidth is the text's full width.
        const auto layOut = [&](QTextLayout& layout) {
            layout.setTextOption(textOption);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(std::numeric_limits<int>::max() / 256);
            layout.endLayout();
            return line;
        };
        QTextLayout layout(opt.text, opt.font, painter->device());
        // Keeps the shaped glyphs for the measuring and the drawing that follow.
        layout.setCacheEnabled(true);
        QTextLine line = layOut(layout);
        // A text that fits is placed by the cell's alignment, the one layout serving for both
        // measuring and drawing.
        if (line.naturalTextWidth() <= box.width()) {
            const QSize size(qCeil(line.naturalTextWidth()), qCeil(line.height()));
            const QRect placed = QStyle::alignedRect(
                opt.direction, QStyle::visualAlignment(opt.direction, opt.displayAlignment), size,
                box);
            line.draw(painter, placed.topLeft());
            return;
        }
        const QFontMetrics metrics(opt.font, painter->device());
        // Right-to-left texts and other elide modes take the font metrics' elided text, laid out
        // once more.
        if (opt.direction != Qt::LeftToRight || opt.textElideMode != Qt::ElideRight) {
            layout.setText(metrics.elidedText(opt.text, opt.textElideMode, box.width()));
            line = layOut(layout);
            const QSize size(qCeil(line.naturalTextWidth()), qCeil(line.height()));
            line.draw(painter,
                      QStyle::alignedRect(
                          opt.direction,
                          QStyle::visualAlignment(opt.direction, opt.displayAlignment), size, box)
                          .topLeft());
            return;
        }
        // Cut at the last character that leaves room for the ellipsis, from the one layout.
        if (!m_ellipsis || m_ellipsis->font != opt.font) {
            // The ellipsis is measured and prepared again only when the font differs from the
            // cached one.
            const QString mark(QChar(0x2026));
            m_ellipsis = Ellipsis{
                opt.font, QFontMetricsF(opt.font, painter->device()).horizontalAdvance(mark),
                QStaticText(mark)};
            m_ellipsis->text.prepare(QTransform(), opt.font);
        }
        // The cut is the last character boundary that still leaves room for the ellipsis. Example:
        // box 100 wide, ellipsis 10, so room 90; xToCursor may land on a boundary past 90, and cut
        // steps back until cursorToX(cut) is at most 90.
        const qreal room = box.width() - m_ellipsis->width;
        int cut = line.xToCursor(room, QTextLine::CursorBetweenCharacters);
        while (cut > 0 && line.cursorToX(cut) > room)
            --cut;
        const qreal cutX = cut > 0 ? line.cursorToX(cut) : 0;
        const qreal top = box.top() + (box.height() - line.height()) / 2;
        painter->save();
        // The clip ends at the cut, so the line, drawn whole, shows only the characters before it.
        painter->setClipRect(QRectF(box.left(), box.top(), cutX, box.height()), Qt::IntersectClip);
        // The line is centred vertically at the box's left; this path runs only for left-to-right,
        // right-elided text.
        if (cut > 0) line.draw(painter, QPointF(box.left(), qRound(top)));
        painter->restore();
        painter->setFont(opt.font);
        // The ellipsis follows the kept characters directly.
        painter->drawStaticText(QPointF(box.left() + cutX, qRound(top)), m_ellipsis->text);
    }

    // The ellipsis of cut texts, measured and laid out once per font.
    struct Ellipsis {
        QFont font;
        qreal width;
        QStaticText text;
    };
    // Mutable so the const paint can fill the cache.
    mutable std::optional<Ellipsis> m_ellipsis;

    TktGrid* m_grid;
};

bool isNumeric(const TkcGridColAttr* a) {
    return a && a->DataType == dttNumeric;
}

bool isCodeColumn(const TkcGridColAttr* a) {
    return a && a->InputType == itPopup && a->PopupType == ptDefault;
}

bool IsDigits(const QString& text) {
    // An empty text counts as no digits, so DisplayText shows an empty date as it is.
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A number's text in a number picture, rounded as a decimal: through the double it would become,
// a 5 at the last place shown may round either way (9939.595 as "9,939.59"), unlike the printed
// forms. A text that is no plain number is read as the number edits read it.
QString PictureNumber(const QString& picture, const QString& text) {
    // Group separators are removed first so "1,234.5" parses as a decimal; only when that fails is
    // the original text read by ParseNumber.
    QString plain = text;
    plain.remove(QLatin1Char(','));
    if (const std::optional<Decimal> value = Decimal::parse(plain))
        return FormatDecimal(picture, *value);
    return FormatNumber(picture, ParseNumber(text));
}

// The digits in a picture's places, as a format picture shows a whole number: '0' and '#' take
// the digits from the right, '0' shows 0 where none is left, other characters stand as they are
// ("0000-00-00" shows 20240131 as 2024-01-31). Pictures with separators or decimals are number
// pictures.
QString PictureText(const QString& picture, const QString& digits) {
    // A picture with a comma or a point formats the digits as a number instead.
    if (picture.contains(QLatin1Char(',')) || picture.contains(QLatin1Char('.')))
        return PictureNumber(picture, digits);
    QString left = digits;
    // Leading zeros are dropped and an all-zero text becomes empty, so only the picture's '0'
    // places show zeros: "##0" shows "000" as "0".
    while (left.size() > 1 && left.startsWith(QLatin1Char('0')))
        left.remove(0, 1);
    if (left == QLatin1String("0")) left.clear();
    QString out;
    // Picture and digits are walked from the right, so the last digit lands in the last digit
    // place.
    for (qsizetype i = picture.size() - 1; i >= 0; --i) {
        const QChar p = picture.at(i);
        if (p != QLatin1Char('0') && p != QLatin1Char('#')) {
            out.prepend(p);
        } else if (!left.isEmpty()) {
            out.prepend(left.back());
            left.chop(1);
        } else if (p == QLatin1Char('0')) {
            out.prepend(QLatin1Char('0'));
        }
    }
    // Digits the picture had no place for are kept in front: "00" shows "123" as "123".
    return left + out;
}

} // namespace

void TktGrid::InstallEditor() {
    // The delegate is parented to the grid, which owns it; setItemDelegate does not take
    // ownership.
    setItemDelegate(new TktGridDelegate(this));
}

bool TktGrid::IsEditCapable() const {
    // Only custom grids with no output entry type and no LinkWorkR take edits; the start, cell and
    // cell-end steps return at once otherwise.
    return FCustomGrid && FGridAttr.EntryType != etOutBatch && FGridAttr.EntryType != etOutARec &&
           !FGridAttr.LinkWorkR;
}

bool TktGrid::HasEditingOption() const {
    // Entry or edit-only grids with an input entry type: the ones where Boolean cells get their
    // default and open no editor.
    return (FGridAttr.GridType == gtEntry || FGridAttr.GridType == gtEditOnly) &&
           (FGridAttr.EntryType == etInBatch || FGridAttr.EntryType == etInARec);
}

bool TktGrid::IsLinked() const {
    return FGridAttr.EntryType == etOutBatch || FGridAttr.EntryType == etOutARec ||
           FGridAttr.LinkWorkR;
}

bool TktGrid::IsAutoSearchKey(int col) const {
    const TkcGridColAttr* a = ColumnAt(col);
    return a && a->IsKeyAutoSearch;
}

bool TktGrid::FirstColIsRowNumber() const {
    const TkcGridColAttr* a = ColumnAt(0);
    return a && a->InputType == itAutoRowCount;
}

void TktGrid::EnsureRows(int rows) {
    // Only grows a column, never shortens one; iterating TextArray makes every column still on
    // pages.
    for (auto& column : TextArray)
        if (static_cast<int>(column.size()) < rows) column.resize(static_cast<size_t>(rows));
}

void TktGrid::EnableMasterArea() {
    // Nothing happens when the master area is gone or is not a widget.
    if (auto* master = qobject_cast<QWidget*>(FMasterArea.data())) master->setEnabled(true);
}

// ---- typed texts ----

void TktGrid::EditTextHook(int ACol, int ARow, const QString& V) {
    // Both the stored and the shown text are read before the typed one replaces them.
    const QString T = CellText(ACol, ARow);
    const QString shown = DisplayText(ACol, ARow);
    // The typed text goes into the cell whether or not it counts as a change.
    m_model->setText(ARow - 1, ACol, V);
    const TkcGridColAttr* a = ColumnAt(ACol);
    if (V == T) return;
    // A number typed as the cell already shows it is no change.
    if (isNumeric(a) && !a->MaskDefsPicture.isEmpty() && !V.trimmed().isEmpty() &&
        PictureNumber(a->MaskDefsPicture, V) == shown)
        return;
    // The row edit starts before the cell edit, each only once; DoCellEdit then copies the text
    // into the slot.
    if (!isRowEditState) DoStartRowEdit(ARow);
    if (!isCellEditState) DoStartCellEdit(ACol, ARow);
    DoCellEdit(ACol, ARow, true);
}

void TktGrid::CellEditHook(int ACol, int ARow, bool checked) {
    // A check box click on a grid without a parent area changes nothing, not even the cell.
    if (!FGridAttr.ParentArea) return;
    m_model->setText(ARow - 1, ACol, checked ? QStringLiteral("Y") : QStringLiteral("N"));
    if (OnCheckBoxClick) OnCheckBoxClick(this, ACol, ARow, checked);
    // The cursor moves to the clicked cell through the gate before any edit starts, so a row edit
    // elsewhere is ended first.
    goCell(ACol, ARow);
    // Only entry and edit-only grids treat the tick as an edit.
    if (FGridAttr.GridType != gtEntry && FGridAttr.GridType != gtEditOnly) return;
    if (!isRowEditState) DoStartRowEdit(ARow);
    if (!isCellEditState) DoStartCellEdit(ACol, ARow);
    DoCellEdit(ACol, ARow, true);
}

void TktGrid::DoStartRowEdit(int R) {
    if (!IsEditCapable()) return;
    // The row's slots are kept first, as the cancel goes back to them.
    RememberRow(R - 1);
    // Editing the only data row or the last one adds a blank row below. Example: titles plus 3
    // data rows (RowCount 4), cursor on row 3: RowCount becomes 5, and model row 3, grid row 4, is
    // cleared and marked. Edit-only grids never add one.
    if (FGridAttr.GridType != gtEditOnly &&
        (RowCount() == FixedRows() + 1 || CursorRow() == RowCount() - 1)) {
        SetRowCount(RowCount() + 1);
        m_model->clearRow(RowCount() - 2);
        if (FirstColIsRowNumber()) SetCellText(0, RowCount() - 1, NewRowMark);
    }
    // CurrentDataCol counts from 1.
    const int col = CurrentDataCol - 1;
    // On an auto-numbered key column the slot and text go back to CurrentTextArray's value, or
    // empty when it has none, and no row edit starts.
    if (IsAutoSearchKey(col)) {
        // Numbered by the grid, never typed.
        const QVariant back = CurrentTextArray.size() > static_cast<size_t>(col)
                                  ? CurrentTextArray[static_cast<size_t>(col)]
                                  : QVariant();
        SetCellOfTextArray(back, col, R - 1);
        m_model->setText(R - 1, col, SlotText(back));
        return;
    }
    const TStateMode st = GetCurStateMode();
    // Editing on the last row keeps insert mode (edit mode in edit-only grids); browse turns into
    // edit.
    if ((st == smEdit || st == smInsert) && CursorRow() == RowCount() - 1)
        SetCurStateMode(FGridAttr.GridType == gtEditOnly ? smEdit : smInsert);
    else if (st == smBrowse)
        SetCurStateMode(smEdit);
    // The state is set before the event, and the event's Cancel is not read.
    isRowEditState = true;
    bool cancel = false;
    if (OnStartRowEdit) OnStartRowEdit(this, R, cancel);
}

void TktGrid::DoStartCellEdit(int C, int R) {
    // Runs once until isCellEditState is cleared again; the event's Cancel is not read.
    if (!IsEditCapable() || isCellEditState) return;
    isCellEditState = true;
    bool cancel = false;
    if (OnStartCellEdit) OnStartCellEdit(this, C, R, cancel);
}

void TktGrid::DoCellEdit(int C, int R, bool ByUser) {
    if (!IsEditCapable()) return;
    const TkcGridColAttr* a = ColumnAt(C);
    // Only user edits on columns other than auto-numbered keys reach the slot; the event fires
    // either way.
    if (a && !IsAutoSearchKey(C) && ByUser) {
        // EnsureRows makes slot R - 1 exist in every column.
        EnsureRows(R);
        const QString S = CellText(C, R);
        QVariant v;
        // Texts become slot values as stored: "1,234" becomes "1234", "2024-01-31" becomes
        // "20240131", and a Boolean is "Y" or else "N".
        switch (a->DataType) {
        case dttNumeric:
            v = QString(S).remove(QLatin1Char(','));
            break;
        case dttDate:
            v = QString(S).remove(QLatin1Char('-'));
            break;
        case dttBool:
            v = S == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
            break;
        default:
            v = S;
        }
        TextArray[static_cast<size_t>(C)][static_cast<size_t>(R - 1)] = v;
        // A retyped code no longer counts as a failed one.
        m_failedCodes.erase({C, R - 1});
        // Changing a code empties the name column to its right until the cell's end looks the code
        // up again.
        if (isCodeColumn(a) && C + 1 < NumberOfCols)
            TextArray[static_cast<size_t>(C + 1)][static_cast<size_t>(R - 1)] = QString();
    }
    if (OnCellEdit) OnCellEdit(this, C, R, ByUser);
}

// ---- the gate ----

bool TktGrid::CellSelectCheck(int ACol, int ARow) {
    const int Col = CursorCol();
    const int Row = CursorRow();
    // Rows is the data row count and PrvRowCount the grid's row count as the move starts.
    Rows = RowCount() - 1;
    Cols = ColCount();
    OldCol = Col;
    PrvRowCount = RowCount();
    // While the row is edited, a program's goCell leaves the cursor on its target; the next check
    // made with the cursor still there forgets the target, and a check for that very cell is
    // refused (the cursor is already there) rather than running the row steps a second time. Any
    // other move goes on, so the user's next key is never swallowed. Browsing forgets the target.
    if (!m_inGoto && m_gotoTarget.first >= 0) {
        const std::pair<int, int> cursor{Col, Row};
        if (GetCurStateMode() == smBrowse) {
            m_gotoTarget = {-1, -1};
        } else if (m_gotoTarget == cursor) {
            m_gotoTarget = {-1, -1};
            if (std::pair{ACol, ARow} == cursor) return false;
        }
    }
    // m_inGate marks the row and cell steps as running inside the gate; an exception clears it
    // before passing on.
    m_inGate = true;
    bool allow = false;
    try {
        allow = SelectCellHook(ACol, ARow, Col, Row, PrvRowCount);
    } catch (...) {
        m_inGate = false;
        throw;
    }
    m_inGate = false;
    // The target is kept even when refused, so SelectCellHook can refuse the same target again at
    // once.
    PrvRow = ARow;
    PrvCol = ACol;
    if (HasEditingOption()) {
        // A Boolean cell is ticked, never typed: it shows an unticked box, and Enter moving onto
        // it opens no editor.
        const TkcGridColAttr* a = ColumnAt(ACol);
        const bool boolean = a && a->DataType == dttBool;
        if (boolean && CellText(ACol, ARow).isEmpty())
            m_model->setText(ARow - 1, ACol, QStringLiteral("N"));
        AdvanceAutoEdit = !boolean;
    }
    return allow;
}

bool TktGrid::SelectCellHook(int ACol, int ARow, int Col, int Row, int prvRowCount) {
    // Any check marks the grid as entered, so PrepareNewRow and DoRowChanged act from the first
    // move on.
    FIsEntered = true;
    bool cancel = false;
    // A move the row end refused just now is refused again without asking.
    if (m_lastRefused && ARow == PrvRow && ACol == PrvCol) return false;
    // Leaving the row ends the row edit; moving along the same row ends only the cell edit. Either
    // may set cancel.
    if (isRowEditState && ARow != Row)
        DoEndRowEdit(Row, cancel);
    else if (!cancel && isRowEditState && ACol != Col)
        DoEndCellEdit(Col, Row, cancel);
    // On refusal the current data row and column are set back to the cursor's cell.
    if (cancel) {
        m_lastRefused = true;
        CurrentDataRow = Row;
        CurrentDataCol = Col + 1;
        return false;
    }
    m_lastRefused = false;
    if (ACol != Col && OnColChanged) OnColChanged(this, Col, ACol);
    // prvRowCount is the grid's row count, 0 only when it has no rows; then the old row counts as
    // 0 and the move is a row change.
    if (ARow == Row && prvRowCount != 0) {
        CurrentDataRow = ARow;
        CurrentDataCol = ACol + 1;
        // With a single data row, a move along it still prepares the row as coming from row 0.
        if (RowCount() == FixedRows() + 1) PrepareNewRow(0, ARow);
    } else {
        const int old = prvRowCount == 0 ? 0 : Row;
        CurrentDataRow = ARow;
        CurrentDataCol = ACol + 1;
        // The new row is prepared before OnRowChanged fires, so handlers see its defaults.
        PrepareNewRow(old, ARow);
        DoRowChanged(old, ARow);
    }
    return true;
}

void TktGrid::DoEndCellEdit(int C, int R, bool& Cancel) {
    if (!IsEditCapable()) return;
    const TkcGridColAttr* a = ColumnAt(C);
    // Hidden columns and columns without attributes end with no step and no event.
    if (!a || !a->Visible) return;
    EnsureRows(R);
    QString S = CellText(C, R);
    // A blank number cell becomes 0, in slot and text.
    if (isNumeric(a) && S.trimmed().isEmpty()) {
        S = QStringLiteral("0");
        SetCellOfTextArray(0, C, R - 1);
        m_model->setText(R - 1, C, S);
    }
    // A cleared code empties its name column and ends without OnEndCellEdit.
    if (isCodeColumn(a) && S.isEmpty()) {
        SetCellOfTextArray(QString(), C + 1, R - 1);
        return;
    }
    if (a->InputType == itPopup && !a->Query.isEmpty()) {
        RemoteConnection* db = Connection();
        // A default code pop-up looks the code up: found, its name goes into the next column; not
        // found, code and name are emptied and the cell is marked as failed.
        if (a->PopupType == ptDefault) {
            const QString name = wf_Chk_GridValidation(db, a->Query, C, R, false);
            if (!name.isEmpty()) {
                SetCellOfTextArray(name, C + 1, R - 1);
            } else {
                SetCellOfTextArray(QString(), C, R - 1);
                SetCellOfTextArray(QString(), C + 1, R - 1);
                m_model->setText(R - 1, C, QString());
                m_failedCodes.insert({C, R - 1});
                S.clear();
            }
        } else if (a->PopupType == ptCustom && a->IsChkValidation) {
            // A validated custom pop-up spreads the first row's values over the columns from C on,
            // blank numbers as "0"; not found, it empties C, C + 1 and C + 2 and marks the cell.
            QStringList names, values;
            const QString n = wf_Chk_GridValidation1(db, a->Query, C, R, false, names, values);
            if (n.isEmpty()) {
                for (int k = 0; k < 3; ++k)
                    SetCellOfTextArray(QString(), C + k, R - 1);
                m_model->setText(R - 1, C, QString());
                m_failedCodes.insert({C, R - 1});
                S.clear();
            } else {
                for (int i = 0; i < names.size(); ++i) {
                    const int target = C + i;
                    const TkcGridColAttr* t = ColumnAt(target);
                    QString v = values.value(i);
                    if (isNumeric(t) && v.isEmpty()) v = QStringLiteral("0");
                    SetCellOfTextArray(v, target, R - 1);
                }
            }
        }
    }
    // The number's slot keeps its plain trimmed text when it reads as a double, else 0: "1,234.5 "
    // is stored as "1234.5". The row's formulas run after.
    if (isNumeric(a)) {
        const QString plain = QString(S).remove(QLatin1Char(','));
        bool ok = false;
        plain.trimmed().toDouble(&ok);
        SetCellOfTextArray(ok ? QVariant(plain.trimmed()) : QVariant(0), C, R - 1);
        RunFormulas(R);
    } else if (a->DataType == dttCharacter || a->DataType == dttText) {
        // Character and text slots store '"' as the fullwidth quotation mark U+FF02; the cell text
        // keeps the plain one.
        SetCellOfTextArray(QString(S).replace(QLatin1Char('"'), QChar(0xFF02)), C, R - 1);
    }
    // Cancel is the gate's own flag, so the screen's answer can refuse the move.
    if (OnEndCellEdit) OnEndCellEdit(this, C, R, Cancel);
}

void TktGrid::RunFormulas(int R) {
    for (int c = 0; c < ColCount(); ++c) {
        const TkcGridColAttr* f = ColumnAt(c);
        // Every numeric column with a formula is recomputed on row R, shown or not.
        if (!isNumeric(f) || f->CalculateString.isEmpty()) continue;
        // A failed formula leaves the slot as it was and reports through OnCalcError or, without
        // one, a message naming the column's title.
        try {
            TextArray[static_cast<size_t>(c)][static_cast<size_t>(R - 1)] =
                ScanCalcToken(this, f->CalculateString);
        } catch (const CalcError& e) {
            // A formula over a cell that is not yet a number must not end the program.
            if (OnCalcError)
                OnCalcError(this, e.message());
            else
                ShowMsgDlg(f->Title + QStringLiteral(" 칼럼을 계산할 수 없습니다.\r") + e.message(),
                           mkError, TMessageButtons{mbOK}, QStringLiteral("계산Error"), window());
        }
    }
}

void TktGrid::DoEndRowEdit(int R, bool& Cancel) {
    // In browse mode there is no row edit to end, and the states are left as they are.
    if (GetCurStateMode() == smBrowse) return;
    if (OnEndRowEdit) OnEndRowEdit(this, R, Cancel);
    // A refusal keeps both edit states, so the row stays in edit.
    if (Cancel) return;
    // An edit-only grid keeps the row as it now stands as the point a later cancel goes back to.
    if (FGridAttr.GridType == gtEditOnly && R == CursorRow()) RememberRow(R - 1);
    isCellEditState = false;
    isRowEditState = false;
}

void TktGrid::PrepareNewRow(int O, int N) {
    // Grids that are not custom only pass the event on.
    if (!FCustomGrid) {
        if (OnRowCountChanged) OnRowCountChanged(this, O, N);
        return;
    }
    // Linked grids and grids without a parent area do nothing, not even fire the event.
    if (IsLinked() || !FGridAttr.ParentArea) return;
    const bool entry = FGridAttr.GridType == gtEntry || FGridAttr.GridType == gtReport;
    if (entry && FIsEntered) {
        // Moving down onto the last grid row, the blank row, fills its slots with defaults: empty
        // texts, 0, "N", and row numbers counting on from the row above (1 when coming from row
        // 0). Example: reaching row 4 below a row numbered 3 gives 4.
        if (N == RowCount() - 1 && N > O) {
            Rows = RowCount() - 1;
            EnsureRows(Rows);
            const int r = N - 1;
            for (int c = 0; c < ColCount(); ++c) {
                const TkcGridColAttr* a = ColumnAt(c);
                if (a->DataType == dttCharacter || a->DataType == dttText) {
                    SetCellOfTextArray(QString(), c, r);
                } else if (a->DataType == dttNumeric) {
                    if (a->InputType == itAutoRowCount) {
                        const int prev = O == 0 ? 0 : GetCellOfTextArray(c, r - 1).toInt();
                        SetCellOfTextArray(O == 0 ? 1 : prev + 1, c, r);
                    } else {
                        SetCellOfTextArray(0, c, r);
                    }
                } else if (a->DataType == dttBool) {
                    SetCellOfTextArray(QStringLiteral("N"), c, r);
                }
            }
            for (int c = 0; c < ColCount(); ++c) {
                const TkcGridColAttr* a = ColumnAt(c);
                if (!a->Visible || a->FieldType != ftPrimaryKey || !a->IsKeyAutoSearch) continue;
                // A visible auto-searched primary key takes the next value; -1 trims every column
                // to Rows slots, takes Rows back by one and ends without insert mode or the event.
                const int k = GetMaxValueOfAutoSearchField(a->ColIndex, a->Length);
                if (k == -1) {
                    for (auto& column : TextArray)
                        column.resize(static_cast<size_t>(Rows));
                    --Rows;
                    return;
                }
                SetCellOfTextArray(QString::number(k), c, r);
                // Master foreign key columns take the master area's key values on that row.
                for (int m = 0; m < ColCount(); ++m) {
                    const TkcGridColAttr* mk = ColumnAt(m);
                    if (mk->FieldType == ftMasterForeignKey)
                        SetCellOfTextArray(GetMasterKeyValue(mk->FieldName), m, r);
                }
            }
            SetCurStateMode(smInsert);
        } else {
            // Leaving the blank row upward clears its texts and puts the row mark back.
            if (O == RowCount() - 1 && N < O) {
                m_model->clearRow(O - 1);
                if (FirstColIsRowNumber()) SetCellText(0, O, NewRowMark);
            }
            // Every move but a step down onto the blank row re-enables the master area and returns
            // to browse.
            EnableMasterArea();
            SetCurStateMode(smBrowse);
        }
    }
    if (OnRowCountChanged) OnRowCountChanged(this, O, N);
}

void TktGrid::DoRowChanged(int O, int N) {
    if (FIsEntered) {
        // Linked output grids with records move their work area to the new row; entry and
        // edit-only grids in browse keep the new row's slots for a later cancel.
        if ((FGridAttr.EntryType == etOutBatch || FGridAttr.EntryType == etOutARec) &&
            FGridAttr.LinkWorkR && FRecordCount > 0) {
            MoveToWorkR(N);
        } else if ((FGridAttr.GridType == gtEntry || FGridAttr.GridType == gtEditOnly) &&
                   GetCurStateMode() == smBrowse && N > 0) {
            RememberRow(N - FixedRows());
        }
    }
    if (OnRowChanged) OnRowChanged(this, O, N);
}

// ---- focus ----

void TktGrid::EnterHook() {
    // Runs once per entry, and not for a grid without columns or data rows, or an edit-only grid
    // with no records.
    if (FIsEntered || FGridColAttrs.count() == 0) return;
    if ((FGridAttr.GridType == gtEditOnly && FRecordCount == 0) || RowCount() <= 1) return;
    const bool list = FGridAttr.GridType == gtInquiry || FGridAttr.GridType == gtListBox;
    // Outside lists, entering in browse mode starts with no edit states.
    if (!list && GetCurStateMode() == smBrowse) {
        isCellEditState = false;
        isRowEditState = false;
    }
    // The gate's memory of the last target, the refusal and goCell's target is forgotten, so the
    // first move is checked afresh.
    PrvRow = PrvCol = -1;
    m_gotoTarget = {-1, -1};
    FInx = -1;
    PrvRowCount = 0;
    m_lastRefused = false;
    if (OnEnter) OnEnter(this);
    FIsEntered = true;
}

void TktGrid::ExitHook() {
    if (FGridColAttrs.count() == 0) return;
    // A row edit in progress survives leaving the grid; only in browse are the states cleared.
    if (GetCurStateMode() == smBrowse) {
        isCellEditState = false;
        isRowEditState = false;
    }
    FIsEntered = false;
    if (OnExit) OnExit(this);
}

void TktGrid::focusInEvent(QFocusEvent* event) {
    // Focus arriving while the form opens does not count as entering.
    if (!FormOpening(this)) EnterHook();
    QTableView::focusInEvent(event);
}

void TktGrid::focusOutEvent(QFocusEvent* event) {
    // The grid's own cell editor taking the focus is no exit, nor is its pop-up, nor another
    // window coming to the front (a message shown while the row is saved, a switch to another
    // program): coming back must find the row edit where it was.
    QWidget* now = QApplication::focusWidget();
    const bool windowSwitch =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!m_inPopup && !windowSwitch && (!now || !isAncestorOf(now)) && !FormOpening(this) &&
        !FocusLeftForm(this))
        ExitHook();
    QTableView::focusOutEvent(event);
}

// ---- keys ----

QModelIndex TktGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // Only Tab and Backtab are redirected; arrows, paging and the rest keep the view's own moves.
    if (cursorAction != MoveNext && cursorAction != MovePrevious)
        return QTableView::moveCursor(cursorAction, modifiers);
    const int row = CursorRow();
    int col = CursorCol();
    const int step = cursorAction == MoveNext ? 1 : -1;
    // The next shown column in the same row, skipping hidden ones.
    for (col += step; col >= 0 && col < ColCount(); col += step)
        if (!isColumnHidden(col)) return m_model->index(row - 1, col);
    // Past the row's end: the next row's first shown column; the cursor stays on the grid's edges.
    const int nextRow = row + step;
    // Example: Tab in row 2's last shown column goes to row 3's first shown column; on the last
    // grid row it stays put. Model rows are grid rows - 1.
    if (nextRow < 1 || nextRow >= RowCount()) return currentIndex();
    for (int c = step > 0 ? 0 : ColCount() - 1; c >= 0 && c < ColCount(); c += step)
        if (!isColumnHidden(c)) return m_model->index(nextRow - 1, c);
    return currentIndex();
}

void TktGrid::AdvanceCell(bool openEditor) {
    const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
    // The move goes through goCell, and the editor opens only when the gate let the cursor arrive
    // and AdvanceAutoEdit allows it.
    if (!next.isValid() || next == currentIndex()) return;
    goCell(next.column(), next.row() + 1);
    if (openEditor && AdvanceAutoEdit && currentIndex() == next) edit(next);
}

void TktGrid::EnterInEditor() {
    // The editor is closed by now; Enter in the last editable column starts the next row.
    if (CursorCol() == VisibleLastCol() && VisibleLastCol() >= 0) {
        // CurrentDataRow is a grid row, so + 1 is the next row; the editor opens only if the
        // cursor got there.
        const int row = CurrentDataRow + 1;
        goCell(VisibleFirstCol(), row);
        if (CursorRow() == row) edit(currentIndex());
        return;
    }
    AdvanceCell(true);
}

void TktGrid::keyPressEvent(QKeyEvent* event) {
    // Grids that are not custom keep the view's keys unchanged.
    if (!FCustomGrid) return QTableView::keyPressEvent(event);
    int key = event->key();
    // A screen's handler sees the key first and consumes it by setting it to 0.
    if (OnKeyDown) {
        OnKeyDown(key, event->modifiers());
        if (key == 0) return;
    }
    if (key == Qt::Key_F1) {
        CallPopup(QStringLiteral("F1"));
        return;
    }
    if (key == Qt::Key_C && event->modifiers() == Qt::ControlModifier) {
        CopyToClipboardAllData();
        return;
    }
    // When cells rather than rows are selected, Left at DisplayFirstCol and Right at
    // VisibleLastCol are swallowed.
    const bool rowSelect = selectionBehavior() == QAbstractItemView::SelectRows;
    switch (event->key()) {
    case Qt::Key_Left:
        if (!rowSelect && CursorCol() == DisplayFirstCol() && DisplayFirstCol() >= 0) return;
        break;
    case Qt::Key_Right:
        if (!rowSelect && CursorCol() == VisibleLastCol() && VisibleLastCol() >= 0) return;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In editable entry grids Enter moves on like Tab, without opening an editor.
        if ((FGridAttr.GridType == gtEntry || FGridAttr.GridType == gtEditOnly) &&
            (FGridAttr.EntryType == etInBatch || FGridAttr.EntryType == etInARec)) {
            AdvanceCell(false);
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

// ---- display ----

QString TktGrid::DisplayText(int col, int row) const {
    QString text = CellText(col, row);
    const TkcGridColAttr* a = ColumnAt(col);
    // A masked column never shows its text, at any row.
    if (a && a->Masked) return QString();
    // The title row and columns without attributes show the text as stored.
    if (!a || row < 1) return text;
    // A blank number shows as 0, then is formatted like any other number.
    if (isNumeric(a) && text.trimmed().isEmpty()) text = QStringLiteral("0");
    // A date with a picture is formatted only when its text is all digits: "20240131" in
    // "0000-00-00" shows "2024-01-31".
    if (a->DataType == dttDate && !a->MaskDefsPicture.isEmpty())
        return IsDigits(text) ? PictureText(a->MaskDefsPicture, text) : text;
    // Without a picture, an eight-character date with no dash is split 4, 2 and 2: "20240131"
    // shows "2024-01-31".
    if (a->DataType == dttDate && text.size() == 8 && !text.contains(QLatin1Char('-')))
        return text.left(4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6);
    // Texts already holding a comma, and the blank row's mark, are shown as they are.
    if (!a->MaskDefsPicture.isEmpty() && a->DataType == dttNumeric &&
        !text.contains(QLatin1Char(',')) && text != NewRowMark)
        return PictureNumber(a->MaskDefsPicture, text);
    // A Boolean cell shows no text.
    if (a->DataType == dttBool) return QString();
    return text;
}

bool TktGrid::CanEditCell(int col) const {
    const TkcGridColAttr* a = ColumnAt(col);
    // A column without attributes is editable; otherwise it must be shown, writable and not in a
    // list grid.
    if (!a) return true;
    return a->Visible && FGridAttr.GridType != gtInquiry && FGridAttr.GridType != gtListBox &&
           !a->ReadOnly;
}

Qt::Alignment TktGrid::CellAlignment(int col) const {
    const TkcGridColAttr* a = ColumnAt(col);
    Qt::Alignment h = Qt::AlignLeft;
    if (a && a->Align == alCenter) h = Qt::AlignHCenter;
    if (a && a->Align == alRight) h = Qt::AlignRight;
    return h | Qt::AlignVCenter;
}

QVariant TktGrid::CellFont(int /*col*/, int row) const {
    // Forms laid out with Tahoma show their data in the Korean system face.
    if (row < 1 || font().family() != QLatin1String("Tahoma")) return {};
    return QFont(QStringLiteral("굴림"), 8);
}

QVariant TktGrid::CellBackground(int col, int row) const {
    const TkcGridColAttr* a = ColumnAt(col);
    QVariant colour;
    if (a && a->BackColor != clNone) colour = QColor(ToQColor(a->BackColor));
    // The odd colour, on even grid rows, overrides the column colour, and a screen's OnCellLoaded
    // answer overrides both: a QColor as it is, anything else read as a TColor number; an empty
    // answer changes nothing.
    if (FOddColor != clNone && row % 2 == 0) colour = QColor(ToQColor(FOddColor));
    if (OnCellLoaded) {
        QVariant answer;
        OnCellLoaded(const_cast<TktGrid*>(this), col, row, answer);
        if (answer.isValid() && !answer.toString().isEmpty()) {
            if (answer.canConvert<QColor>() && answer.typeId() == QMetaType::QColor)
                colour = answer;
            else
                colour = QColor(ToQColor(static_cast<TColor>(answer.toLongLong())));
        }
    }
    return colour;
}

bool TktGrid::CanEditCellHook(int ARow, int ACol) {
    bool canEdit = CanEditCell(ACol);
    if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, canEdit);
    return canEdit;
}

// ---- title and cell clicks ----

void TktGrid::ClickCellHook(int ARow, int ACol) {
    const bool list = FGridAttr.GridType == gtInquiry || FGridAttr.GridType == gtListBox;
    if (FCustomGrid && ARow == 0 && ACol == 0 && list && FRecordCount > 0 && ColCount() > 0) {
        // The corner cell selects every row.
        const QItemSelection all(m_model->index(0, 0),
                                 m_model->index(m_model->rowCount() - 1, ColCount() - 1));
        // The base class's select is called directly, bypassing TktGridSelection's own overrides.
        m_selection->QItemSelectionModel::select(all, QItemSelectionModel::Select |
                                                          QItemSelectionModel::Rows);
    }
    OldRowP = ARow;
    if (OnClickCell) OnClickCell(this, ARow, ACol);
}

void TktGrid::ColumnKindHook(int ACol, TSortStyle& AStyle) {
    if (OnGetFormat) OnGetFormat(this, ACol, AStyle);
    const TkcGridColAttr* a = ColumnAt(ACol);
    // The screen answers first, but custom grids then decide by data type for text, date and
    // number columns; only other types keep the screen's style.
    if (!FCustomGrid || !a) return;
    switch (a->DataType) {
    case dttCharacter:
    case dttText:
    case dttDate:
        AStyle = ssAlphabetic;
        break;
    case dttNumeric:
        AStyle = ssFinancial;
        break;
    default:
        break;
    }
}

void TktGrid::CanSortHook(int ACol, bool& DoSort) {
    if (OnCanSort) OnCanSort(this, ACol, DoSort);
    // Custom grids never sort the first column and sort only with ColSorted on, whatever the
    // screen answered.
    if (FCustomGrid) DoSort = DoSort && ACol > 0 && ColSorted;
}

void TktGrid::SortColumnHook(int ACol) {
    // Only grids showing the sort indicator sort, and custom grids only with ColSorted on.
    if ((FCustomGrid && !ColSorted) || !SortSettings.Show) return;
    if (ACol < 0 || ACol >= ColCount()) return;
    bool doSort = true;
    CanSortHook(ACol, doSort);
    if (!doSort) return;
    TSortStyle style = ssAutomatic;
    ColumnKindHook(ACol, style);
    // The same title again reverses the order; another title starts ascending.
    m_sortOrder = ACol == m_sortCol && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                         : Qt::AscendingOrder;
    m_sortCol = ACol;
    auto number = [](const QString& text, bool* ok) {
        return QLocale::c().toDouble(text.trimmed(), ok);
    };
    auto less = [&](const QString& a, const QString& b) {
        switch (style) {
        case ssAlphabetic:
            return a < b;
        case ssNumeric:
            return number(a, nullptr) < number(b, nullptr);
        case ssFinancial:
            return ParseNumber(a) < ParseNumber(b);
        case ssAutomatic:
            break;
        }
        // The automatic style compares as numbers only when both texts read as numbers in the C
        // locale, else as texts.
        bool okA = false, okB = false;
        const double x = number(a, &okA);
        const double y = number(b, &okB);
        return okA && okB ? x < y : a < b;
    };
    // The model rows are sorted as a permutation and moved once; stable_sort keeps equal rows in
    // their order.
    std::vector<int> order(static_cast<size_t>(m_model->rowCount()));
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const QString& a = m_model->text(x, ACol);
        const QString& b = m_model->text(y, ACol);
        return m_sortOrder == Qt::AscendingOrder ? less(a, b) : less(b, a);
    });
    m_model->reorderRows(order);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(ACol, m_sortOrder);
    if (OnClickSort) OnClickSort(this, ACol);
    // Custom grids rebuild TextArray from the reordered cell texts, so the slots follow their
    // rows.
    if (FCustomGrid) SyncTextArrayFromCells();
}

double ScanCalcToken(TktGrid* Grid, const QString& Formula) {
    const int row = Grid->CurrentDataRow;
    const int current = Grid->CurrentDataCol - 1;
    // Column -1 in the formula means the current column; cells are read as texts on the current
    // data row, which is a grid row.
    return ScanCalcToken(
        [Grid, row, current](int col) { return Grid->CellText(col < 0 ? current : col, row); },
        Formula);
}
