/*
 * Builds the screen's table over IntakeGrid from three parts: a header that centres every caption
 * and reds chosen columns, a delegate that paints rows and makes the cell editors, and the view,
 * which the delegate calls back as a friend. Return or Enter in an editor is caught by the
 * delegate's filter and handed to enterFromEditor, and an ellipsis click goes to buttonFromEditor.
 * Both write and close the editor before they emit to the screen. Red and button columns are plain
 * column numbers kept by the view, so they hold only as long as the grid's columns stay as they
 * were when they were set.
 */
#include "intake/IntakeGridView.h"

#include "intake/IntakeGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// A cell editor with the ellipsis button at its right edge, as the lookup columns have.
class EllipsisEditor : public QWidget {
public:
    // Zero margins and spacing let the line edit fill the cell with the button flush at its right.
    // The button takes no focus, so a click keeps focus in the edit. The focus proxy sends the
    // focus the view gives the editor into the edit. The filled background hides the cell text
    // painted beneath.
    explicit EllipsisEditor(QWidget* parent) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        edit = new QLineEdit(this);
        edit->setFrame(false);
        button = new QToolButton(this);
        button->setText(QStringLiteral("…"));
        button->setObjectName(QStringLiteral("ellipsis"));
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit);
        layout->addWidget(button);
        setFocusProxy(edit);
        setAutoFillBackground(true);
    }
    QLineEdit* edit;
    QToolButton* button;
};

// Captions of the columns the layout marks "p" in red.
class IntakeHeader : public QHeaderView {
public:
    explicit IntakeHeader(IntakeGridView* view) : QHeaderView(Qt::Horizontal, view), m_view(view) {}

protected:
    // Both text roles are set red because header styles may draw captions with either one.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->textAlignment = Qt::AlignCenter;
        if (m_view->isRedColumn(logicalIndex)) {
            option->palette.setColor(QPalette::ButtonText, Qt::red);
            option->palette.setColor(QPalette::WindowText, Qt::red);
        }
    }

private:
    IntakeGridView* m_view;
};

} // namespace

// Paints rows in error in their colour and every text black, and makes the editors: a plain
// line edit, or the ellipsis editor on the lookup columns. Enter in an editor belongs to the
// view (written, closed, next cell), not to the delegate's queued commit.
class IntakeCellDelegate : public QStyledItemDelegate {
public:
    explicit IntakeCellDelegate(IntakeGridView* view) : QStyledItemDelegate(view), m_view(view) {}

protected:
    // The colour follows the row's ERRLST, so every cell of a row shares it. Clearing
    // State_Selected paints the current cell like the others. Without a grid, only COLROW and the
    // button columns are centred, and no row counts as in error.
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(opt, index);
        const IntakeGrid* grid = m_view->intakeGrid();
        const bool error = grid && grid->hasError(GridRow{index.row()});
        opt->backgroundBrush = QBrush(error ? QColor(IntakeGridView::kErrorColour) : Qt::white);
        opt->state &= ~QStyle::State_Selected;
        opt->palette.setColor(QPalette::Text, Qt::black);
        opt->palette.setColor(QPalette::HighlightedText, Qt::black);
        const int col = index.column();
        if (col == IntakeGrid::kColRow || m_view->buttonLookup(col) >= 0 ||
            (grid && isCentred(*grid, col)))
            opt->displayAlignment = Qt::AlignCenter;
        else
            opt->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

public:
    // The filter is put on the widget that receives the keys: the base editor itself, or the inner
    // edit of an ellipsis editor, which gets focus through its proxy. The button is a child of the
    // editor, so its click connection cannot outlive the editor the lambda names.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const int lookup = m_view->buttonLookup(index.column());
        if (lookup < 0) {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            if (editor) editor->installEventFilter(const_cast<IntakeCellDelegate*>(this));
            return editor;
        }
        auto* editor = new EllipsisEditor(parent);
        editor->edit->installEventFilter(const_cast<IntakeCellDelegate*>(this));
        QObject::connect(
            editor->button, &QToolButton::clicked, m_view,
            [view = m_view, editor, lookup] { view->buttonFromEditor(editor, lookup); });
        return editor;
    }

    // EllipsisEditor is a plain QWidget, so the text goes into its inner edit here rather than
    // through the base's handling of the editor widget.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* e = dynamic_cast<EllipsisEditor*>(editor)) {
            e->edit->setText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // Mirrors setEditorData: the ellipsis editor's text is read from its inner edit and written
    // with EditRole.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* e = dynamic_cast<EllipsisEditor*>(editor)) {
            model->setData(index, e->edit->text(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    // Returning true keeps Return and Enter from the base's own commit. A key from an inner edit
    // is passed on as its EllipsisEditor, because that is the widget the view knows as the cell's
    // editor. Other events of an inner edit go straight to the edit, so the base's Tab, Escape and
    // focus-out handling does not act on it.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* widget = qobject_cast<QWidget*>(object);
                if (auto* e =
                        dynamic_cast<EllipsisEditor*>(widget ? widget->parentWidget() : nullptr))
                    widget = e;
                m_view->enterFromEditor(widget);
                return true;
            }
        }
        // The inner edit of an ellipsis editor is no editor of the view.
        if (auto* w = qobject_cast<QWidget*>(object);
            w && dynamic_cast<EllipsisEditor*>(w->parentWidget()))
            return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // Amount and quantity cells are centred, at whatever columns the layout placed those fields.
    static bool isCentred(const IntakeGrid& grid, int col) {
        const FieldColumns& fc = grid.gFieldColumns();
        return col == fc[TargetField::ORDAMT] || col == fc[TargetField::ORDQTY];
    }

    IntakeGridView* m_view;
};

