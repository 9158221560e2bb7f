#pragma once

// The modal date picker the date edit and the grid's date cells open under themselves.

#include <QDate>
#include <QDialog>
#include <QTableWidget>

#include <functional>
#include <optional>

class QFrame;
class QToolButton;
class TkcCalEdit;
class TkcLabel;

// A month grid: one header row of weekday names, six week rows of day numbers.
class TCalendar1 : public QTableWidget {
    Q_OBJECT

public:
    // Key is set to 0 when the handler consumes it.
    using TKeyDownEvent = std::function<void(int& Key, Qt::KeyboardModifiers Shift)>;

    explicit TCalendar1(QWidget* parent = nullptr);

    QDate CalendarDate() const { return FDate; }
    void SetCalendarDate(const QDate& value);
    int Year() const { return FDate.year(); }
    void SetYear(int value) { ChangeDatePart(value, 0); }
    int Month() const { return FDate.month(); }
    void SetMonth(int value) { ChangeDatePart(value, 1); }
    int Day() const { return FDate.day(); }
    void SetDay(int value) { ChangeDatePart(value, 2); }
    int StartOfWeek() const { return FStartOfWeek; }
    void SetStartOfWeek(int value);
    bool UseCurrentDate() const { return FUseCurrentDate; }
    void SetUseCurrentDate(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    int MonthOffset() const { return FMonthOffset; }

    void PrevMonth() { ChangeMonth(-1); }
    void NextMonth() { ChangeMonth(1); }
    void PrevYear();
    void NextYear();
    static bool IsLeapYear(int year);
    static int DaysPerMonth(int year, int month);
    int DaysThisMonth() const { return DaysPerMonth(Year(), Month()); }
    void UpdateCalendar();
    QString GetCellText(int ACol, int ARow) const;
    QString CellText(int ACol, int ARow) const { return GetCellText(ACol, ARow); }
    // The cell's day number, or 0 for the header row and empty cells.
    int CellDay(int ACol, int ARow) const;

    std::function<void()> OnChange;
    std::function<void()> OnDblClick;
    TKeyDownEvent OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ChangeDatePart(int value, int part);
    void ChangeMonth(int delta);
    bool SelectCell(int ACol, int ARow) const;
    // The grid's own cursor move: refused for the header row and empty cells.
    void MoveTo(int ACol, int ARow);
    void Refill();

    QDate FDate;
    int FMonthOffset = 0;
    bool FReadOnly = false;
    int FStartOfWeek = 0;
    bool FUpdating = false;
    bool FUseCurrentDate = true;
};

class TfPopCalendar : public QDialog {
    Q_OBJECT

public:
    // The owner is the control being edited; the popup shows under it.
    explicit TfPopCalendar(QWidget* owner);

    TCalendar1* MSCal = nullptr;
    TkcLabel* YERMON_LB = nullptr;
    QToolButton* PRVYER_AB = nullptr;
    QToolButton* PRVMON_AB = nullptr;
    QToolButton* NXTMON_AB = nullptr;
    QToolButton* NXTYER_AB = nullptr;

    // A caller with its own rule for where the popup goes (a grid cell) sets the top-left here;
    // otherwise it shows under the owner as under an edit.
    void SetPlacement(const QPoint& topLeft) { m_placement = topLeft; }
    // Where the popup's top-left ends up: moved left or up so that size fits inside screen.
    static QPoint KeepOnScreen(QPoint topLeft, const QSize& size, const QRect& screen);

    // Opens the calendar on date (today when invalid) under edit; true with the chosen date on OK.
    static bool OpenForEdit(TkcCalEdit* edit, QDate& date);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int r) override;

private:
    void ShowTitle();
    void MSCalKeyDown(int& Key, Qt::KeyboardModifiers Shift);

    QWidget* m_owner;
    std::optional<QPoint> m_placement;
    bool m_wasActive = false;
    bool m_closing = false;
};
