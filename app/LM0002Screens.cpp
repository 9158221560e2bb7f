// The main window's screens: opening by class name, the tab strip and the MDI children.

#include "app/LM0002.h"

#include "app/MenuTree.h"
#include "app/ScreenTabBar.h"
#include "framework/ScreenRegistry.h"
#include "framework/SuperForm.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>

// Null for a null window, and null for a sub-window whose widget is not a TSuperForm.
TSuperForm* TfLM0002::screenOf(const QMdiSubWindow* window) {
    return window ? qobject_cast<TSuperForm*>(window->widget()) : nullptr;
}

// Shown when a class is not registered or its creation gave nothing. It also clears any status
// message, such as Program Loading, that may have been set.
void TfLM0002::showNotReady() {
    ShowMsgDlg(QStringLiteral("개발중인 프로그램이거나 새 버전의 프로그램입니다.\r"), mkInformation,
               TMessageButtons(mbOK), windowTitle(), this);
    ShowStatusMsg(QString(), false);
}

// Creation order, so the last item is the newest window; findScreenWindow and pc1Change walk the
// list backwards for that reason.
QList<QMdiSubWindow*> TfLM0002::mdiChildren() const {
    return mdiArea->subWindowList(QMdiArea::CreationOrder);
}

// Walks from newest to oldest and answers the first screen whose class matches by SameScreenClass.
// With two screens of one class the later one wins; null when none matches.
QMdiSubWindow* TfLM0002::findScreenWindow(const QString& className) const {
    const QList<QMdiSubWindow*> children = mdiChildren();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (const TSuperForm* s = screenOf(*it); s && SameScreenClass(ScreenClassOf(s), className))
            return *it;
    return nullptr;
}

void TfLM0002::showChild(QMdiSubWindow* window) {
    workArea->setCurrentWidget(mdiArea);
    // The screen in front is put back to normal size behind the new one, which hides it for a
    // moment: its focus would move on through its own controls as if its user left the field.
    // The focus leaves the screen first, which keeps the field it holds.
    QWidget* focused = QApplication::focusWidget();
    if (focused && !window->isAncestorOf(focused) && mdiArea->isAncestorOf(focused))
        mdiArea->setFocus(Qt::OtherFocusReason);
    // Maximizes only when needed, so showing the front screen again does not restore and
    // re-maximize it.
    if (!window->isVisible() || !window->isMaximized()) window->showMaximized();
    mdiArea->setActiveSubWindow(window);
    window->raise();
}

// The tab and its entry are both appended with signals blocked, so a tab's index in PC1 always
// equals its index in m_tabs. No tab change runs before the entry exists. Each tab gets a new id,
// counting up from 1.
int TfLM0002::addTab(const QString& caption, const QString& hint) {
    int index;
    {
        const QSignalBlocker block(PC1);
        index = PC1->addTab(caption);
        PC1->setTabToolTip(index, hint);
        m_tabs.append(TabEntry{hint, nullptr, ++m_lastTabId});
    }
    PC1->setCurrentQuietly(index);
    return index;
}

QMdiSubWindow* TfLM0002::addChild(TSuperForm* screen) {
    QMdiSubWindow* window = mdiArea->addSubWindow(screen, Qt::FramelessWindowHint);
    // The sub-window is not deleted on close; closeChild, closeTab and screenGone remove and free
    // it themselves.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // A screen that closes itself (its close button, F9) takes its frame and tabs with it.
    const QString className = ScreenClassOf(screen);
    // Queued, so screenGone runs after the destruction has finished, when the emptied sub-window
    // can be found by its null widget.
    connect(
        screen, &QObject::destroyed, this, [this, className] { screenGone(className); },
        Qt::QueuedConnection);
    return window;
}

