/*
 * A tab strip where only the active tab shows its close button, and a drop-down "go" button lists
 * the open tabs. The close buttons are re-shown or hidden after every tab insertion, removal and
 * change of the active tab. The go menu is rebuilt from the current tabs each time it is about to
 * open.
 */
#include "app/ScreenTabBar.h"

#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

ScreenTabBar::ScreenTabBar(QWidget* parent, QWidget* buttonParent) : QTabBar(parent) {
    setTabsClosable(true);
    connect(this, &QTabBar::currentChanged, this, &ScreenTabBar::showCloseOnCurrent);

    m_go = new QToolButton(buttonParent);
    m_go->setObjectName(QStringLiteral("PC1Go"));
    m_go->setArrowType(Qt::DownArrow);
    m_go->setAutoRaise(true);
    m_go->setToolTip(QStringLiteral("열린 화면"));
    m_go->setPopupMode(QToolButton::InstantPopup);
    m_goMenu = new QMenu(m_go);
    m_go->setMenu(m_goMenu);
    connect(m_goMenu, &QMenu::aboutToShow, this, &ScreenTabBar::fillGoMenu);
}

QTabBar::ButtonPosition ScreenTabBar::closeSide() const {
    // The style decides whether close buttons sit on the left or the right, so tabButton must be
    // asked on that side.
    return ButtonPosition(style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this));
}

QWidget* ScreenTabBar::closeButton(int index) const {
    return index >= 0 && index < count() ? tabButton(index, closeSide()) : nullptr;
}

void ScreenTabBar::setCurrentQuietly(int index) {
    {
        // The blocker swallows currentChanged, so the close buttons are updated by hand once it is
        // gone.
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    showCloseOnCurrent();
}

void ScreenTabBar::tabInserted(int index) {
    QTabBar::tabInserted(index);
    showCloseOnCurrent();
}

void ScreenTabBar::tabRemoved(int index) {
    QTabBar::tabRemoved(index);
    showCloseOnCurrent();
}

void ScreenTabBar::showCloseOnCurrent() {
    for (int i = 0; i < count(); ++i)
        if (QWidget* button = closeButton(i)) button->setVisible(i == currentIndex());
}

void ScreenTabBar::fillGoMenu() {
    // Rebuilt on each opening, so the menu matches the tabs as they are now.
    m_goMenu->clear();
    for (int i = 0; i < count(); ++i) {
        QAction* action = m_goMenu->addAction(tabText(i));
        action->setCheckable(true);
        action->setChecked(i == currentIndex());
        // The tabs may change while the menu is away; the index is checked when it is chosen.
        connect(action, &QAction::triggered, this, [this, i] {
            if (i < count()) setCurrentIndex(i);
        });
    }
}
