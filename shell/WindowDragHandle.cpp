/*
 * Lets a borderless window be moved by dragging one of its widgets. A WindowDragHandle filters
 * that widget's mouse events and either hands the move to the window manager or tracks the drag by
 * hand. MakeDragTitleBar builds a styled title label and attaches such a handle to it.
 */
#include "shell/WindowDragHandle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDragHandle::WindowDragHandle(QWidget* handle, QWidget* window)
    : QObject(handle), m_window(window) {
    // Being a child of the handle ties the filter's lifetime to the watched widget, so nothing has
    // to delete it.
    handle->installEventFilter(this);
}

bool WindowDragHandle::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) break;
        // The window manager's own move where the platform offers one, by hand otherwise.
        if (QWindow* handle = m_window->windowHandle(); handle && handle->startSystemMove())
            return true;
        m_dragging = true;
        // The offset from the frame's top-left corner to the cursor keeps the grabbed point under
        // the cursor; e.g. a press at (510,320) on a frame at (500,300) stores (10,20).
        m_offset = me->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (!m_dragging) break;
        m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_offset);
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_dragging) break;
        m_dragging = false;
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QLabel* MakeDragTitleBar(const QString& text, QWidget* window) {
    auto* title = new QLabel(text, window);
    title->setObjectName(QStringLiteral("Title_CB"));
    title->setFixedHeight(24);
    title->setStyleSheet(QStringLiteral("background: #1f4e8c; color: white; font-weight: bold;"));
    new WindowDragHandle(title, window);
    return title;
}
