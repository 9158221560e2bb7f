/*
 * Builds the program's main window and runs its one-time start-up. The constructor lays out the
 * top band, the splitter with the menu tree and a stacked work area, and the status bar. The first
 * showEvent queues FormShow, which runs these steps in order: the login, a splash while the
 * business timer starts, the START argument check, the menu tree, the status bar and the
 * data-server checks. It then either shows the upgrade gate or queues WMStartup. Each way out
 * records a Startup outcome, and terminateApplication ends the event loop. The login step, the
 * upgrade step and the splash time are static members, so they can be replaced.
 */
#include "app/LM0002.h"

#include "app/Loading.h"
#include "app/MenuTree.h"
#include "app/ScreenTabBar.h"
#include "framework/ScreenRegistry.h"
#include "framework/SuperForm.h"
#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "shell/BizTimer.h"
#include "shell/KDM.h"
#include "shell/Login.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/DateTimeFormat.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

// The destructor resets this to null only while it points at the window being destroyed; the
// constructor never assigns it.
TfLM0002* fLM0002 = nullptr;

// Default login step: runs the login dialog modally and answers its Tag. FormShow treats a Tag of
// 2 as no session and ends the program.
std::function<int(TfLM0002*)> TfLM0002::runLogin = [](TfLM0002* owner) {
    TfLogin login(owner);
    login.exec();
    return login.Tag;
};

// Default upgrade step: shows the upgrade form modally. FormShow calls it whenever updateprg is
// not C and then ends the program.
std::function<void(TfLM0002*)> TfLM0002::runUpgradeGate = [](TfLM0002* owner) {
    Tfaddupdate3 gate(owner);
    gate.exec();
};

// How long FormShow keeps the splash up while pending events run, in milliseconds.
int TfLM0002::splashMilliseconds = 1000;

