#pragma once

// The main window: the frame every screen opens in, and the program's one-time start-up
// (login, splash, start check, status bar, start-up checks, the upgrade gate).

#include <QMainWindow>
#include <QTimer>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTreeWidget;
class RegistryKey;

class TfLM0002 : public QMainWindow {
    Q_OBJECT

public:
    explicit TfLM0002(QWidget* parent = nullptr);
    ~TfLM0002() override;

    enum class Startup { NotRun, NoSession, WrongStart, UpgradeRequired, Failed, Running };
    Startup startupOutcome() const { return m_outcome; }

    // Seams for tests: the modal steps of the start-up, and the splash time.
    static std::function<int(TfLM0002*)> runLogin;       // answers the login's Tag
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
    QTabBar* PC1;
    QPushButton* cxButton2;
    QFrame* TR;
    QTreeWidget* TV;
    QSplitter* Splitter;
    QTreeWidget* LV;
    QStatusBar* KStBar;
    QLabel* statusPanels[4];
    QTimer* bizTimer = nullptr;

    // The start-up sequence; runs once, on the first show.
    void FormShow();
    void WMStartup();

    // Filled by the menu, quick search and idle lock.
    void wf_Make_TreeView() {}
    void wf_LoadDuncde() {}
    void wf_BizTimer() {}

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildLayout();
    void runStartupChecks(); // steps that read the data server
    void fillStatusBar(const QString& version);
    void terminateApplication(Startup outcome);

    Startup m_outcome = Startup::NotRun;
    bool m_shown = false;
};

// The one main window of the program.
extern TfLM0002* fLM0002;