// First frees each sub-window left without a widget. It then removes, from the back so the indexes
// stay valid, every tab of that class whose class has no open screen left. pc1Change runs once if
// any tab went.
void TfLM0002::screenGone(const QString& className) {
    for (QMdiSubWindow* w : mdiChildren())
        if (!w->widget()) {
            mdiArea->removeSubWindow(w);
            w->deleteLater();
        }
    bool removed = false;
    for (int i = int(m_tabs.size()) - 1; i >= 0; --i) {
        const QString& hint = m_tabs[i].hint;
        if (!SameScreenClass(hint, className) || findScreenWindow(hint)) continue;
        const QSignalBlocker block(PC1);
        PC1->removeTab(i);
        m_tabs.removeAt(i);
        removed = true;
    }
    if (removed) pc1Change();
}

void TfLM0002::wf_Show_Program(const QString& aName, const TNodeData* aData) {
    // A tab with exactly this hint is selected again instead of opening a second one. Its screen
    // is shown if it is open; an empty tab stays empty.
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].hint != aName) continue;
        PC1->setCurrentQuietly(i);
        if (QMdiSubWindow* window = findScreenWindow(aName)) showChild(window);
        return;
    }

    // The caption comes from the menu node, and is empty without one.
    const int tab = addTab(aData ? aData->PRONME : QString(), aName);
    if (QMdiSubWindow* window = findScreenWindow(aName)) {
        showChild(window);
        return;
    }

    // Only the first eight characters name the class; for example, a hint TfLE5401X gives
    // TfLE5401.
    const QString className = aName.left(8);
    if (!ScreenRegistry::contains(className)) {
        // The tab stays, empty.
        ShowMsgDlg(QStringLiteral("화면 클래스 %1 이(가) 등록되어 있지 않습니다.").arg(className),
                   mkError, TMessageButtons(mbOK), windowTitle(), this);
        return;
    }
    ShowStatusMsg(QStringLiteral("Program Loading..."), true);
    // Created without a parent; addChild then places it in a sub-window of its own.
    TSuperForm* screen = ScreenRegistry::create(className, nullptr);
    QMdiSubWindow* window = addChild(screen);
    m_tabs[tab].owned = window; // removing the tab destroys the screen
    showChild(window);
}

// Unlike wf_Show_Program, this always adds a new tab, even when one with the hint exists. It
// checks registration before looking for an open screen and sets the screen's Hint and caption.
// The tab owns nothing, so closing it closes the screen only when no other tab has the same hint.
void TfLM0002::wf_Show_Program_Default(const QString& aName, const QString& aPROIDD,
                                       const QString& aPRONME) {
    addTab(aPRONME, aName);
    const QString className = aName.left(8);
    if (!ScreenRegistry::contains(className)) {
        showNotReady();
        return;
    }
    if (QMdiSubWindow* window = findScreenWindow(aName)) {
        showChild(window);
        return;
    }
    ShowStatusMsg(QStringLiteral("Program Loading..."), true);
    TSuperForm* screen = ScreenRegistry::create(className, this);
    if (!screen) {
        showNotReady();
        return;
    }
    screen->Hint = aPROIDD;
    screen->setWindowTitle(ScreenClassBinding::caption(aPRONME, aPROIDD));
    showChild(addChild(screen));
    screen->repaint();
    wf_MenuAdd();
    ShowStatusMsg(QString(), false);
    // On a primary screen 800 pixels wide or less, the menu panel and the splitter handle are
    // hidden to leave the width to the screen.
    if (const QScreen* s = QGuiApplication::primaryScreen(); s && s->geometry().width() <= 800) {
        TR->hide();
        Splitter->handle(1)->hide();
    }
}

// With no tab selected (-1) the list view shows. A tab whose screen is not open leaves the work
// area as it is.
void TfLM0002::wf_tabChange() {
    const int current = PC1->currentIndex();
    if (current < 0) {
        workArea->setCurrentWidget(LV);
        return;
    }
    if (QMdiSubWindow* window = findScreenWindow(m_tabs[current].hint)) showChild(window);
}

