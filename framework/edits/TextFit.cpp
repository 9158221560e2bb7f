#include "framework/edits/TextFit.h"

#include "framework/edits/KcEdits.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace {

// The gap a grown control keeps from the next one.
constexpr int kGap = 4;
// QLineEdit's own margin between its contents rectangle and the text, on each side, and the
// cursor's width.
constexpr int kLineEditMargin = 2;

int widestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

bool isMeasuredLabel(const QLabel* label) {
    if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) return false;
    if (label->textFormat() == Qt::RichText) return false;
    return !(label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// Where a label draws its text, as QLabel lays it out.
int labelTextWidth(const QLabel* label) {
    if (const auto* kc = qobject_cast<const TkcLabel*>(label)) return kc->TextRect().width();
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(u'x') / 2 : 0;
    if (label->alignment() & Qt::AlignHCenter) indent = 0;
    return label->contentsRect().width() - 2 * label->margin() - indent;
}

// The full picture of an input mask, every input place filled with a wide character of its kind.
QString maskTemplate(const QString& inputMask) {
    const QString picture = inputMask.section(QLatin1Char(';'), 0, 0);
    QString shown;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        switch (c.unicode()) {
        case '>':
        case '<':
        case '!':
        case '[':
        case ']':
        case '{':
        case '}':
            break;
        case '\\':
            if (i + 1 < picture.size()) shown += picture[++i];
            break;
        case '9':
        case '0':
        case 'D':
        case 'd':
        case '#':
        case 'H':
        case 'h':
        case 'B':
        case 'b':
            shown += u'0';
            break;
        case 'A':
        case 'a':
        case 'N':
        case 'n':
        case 'X':
        case 'x':
            shown += u'W';
            break;
        default:
            shown += c;
        }
    }
    return shown;
}

int lineEditTextWidth(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * kLineEditMargin - 1;
}

bool inLayout(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(control) >= 0;
}

// Free pixels beside the control up to the nearest shown sibling on its row (or the parent's
// edge), less the gap it keeps.
struct Room {
    int left = INT_MAX;
    int right = INT_MAX;
};

Room roomBeside(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    const QRect g = control->geometry();
    Room room{g.left(), parent->width() - g.right() - 1};
    for (const QObject* object : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (!sibling || sibling == control || sibling->isWindow() || !sibling->isVisibleTo(parent))
            continue;
        const QRect s = sibling->geometry();
        // A panel or strip drawn behind the control is no neighbour.
        if (s.top() > g.bottom() || s.bottom() < g.top() || s.contains(g)) continue;
        if (s.left() > g.right())
            room.right = std::min(room.right, s.left() - g.right() - 1 - kGap);
        if (s.right() < g.left()) room.left = std::min(room.left, g.left() - s.right() - 1 - kGap);
    }
    room.left = std::max(room.left, 0);
    room.right = std::max(room.right, 0);
    return room;
}

bool prefersLeft(const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    return label && (label->alignment() & Qt::AlignRight);
}

// A box on the row to the control's right that shows a name, not a value; none when the next
// control there is anything else.
QLineEdit* nameBesideRight(const QWidget* control) {
    const QRect g = control->geometry();
    QWidget* next = nullptr;
    for (QObject* object : control->parentWidget()->children()) {
        auto* sibling = qobject_cast<QWidget*>(object);
        if (!sibling || sibling == control || sibling->isWindow() ||
            !sibling->isVisibleTo(control->parentWidget()))
            continue;
        const QRect s = sibling->geometry();
        if (s.top() > g.bottom() || s.bottom() < g.top() || s.contains(g) || s.left() <= g.right())
            continue;
        if (!next || s.left() < next->x()) next = sibling;
    }
    auto* name = qobject_cast<QLineEdit*>(next);
    return name && !TextFit::isValueText(name->text()) ? name : nullptr;
}

// A code box without the room it needs takes it from the name box beside it, which may then end
// its name in "…", down to the least width a short name needs.
constexpr int kLeastNameWidth = 40;

void makeRoomFromName(QWidget* control, Room& room, int missing) {
    const int lacking = missing - room.left - room.right;
    if (lacking <= 0 || !qobject_cast<QLineEdit*>(control)) return;
    QLineEdit* name = nameBesideRight(control);
    if (!name) return;
    const int taken = std::min(lacking, name->width() - kLeastNameWidth);
    if (taken <= 0) return;
    name->setGeometry(name->geometry().adjusted(taken, 0, 0, 0));
    room.right += taken;
}

class FitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::FontChange:
            if (watched->isWidgetType()) TextFit::fit(static_cast<QWidget*>(watched));
            break;
        case QEvent::LayoutRequest:
            // A child without a layout above it asks its parent when its text changed.
            if (watched->isWidgetType() && !static_cast<QWidget*>(watched)->layout())
                for (QObject* child : watched->children())
                    if (child->isWidgetType() && static_cast<QWidget*>(child)->isVisible())
                        TextFit::fit(static_cast<QWidget*>(child));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

namespace TextFit {

QString shownText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        const QString shown = maskTemplate(edit->inputMask());
        return edit->displayText().size() > shown.size() ? edit->displayText() : shown;
    }
    return {};
}

bool cutsText(const QLineEdit* edit) {
    return edit->fontMetrics().horizontalAdvance(edit->displayText()) > lineEditTextWidth(edit);
}

int missingWidth(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (!isMeasuredLabel(label)) return 0;
        return widestLine(label->fontMetrics(), label->text()) - labelTextWidth(label);
    }
    if (qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control)) {
        const auto* button = static_cast<const QAbstractButton*>(control);
        if (button->text().isEmpty()) return 0;
        return button->sizeHint().width() - button->width();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        // A spin box's or a combo box's own line is sized by its box.
        if (qobject_cast<const QAbstractSpinBox*>(edit->parentWidget()) ||
            qobject_cast<const QComboBox*>(edit->parentWidget()))
            return 0;
        // A code, a number or a date shows whole; a name or a free text may be cut.
        if (edit->inputMask().isEmpty() &&
            (edit->echoMode() != QLineEdit::Normal || !isValueText(edit->text())))
            return 0;
        return edit->fontMetrics().horizontalAdvance(shownText(edit)) - lineEditTextWidth(edit);
    }
    return 0;
}

bool fit(QWidget* control) {
    const int missing = missingWidth(control);
    if (missing <= 0 || inLayout(control)) return false;
    QRect g = control->geometry();
    if (!control->parentWidget() || control->isWindow()) {
        control->resize(g.width() + missing, g.height());
        return true;
    }
    Room room = roomBeside(control);
    // A box grows only into free room, so that it never covers a neighbour.
    const bool box = qobject_cast<QLineEdit*>(control) &&
                     static_cast<QLineEdit*>(control)->inputMask().isEmpty();
    if (box) makeRoomFromName(control, room, missing);
    int grow = box ? std::min(missing, room.left + room.right) : missing;
    if (grow <= 0) return false;
    int toLeft = 0;
    if (prefersLeft(control))
        toLeft = room.left >= grow || room.right < grow ? std::min(grow, room.left) : 0;
    else if (room.right < grow)
        toLeft = std::min(grow - room.right, room.left);
    g.setLeft(g.left() - toLeft);
    g.setWidth(g.width() + grow - toLeft);
    control->setGeometry(g);
    return true;
}

int columnWidth(const QHeaderView& header, const QString& heading, int width) {
    if (width <= 0 || heading.isEmpty()) return width;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return std::max(width, widestLine(header.fontMetrics(), heading) + 2 * margin + 2);
}

bool isValueText(QStringView text) {
    bool word = false, digit = false, any = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isSpace()) {
            if (word && !digit) return false;
            word = digit = false;
            continue;
        }
        if (u >= 0x80) return false;
        word = any = true;
        if (u >= '0' && u <= '9') {
            digit = true;
            continue;
        }
        if (!c.isLetter() && !QStringView(u"-./,:+#_()%").contains(c)) return false;
    }
    return any && (!word || digit);
}

namespace {

int gridLine(const QAbstractItemView& view) {
    const auto* table = qobject_cast<const QTableView*>(&view);
    return table && table->showGrid() ? 1 : 0;
}

// The width a cell needs: its text as the item delegates lay it out, in fractions of a pixel
// (a text a fraction wider than its room ends in "…"), the focus frame's margin and one pixel on
// either side, and a table's grid line, which takes a pixel of the section.
int neededCellWidth(const QAbstractItemView& view, const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return 0;
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetricsF fm(font.canConvert<QFont>() ? font.value<QFont>() : view.font());
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return qCeil(widest) +
           2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) +
           gridLine(view);
}

} // namespace

int cellWidth(const QAbstractItemView& view, const QModelIndex& index) {
    return neededCellWidth(view, index);
}

