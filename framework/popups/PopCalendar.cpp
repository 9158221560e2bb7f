/*
 * A month-grid calendar widget and the modal dialog that hosts it under a date edit or a grid
 * cell. TCalendar1 keeps one date in FDate; SetCalendarDate, ChangeDatePart and SetUseCurrentDate
 * change it, and each of them calls UpdateCalendar to recompute FMonthOffset, rewrite all 49 cells
 * through Refill and move the current cell onto the day. The dialog wires the grid's OnChange,
 * OnDblClick and OnKeyDown callbacks to its title, to accept and to its own key rules, while four
 * header buttons step the month or the year. It places itself under its owner or at a given point,
 * kept on screen, and closes as rejected when it loses activation after having had it.
 */
#include "framework/popups/PopCalendar.h"

#include "framework/edits/KcEdits.h"
#include "shell/WindowDragHandle.h"
#include "widgets/DelphiColor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Seven columns for a week and seven rows: the weekday header plus six week rows, enough for the
// longest case, a 31-day month whose 1st falls in the last column (1 day in the first row, 30 in
// five more).
constexpr int kCols = 7;
constexpr int kRows = 7;

QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TCalendar1::TCalendar1(QWidget* parent) : QTableWidget(kRows, kCols, parent) {
    // Headers are hidden and fixed and scroll bars are off because resizeEvent sizes every section
    // itself; a minimum section size of 1 lets sections shrink to whatever the viewport divides
    // into.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current cell alone marks the day; the style's selection fill would hide its colours.
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    // Every cell gets an item up front, because Refill rewrites existing items through item(r, c)
    // and would get null for a cell without one.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // Enabled but neither selectable nor editable; cells are picked only by this class's
            // own key and mouse handlers.
            item->setFlags(Qt::ItemIsEnabled);
            setItem(r, c, item);
        }
    // Starts on today; OnChange is not wired yet, so no callback fires here.
    FDate = QDate::currentDate();
    UpdateCalendar();
}

// Takes the value as is and fires OnChange even when the date is unchanged; unlike ChangeDatePart
// it leaves FUseCurrentDate alone.
void TCalendar1::SetCalendarDate(const QDate& value) {
    FDate = value;
    UpdateCalendar();
    if (OnChange) OnChange();
}

// GetCellText reads this as 0 for Sunday up to 6 for Saturday; UpdateCalendar then shifts the days
// under the new header.
void TCalendar1::SetStartOfWeek(int value) {
    if (value == FStartOfWeek) return;
    FStartOfWeek = value;
    UpdateCalendar();
}

// Turning it on jumps to today without firing OnChange; turning it off only clears the flag.
void TCalendar1::SetUseCurrentDate(bool value) {
    if (value == FUseCurrentDate) return;
    FUseCurrentDate = value;
    if (!value) return;
    FDate = QDate::currentDate();
    UpdateCalendar();
}

// Feb 29 has no match in the neighbouring year, so the day drops to 28 first: 2024-02-29 becomes
// 2024-02-28, then 2023-02-28, with OnChange fired at each step.
void TCalendar1::PrevYear() {
    if (IsLeapYear(Year()) && Month() == 2 && Day() == 29) SetDay(28);
    SetYear(Year() - 1);
}