namespace {

// The menu panel's width before the menu is read.
constexpr int kMenuWidth = 225;

// Run at start-up for employees only. runStartupChecks shows one notice when this yields any row,
// whatever the rows hold.
const char* const kLowBlocksSql =
    "SELECT A.TAKCDE, A.TAKCD1, C.CDENME, A.LITNUM, E.TOONUM - E.CURNUM AS REMAIN "
    "FROM J115 A "
    "INNER JOIN J110 E ON E.TAKCDE = A.TAKCDE AND E.TAKCD1 = A.TAKCD1 "
    "LEFT OUTER JOIN J104 C ON C.JOBCDE = 'C-025' AND C.CDEKEY = A.TAKCDE "
    "WHERE E.USECHK ='Y'  AND (E.NXTFRM = 0) AND  ((E.TOONUM - E.CURNUM) < A.LITNUM)";

// Makes a child frame carrying the given object name.
QFrame* panel(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// A width of zero or less leaves the label's width free, as Image3 and Image4 use.
QLabel* picture(QWidget* parent, const char* name, int width) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (width > 0) l->setFixedWidth(width);
    return l;
}

// Lets pending work run for a while, as the start-up's pauses do.
void pause(int ms) {
    // Each pass runs events for up to 50 ms and then sleeps 10 ms. The wait therefore lasts at
    // least ms and can overrun by one pass. A value of zero or less returns at once.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

} // namespace

// Registers this window as the screen host first, then builds every widget, then wires the extras,
// then applies the form-create settings.
TfLM0002::TfLM0002(QWidget* parent) : QMainWindow(parent) {
    ScreenHost::setInstance(this);
    setObjectName(QStringLiteral("fLM0002"));
    setWindowTitle(QStringLiteral("해외특송관리 솔루션"));
    buildLayout();
    wireExtras();
    FormCreate();
}

TfLM0002::~TfLM0002() {
    if (fLM0002 == this) fLM0002 = nullptr;
}

// Builds all widgets and wires the tab strip, the close button, the icons and the menu's
// openProgram callback to this window. The work area is a stack: its first page is the list view
// LV and its second the MDI area. showChild switches to the MDI area; wf_tabChange and pc1Change
// switch back to LV.
void TfLM0002::buildLayout() {
    auto* central = new QWidget(this);
    central->setStyleSheet(QStringLiteral("background: white;"));
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Top band: logo, banner with icons and the quick search, and the open-screen tabs.
    kcPanel2 = panel(central, "kcPanel2");
    // The 52-pixel banner row on top leaves 30 pixels for the tab row below it.
    kcPanel2->setFixedHeight(82);
    auto* band = new QHBoxLayout(kcPanel2);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    kcPanel5 = panel(kcPanel2, "kcPanel5");
    // One pixel wider than the menu panel (225 + 1 = 226), so the logo lines up over the tree. The
    // splitter handler and fitMenuWidth keep this relation when the panel changes.
    kcPanel5->setFixedWidth(kMenuWidth + 1);
    Image3 = picture(kcPanel5, "Image3", 0);
    Image3->setText(QStringLiteral("Sabel"));
    Image3->setAlignment(Qt::AlignCenter);
    Image3->setStyleSheet(
        QStringLiteral("background: #1f4e8c; color: white; font-size: 24px; font-weight: bold;"));
    (new QVBoxLayout(kcPanel5))->addWidget(Image3);
    kcPanel5->layout()->setContentsMargins(0, 0, 0, 0);
    band->addWidget(kcPanel5);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    Panel5 = panel(kcPanel2, "Panel5");
    Panel5->setFixedHeight(52);
    auto* row = new QHBoxLayout(Panel5);
    row->setContentsMargins(0, 0, 0, 0);
    Image4 = picture(Panel5, "Image4", 0);
    Image4->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #dfe9f7, stop:1 white);"));
    row->addWidget(Image4, 1);
    Panel4 = panel(Panel5, "Panel4");
    Panel4->setFixedWidth(215);
    auto* search = new QHBoxLayout(Panel4);
    EdtDuncde = new QComboBox(Panel4);
    EdtDuncde->setObjectName(QStringLiteral("EdtDuncde"));
    EdtDuncde->setEditable(true);
    EdtDuncde->setFixedWidth(133);
    EdtDuncde->setEditText(QStringLiteral("송장번호"));
    cxButton1 = new QPushButton(QStringLiteral("조 회"), Panel4);
    search->addWidget(EdtDuncde);
    search->addWidget(cxButton1);
    row->addWidget(Panel4);
    Image1 = picture(Panel5, "Image1", 40);
    Image6 = picture(Panel5, "Image6", 44);
    Image5 = picture(Panel5, "Image5", 40);
    row->addWidget(Image1);
    row->addWidget(Image6);
    row->addWidget(Image5);
    right->addWidget(Panel5);

    auto* tabsRow = new QHBoxLayout;
    PC1 = new ScreenTabBar(kcPanel2, kcPanel2);
    PC1->setObjectName(QStringLiteral("PC1"));
    cxButton2 = new QPushButton(QStringLiteral("닫 기"), kcPanel2);
    cxButton2->setFixedWidth(74);
    tabsRow->addWidget(PC1, 1);
    tabsRow->addWidget(PC1->goButton());
    tabsRow->addWidget(cxButton2);
    right->addLayout(tabsRow);
    band->addLayout(right, 1);
    outer->addWidget(kcPanel2);

    // Menu tree on the left, the work area on the right.
    Splitter = new QSplitter(Qt::Horizontal, central);
    Splitter->setHandleWidth(8);
    TR = panel(Splitter, "TR");
    TV = new TMenuTreeWidget(TR);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setIndentation(22);
    QFont treeFont(QStringLiteral("굴림체"));
    treeFont.setPixelSize(12);
    TV->setFont(treeFont);
    (new QVBoxLayout(TR))->addWidget(TV);
    TR->layout()->setContentsMargins(0, 0, 0, 0);
    workArea = new QStackedWidget(Splitter);
    LV = new QTreeWidget(workArea);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setRootIsDecorated(false);
    LV->setHeaderLabels(
        {QStringLiteral("프로그램명"), QStringLiteral("프로그램ID"), QStringLiteral("설  명")});
    LV->header()->resizeSection(0, 300);
    LV->header()->resizeSection(1, 80);
    LV->header()->resizeSection(2, 500);
    mdiArea = new QMdiArea(workArea);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    workArea->addWidget(LV);
    workArea->addWidget(mdiArea);
    Splitter->addWidget(TR);
    Splitter->addWidget(workArea);
    // 225 pixels for the menu and 968 for the work area; only the work area stretches when the
    // window grows.
    Splitter->setSizes({kMenuWidth, 968});
    Splitter->setStretchFactor(1, 1);
    // The logo above the tree keeps the tree's width.
    connect(Splitter, &QSplitter::splitterMoved, this,
            [this] { kcPanel5->setFixedWidth(TR->width() + 1); });
    outer->addWidget(Splitter, 1);

    // The menu tree fills TV and LV and opens a program through openProgram, which goes to
    // wf_Show_Program.
    menu = new TMenuTree(TV, LV, this);
    menu->openProgram = [this](const QString& className, TNodeData* data) {
        wf_Show_Program(className, data);
    };

    // A tab change runs pc1Change, which shows the new tab's screen and may close one screen left
    // without a tab.
    connect(PC1, &QTabBar::currentChanged, this, [this] { pc1Change(); });
    connect(PC1, &QTabBar::tabCloseRequested, this, [this](int index) { closeTab(index); });
    connect(cxButton2, &QPushButton::clicked, this, &TfLM0002::cxButton2Click);
    PC1->installEventFilter(this); // a middle click closes a tab
    // Left releases on these three icons are handled in eventFilter: printer setup, the notice
    // board and a not-ready notice.
    for (QLabel* icon : {Image1, Image5, Image6})
        icon->installEventFilter(this);
    Image1->setToolTip(QStringLiteral("프린터 설정"));
    Image6->setToolTip(QStringLiteral("공지사항"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(32, 32));
    Image6->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Image5->setPixmap(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(32, 32));

    KStBar = new QStatusBar(this);
    KStBar->setObjectName(QStringLiteral("KStBar"));
    KStBar->setFixedHeight(24);
    KStBar->setSizeGripEnabled(false);
    // Panel 0 shows the version, panel 1 the customer or department name, panel 2 the user id and
    // name, and panel 3 the date. Only panel 3 stretches.
    const int widths[4] = {550, 100, 160, 50};
    const Qt::Alignment aligns[4] = {Qt::AlignLeft, Qt::AlignCenter, Qt::AlignCenter,
                                     Qt::AlignRight};
    for (int i = 0; i < 4; ++i) {
        statusPanels[i] = new QLabel(KStBar);
        statusPanels[i]->setMinimumWidth(widths[i]);
        statusPanels[i]->setAlignment(aligns[i] | Qt::AlignVCenter);
        KStBar->addWidget(statusPanels[i], i == 3 ? 1 : 0);
    }
    setStatusBar(KStBar);
}

// Sets gDAEUSE to Y and places the window at the top-left corner. On a primary screen 800 pixels
// wide or less, the window is sized to 800 by 576.
void TfLM0002::FormCreate() {
    gDAEUSE = QStringLiteral("Y");
    move(0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && screen->geometry().width() <= 800)
        resize(800, 576);
}

// m_shown keeps later shows, such as a restore after minimizing, from starting the start-up again.
// The queued call lets showEvent return before any modal dialog opens.
void TfLM0002::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    // The start-up runs its modal login from the event loop, once the window is on screen.
    QMetaObject::invokeMethod(this, &TfLM0002::FormShow, Qt::QueuedConnection);
}

// The event loop always exits with code 0, whatever the outcome; callers tell outcomes apart
// through startupOutcome.
void TfLM0002::terminateApplication(Startup outcome) {
    m_outcome = outcome;
    QCoreApplication::exit(0);
}

// Any outcome other than NotRun means the start-up already ran, so a second call does nothing.
void TfLM0002::FormShow() {
    if (m_outcome != Startup::NotRun) return;
    gMainForm = this;

    const RegistryKey info = RegistryKey::info();
    const QString version = info.readString(QStringLiteral("version"));
    gCurServer = info.readString(QStringLiteral("curserver"));
    const QString updateprg = info.readString(QStringLiteral("updateprg"));
    gServerUri = ParamStr(3);

    // A login Tag of 2 ends the program with NoSession before the splash or the timer exist; any
    // other Tag continues.
    if (runLogin(this) == 2) {
        terminateApplication(Startup::NoSession);
        return;
    }

    {
        // The splash lives only inside this block, so it is destroyed right after the pause. The
        // business timer made here is parented to the window, outlives the splash and calls
        // wf_BizTimer every second.
        TfLoading splash(this);
        splash.show();
        splash.repaint();
        // Draws the splash at once, before the timer set-up and the pause.
        QCoreApplication::processEvents();

        bizTimer = new TbizTimer(this);
        connect(bizTimer, &QTimer::timeout, this, &TfLM0002::wf_BizTimer);
        bizTimer->start(1000);

        pause(splashMilliseconds);
        splash.repaint();
        splash.close();
    }

    move(0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && screen->geometry().width() <= 800)
        resize(800, 576);
    gReconnectOn = true;
    wf_LoadDuncde();
    gHomeDir = info.readString(QStringLiteral("HomeDir"));

    // The first argument is compared in upper case, so start and Start pass as well. Any other
    // value ends the program with WrongStart, after the login has already run.
    if (ParamStr(1).toUpper() != QLatin1String("START")) {
        ShowMessage(QStringLiteral("실행할 수 없는 파일입니다. "), this);
        terminateApplication(Startup::WrongStart);
        return;
    }

    // A DataError from any of these steps stops the start-up with the outcome Failed and shows its
    // message. The tree is then not expanded, and the event loop is not ended here.
    try {
        wf_Make_TreeView();
        repaint();
        fillStatusBar(version);
        runStartupChecks();
    } catch (const DataError& e) {
        // The rest of the start-up, the upgrade gate and the notice board included, does not run.
        m_outcome = Startup::Failed;
        ShowMsgDlg(e.message(), mkError, TMessageButtons(mbOK), windowTitle(), this);
        return;
    }
    TV->expandAll();
    // No input-method reset here: the desktop's input method keeps its own state per window.

    if (updateprg != QLatin1String("C")) {
        runUpgradeGate(this);
        ShowMessage(QStringLiteral("프로그램 종료후 재 로그인해 주세요.."), this);
        terminateApplication(Startup::UpgradeRequired);
        return;
    }

    // Running is recorded before WMStartup, which is queued so it runs after FormShow has
    // returned.
    m_outcome = Startup::Running;
    QMetaObject::invokeMethod(this, &TfLM0002::WMStartup, Qt::QueuedConnection);
}

// Panel 1 shows the customer name for customers and the department name for every other user kind.
// Panel 3 shows today's date in the program's own format pattern.
void TfLM0002::fillStatusBar(const QString& version) {
    statusPanels[0]->setText(QStringLiteral("버전:") + version);
    statusPanels[1]->setText(gUserKind == UserKind::Customer ? gCUSNME : gDPTNME);
    statusPanels[2]->setText(gUSERID + '/' + gUSERNM);
    statusPanels[3]->setText(
        FormatDateTime(QStringLiteral("yyyy 년 mm 월 dd 일"), QDateTime::currentDateTime()));
}

// Reads three things through fKDM's connection: the GAECHK of the first row of J733 (kept only
// when a row exists), the WEBURL of J114, and, for employees, the result of the low-block query.
void TfLM0002::runStartupChecks() {
    RemoteDataset qry_j733(&fKDM->db);
    qry_j733.setSql(QStringLiteral(" SELECT * FROM J733 ORDER BY GAECHK DESC LIMIT 1 "));
    qry_j733.open();
    if (!qry_j733.eof()) gGAECHK = qry_j733.fieldByName(QStringLiteral("GAECHK")).asString();

    RemoteDataset qry_j114(&fKDM->db);
    qry_j114.setSql(QStringLiteral(" SELECT  TAKCDE, WEBURL, WEBUR2 FROM J114 "));
    qry_j114.open();
    gWEBURL = qry_j114.fieldByName(QStringLiteral("WEBURL")).asString();

    if (gUserKind == UserKind::Employee) {
        RemoteDataset AdminSql(&fKDM->db);
        AdminSql.setSql(QString::fromLatin1(kLowBlocksSql));
        AdminSql.open();
        if (!AdminSql.eof())
            ShowMsgDlg(QStringLiteral("접수체번 송장 제한을 확인해 주세요.\r"), mkInformation,
                       TMessageButtons(mbOK), windowTitle(), this);
    }
}

void TfLM0002::WMStartup() {
    // The notice board opens once it is on screen; until its screen exists there is nothing to
    // open.
    if (ScreenRegistry::contains(QStringLiteral("TfLE5401"))) wf_Board_Auto_Display();
}

// Builds the menu through the menu tree, then widens the menu panel to fit it. The menu tree's own
// result is returned unchanged.
bool TfLM0002::wf_Make_TreeView() {
    const bool made = menu->wf_Make_TreeView();
    fitMenuWidth();
    return made;
}

// The menu panel opens wide enough for its longest name, folded or not, within a third of the
// window; a narrower panel scrolls sideways.
void TfLM0002::fitMenuWidth() {
    // Walks every item, folded ones included, and keeps the widest of indentation plus icon plus
    // text plus a 12-pixel margin. Example: at depth 1 with indentation 22, a 16-pixel icon and
    // 150-pixel text, the item needs 2*22 + 16 + 150 + 12 = 222.
    const QFontMetrics fm(TV->font());
    int widest = 0;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        widest = std::max(widest, (depth + 1) * TV->indentation() + TV->iconSize().width() +
                                      fm.horizontalAdvance(item->text(0)) + 12);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < TV->topLevelItemCount(); ++i)
        walk(TV->topLevelItem(i), 0);
    // Adds both borders and a vertical scroll bar's width, so the wanted width still fits the text
    // when the scroll bar shows.
    const int frame = 2 * TV->frameWidth() + TV->verticalScrollBar()->sizeHint().width();
    // The cap is a third of the window, but never less than 225. Example: with a window 1200 wide,
    // widest 330 and frame 20, the result is min(350, max(400, 225)) = 350.
    const int wanted = std::min(widest + frame, std::max(width() / 3, kMenuWidth));
    QList<int> sizes = Splitter->sizes();
    // The panel only ever grows. A panel already as wide as wanted stays as it is, and so does a
    // splitter without exactly two parts.
    if (sizes.size() != 2 || sizes[0] >= wanted) return;
    // The work area gives up the difference, but not below zero. Example: sizes 225 and 968 with
    // wanted 350 become 350 and 843.
    sizes[1] = std::max(sizes[1] - (wanted - sizes[0]), 0);
    sizes[0] = wanted;
    Splitter->setSizes(sizes);
    kcPanel5->setFixedWidth(TR->width() + 1);
}