WidestValue::WidestValue(const QFont& font) {
    const QFontMetricsF fm(font);
    for (char16_t u = 32; u < 128; ++u) {
        m_advance[u] = fm.horizontalAdvance(QChar(u));
        m_units[u] = qRound(m_advance[u] * 64);
    }
    m_figuresAlike = std::all_of(m_units.begin() + '0', m_units.begin() + '9' + 1,
                                 [this](qint32 units) { return units == m_units['0']; });
    // Hangul and other wide letters, as wide as the widest of them.
    m_wide = fm.horizontalAdvance(QChar(0xAC00));
}

void WidestValue::begin(Column kind) {
    m_kind = kind;
    m_free = false;
    m_best = -1;
    m_row = -1;
    m_numbers.clear();
    m_outdoing = 0;
}

namespace {

// The bytes of a number form's counts.
enum NumberCount : int {
    kSign,       // 1 for a minus; 2 for a text that is no plain number, compared by its advances
    kPlaces,     // places before the point, without leading zeros
    kLeading,    // leading zeros
    kSeparators, // group separators written in the text
    kDecimals,   // places after the point, without trailing zeros
    kTrailing,   // trailing zeros
    kCarry,      // below how many decimals rounding carries the places into one more
};
constexpr int kMostCount = 127;
// Rounding to 1 .. kRoundedPlaces decimals is foreseen, as far as pictures go.
constexpr int kRoundedPlaces = 8;

quint64 countByte(int count, int at) {
    return quint64(count) << (8 * at);
}

// Whether every byte of a is at least b's: each byte below 128, so a byte of a with its high bit
// set less b's byte keeps that bit exactly when it is no smaller, and borrows no further.
bool noSmallerBytes(quint64 a, quint64 b) {
    constexpr quint64 high = 0x8080808080808080ULL;
    return (((a | high) - b) & high) == high;
}

bool noSmaller(const TextFit::WidestValue::NumberForm& a,
               const TextFit::WidestValue::NumberForm& b) {
    return noSmallerBytes(a.counts, b.counts) && noSmallerBytes(a.rounded, b.rounded) &&
           a.advance >= b.advance;
}

} // namespace

qint32 WidestValue::advanceOf(QStringView text) const {
    const qint32 wide = qRound(m_wide * 64);
    qint32 sum = 0;
    for (const QChar c : text)
        sum += c.unicode() < 128 ? m_units[c.unicode()] : wide;
    return sum;
}

// A number's text read once. A cell shows it as it is (a list's formatted amount, a typed
// number), in its plain form, or through a picture that rounds it half away from zero to some
// decimals, drops trailing zeros it may drop, groups its places and pads them. Each way shows it
// no narrower when no count is smaller: rounding to k decimals keeps the decimals up to the last
// one that is no 9 when it rounds up, no 0 when it rounds down, and carries into one more place
// only a number whose places are all 9s and whose first k decimals are too. Where the font's
// figures share one advance the counts tell the advances, which are then not summed. (A number
// edit's format rounds the double its value is, where a 5 at the place it rounds at may fall the
// other way; a grid's picture rounds the text as a decimal.)
WidestValue::NumberForm WidestValue::numberForm(QStringView text) const {
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const auto other = [&] { return NumberForm{countByte(2, kSign), 0, advanceOf(text)}; };
    if (n > kMostCount) return other();
    qsizetype i = 0;
    const int minus = s[0] == u'-' ? 1 : 0;
    i += minus;
    int places = 0, leading = 0, separators = 0;
    bool nines = true;
    for (; i < n; ++i) {
        const unsigned d = unsigned(s[i]) - u'0';
        if (d <= 9) {
            if (d == 0 && places == 0) {
                ++leading;
            } else {
                ++places;
                nines = nines && d == 9;
            }
        } else if (s[i] == u',') {
            ++separators;
        } else {
            break;
        }
    }
    if (places + leading == 0) return other();
    NumberForm form;
    // Decimals read so far, the last that is no 0 and the last that is no 9 among them.
    int fraction = 0, lastNonZero = 0, lastNonNine = 0, carry = 0;
    if (i < n && s[i] == u'.') {
        const qsizetype first = ++i;
        for (; i < n; ++i) {
            const unsigned d = unsigned(s[i]) - u'0';
            if (d > 9) break;
            // Rounded to the decimals before this one.
            const bool up = d >= 5;
            if (unsigned(fraction - 1) < unsigned(kRoundedPlaces))
                form.rounded |= countByte(up ? lastNonNine : lastNonZero, fraction - 1);
            if (up && nines && lastNonNine == 0) carry = fraction + 1;
            ++fraction;
            if (d != 0) lastNonZero = fraction;
            if (d != 9) lastNonNine = fraction;
        }
        if (i == first) return other();
    }
    if (i < n) return other();
    // Rounded to as many decimals as it has or more, it keeps them.
    if (fraction <= kRoundedPlaces)
        form.rounded |= (quint64(lastNonZero) * 0x0101010101010101ULL) &
                        (~quint64(0) << (8 * (std::max(fraction, 1) - 1)));
    if (!m_figuresAlike) form.advance = advanceOf(text);
    form.counts = countByte(minus, kSign) | countByte(places, kPlaces) |
                  countByte(leading, kLeading) | countByte(separators, kSeparators) |
                  countByte(lastNonZero, kDecimals) | countByte(fraction - lastNonZero, kTrailing) |
                  countByte(carry, kCarry);
    return form;
}

