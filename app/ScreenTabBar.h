#pragma once

// The strip of open-screen tabs above the work area: the active tab alone carries a close button,
// and the "go" button beside the strip lists every open tab by its caption; choosing one makes
// it the active tab, as a click on the tab would.

#include <QTabBar>

class QMenu;
class QToolButton;

class ScreenTabBar : public QTabBar {
    Q_OBJECT

public:
    // The go button is made a child of buttonParent; the owner places it beside the strip.
    ScreenTabBar(QWidget* parent, QWidget* buttonParent);

    QToolButton* goButton() const { return m_go; }
    QMenu* goMenu() const { return m_goMenu; }
    // The close button of the tab, shown or not; nullptr for no such tab.
    QWidget* closeButton(int index) const;

    // Makes the tab active without announcing it (the owner changes tabs this way while it
    // shows the screen itself).
    void setCurrentQuietly(int index);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    ButtonPosition closeSide() const;
    void showCloseOnCurrent();
    void fillGoMenu();

    QToolButton* m_go;
    QMenu* m_goMenu;
};