// Only button releases are handled. A middle release on the tab bar closes the tab under the
// pointer and is consumed; off any tab, tabAt gives -1, which closeTab ignores. Left releases on
// the icons run their action and still pass on to the base filter.
bool TfLM0002::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == PC1 && me->button() == Qt::MiddleButton) {
            closeTab(PC1->tabAt(me->position().toPoint()));
            return true;
        }
        if (me->button() == Qt::LeftButton) {
            if (watched == Image1)
                wf_Show_Program_Default(QStringLiteral("TfPR0001"), QStringLiteral("PR0001"),
                                        QStringLiteral("프린터 설정"));
            else if (watched == Image6)
                wf_Board_Auto_Display();
            else if (watched == Image5)
                Image5Click();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Asks the screens in creation order. The first one in the middle of a step cancels this close and
// gets a callback that retries the close when its step ends, if the window still exists. The data
// connection is dropped only when no screen holds the close back.
void TfLM0002::closeEvent(QCloseEvent* event) {
    // A screen in the middle of a step keeps the program, and its connection, until it ends.
    for (QMdiSubWindow* window : mdiChildren())
        if (TSuperForm* screen = screenOf(window);
            screen && screen->CloseAfterStep([self = QPointer<TfLM0002>(this)] {
                if (self) self->close();
            })) {
            event->ignore();
            return;
        }
    if (fKDM) fKDM->db.disconnect();
    QMainWindow::closeEvent(event);
}
