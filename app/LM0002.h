#pragma once

// The main window: the frame every screen opens in, and the program's one-time start-up
// (login, splash, start check, status bar, start-up checks, the upgrade gate).

#include "framework/ScreenHost.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <functional>

class QComboBox;
class QFrame;
class QMdiArea;
class QMdiSubWindow;
class QStackedWidget;
class TMenuTree;
class TMenuTreeWidget;
class TSuperForm;
struct TNodeData;
class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;
class ScreenTabBar;
class QTreeWidget;
class RegistryKey;
class TbizTimer;

class TfLM0002 : public QMainWindow, public ScreenHost {
    Q_OBJECT

public:
    explicit TfLM0002(QWidget* parent = nullptr);
    ~TfLM0002() override;

    enum class Startup { NotRun, NoSession, WrongStart, UpgradeRequired, Failed, Running };
    Startup startupOutcome() const { return m_outcome; }

    // Seams for tests: the modal steps of the start-up, and the splash time.
    static std::function<int(TfLM0002*)> runLogin;        // answers the login's Tag
    static std::function<void(TfLM0002*)> runUpgradeGate; // shows the upgrade form modally
    static int splashMilliseconds;

    QFrame* kcPanel2;
    QFrame* kcPanel5;
    QLabel* Image3;
    QFrame* Panel5;
    QLabel* Image4;
    QLabel* Image1;
    QLabel* Image6;
    QLabel* Image5;
    QFrame* Panel4;
    QComboBox* EdtDuncde;
    QPushButton* cxButton1;
    ScreenTabBar* PC1;
    QPushButton* cxButton2;
    QFrame* TR;
    TMenuTreeWidget* TV;
    QSplitter* Splitter;
    QStackedWidget* workArea; // the list view while no screen is open, else the screens
    QTreeWidget* LV;
    QMdiArea* mdiArea;
    TMenuTree* menu;
    QStatusBar* KStBar;
    QLabel* statusPanels[4];
    TbizTimer* bizTimer = nullptr;

    // The start-up sequence; runs once, on the first show.
    void FormShow();
    void WMStartup();

    bool wf_Make_TreeView();
    // Quick waybill search and idle lock (MainExtras.cpp).
    void wf_LoadDuncde();
    void wf_BizTimer();
    void cxButton1Click();
    void RbButton1Click() { cxButton1Click(); } // bound to no control
    void EdtDuncdeClick();
    void EdtDuncdeEnter() { EdtDuncdeClick(); }
    void EdtDuncdeKeyDown() {} // Enter does not search

    // Extras, most bound to no control (MainExtras.cpp).
    int ThreadsRunning = 0;
    void Image6MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void About1Click();
    void mi_AboutClick() { About1Click(); }
    void mi_helpClick();
    void mi_QrpViewClick();
    void N69Click();
    void N56Click() {}
    void N57Click() {}
    void tb_RunClick() {}
    void ToolButton6Click() { close(); }
    void mi_ExitClick();
    void tb_CloseClick();
    void lbl2Click();
    void SpeedButton3Click();
    void mi_ReLoginClick();
    void GaugeDisplay() {}
    void wf_Init_Form() {}
    void wf_authority_Check() {}
    void wf_Make_MiJob() {}
    void ThreadDone() { --ThreadsRunning; }
    void wf_Make_Master();

    // Screens and tabs.
    void wf_Show_Program(const QString& aName, const TNodeData* aData);
    void wf_Show_Program_Default(const QString& aName, const QString& aPROIDD,
                                 const QString& aPRONME);
    void wf_tabChange();
    void pc1Change();
    bool closeTab(int index); // false when the screen refused to close
    void cxButton2Click();
    int wf_find_tab(const QString& text) const;
    bool wf_find_tab2(const QString& text) const;
    void wf_Program_Show(const QString& className);
    void wf_Board_Auto_Display();
    void wf_MenuAdd() {}
    void Image5Click();
    int tabCount() const;
    QString tabHint(int index) const;
    QList<QMdiSubWindow*> mdiChildren() const;

    // The screen host: screens open each other through these.
    TSuperForm* ShowScreen(const QString& className) override;
    TSuperForm* FindScreen(const QString& className) const override;
    QWidget* ShowPrintForm(const QString& className) override;
    TSuperForm* ShowTrackingScreen(const QString& number, QWidget* caller) override;
    // The tracking-screen protocol that every caller and the quick search share; prepare runs
    // on a newly made screen before it displays the number.
    TSuperForm* wf_ShowTracking(const QString& number, QWidget* caller,
                                const std::function<void(TSuperForm*)>& prepare = {});

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildLayout();
    void fitMenuWidth();
    void wireExtras();       // quick search box, reconnect form (MainExtras.cpp)
    void runStartupChecks(); // steps that read the data server
    void fillStatusBar(const QString& version);
    void terminateApplication(Startup outcome);
    bool eventFilter(QObject* watched, QEvent* event) override;

    struct TabEntry {
        QString hint;                  // the class name the tab stands for
        QPointer<QMdiSubWindow> owned; // the screen the tab owns (opened from the menu)
        quint64 id = 0;                // finds the tab again after a close that waited
    };
    int addTab(const QString& caption, const QString& hint);
    QMdiSubWindow* addChild(TSuperForm* screen);
    void showChild(QMdiSubWindow* window);
    bool closeChild(QMdiSubWindow* window);
    void screenGone(const QString& className);
    // The open screen of the class, the one opened last; by ScreenClassOf, the one rule.
    QMdiSubWindow* findScreenWindow(const QString& className) const;
    bool hasTabFor(const QString& className) const;
    void selectTabFor(const QString& className);
    static TSuperForm* screenOf(const QMdiSubWindow* window);
    // The notice of a screen that cannot be opened (not registered, or its creation failed).
    void showNotReady();

    QList<TabEntry> m_tabs;
    quint64 m_lastTabId = 0;
    QList<QPointer<QWidget>> m_printForms; // forms shown outside the tabs

    Startup m_outcome = Startup::NotRun;
    bool m_shown = false;
};

// The one main window of the program.
extern TfLM0002* fLM0002;