// A fixed, unclickable header gives no sort clicks or column moves. One selected cell at a time,
// and typing any key opens the editor on the current cell.
IntakeGridView::IntakeGridView(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new IntakeHeader(this));
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setFixedHeight(kHeaderHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // One height for every row: the view then never measures rows, whatever their number.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->hide();
    setSortingEnabled(false);
    setWordWrap(false);
    setDragEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new IntakeCellDelegate(this));
}

// The typed pointer lets the delegate ask hasError without a cast. The button and red columns are
// not cleared here.
void IntakeGridView::setIntakeGrid(IntakeGrid* grid) {
    m_grid = grid;
    setModel(grid);
}

void IntakeGridView::setButtonColumns(const QHash<int, int>& lookupOfColumn) {
    m_buttons = lookupOfColumn;
}

// Only the header's viewport is repainted, so captions pick up the new set at once.
void IntakeGridView::setRedColumns(const QSet<int>& columns) {
    m_red = columns;
    horizontalHeader()->viewport()->update();
}

int IntakeGridView::focusedRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Rows outside the model are ignored. With no current cell, the column is kFirstField, clamped to
// the last column: a grid of 3 columns gives min(2, 2) = 2.
void IntakeGridView::focusRow(int row) {
    if (!model() || row < 0 || row >= model()->rowCount()) return;
    const QModelIndex i = currentIndex();
    const int col =
        i.isValid() ? i.column() : std::min(IntakeGrid::kFirstField, model()->columnCount() - 1);
    setCurrentIndex(model()->index(row, col));
    scrollTo(currentIndex());
}

// Acts only while a cell is being edited. Once the editor's text is written, the grid holds what
// the user typed. NoHint leaves the current cell where it is.
void IntakeGridView::postEdit() {
    const QModelIndex i = currentIndex();
    if (!i.isValid() || state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(i)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The row is read first and the text written before the signal, so listeners see the edited row
// and its text. The move comes last, so its focusedRowChanged follows enterInEditor.
void IntakeGridView::enterFromEditor(QWidget* editor) {
    const int row = focusedRow();
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (row >= 0) emit enterInEditor(row);
    moveToNextCell();
}

// Like enterFromEditor, but the current cell stays put, so the lookup's answer lands on the same
// row.
void IntakeGridView::buttonFromEditor(QWidget* editor, int lookup) {
    const int row = focusedRow();
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (row >= 0) emit lookupRequested(lookup, row);
}

// MoveNext goes to the next column and wraps to the next row. Past the last cell the index is
// invalid and the current cell stays.
void IntakeGridView::moveToNextCell() {
    const QModelIndex next = moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier);
    if (next.isValid()) setCurrentIndex(next);
}

// Enter with no editor open also moves on, and is accepted so it goes no further up the widget
// chain.
void IntakeGridView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        moveToNextCell();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The base runs first so the press is handled before the menu is asked for. A right click on empty
// space below the rows emits nothing.
void IntakeGridView::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::RightButton && indexAt(event->position().toPoint()).isValid())
        emit contextMenuAt(event->globalPosition().toPoint());
}

// Emitted on every focus gain, not just the first.
void IntakeGridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    emit entered();
}

void IntakeGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base writes an open editor of the previous cell first, so a check sees the edit.
    QTableView::currentChanged(current, previous);
    // Moving within a row emits nothing. From (3,2) to (3,4) there is no signal; from (3,4) to
    // (4,4) the view emits (3, 4).
    const int before = previous.isValid() ? previous.row() : -1;
    const int now = current.isValid() ? current.row() : -1;
    if (before != now) emit focusedRowChanged(before, now);
}