void WidestValue::addNumber(const NumberForm& form, int row) {
    // Most texts are outdone by the form that outdid the one before.
    if (m_outdoing < m_numbers.size() && noSmaller(m_numbers[m_outdoing].first, form)) return;
    for (size_t k = 0; k < m_numbers.size(); ++k)
        if (noSmaller(m_numbers[k].first, form)) {
            m_outdoing = k;
            return;
        }
    std::erase_if(m_numbers, [&](const auto& kept) { return noSmaller(form, kept.first); });
    m_numbers.emplace_back(form, row);
}

bool WidestValue::add(QStringView text, int row) {
    if (m_free) return false;
    qreal key = 0;
    switch (m_kind) {
    // Dates come without blanks around them: their length is read without their characters.
    case Column::Uniform:
        key = qreal(text.size());
        break;
    case Column::Numbers:
        // A blank shows as nothing or as 0: any number outdoes it.
        addNumber(text.isEmpty() ? NumberForm{} : numberForm(text), row);
        return true;
    case Column::Codes:
        for (const QChar c : text)
            key += c.unicode() < 128 ? m_advance[c.unicode()] : m_wide;
        break;
    case Column::Judged: {
        // isValueText and the advances in one pass: each word Latin letters, digits and their
        // marks, with a digit.
        bool word = false, digit = false;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (c.isSpace()) {
                if (word && !digit) break;
                word = digit = false;
                key += u < 128 ? m_advance[u] : m_wide;
                continue;
            }
            if (u >= 0x80 || (!c.isLetterOrNumber() && !QStringView(u"-./,:+#_()%").contains(c))) {
                word = true;
                digit = false;
                break;
            }
            word = true;
            digit = digit || (u >= '0' && u <= '9');
            key += m_advance[u];
        }
        if (word && !digit) {
            m_free = true;
            return false;
        }
        break;
    }
    }
    if (key <= 0) return true; // blank
    if (key > m_best) {
        m_best = key;
        m_row = row;
    }
    return true;
}

std::vector<int> WidestValue::rows() const {
    if (m_free) return {};
    if (m_kind != Column::Numbers) return m_row < 0 ? std::vector<int>{} : std::vector{m_row};
    std::vector<int> out;
    out.reserve(m_numbers.size());
    for (const auto& kept : m_numbers)
        out.push_back(kept.second);
    return out;
}

void widenToCells(QTableView& view, int column, const std::vector<int>& rows) {
    const QAbstractItemModel* model = view.model();
    int needed = 0;
    for (int r : rows)
        needed = std::max(needed, cellWidth(view, model->index(r, column)));
    if (needed > view.columnWidth(column)) view.setColumnWidth(column, needed);
}

void fitValueColumns(QTableView& view, const std::function<bool(int column)>& isValueColumn,
                     int firstRow, int lastRow) {
    const QAbstractItemModel* model = view.model();
    if (!model || model->rowCount() == 0) return;
    if (lastRow < 0 || lastRow >= model->rowCount()) lastRow = model->rowCount() - 1;
    const QVariant font = model->index(firstRow, 0).data(Qt::FontRole);
    WidestValue widest(font.canConvert<QFont>() ? font.value<QFont>() : view.font());
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view.isColumnHidden(c) || view.columnWidth(c) <= 0) continue;
        const bool declared = isValueColumn && isValueColumn(c);
        widest.begin(declared ? WidestValue::Column::Numbers : WidestValue::Column::Judged);
        // The texts as the model keeps them where it gives them, without formatting each.
        const int role =
            model->index(firstRow, c).data(Qt::EditRole).isValid() ? Qt::EditRole : Qt::DisplayRole;
        for (int r = firstRow; r <= lastRow; ++r)
            if (!widest.add(model->index(r, c).data(role).toString(), r)) break;
        widenToCells(view, c, widest.rows());
    }
}

void install() {
    static QPointer<FitFilter> filter;
    if (filter || !qApp) return;
    filter = new FitFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace TextFit