void TCalendar1::NextYear() {
    if (IsLeapYear(Year()) && Month() == 2 && Day() == 29) SetDay(28);
    SetYear(Year() + 1);
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool TCalendar1::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Gives 0 for a month outside 1..12; February gets 29 in leap years.
int TCalendar1::DaysPerMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// FUpdating lets SelectCell accept cells while a read-only grid is rebuilt. weekday maps QDate's
// Monday=1..Sunday=7 onto Sunday=1..Saturday=7, and k counts from the start of the week.
// FMonthOffset is the day number that row 1, column 0 would hold. Example: weeks start on Sunday
// (0) and the 1st is a Wednesday, so weekday is 4, k is 4 and the offset is -2, which puts day 1
// in row 1, column 3.
void TCalendar1::UpdateCalendar() {
    FUpdating = true;
    const QDate first(Year(), Month(), 1);
    const int weekday = first.dayOfWeek() % 7 + 1; // 1 = Sunday .. 7 = Saturday
    const int k = (weekday - FStartOfWeek + 7) % 7;
    // k is 0 when the 1st falls in the last column; an offset of -5 then puts day 1 at column 6
    // (-5 + 6).
    FMonthOffset = k == 0 ? -5 : 2 - k;
    Refill();
    // The day's cell index counted from row 1, column 0, split into row and column: day 15 with
    // offset -2 is index 17, which is row 3, column 3.
    const int cell = Day() - FMonthOffset;
    {
        const QSignalBlocker quiet(this);
        setCurrentCell(cell / 7 + 1, cell % 7);
    }
    viewport()->update();
    FUpdating = false;
}

// Row 0 holds short localized weekday names. QLocale counts Monday=1..Sunday=7, so Sunday's 0
// becomes 7.
QString TCalendar1::GetCellText(int ACol, int ARow) const {
    if (ARow == 0) {
        const int weekday = (FStartOfWeek + ACol) % 7; // 0 = Sunday
        return QLocale().dayName(weekday == 0 ? 7 : weekday, QLocale::ShortFormat);
    }
    const int day = CellDay(ACol, ARow);
    return day == 0 ? QString() : QString::number(day);
}

// A day number is the offset, plus the column, plus 7 for each week row below the header. Any
// result outside 1..month length, and any cell outside the grid, gives 0.
int TCalendar1::CellDay(int ACol, int ARow) const {
    if (ARow < 1 || ARow >= kRows || ACol < 0 || ACol >= kCols) return 0;
    const int day = FMonthOffset + ACol + (ARow - 1) * 7;
    return day >= 1 && day <= DaysThisMonth() ? day : 0;
}

// Rewrites every cell's text and look from the current date. The header row and the cells outside
// the month have their role data reset so the grid's defaults show.
void TCalendar1::Refill() {
    const QFont dayFont(QStringLiteral("Times New Roman"), 11);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            QTableWidgetItem* it = item(r, c);
            it->setText(GetCellText(c, r));
            if (r == 0 || CellDay(c, r) == 0) {
                // The header row and empty cells keep the grid's colours and font.
                it->setData(Qt::BackgroundRole, QVariant());
                it->setData(Qt::ForegroundRole, QVariant());
                it->setData(Qt::FontRole, QVariant());
                continue;
            }
            // Day cells are grey; columns 0 and 6 get red and blue tints, which fall on Sunday and
            // Saturday when the week starts on Sunday.
            QColor back = Rgb(237, 237, 237), fore = Rgb(97, 97, 97);
            if (c == 0) {
                back = Rgb(255, 223, 223);
                fore = Qt::red;
            } else if (c == 6) {
                back = Rgb(221, 221, 255);
                fore = Qt::blue;
            }
            it->setBackground(back);
            it->setForeground(fore);
            it->setFont(dayFont);
        }
}

// part 0 sets the year, 1 the month, 2 the day. Values below 1, a month above 12, a day past this
// month and an unchanged value are ignored, with no OnChange. The day is then cut to the new
// month's length, so Jan 31, 2023 with month 2 becomes Feb 28. Any accepted change stops following
// today.
void TCalendar1::ChangeDatePart(int value, int part) {
    if (value < 1) return;
    int y = Year(), m = Month(), d = Day();
    if (part == 0) {
        if (value == y) return;
        y = value;
    } else if (part == 1) {
        if (value > 12 || value == m) return;
        m = value;
    } else {
        if (value > DaysThisMonth() || value == d) return;
        d = value;
    }
    d = std::min(d, DaysPerMonth(y, m));
    FDate = QDate(y, m, d);
    FUseCurrentDate = false;
    UpdateCalendar();
    if (OnChange) OnChange();
}

