#pragma once

// The update launcher's window: every 3 s until it succeeds it checks S100 for newer files,
// fetches and installs them, records the version and starts the client; after two failed
// attempts it stops and shows the server on its second tab.

#include "launcher/ClientProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class RemoteConnection;
class RemoteDataset;
class TIdHTTPProgress;
class TRbProgressBar;
class TCaptionPanel;

// What the launcher is given at start.
struct TLauncherOptions {
    QString appDir;           // its own folder: the client's files are installed and started here
    QString launcherFile;     // its own executable, never replaced by an update
    QByteArray publicKey;     // the update signer's Ed25519 key (32 bytes)
    QString updateBaseUrl;    // empty: "http://" + ServerHost + ":2001/Velmorant/UpdateFiles/"
    int clientGraceMs = 3000; // how long a running client gets to close before it is killed
};

// Where the launcher meets time and the system; tests put their own in.
struct TLauncherSeams {
    std::function<void(int ms)> pause; // the fixed waits; the window keeps painting
    ClientStarter startClient;         // starts the client detached
    std::function<void()> terminate;   // ends the launcher
};

// The client file in the launcher's folder.
inline const QString kClientFile = QStringLiteral("SabelPrj");

// sURL as the client's third argument: not empty, no blank, no double quote, no control
// character.
bool IsUsableServerUrl(const QString& url);

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(TLauncherOptions options, TLauncherSeams seams = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The form's parts.
    TCaptionPanel* Title_CB = nullptr;
    QFrame* Panel1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lbl_message = nullptr;
    TRbProgressBar* RBBAR = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTimer* Timer1 = nullptr;
    std::unique_ptr<RemoteConnection> db;
    std::unique_ptr<RemoteDataset> qry2;
    TIdHTTPProgress* IdHTTPProgress = nullptr;

    void FormCreate();
    // One attempt; the timer calls it.
    void Timer1Timer();
    // True when the client may start (updated, or nothing to update); false when it failed.
    bool wf_Download_Exe();
    bool KDM_Open();
    void Open_MainForm();
    // The current user's running client from the launcher's folder; 0 when none.
    pid_t FindProcessId(const QString& exeName) const;
    void ProgressChange(QObject* Sender);
    void Button1Click();
    void Button2Click();

    const QString& ServerHost() const { return m_serverHost; }
    int FailedTries() const { return m_failedTries; }
    const TLauncherOptions& Options() const { return m_options; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void showStatus(const QString& text);
    void pause(int ms);
    QString updateBaseUrl() const;
    QStringList protectedFiles() const;

    TLauncherOptions m_options;
    TLauncherSeams m_seams;
    QString m_serverHost;
    int m_failedTries = 0;
    bool m_closing = false;
    bool m_attemptRunning = false; // the window answers events during a download
};
