/*
 * Runs the launcher window that updates the client and then starts it. A 3 s timer drives
 * attempts: each one reads the installed version and server from RegistryKey, connects, asks S100
 * for newer files, closes a running client, installs each file through UpdateFiles, records the
 * new version, then fetches the client's server address and starts the client detached. A failed
 * attempt raises a counter, and the third tick shows a message and switches to the server tab.
 * m_attemptRunning and m_closing guard the attempt, because pauses and the download let the window
 * keep handling events.
 */
#include "launcher/LB9001.h"

#include "launcher/IdHTTPProgress.h"
#include "launcher/RbProgressBar.h"
#include "launcher/UpdateFiles.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/MsgDlg.h"
#include "widgets/CaptionPanel.h"
#include "widgets/DelphiColor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Shown when a running client cannot be ended and when a file cannot be installed.
const QString kDownloadFailed = QStringLiteral("실행되어있는 프로그램을 닫아야합니다.");

// Each caller picks a pixel size, and the first family listed that is installed is used.
QFont gulimChe(int pixels, bool bold = false) {
    QFont font;
    // Gulim is rarely installed here; the Nanum coding face keeps the fixed-pitch look.
    font.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Pauses so the user can read each step, but lets the window paint meanwhile; clicks wait.
void waitPainting(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool IsUsableServerUrl(const QString& url) {
    if (url.isEmpty()) return false;
    for (QChar c : url)
        if (c.isSpace() || c == '"' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

// Empty seams are filled with defaults before buildForm, and FormCreate runs last because it
// starts the timer that uses every widget.
TForm1::TForm1(TLauncherOptions options, TLauncherSeams seams, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_options(std::move(options)),
      m_seams(std::move(seams)) {
    if (!m_seams.pause) m_seams.pause = waitPainting;
    if (!m_seams.startClient) m_seams.startClient = StartDetachedClient;
    if (!m_seams.terminate)
        m_seams.terminate = [this] {
            hide();
            QCoreApplication::quit();
        };
    buildForm();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::buildForm() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QApplication::applicationName());
    // The fixed size must be set before the centering at the end of buildForm, which uses width()
    // and height().
    setFixedSize(382, 300);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The title strip only paints: it is never bound to a table.
    Title_CB = new TCaptionPanel(this);
    Title_CB->setObjectName(QStringLiteral("Title_CB"));
    Title_CB->setFixedHeight(17);
    Title_CB->SetCaption(QStringLiteral(" ▣ Tavro Express System"));
    Title_CB->SetAlignment(Qt::AlignLeft);
    Title_CB->SetColor(RgbToColor(205, 205, 205));
    Title_CB->SetGradientMicColor(RgbToColor(232, 243, 253));
    Title_CB->SetCurGradientStyle(gsVertical);
    Title_CB->SetTabFillGradient(true);
    Title_CB->setFont(gulimChe(13));
    QPalette titlePalette = Title_CB->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::black);
    Title_CB->setPalette(titlePalette);
    outer->addWidget(Title_CB);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel1Layout = new QVBoxLayout(Panel1);
    panel1Layout->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(Panel1, 1);

    // The first tab shows update progress; the second shows the server and holds the retry and
    // exit buttons.
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFont(gulimChe(12));
    panel1Layout->addWidget(PageControl1);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* sheet1Layout = new QVBoxLayout(TabSheet1);
    sheet1Layout->setContentsMargins(2, 2, 2, 2);
    Panel2 = new QFrame(TabSheet1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);
    sheet1Layout->addWidget(Panel2);

    // Background picture: no artwork ships, so the panel's white shows.
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->lower();

    auto* panel2Layout = new QVBoxLayout(Panel2);
    panel2Layout->setContentsMargins(12, 12, 12, 24);
    panel2Layout->addStretch(1);
    lbl_message = new QLabel(QStringLiteral("시스템 업데이트 체크 ...."), Panel2);
    lbl_message->setObjectName(QStringLiteral("lbl_message"));
    lbl_message->setFont(gulimChe(13, true));
    panel2Layout->addWidget(lbl_message, 0, Qt::AlignHCenter);
    panel2Layout->addSpacing(8);
    RBBAR = new TRbProgressBar(Panel2);
    RBBAR->setObjectName(QStringLiteral("RBBAR"));
    RBBAR->setFixedSize(329, 25);
    // ProgressChange writes positions into this range, and SetPosition clamps any value outside
    // it.
    RBBAR->SetRange(0, 100);
    RBBAR->SetStep(1);
    panel2Layout->addWidget(RBBAR, 0, Qt::AlignHCenter);
    PageControl1->addTab(TabSheet1, QStringLiteral("업데이트"));

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* sheet2Layout = new QVBoxLayout(TabSheet2);
    sheet2Layout->setContentsMargins(24, 40, 24, 24);
    auto* serverRow = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("1번 서버 :"), TabSheet2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(TabSheet2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Read-only: the host shown is the registry's curServer, which each attempt reads again.
    Edit1->setReadOnly(true);
    serverRow->addWidget(Label1);
    serverRow->addWidget(Edit1, 1);
    sheet2Layout->addLayout(serverRow);
    sheet2Layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("확인"), TabSheet2);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("종료"), TabSheet2);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    sheet2Layout->addLayout(buttons);
    PageControl1->addTab(TabSheet2, QStringLiteral("접속IP"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer repeats, but each attempt stops it first and restarts it only after a failure.
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    db = std::make_unique<RemoteConnection>();
    db->setTimeouts(10, 30);
    // qry2 is declared after db, so it is destroyed first and never outlives the connection it
    // uses.
    qry2 = std::make_unique<RemoteDataset>(db.get());

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an available area of 1920x1040, the center (960,520) minus (191,150) puts the
        // top-left at (769,370).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TForm1::FormCreate() {
    PageControl1->setCurrentWidget(TabSheet1);
    m_failedTries = 0;
    m_serverHost = RegistryKey::info().readString(QStringLiteral("curServer"));
    Edit1->setText(m_serverHost);
    // Parented to the window, so Qt deletes it with the form.
    IdHTTPProgress = new TIdHTTPProgress(this);
    // The first attempt therefore begins 3 s after the window is created, not at once.
    Timer1->start();
}

// Trace: failedTries goes from 0 to 1 to 2 over two failed ticks, and the third tick stops the
// timer, shows the message, opens the server tab and resets the count to 0.
void TForm1::Timer1Timer() {
    // "확인" during a download restarts the timer: its tick must not start a second attempt
    // inside the running one.
    if (m_attemptRunning) return;
    m_attemptRunning = true;
    // The flag is cleared on every way out, including the early return and a caught exception.
    const QScopeGuard done([this] { m_attemptRunning = false; });
    try {
        if (m_failedTries == 2) {
            Timer1->stop();
            ShowMessage(QStringLiteral("서버를 찾지 못하였습니다. 관리자에게 문의하여 주세요..."),
                        this);
            PageControl1->setCurrentWidget(TabSheet2);
            m_failedTries = 0;
            return;
        }
        Timer1->stop();
        if (wf_Download_Exe()) {
            Open_MainForm();
        } else {
            ++m_failedTries;
            // A close during the attempt sets m_closing, and the timer must then stay off.
            if (!m_closing) Timer1->start();
        }
    } catch (...) {
        Timer1->stop(); // not reported, as before
    }
}

void TForm1::showStatus(const QString& text) {
    lbl_message->setText(text);
    // repaint paints at once, because the caller may pause or block right after.
    repaint();
}

void TForm1::pause(int ms) {
    m_seams.pause(ms);
}

QString TForm1::updateBaseUrl() const {
    if (!m_options.updateBaseUrl.isEmpty()) return m_options.updateBaseUrl;
    // Without an explicit option, the address is built from the current server host on every call.
    return AppSettings::dataServerUri(m_serverHost, QStringLiteral("UpdateFiles/"));
}

QStringList TForm1::protectedFiles() const {
    // The launcher itself and its settings are never the target of an update.
    return {m_options.launcherFile, RegistryKey::storeFileName()};
}

bool TForm1::wf_Download_Exe() {
    try {
        repaint();
        const QString installed = RegistryKey::info().readString(QStringLiteral("version"));
        // Read again on each attempt, so a changed curServer is used from the next attempt on.
        m_serverHost = RegistryKey::info().readString(QStringLiteral("curServer"));

        showStatus(QStringLiteral("시스템 버젼 체크중......"));
        pause(500);
        // A failed connection counts as a failed attempt in Timer1Timer.
        if (!KDM_Open()) return false;

        const std::vector<TUpdateRow> rows = SelectNewerFiles(*qry2, installed);
        // Nothing newer means the client may start without downloading anything.
        if (rows.empty()) {
            showStatus(QStringLiteral("Program Loading..."));
            pause(500);
            return true;
        }

        const QString client = m_options.appDir + '/' + kClientFile;
        if (FindProcessId(kClientFile) != 0) {
            ShowMessage(QStringLiteral("실행중인『Sabel Program』가 있습니다.\r"
                                       "실행을 종료하고 업데이트 합니다."),
                        this);
            // Its files are replaced only once it has really gone.
            if (!EndClientProcesses(client, m_options.clientGraceMs)) {
                ShowMessage(kDownloadFailed, this);
                return false;
            }
        }

        showStatus(QStringLiteral("시스템 업데이트 실시중......"));
        // The callback is set again on each attempt and replaces the previous one.
        IdHTTPProgress->SetOnChange([this](QObject* sender) { ProgressChange(sender); });
        const QString baseUrl = updateBaseUrl();
        const QStringList protectedList = protectedFiles();
        for (const TUpdateRow& row : rows) {
            // The bar starts from 0 for each file, so it shows the progress of one file, not of
            // the whole update.
            RBBAR->SetPosition(0);
            try {
                const QString destination =
                    UpdateDestination(m_options.appDir, row.PROGID, protectedList);
                if (destination.isEmpty())
                    throw std::runtime_error("PROGID may not be installed here");
                InstallUpdateFile(*IdHTTPProgress, UpdateFileUrl(baseUrl, row.PROGID), row.PROGID,
                                  destination, m_options.publicKey);
            } catch (const std::exception&) {
                // The version stays, so the next attempt begins again with the first row.
                if (!m_closing) ShowMessage(kDownloadFailed, this);
                return false;
            }
            pause(100);
            // The pause lets the window handle events, and a close in that time ends the loop
            // before the next file.
            if (m_closing) return false;
        }

        // The highest version of the update, whatever order the rows came in.
        RegistryKey::info().writeString(QStringLiteral("version"), HighestVersion(rows));
        // The empty text before the final message clears the label for the repaint in between.
        showStatus(QString());
        showStatus(QStringLiteral("다운로드 완료..   "));
        pause(500);
        showStatus(QStringLiteral("Program Loading..."));
        pause(500);
        return true;
    } catch (...) {
        return false;
    }
}

// Disconnecting first makes a connection left open by an earlier attempt take the current host and
// credentials. On failure it disconnects again and reports false.
bool TForm1::KDM_Open() {
    try {
        db->setServerUri(AppSettings::dataServerUri(m_serverHost, QStringLiteral("MainLogin")));
        db->setClientId(QStringLiteral("Login"));
        db->setUserName(AppSettings::dataServerUser());
        db->setPassword(AppSettings::dataServerPassword());
        db->disconnect();
        db->connect();
        return true;
    } catch (...) {
        db->disconnect();
        return false;
    }
}

// Asks the stored procedure for the client's server address and passes it as the client's third
// argument. After a successful start and after any exception, including a client that did not
// start, it disconnects and ends the launcher.
void TForm1::Open_MainForm() {
    try {
        qry2->close();
        qry2->setSql(QStringLiteral("call SP_GET_SERVER_URL()"));
        qry2->clearParams();
        qry2->open();
        // Emptiness is read before close, which would discard the result.
        const bool hasRow = !qry2->isEmpty();
        QString url;
        if (hasRow) {
            qry2->first();
            url = qry2->fieldByName(QStringLiteral("sURL")).asString();
        }
        qry2->close();
        if (!hasRow || !IsUsableServerUrl(url)) {
            // The timer stays off: the user retries from the second tab.
            MessageBox(QStringLiteral("접속중 장애가 발생하였습니다. 재접속하여 주세요."),
                       QStringLiteral("시스템"), this);
            return;
        }
        // The address is one argument of a list: no shell ever splits or interprets it.
        if (!m_seams.startClient(m_options.appDir + '/' + kClientFile,
                                 {QStringLiteral("START"), QStringLiteral("ID"), url}))
            throw std::runtime_error("the client did not start");
        db->disconnect();
        m_seams.terminate();
    } catch (...) {
        db->disconnect();
        m_seams.terminate();
    }
}

pid_t TForm1::FindProcessId(const QString& exeName) const {
    // Looks the client up by its full path in the launcher's folder, not by name alone.
    return ::FindProcessId(m_options.appDir + '/' + exeName);
}

void TForm1::ProgressChange(QObject*) {
    // The transfer runs on its own thread, so painting needs no pause or message pumping here.
    RBBAR->SetPosition(IdHTTPProgress->Progress());
}

void TForm1::Button1Click() {
    // A tick during a running attempt returns at once because of m_attemptRunning.
    Timer1->start();
}

void TForm1::Button2Click() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // m_closing is set before Abort, so the download that Abort makes fail ends the attempt
    // without a message and without restarting the timer.
    m_closing = true;
    Timer1->stop();
    if (IdHTTPProgress) IdHTTPProgress->Abort();
    QWidget::closeEvent(event);
}