// Steps one day back from the 1st, or one day forward from the month's last day, to land in the
// neighbouring month, year change included. It then keeps the day number, cut to that month's
// length: going back from Mar 31, 2024 gives Feb 29.
void TCalendar1::ChangeMonth(int delta) {
    const int day = Day();
    const QDate next = delta < 0 ? QDate(Year(), Month(), 1).addDays(-1)
                                 : QDate(Year(), Month(), DaysThisMonth()).addDays(1);
    const int length = DaysPerMonth(next.year(), next.month());
    SetCalendarDate(QDate(next.year(), next.month(), length > day ? day : length));
}

// A read-only grid refuses the user's picks, but lets them through while UpdateCalendar runs.
// Otherwise only cells that hold a day can be picked.
bool TCalendar1::SelectCell(int ACol, int ARow) const {
    if (FReadOnly && !FUpdating) return false;
    return CellDay(ACol, ARow) != 0;
}

// Targets are clamped into the day rows, so an arrow at an edge stays put rather than wrapping.
// The same cell or an empty one is refused, and the date stays unchanged.
void TCalendar1::MoveTo(int ACol, int ARow) {
    ACol = std::clamp(ACol, 0, kCols - 1);
    ARow = std::clamp(ARow, 1, kRows - 1);
    if ((ACol == currentColumn() && ARow == currentRow()) || !SelectCell(ACol, ARow)) return;
    setCurrentCell(ARow, ACol);
    // SetDay runs UpdateCalendar, which sets the same current cell again, and then fires OnChange.
    SetDay(CellDay(ACol, ARow));
}

void TCalendar1::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    // OnKeyDown sees the key first. A handler that sets it to 0 swallows it here, as the dialog
    // does for Enter, Escape and month steps.
    if (OnKeyDown) OnKeyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    const int c = currentColumn(), r = currentRow();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Left:
        MoveTo(c - 1, r);
        break;
    case Qt::Key_Right:
        MoveTo(c + 1, r);
        break;
    case Qt::Key_Up:
        MoveTo(c, r - 1);
        break;
    case Qt::Key_Down:
        MoveTo(c, r + 1);
        break;
    case Qt::Key_Home:
        // Ctrl+Home aims at the first cell of week row 1; when the month does not start there, the
        // cell is empty and nothing moves.
        MoveTo(0, ctrl ? 1 : r);
        break;
    case Qt::Key_End:
        MoveTo(kCols - 1, ctrl ? kRows - 1 : r);
        break;
    // PageUp and PageDown aim at the first and last week rows in the same column; an empty target
    // cell leaves the cursor where it is.
    case Qt::Key_PageUp:
        MoveTo(c, 1);
        break;
    case Qt::Key_PageDown:
        MoveTo(c, kRows - 1);
        break;
    default:
        // No typing search through the day numbers; the form sees the rest.
        event->ignore();
        return;
    }
    event->accept();
}

// Replaces the table's own press handling. Focus is taken explicitly, other buttons only take
// focus, and a left click on the header or on an empty cell changes nothing.
void TCalendar1::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !SelectCell(index.column(), index.row())) return;
    // The current cell is set first, then SetDay updates the date, redraws and fires OnChange.
    setCurrentCell(index.row(), index.column());
    SetDay(CellDay(index.column(), index.row()));
}

void TCalendar1::mouseDoubleClickEvent(QMouseEvent* event) {
    // The double-click's own press may arrive as this event alone.
    mousePressEvent(event);
    event->accept();
    // Fires whichever cell was hit, so the dialog accepts the date that is current now.
    if (OnDblClick) OnDblClick();
}

void TCalendar1::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // A Qt section holds its grid line, so seven sections share the whole viewport.
    const int colWidth = viewport()->width() / kCols;
    const int rowHeight = viewport()->height() / kRows;
    for (int c = 0; c < kCols; ++c)
        horizontalHeader()->resizeSection(c, colWidth);
    for (int r = 0; r < kRows; ++r)
        verticalHeader()->resizeSection(r, rowHeight);
}

// ---------------------------------------------------------------------------------------------