void TfLM0002::pc1Change() {
    wf_tabChange();

    // A screen that has lost its last tab is closed through its own close handling and freed.
    int screens = 0;
    // Counts only screens whose object name starts with f; only these are compared with the number
    // of tabs.
    for (QMdiSubWindow* w : mdiChildren())
        if (const TSuperForm* s = screenOf(w); s && s->objectName().startsWith('f')) ++screens;
    // With more such screens than tabs, one screen closes per call. It is the newest one without a
    // tab of its class, or the only one when just one is left. Example: with three screens and two
    // tabs, where only the middle screen's class has no tab, the middle screen closes.
    if (screens > m_tabs.size()) {
        const QList<QMdiSubWindow*> children = mdiChildren();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            const TSuperForm* s = screenOf(*it);
            if (!s || !s->objectName().startsWith('f')) continue;
            if (screens <= 1 || !hasTabFor(ScreenClassOf(s))) {
                closeChild(*it);
                break;
            }
        }
    }
    if (m_tabs.isEmpty()) workArea->setCurrentWidget(LV);
}

// A screen in the middle of a step defers: its callback retries when the step ends, if the
// sub-window still exists, and false is returned. A screen that refuses to close keeps its window
// and also gives false. Otherwise the window leaves the area and is freed later, and the result is
// true.
bool TfLM0002::closeChild(QMdiSubWindow* window) {
    TSuperForm* screen = screenOf(window);
    if (screen && screen->CloseAfterStep([this, window = QPointer<QMdiSubWindow>(window)] {
            if (window) closeChild(window);
        }))
        return false;
    if (screen && !screen->close()) return false;
    mdiArea->removeSubWindow(window);
    window->deleteLater(); // and its screen with it
    return true;
}

bool TfLM0002::closeTab(int index) {
    // An index out of range, such as -1 from tabAt, returns false and changes nothing.
    if (index < 0 || index >= m_tabs.size()) return false;
    // Copied, because m_tabs changes below.
    const TabEntry entry = m_tabs[index];
    // A screen in the middle of a step that lets window messages run is not freed under it:
    // the tab closes once the step has ended.
    const auto closeWhenIdle = [this, id = entry.id] {
        for (int i = 0; i < m_tabs.size(); ++i)
            if (m_tabs[i].id == id) {
                closeTab(i);
                return;
            }
    };
    // An owned screen in the middle of a step defers the whole close, its tab included.
    if (entry.owned) {
        if (TSuperForm* screen = screenOf(entry.owned);
            screen && screen->CloseAfterStep(closeWhenIdle))
            return false;
    } else {
        // A screen of the main window asks its own closing question when this was its last
        // tab; a "No" keeps the screen and its tab.
        QMdiSubWindow* shown = findScreenWindow(entry.hint);
        bool otherTab = false;
        for (int i = 0; i < m_tabs.size(); ++i)
            otherTab |= i != index && m_tabs[i].hint == entry.hint;
        if (shown && !otherTab) {
            if (TSuperForm* screen = screenOf(shown);
                screen && screen->CloseAfterStep(closeWhenIdle))
                return false;
            if (!closeChild(shown)) return false;
        }
    }
    {
        const QSignalBlocker block(PC1);
        PC1->removeTab(index);
        m_tabs.removeAt(index);
    }
    // The owned sub-window is deleted at once, after its tab entry is gone.
    if (entry.owned) {
        // Screens opened from the menu belong to their tab and go with it (the sub-window owns
        // its screen).
        mdiArea->removeSubWindow(entry.owned);
        delete entry.owned;
    }
    // Shows the screen of the tab now current, and may close one screen now left without a tab.
    pc1Change();
    return true;
}

void TfLM0002::cxButton2Click() {
    closeTab(PC1->currentIndex());
}

