/*
 * Checks the popup calendar at two levels. First comes TCalendar1 on its own: cell layout, month
 * lengths, date steps and the current-date flag. Then comes TfPopCalendar around it: keys, title
 * buttons, clicks, captions and placement, ending with the date edit that opens the popup on F1.
 * The grid has a weekday header in row 0 and the days in rows 1 to 6, addressed as column then row
 * through CellText, currentColumn and currentRow. Most tests are tables where each row builds a
 * fresh calendar or popup, sets a start date, acts once and compares the resulting date, caption
 * and current cell, with SCOPED_TRACE naming the failing row.
 */
#include "framework/popups/PopCalendar.h"

#include "framework/edits/KcEdits.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "tests/support/ModalDriver.h"
#include "tests/support/QtAppEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Registering at static initialisation makes gtest set up this environment before the first test
// runs; the returned pointer is never read, hence [[maybe_unused]].
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment(true));

// The header row's names, Sunday first, as the program's Korean locale gives them.
const QStringList kWeekdays = {"일", "월", "화", "수", "목", "금", "토"};

// Used only by the owner-placement test, whose expected positions are pushed back inside this
// rectangle.
QRect ScreenRect() {
    return QGuiApplication::primaryScreen()->geometry();
}

// Clicks the middle of a calendar cell.
void ClickCell(TCalendar1* cal, int col, int row, bool dbl = false) {
    // The helper takes column then row, like CellText, while item takes row then column. The click
    // goes to the viewport because an item view receives mouse events there, and visualItemRect is
    // already in viewport coordinates.
    const QPoint at = cal->visualItemRect(cal->item(row, col)).center();
    if (dbl)
        QTest::mouseDClick(cal->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(cal->viewport(), Qt::LeftButton, {}, at);
}

// ---------------------------------------------------------------------------------------------
// Month layout.

TEST(PopCalendarLayout, DayOneLastDayAndNeighbourMonthsEmpty) {
    // firstCol is where day 1 lands in row 1, and lastCol and lastRow locate the last day.
    // Example: June 2024 with Sunday first starts on a Saturday, so the 1st is in column 6. Rows 2
    // to 5 hold the 2nd to the 29th, so the 30th falls at column 0 of row 6.
    struct Row {
        const char* name;
        int year, month, startOfWeek;
        int firstCol, lastCol, lastRow;
    };
    const std::vector<Row> rows = {
        {"June 2024 starts on Saturday", 2024, 6, 0, 6, 0, 6},
        {"September 2024 starts on Sunday", 2024, 9, 0, 0, 1, 5},
        {"February 2024 has 29 days from Thursday", 2024, 2, 0, 4, 4, 5},
        {"February 2023 has 28 days from Wednesday", 2023, 2, 0, 3, 2, 5},
        {"Monday first puts a Sunday start last", 2024, 9, 1, 6, 0, 6},
        {"Monday first puts a Monday start first", 2024, 1, 1, 0, 2, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TCalendar1 cal;
        cal.SetStartOfWeek(row.startOfWeek);
        cal.SetCalendarDate(QDate(row.year, row.month, 1));
        // Setting a date on the 1st must also make the 1st's cell the current one.
        EXPECT_EQ(cal.CellText(row.firstCol, 1), "1");
        EXPECT_EQ(cal.currentColumn(), row.firstCol);
        EXPECT_EQ(cal.currentRow(), 1);
        // Cells before day 1 read as empty strings; no days from the previous month fill them.
        for (int c = 0; c < row.firstCol; ++c)
            EXPECT_EQ(cal.CellText(c, 1), "") << c;
        const QString last = QString::number(cal.DaysThisMonth());
        EXPECT_EQ(cal.CellText(row.lastCol, row.lastRow), last);
        for (int c = row.lastCol + 1; c < 7; ++c)
            EXPECT_EQ(cal.CellText(c, row.lastRow), "");
        // Rows after the last day's row stay empty too. For September 2024 with Sunday first, the
        // 30th is the Monday of row 5, so all of row 6 is empty.
        for (int r = row.lastRow + 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                EXPECT_EQ(cal.CellText(c, r), "");
        // The header rotates with the week start: column c shows kWeekdays[(start + c) % 7]. With
        // Monday first (start 1), column 0 shows the Monday name and column 6 the Sunday name.
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(cal.CellText(c, 0), kWeekdays[(row.startOfWeek + c) % 7]) << c;
        // SetDay with the month's length must move the current cell onto the same last-day cell
        // checked above.
        cal.SetDay(cal.DaysThisMonth());
        EXPECT_EQ(cal.currentColumn(), row.lastCol);
        EXPECT_EQ(cal.currentRow(), row.lastRow);
    }
}

TEST(PopCalendarLayout, MonthLengthsAndLeapYears) {
    struct Row {
        int year, month, days;
    };
    // 1900 is a century year not divisible by 400, so its February has 28 days; 2000 is divisible
    // by 400 and has 29.
    const std::vector<Row> rows = {{2024, 1, 31}, {2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28},
                                   {2000, 2, 29}, {2024, 4, 30}, {2024, 12, 31}};
    for (const Row& row : rows)
        EXPECT_EQ(TCalendar1::DaysPerMonth(row.year, row.month), row.days)
            << row.year << "-" << row.month;
}

TEST(PopCalendarLayout, DatePartsAndSteps) {
    struct Row {
        const char* name;
        QDate start;
        std::function<void(TCalendar1&)> act;
        QDate expected;
    };
    // Year and month steps keep the day unless the target month is shorter, where the day is
    // clamped: 29 February 2024 plus a year gives 28 February 2025, and 31 January plus a month
    // gives 29 February. A month or day outside its range leaves the date unchanged instead of
    // wrapping or clamping.
    const std::vector<Row> rows = {
        {"next year from 29 February", QDate(2024, 2, 29), [](TCalendar1& c) { c.NextYear(); },
         QDate(2025, 2, 28)},
        {"previous year from 29 February", QDate(2024, 2, 29), [](TCalendar1& c) { c.PrevYear(); },
         QDate(2023, 2, 28)},
        {"31 January to the end of February", QDate(2024, 1, 31),
         [](TCalendar1& c) { c.NextMonth(); }, QDate(2024, 2, 29)},
        {"15 March back to 15 February", QDate(2024, 3, 15), [](TCalendar1& c) { c.PrevMonth(); },
         QDate(2024, 2, 15)},
        {"December forward to January", QDate(2024, 12, 10), [](TCalendar1& c) { c.NextMonth(); },
         QDate(2025, 1, 10)},
        {"month 2 from 31 January takes the last day", QDate(2023, 1, 31),
         [](TCalendar1& c) { c.SetMonth(2); }, QDate(2023, 2, 28)},
        {"month 13 is ignored", QDate(2024, 5, 5), [](TCalendar1& c) { c.SetMonth(13); },
         QDate(2024, 5, 5)},
        {"day beyond the month is ignored", QDate(2024, 4, 5), [](TCalendar1& c) { c.SetDay(31); },
         QDate(2024, 4, 5)},
        {"day 0 is ignored", QDate(2024, 4, 5), [](TCalendar1& c) { c.SetDay(0); },
         QDate(2024, 4, 5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TCalendar1 cal;
        cal.SetCalendarDate(row.start);
        row.act(cal);
        EXPECT_EQ(cal.CalendarDate(), row.expected);
    }
}

TEST(PopCalendarLayout, UseCurrentDate) {
    TCalendar1 cal;
    // A fresh calendar starts with the flag on and shows today's date.
    EXPECT_TRUE(cal.UseCurrentDate());
    EXPECT_EQ(cal.CalendarDate(), QDate::currentDate());
    cal.SetCalendarDate(QDate(2020, 5, 5));
    EXPECT_TRUE(cal.UseCurrentDate()); // writing the whole date leaves it
    // Changing only one part, here the day, clears the flag. Turning it back on jumps to today
    // again.
    cal.SetDay(6);
    EXPECT_FALSE(cal.UseCurrentDate());
    cal.SetUseCurrentDate(true);
    EXPECT_EQ(cal.CalendarDate(), QDate::currentDate());
}

// ---------------------------------------------------------------------------------------------
// The popup driven by keys and the mouse.

TEST(PopCalendarKeys, KeyTable) {
    // Open means the popup must still be shown. Ok and Cancel name the dialog result the key must
    // leave once the popup closes.
    enum Close { Open, Ok, Cancel };
    struct Row {
        const char* name;
        QDate start;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QDate expected;
        Close close;
    };
    const Qt::KeyboardModifiers none;
    // Worked cases for January 2024 with Sunday first, where the 1st is a Monday. The 13th is the
    // Saturday in column 6, so Right cannot leave its row. Home from the 10th goes to Sunday the
    // 7th, and End goes to Saturday the 13th. PgUp from Wednesday the 24th goes to Wednesday the
    // 3rd in row 1. A move onto an empty cell leaves the date alone; PgDn from the 10th is refused
    // because row 6 of January is empty. Arrows past the first or last day step the month instead,
    // keeping the day or clamping it.
    const std::vector<Row> rows = {
        {"Right", QDate(2024, 1, 10), Qt::Key_Right, none, QDate(2024, 1, 11), Open},
        {"Left", QDate(2024, 1, 10), Qt::Key_Left, none, QDate(2024, 1, 9), Open},
        {"Down", QDate(2024, 1, 10), Qt::Key_Down, none, QDate(2024, 1, 17), Open},
        {"Up", QDate(2024, 1, 10), Qt::Key_Up, none, QDate(2024, 1, 3), Open},
        {"Right at Saturday stays in the row", QDate(2024, 1, 13), Qt::Key_Right, none,
         QDate(2024, 1, 13), Open},
        {"Up onto an empty cell is refused", QDate(2024, 6, 3), Qt::Key_Up, none, QDate(2024, 6, 3),
         Open},
        {"Down onto an empty cell is refused", QDate(2024, 4, 27), Qt::Key_Down, none,
         QDate(2024, 4, 27), Open},
        {"Right on the last day", QDate(2024, 1, 31), Qt::Key_Right, none, QDate(2024, 2, 29),
         Open},
        {"Down on the last day keeps the day", QDate(2024, 4, 30), Qt::Key_Down, none,
         QDate(2024, 5, 30), Open},
        {"Left on the first day", QDate(2024, 3, 1), Qt::Key_Left, none, QDate(2024, 2, 1), Open},
        {"Up on the first day", QDate(2024, 3, 1), Qt::Key_Up, none, QDate(2024, 2, 1), Open},
        {"Alt+Left", QDate(2024, 3, 15), Qt::Key_Left, Qt::AltModifier, QDate(2024, 2, 15), Open},
        {"Alt+Up", QDate(2024, 1, 15), Qt::Key_Up, Qt::AltModifier, QDate(2023, 12, 15), Open},
        {"Alt+Right", QDate(2024, 3, 31), Qt::Key_Right, Qt::AltModifier, QDate(2024, 4, 30), Open},
        {"Alt+Down", QDate(2024, 1, 31), Qt::Key_Down, Qt::AltModifier, QDate(2024, 2, 29), Open},
        {"Home", QDate(2024, 1, 10), Qt::Key_Home, none, QDate(2024, 1, 7), Open},
        {"End", QDate(2024, 1, 10), Qt::Key_End, none, QDate(2024, 1, 13), Open},
        {"Home onto an empty cell is refused", QDate(2024, 1, 3), Qt::Key_Home, none,
         QDate(2024, 1, 3), Open},
        {"PgUp", QDate(2024, 1, 24), Qt::Key_PageUp, none, QDate(2024, 1, 3), Open},
        {"PgDn", QDate(2024, 3, 3), Qt::Key_PageDown, none, QDate(2024, 3, 31), Open},
        {"PgDn onto an empty cell is refused", QDate(2024, 1, 10), Qt::Key_PageDown, none,
         QDate(2024, 1, 10), Open},
        {"Enter", QDate(2024, 1, 10), Qt::Key_Return, none, QDate(2024, 1, 10), Ok},
        {"keypad Enter", QDate(2024, 1, 10), Qt::Key_Enter, Qt::KeypadModifier, QDate(2024, 1, 10),
         Ok},
        {"Esc", QDate(2024, 1, 10), Qt::Key_Escape, none, QDate(2024, 1, 10), Cancel},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TfPopCalendar popup(nullptr);
        popup.MSCal->SetCalendarDate(row.start);
        popup.show();
        // Keys go straight to the grid widget. Return, Enter and Escape sent there must still
        // close the whole popup, not just the grid.
        QTest::keyClick(popup.MSCal, row.key, row.mods);
        EXPECT_EQ(popup.MSCal->CalendarDate(), row.expected);
        // After Return or Escape the popup is hidden, and result() tells which way it closed.
        EXPECT_EQ(popup.isVisible(), row.close == Open);
        if (row.close != Open) {
            EXPECT_EQ(popup.result(), row.close == Ok ? QDialog::Accepted : QDialog::Rejected);
        }
        // Whatever the key did, the caption must show the current year and month, and the current
        // cell must hold the current day. This way neither the label nor the cursor lags behind
        // the date.
        const QDate d = popup.MSCal->CalendarDate();
        EXPECT_EQ(popup.YERMON_LB->Caption(),
                  QStringLiteral("%1년 %2월").arg(d.year()).arg(d.month()));
        EXPECT_EQ(popup.MSCal->CellText(popup.MSCal->currentColumn(), popup.MSCal->currentRow()),
                  QString::number(d.day()));
    }
}

TEST(PopCalendarKeys, TitleButtons) {
    struct Row {
        const char* name;
        QDate start;
        // A pointer to member, so one table row can name which of the popup's four title buttons
        // to click.
        QToolButton* TfPopCalendar::*button;
        QDate expected;
        QString title;
    };
    const std::vector<Row> rows = {
        {"next year from 29 February", QDate(2024, 2, 29), &TfPopCalendar::NXTYER_AB,
         QDate(2025, 2, 28), "2025년 2월"},
        {"previous year", QDate(2024, 3, 9), &TfPopCalendar::PRVYER_AB, QDate(2023, 3, 9),
         "2023년 3월"},
        {"previous month from 31 March", QDate(2024, 3, 31), &TfPopCalendar::PRVMON_AB,
         QDate(2024, 2, 29), "2024년 2월"},
        {"next month", QDate(2024, 12, 15), &TfPopCalendar::NXTMON_AB, QDate(2025, 1, 15),
         "2025년 1월"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TfPopCalendar popup(nullptr);
        popup.MSCal->SetCalendarDate(row.start);
        popup.show();
        // The year buttons clamp like NextYear, turning 29 February 2024 into 28 February 2025,
        // and the popup stays open after each click.
        QTest::mouseClick(popup.*row.button, Qt::LeftButton);
        EXPECT_EQ(popup.MSCal->CalendarDate(), row.expected);
        EXPECT_EQ(popup.YERMON_LB->Caption(), row.title);
        EXPECT_TRUE(popup.isVisible());
    }
}

TEST(PopCalendarKeys, TheShownHeaderRowNamesTheWeekdaysInKorean) {
    TfPopCalendar popup(nullptr);
    popup.MSCal->SetCalendarDate(QDate(2024, 9, 1));
    popup.show();
    // Waits until the popup is on screen, so the header is read from the popup as shown and not
    // just as constructed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QStringList header;
    for (int c = 0; c < 7; ++c)
        header << popup.MSCal->item(0, c)->text();
    EXPECT_EQ(header, kWeekdays);
    EXPECT_EQ(popup.YERMON_LB->Caption(), "2024년 9월");
}

TEST(PopCalendarKeys, FormSettings) {
    TfPopCalendar popup(nullptr);
    EXPECT_EQ(popup.windowTitle(), " ◈ 달력");
    // 252 by 174 is also the size the placement table clamps against.
    EXPECT_EQ(popup.size(), QSize(252, 174));
    EXPECT_EQ(popup.PRVYER_AB->text(), "◀");
    EXPECT_EQ(popup.PRVYER_AB->toolTip(), "전년");
    EXPECT_EQ(popup.PRVMON_AB->toolTip(), "전월");
    EXPECT_EQ(popup.NXTMON_AB->toolTip(), "다음월");
    EXPECT_EQ(popup.NXTYER_AB->toolTip(), "다음년");
    popup.MSCal->SetCalendarDate(QDate(2024, 3, 5));
    EXPECT_EQ(popup.YERMON_LB->Caption(), "2024년 3월");
}

TEST(PopCalendarMouse, ClicksOnCells) {
    TfPopCalendar popup(nullptr);
    popup.MSCal->SetCalendarDate(QDate(2024, 6, 10)); // June 2024 starts on Saturday
    popup.show();
    // Clicks need real cell rectangles, so the popup must be exposed before any click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    ClickCell(popup.MSCal, 0, 1); // empty: the date stays
    EXPECT_EQ(popup.MSCal->CalendarDate(), QDate(2024, 6, 10));
    ClickCell(popup.MSCal, 3, 0); // the header row
    EXPECT_EQ(popup.MSCal->CalendarDate(), QDate(2024, 6, 10));
    // Column 6 of row 1 is Saturday 1 June. A single click selects it but leaves the popup open.
    ClickCell(popup.MSCal, 6, 1);
    EXPECT_EQ(popup.MSCal->CalendarDate(), QDate(2024, 6, 1));
    EXPECT_TRUE(popup.isVisible());
    ClickCell(popup.MSCal, 2, 4, true); // 18 June, and the double-click closes with OK
    // Row 4 holds the 16th to the 22nd, so column 2, a Tuesday, is the 18th.
    EXPECT_EQ(popup.MSCal->CalendarDate(), QDate(2024, 6, 18));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.result(), QDialog::Accepted);
}

TEST(PopCalendarMouse, ReadOnlyRefusesCells) {
    TfPopCalendar popup(nullptr);
    popup.MSCal->SetCalendarDate(QDate(2024, 6, 10));
    // With the grid read-only, neither a click on a filled cell nor an arrow key may change the
    // date.
    popup.MSCal->SetReadOnly(true);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    ClickCell(popup.MSCal, 6, 1);
    QTest::keyClick(popup.MSCal, Qt::Key_Left);
    EXPECT_EQ(popup.MSCal->CalendarDate(), QDate(2024, 6, 10));
}

// ---------------------------------------------------------------------------------------------
// Placement.

TEST(PopCalendarPlacement, KeptOnScreen) {
    // KeepOnScreen is checked as a pure function on a fixed 800 by 600 screen. A wanted x of 700
    // plus the width 252 gives 952, past the edge at 800, so x becomes 800 - 252 = 548. A wanted y
    // of 500 plus 174 passes 600, so y becomes 426. A popup ending exactly on the edges, at 548
    // and 426, is left where it is.
    const QRect screen(0, 0, 800, 600);
    const QSize size(252, 174);
    struct Row {
        const char* name;
        QPoint wanted, placed;
    };
    const std::vector<Row> rows = {
        {"fits", {100, 100}, {100, 100}},
        {"right edge passed", {700, 100}, {548, 100}},
        {"bottom passed", {100, 500}, {100, 426}},
        {"both", {790, 590}, {548, 426}},
        {"exactly at the edges", {548, 426}, {548, 426}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TfPopCalendar::KeepOnScreen(row.wanted, size, screen), row.placed) << row.name;
}

TEST(PopCalendarPlacement, UnderTheOwner) {
    // Each row places a small window so that its edit lies near a different edge of the real
    // primary screen.
    const QRect screen = ScreenRect();
    struct Row {
        const char* name;
        QPoint windowAt;
        bool movedLeft, movedUp;
    };
    const std::vector<Row> rows = {
        {"room below and right", {screen.x() + 50, screen.y() + 50}, false, false},
        {"near the right edge", {screen.right() - 150, screen.y() + 50}, true, false},
        {"near the bottom edge", {screen.x() + 50, screen.bottom() - 60}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.setGeometry(QRect(row.windowAt, QSize(140, 40)));
        auto* owner = new QLineEdit(&window);
        owner->setGeometry(10, 10, 120, 21);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        TfPopCalendar popup(owner);
        popup.show();
        // By default the popup sits 2 pixels left of the edit and 2 pixels above the edit's
        // bottom, so it overlaps the edit's lower border. Where that would leave the screen, the
        // popup's frame is put flush against the right or bottom edge instead.
        const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
        const QSize size = popup.frameGeometry().size();
        const int x = row.movedLeft ? screen.x() + screen.width() - size.width() : origin.x() - 2;
        const int y = row.movedUp ? screen.y() + screen.height() - size.height()
                                  : origin.y() + owner->height() - 2;
        EXPECT_EQ(popup.pos(), QPoint(x, y));
        // In every case the popup's whole frame must lie on the screen.
        EXPECT_TRUE(screen.contains(popup.frameGeometry()));
    }
}

TEST(PopCalendarPlacement, CallerPlacement) {
    TfPopCalendar popup(nullptr);
    // A position given by the caller is used as it is.
    popup.SetPlacement(QPoint(30, 40));
    popup.show();
    EXPECT_EQ(popup.pos(), QPoint(30, 40));
}

// ---------------------------------------------------------------------------------------------
// The date edit's pop key.

TEST(PopCalendarEdit, PopKeyPicksIntoTheDateEdit) {
    // Today is read once before the table, so the empty-text row knows which date the popup must
    // open on.
    const QDate today = QDate::currentDate();
    struct Row {
        const char* name;
        QString text;
        QDate opensOn;
        // Key and modifier pairs sent to the grid, in order, while the popup is open.
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        QString result;
    };
    const Qt::KeyboardModifiers none;
    const std::vector<Row> rows = {
        {"Right then Enter",
         "20240131",
         QDate(2024, 1, 31),
         {{Qt::Key_Right, none}, {Qt::Key_Return, none}},
         "20240229"},
        {"Alt+Left then Enter",
         "20240315",
         QDate(2024, 3, 15),
         {{Qt::Key_Left, Qt::AltModifier}, {Qt::Key_Return, none}},
         "20240215"},
        {"Esc changes nothing",
         "20240315",
         QDate(2024, 3, 15),
         {{Qt::Key_Down, none}, {Qt::Key_Escape, none}},
         "20240315"},
        {"empty opens on today", "", today, {{Qt::Key_Return, none}}, today.toString("yyyyMMdd")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.setGeometry(100, 100, 300, 80);
        auto* edit = new TkcCalEdit(&window);
        edit->setGeometry(20, 10, 120, 21);
        edit->SetText(row.text);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        edit->setFocus();
        QDate opened;
        QPoint placedAt;
        // The watch callback is where the open popup can be reached. It records the opening date
        // and position, then sends the row's keys; the final Return or Escape ends the popup so
        // the F1 click below can finish.
        const ModalWatch watch = ModalWatch::on<TfPopCalendar>([&](TfPopCalendar* popup) {
            opened = popup->MSCal->CalendarDate();
            placedAt = popup->pos();
            for (const auto& [key, mods] : row.keys)
                QTest::keyClick(popup->MSCal, key, mods);
        });
        // F1 on the date edit opens the popup on the edit's date, or on today when the edit is
        // empty. Return writes the picked date back as yyyyMMdd text, while Escape leaves the text
        // as it was.
        QTest::keyClick(edit, Qt::Key_F1);
        EXPECT_TRUE(watch.seen());
        EXPECT_EQ(opened, row.opensOn);
        const QPoint origin = edit->mapToGlobal(QPoint(0, 0));
        // The popup is placed under the date edit by the same 2-pixel rule as in the
        // owner-placement test.
        EXPECT_EQ(placedAt, QPoint(origin.x() - 2, origin.y() + edit->height() - 2));
        EXPECT_EQ(edit->Text(), row.result);
    }
}

} // namespace