TfPopCalendar::TfPopCalendar(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_owner(owner) {
    setWindowTitle(QStringLiteral(" ◈ 달력"));
    setFixedSize(252, 174);

    // A sunken navy panel fills the dialog; its bold font passes to the children that do not set
    // their own.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    QPalette navy = panel->palette();
    navy.setColor(QPalette::Window, ToQColor(clNavy));
    panel->setPalette(navy);
    QFont bold = panel->font();
    bold.setBold(true);
    panel->setFont(bold);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(panel);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(4, 4, 4, 4); // border width 3 inside the 1-pixel bevel
    inside->setSpacing(0);

    // The title label shows the grid's year and month through ShowTitle and holds the four step
    // buttons in its own layout.
    YERMON_LB = new TkcLabel(panel);
    YERMON_LB->setObjectName(QStringLiteral("YERMON_LB"));
    YERMON_LB->setFixedHeight(27);
    YERMON_LB->SetColor(clNavy);
    YERMON_LB->SetTabFillGradient(true);
    YERMON_LB->SetCurGradientStyle(gsVertical);
    YERMON_LB->SetGradientMicColor(0x00F9A93E); // RGB 62, 169, 249
    YERMON_LB->SetAlignment(Qt::AlignHCenter);
    QFont titleFont(QStringLiteral("돋움체"));
    titleFont.setBold(true);
    YERMON_LB->setFont(titleFont);
    QPalette white = YERMON_LB->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    YERMON_LB->setPalette(white);
    new WindowDragHandle(YERMON_LB, this);
    inside->addWidget(YERMON_LB);

    auto* strip = new QHBoxLayout(YERMON_LB);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->setSpacing(0);
    // Each step button is a flat, fixed-size tool button that never takes focus, so keyboard input
    // stays with the grid.
    auto makeButton = [this](const QString& name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(YERMON_LB);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFixedSize(23, 22);
        b->setFocusPolicy(Qt::NoFocus);
        QFont f(QStringLiteral("굴림체"));
        f.setBold(true);
        b->setFont(f);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, Rgb(255, 255, 128));
        b->setPalette(p);
        return b;
    };
    PRVYER_AB =
        makeButton(QStringLiteral("PRVYER_AB"), QStringLiteral("◀"), QStringLiteral("전년"));
    PRVMON_AB =
        makeButton(QStringLiteral("PRVMON_AB"), QStringLiteral("◁"), QStringLiteral("전월"));
    NXTMON_AB =
        makeButton(QStringLiteral("NXTMON_AB"), QStringLiteral("▷"), QStringLiteral("다음월"));
    NXTYER_AB =
        makeButton(QStringLiteral("NXTYER_AB"), QStringLiteral("▶"), QStringLiteral("다음년"));
    strip->addWidget(PRVYER_AB);
    strip->addWidget(PRVMON_AB);
    strip->addStretch();
    strip->addWidget(NXTMON_AB);
    strip->addWidget(NXTYER_AB);

    MSCal = new TCalendar1(panel);
    MSCal->setObjectName(QStringLiteral("MSCal"));
    QFont calFont = MSCal->font();
    calFont.setBold(true);
    calFont.setPointSize(10);
    MSCal->setFont(calFont);
    inside->addWidget(MSCal);
    // The title follows each date change the grid reports. A double click accepts the dialog, and
    // the grid's keys go through MSCalKeyDown first.
    MSCal->OnChange = [this] { ShowTitle(); };
    MSCal->OnDblClick = [this] { accept(); };
    MSCal->OnKeyDown = [this](int& Key, Qt::KeyboardModifiers Shift) { MSCalKeyDown(Key, Shift); };
    MSCal->setFocus();

    // Each button runs one TCalendar1 step through a member pointer, then hands focus back to the
    // grid for the keys.
    auto step = [this](QToolButton* button, void (TCalendar1::*move)()) {
        connect(button, &QToolButton::clicked, this, [this, move] {
            (MSCal->*move)();
            MSCal->setFocus();
        });
    };
    step(PRVYER_AB, &TCalendar1::PrevYear);
    step(PRVMON_AB, &TCalendar1::PrevMonth);
    step(NXTMON_AB, &TCalendar1::NextMonth);
    step(NXTYER_AB, &TCalendar1::NextYear);
    // The grid was set to today before OnChange was wired, so the title is filled once here.
    ShowTitle();
}