// Matches hints with a T added in front, so wf_find_tab("fLE5401") finds a tab hinted TfLE5401; -1
// when none matches.
int TfLM0002::wf_find_tab(const QString& text) const {
    for (int i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].hint == QStringLiteral("T") + text) return i;
    return -1;
}

// An exact text match, unlike the SameScreenClass comparison findScreenWindow uses.
bool TfLM0002::hasTabFor(const QString& className) const {
    for (const TabEntry& t : m_tabs)
        if (t.hint == className) return true;
    return false;
}

// Turns the text into a class name through ScreenClassBinding before looking for a tab.
bool TfLM0002::wf_find_tab2(const QString& text) const {
    return hasTabFor(ScreenClassBinding::className(text));
}

// Brings an open screen forward without changing the selected tab; does nothing when none is open.
void TfLM0002::wf_Program_Show(const QString& className) {
    if (QMdiSubWindow* window = findScreenWindow(className)) showChild(window);
}

// Goes through wf_Show_Program_Default, so each call adds another tab.
void TfLM0002::wf_Board_Auto_Display() {
    wf_Show_Program_Default(QStringLiteral("TfLE5401"), QStringLiteral("LE5401"),
                            QStringLiteral("공지사항"));
}

void TfLM0002::Image5Click() {
    MessageBox(QStringLiteral("준비 중입니다."), QApplication::applicationName(), this);
}

int TfLM0002::tabCount() const {
    return int(m_tabs.size());
}

// Empty for an index out of range.
QString TfLM0002::tabHint(int index) const {
    return index >= 0 && index < m_tabs.size() ? m_tabs[index].hint : QString();
}

// ---- the screen host ----

TSuperForm* TfLM0002::ShowScreen(const QString& className) {
    // An open screen of the class is reused: its tab is selected and it is shown. Otherwise the
    // class is created with the window as parent and gets a new tab. The tab is captioned with the
    // screen's title and hinted with the requested name.
    if (QMdiSubWindow* window = findScreenWindow(className)) {
        if (TSuperForm* screen = screenOf(window)) {
            selectTabFor(ScreenClassOf(screen));
            showChild(window);
            return screen;
        }
    }
    if (!ScreenRegistry::contains(className)) {
        showNotReady();
        return nullptr;
    }
    ShowStatusMsg(QStringLiteral("Program Loading..."), true);
    TSuperForm* screen = ScreenRegistry::create(className, this);
    if (!screen) {
        showNotReady();
        return nullptr;
    }
    addTab(screen->windowTitle(), className);
    showChild(addChild(screen));
    ShowStatusMsg(QString(), false);
    return screen;
}

// Null when no screen of the class is open.
TSuperForm* TfLM0002::FindScreen(const QString& className) const {
    return screenOf(findScreenWindow(className));
}

// Looks first among the MDI screens, then among the print forms made here, and makes a form only
// when neither has one. A new form is a top-level window deleted together with the main window.
// m_printForms holds guarded pointers, so a form already gone is skipped.
QWidget* TfLM0002::ShowPrintForm(const QString& className) {
    if (QMdiSubWindow* window = findScreenWindow(className)) {
        window->show();
        mdiArea->setActiveSubWindow(window);
        return window->widget();
    }
    for (QWidget* form : std::as_const(m_printForms))
        if (form && SameScreenClass(ScreenClassOf(form), className)) {
            form->show();
            form->raise();
            return form;
        }
    TSuperForm* form = ScreenRegistry::create(className, nullptr);
    if (!form) return nullptr;
    // A window of its own that goes with the main window.
    connect(this, &QObject::destroyed, form, [form] { delete form; });
    m_printForms.append(form);
    form->show();
    return form;
}

// Selects the first tab whose hint matches by SameScreenClass; with no such tab, nothing changes.
void TfLM0002::selectTabFor(const QString& className) {
    for (int i = 0; i < m_tabs.size(); ++i)
        if (SameScreenClass(m_tabs[i].hint, className)) {
            PC1->setCurrentQuietly(i);
            return;
        }
}
