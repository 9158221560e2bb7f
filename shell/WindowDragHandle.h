#pragma once

// The borderless windows (login, lock, reconnect, the popups) move by a press and drag on one of
// their widgets: a title bar, a caption, a picture, a page.

#include <QObject>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

// Watches one widget and moves its window while the left button drags on it. Lives as a child of
// the widget it watches.
class WindowDragHandle : public QObject {
public:
    WindowDragHandle(QWidget* handle, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QPoint m_offset;
    bool m_dragging = false;
};

// The blue title bar "Title_CB" of the lock and reconnect dialogs, a drag handle of the window.
QLabel* MakeDragTitleBar(const QString& text, QWidget* window);