// Only the right and bottom edges are checked. A 256x200 popup at (1800, 1000) on a 1920x1080
// screen at the origin moves to (1664, 880).
QPoint TfPopCalendar::KeepOnScreen(QPoint topLeft, const QSize& size, const QRect& screen) {
    if (topLeft.x() + size.width() > screen.x() + screen.width())
        topLeft.setX(screen.x() + screen.width() - size.width());
    if (topLeft.y() + size.height() > screen.y() + screen.height())
        topLeft.setY(screen.y() + screen.height() - size.height());
    return topLeft;
}

// A modal dialog on the stack; the date argument changes only on OK.
bool TfPopCalendar::OpenForEdit(TkcCalEdit* edit, QDate& date) {
    TfPopCalendar popup(edit);
    // An invalid date leaves the grid on the today it started with.
    if (date.isValid()) popup.MSCal->SetCalendarDate(date);
    if (popup.exec() != QDialog::Accepted) return false;
    date = popup.MSCal->CalendarDate();
    return true;
}

// The flags are reset on every show, so a reopened dialog is not armed to reject early. Without a
// placement, the popup goes 2 pixels left of the owner and overlaps the owner's bottom edge by 2
// pixels. With neither placement nor owner it starts at (0, 0). The frame size, title bar
// included, is what must fit on the screen.
void TfPopCalendar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_wasActive = false;
    m_closing = false;
    ShowTitle();
    QPoint topLeft = m_placement.value_or(QPoint());
    if (!m_placement && m_owner != nullptr) {
        const QPoint origin = m_owner->mapToGlobal(QPoint(0, 0));
        topLeft = QPoint(origin.x() - 2, origin.y() + m_owner->height() - 2);
    }
    const QScreen* screen = m_owner != nullptr ? m_owner->screen() : this->screen();
    if (screen != nullptr)
        topLeft = KeepOnScreen(topLeft, frameGeometry().size(), screen->geometry());
    move(topLeft);
}

void TfPopCalendar::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // Clicking elsewhere cancels; a deactivation before the first activation is not the user's.
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive && !m_closing && isVisible())
        reject();
}

void TfPopCalendar::done(int r) {
    // Hiding deactivates the popup; that must not turn an OK into a Cancel.
    m_closing = true;
    QDialog::done(r);
}

// Called by the constructor, on each show and on each OnChange, so the label follows the grid's
// year and month.
void TfPopCalendar::ShowTitle() {
    YERMON_LB->SetCaption(QStringLiteral("%1년 %2월").arg(MSCal->Year()).arg(MSCal->Month()));
}

// Runs before the grid's own key handling, and setting Key to 0 keeps the grid from acting as
// well. Enter accepts and Escape rejects. Alt with an arrow (keypad flag ignored, no other
// modifier) steps a month. Right or Down on the last day, and Left or Up on the 1st, also step a
// month where the grid alone would stay put. The day number is kept: Right on Jan 31, 2023 lands
// on Feb 28, and Left on Mar 1 lands on Feb 1.
void TfPopCalendar::MSCalKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Key = 0;
        accept();
        return;
    }
    if (Key == Qt::Key_Escape) {
        Key = 0;
        reject();
        return;
    }
    const bool back = Key == Qt::Key_Left || Key == Qt::Key_Up;
    const bool forward = Key == Qt::Key_Right || Key == Qt::Key_Down;
    if (!back && !forward) return;
    if ((Shift & ~Qt::KeypadModifier) == Qt::AltModifier) {
        back ? MSCal->PrevMonth() : MSCal->NextMonth();
        Key = 0;
    } else if (forward && MSCal->Day() == MSCal->DaysThisMonth()) {
        MSCal->NextMonth();
        Key = 0;
    } else if (back && MSCal->Day() == 1) {
        MSCal->PrevMonth();
        Key = 0;
    }
}
