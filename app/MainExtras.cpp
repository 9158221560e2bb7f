// The main window's quick waybill search, idle lock and smaller handlers, and the about box.

#include "app/MainExtras.h"

#include "app/LM0002.h"
#include "app/MenuTree.h"
#include "app/ScreenTabBar.h"
#include "framework/HelpTopics.h"
#include "framework/ScreenRegistry.h"
#include "framework/SuperForm.h"
#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "shell/BizTimer.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"
#include "shell/QuickSearch.h"
#include "shell/ReconForm.h"
#include "shell/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

// Prefills the dialog with the caller's value. The value is overwritten only when OK is pressed,
// so a cancel leaves it as it was.
InputQueryFn InputQuery = [](QWidget* owner, const QString& caption, const QString& prompt,
                             QString& value) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok) value = text;
    return ok;
};

StartProgramFn StartProgram = [](const QString& program) {
    // Starts the program with no arguments and does not wait for it. The result is only whether
    // the process could be started.
    return QProcess::startDetached(program, {});
};

namespace {

// Both settings readers below use this key; a missing or empty value there means the built-in
// default.
const QString kSettingsKey = QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\Settings");

// Runs a handler on a press into, or the focus of, the search box's line.
class PromptClearer : public QObject {
public:
    PromptClearer(QObject* parent, std::function<void()> onEnter)
        : QObject(parent), m_onEnter(std::move(onEnter)) {}
    // The handler runs before the line edit sees the press or focus. The base result is returned,
    // so the event is never swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
            m_onEnter();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

// Hands the number to the tracking screen and lets it show the waybill.
void displayOn(TSuperForm* screen, const QString& number) {
    // The number is set through the "text" property, so any widget type with that property works.
    // Without a DUNCDE_SA child, only the display call runs; invoking by name does nothing if the
    // screen has no such method.
    if (QObject* edit = screen->findChild<QObject*>(QStringLiteral("DUNCDE_SA")))
        edit->setProperty("text", number);
    QMetaObject::invokeMethod(screen, "wf_Display", Qt::DirectConnection);
}

} // namespace

QString TestLauncherCode() {
    const QString code = RegistryKey(kSettingsKey).readString(QStringLiteral("TestLauncherCode"));
    return code.isEmpty() ? QStringLiteral("kq") : code;
}

QString MakerWebAddress() {
    const QString url = RegistryKey(kSettingsKey).readString(QStringLiteral("MakerWebAddress"));
    return url.isEmpty() ? QStringLiteral("http://www.kalvosoft.com") : url;
}

// ---- the main window: wiring ----

void TfLM0002::wireExtras() {
    EdtDuncde->setInsertPolicy(QComboBox::NoInsert); // Enter does not add or search
    QLineEdit* line = EdtDuncde->lineEdit();
    // Forces typed text to upper case, for example "ab12" becomes "AB12". setText moves the cursor
    // to the end, so the old position is restored; text that is already upper case is left alone.
    connect(line, &QLineEdit::textEdited, this, [line](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int cursor = line->cursorPosition();
        line->setText(upper);
        line->setCursorPosition(cursor);
    });
    // The filter is parented to the main window, so it lives as long as the window. Any click into
    // or focus of the line clears the prompt through EdtDuncdeClick.
    line->installEventFilter(new PromptClearer(this, [this] { EdtDuncdeClick(); }));
    connect(cxButton1, &QPushButton::clicked, this, &TfLM0002::cxButton1Click);

    // The reconnect dialog runs with the main window as its owner whenever the data module asks
    // for it.
    if (fKDM) fKDM->setReconnectDialogRunner([this](TfKDM*) { return RunReconForm(this); });
}

// ---- quick waybill search ----

void TfLM0002::wf_LoadDuncde() {
    const QString home = RegistryKey::info().readString(QStringLiteral("HomeDir"));
    const QString text = EdtDuncde->currentText();
    // clear() also empties the edit text, so the text is saved first and put back after the day's
    // history is loaded.
    EdtDuncde->clear();
    EdtDuncde->addItems(ReadDayWaybillHistory(DayWaybillHistoryFile(home)));
    EdtDuncde->setEditText(text);
}

void TfLM0002::EdtDuncdeClick() {
    // Only the exact prompt text is cleared; anything the user typed stays.
    if (EdtDuncde->currentText() == kQuickSearchPrompt) EdtDuncde->setEditText(QString());
}

void TfLM0002::cxButton1Click() {
    workArea->setCurrentWidget(mdiArea); // the list view goes
    const QString text = EdtDuncde->currentText();
    if (text.isEmpty()) return;

    // An open screen takes the text as typed and adds it to the list itself.
    const bool open = findScreenWindow(kTrackingClass) != nullptr;
    try {
        // A failure while normalising or while creating the screen lands in the catch below as the
        // not-ready notice.
        const QString number = open ? text : NormalizeScanCode(text);
        // The prepare step runs only when a new screen is created. It sets the hint and a title
        // such as "<caption>-<number>" before the screen is shown.
        TSuperForm* screen = wf_ShowTracking(number, this, [number](TSuperForm* made) {
            made->Hint = kTrackingClass;
            made->setWindowTitle(kTrackingCaption + '-' + number);
        });
        // Reusing an open screen skips focusing, the menu entry and the list trim. Those apply
        // only to a newly made screen.
        if (!screen || open) return;
        screen->repaint();
        if (auto* edit = screen->findChild<QWidget*>(QStringLiteral("DUNCDE_SA"))) {
            edit->setFocus();
            // Selecting all lets the next scan overwrite the number instead of appending to it.
            QMetaObject::invokeMethod(edit, "selectAll", Qt::DirectConnection);
        }
        wf_MenuAdd();
        ShowStatusMsg(QString(), false);
        // TrimQuickSearchList may change the combo's edit text, so what is shown is kept and put
        // back afterwards.
        const QString shown = EdtDuncde->currentText();
        TrimQuickSearchList(EdtDuncde, text);
        EdtDuncde->setEditText(shown);
    } catch (const std::exception&) {
        showNotReady();
    }
}

TSuperForm* TfLM0002::ShowTrackingScreen(const QString& number, QWidget* caller) {
    // Callers that must not see exceptions use this wrapper. Any failure becomes the not-ready
    // notice and a null result.
    try {
        return wf_ShowTracking(number, caller);
    } catch (const std::exception&) {
        showNotReady();
        return nullptr;
    }
}

TSuperForm* TfLM0002::wf_ShowTracking(const QString& number, QWidget* caller,
                                      const std::function<void(TSuperForm*)>& prepare) {
    // There is only one tracking screen: an open one gets the new number and is brought forward.
    // Its tab is re-added if it is missing, otherwise it is selected through setCurrentQuietly.
    if (QMdiSubWindow* window = findScreenWindow(kTrackingClass)) {
        TSuperForm* screen = screenOf(window);
        displayOn(screen, number);
        showChild(window);
        const int tab = wf_find_tab(kTrackingFormName);
        if (tab < 0)
            addTab(kTrackingCaption, kTrackingClass);
        else
            PC1->setCurrentQuietly(tab);
        return screen;
    }

    // The tab is added before checking whether the screen class is registered.
    addTab(kTrackingCaption, kTrackingClass);
    if (!ScreenRegistry::contains(kTrackingClass)) {
        // The tab stays, empty.
        showNotReady();
        return nullptr;
    }
    ShowStatusMsg(QStringLiteral("Program Loading..."), true);
    // The caller becomes the parent when given, so the new screen is tied to the screen that asked
    // for it.
    TSuperForm* screen = ScreenRegistry::create(kTrackingClass, caller ? caller : this);
    if (!screen) {
        showNotReady();
        return nullptr;
    }
    // Running prepare before addChild means the title and hint are set before the window first
    // appears.
    if (prepare) prepare(screen);
    showChild(addChild(screen));
    // A screen that opened it for its own rows takes it along when it goes.
    if (caller && caller != this) {
        // The QPointer turns null if the screen is closed and deleted first, so a later destroyed
        // signal from the caller deletes nothing twice.
        const QPointer<TSuperForm> made(screen);
        connect(caller, &QObject::destroyed, this, [made] {
            if (made) made->deleteLater();
        });
    }
    displayOn(screen, number);
    ShowStatusMsg(QString(), false);
    return screen;
}

// ---- idle lock ----

void TfLM0002::wf_BizTimer() {
    if (!bizTimer) return;
    // Only the Ended outcome quits the application, with exit code 0. Every other outcome leaves
    // the window running.
    if (IdleLockCheck(*bizTimer, this) == IdleLockOutcome::Ended) QCoreApplication::exit(0);
}

// ---- hidden test launcher, about box, help and the unbound handlers ----

void TfLM0002::Image6MouseUp(Qt::MouseButton, Qt::KeyboardModifiers shift) {
    // Only a Ctrl-click reaches the prompts; a plain click does nothing.
    if (!(shift & Qt::ControlModifier)) return;
    QString code;
    // Cancelling either prompt ends the sequence. The first answer must equal the configured code,
    // and the second must be exactly six characters long.
    if (!InputQuery(this, QStringLiteral("[Warning] Confirm [??]"),
                    QStringLiteral("What is this [??]"), code) ||
        code != TestLauncherCode())
        return;
    QString screen;
    if (!InputQuery(this, QStringLiteral("[Warning] Confirm [??????]"),
                    QStringLiteral("What is this [??????]"), screen) ||
        screen.size() != 6)
        return;
    // Any registered screen opens, whatever the user's rights.
    const TNodeData data{
        QString(),           screen,   QStringLiteral("테스트 버전의 프로그램...."), QString(),
        QStringLiteral("Y"), QString()};
    // The six characters are mapped to a screen class, and the screen opens with the test caption
    // and usable flag "Y".
    wf_Show_Program(ScreenClassBinding::className(screen), &data);
}

void TfLM0002::About1Click() {
    auto* box = new TAboutBox(this);
    // WA_DeleteOnClose, set in the box's constructor, frees the box once it closes.
    box->exec();
}

void TfLM0002::mi_helpClick() {
    OpenHelpTopic(kProgramHelpTopic, this);
}

void TfLM0002::mi_QrpViewClick() {
#ifdef Q_OS_WIN
    // The executable name differs per platform; it is started without a path.
    StartProgram(QStringLiteral("QrpView.exe"));
#else
    StartProgram(QStringLiteral("QrpView"));
#endif
}

void TfLM0002::N69Click() {
    const QList<QMdiSubWindow*> children = mdiChildren();
    // Walks the children from last to first over a copy of the list, so windows that close and
    // vanish do not disturb the walk.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (TSuperForm* s = screenOf(*it)) s->close();
}

void TfLM0002::mi_ExitClick() {
    if (fKDM) {
        fKDM->db.disconnect();
        fKDM->db_lock.disconnect();
    }
    close();
}

void TfLM0002::tb_CloseClick() {
    // Each connection is closed only if it is open. Any exception during disconnect or close ends
    // the application with code 0 instead.
    try {
        if (fKDM) {
            if (fKDM->db.isConnected()) fKDM->db.disconnect();
            if (fKDM->db_lock.isConnected()) fKDM->db_lock.disconnect();
        }
        close();
    } catch (...) {
        QCoreApplication::exit(0);
    }
}

void TfLM0002::lbl2Click() {
    // The printer setup hook may be empty, in which case the click does nothing.
    if (PrinterSetup) PrinterSetup(this);
}

void TfLM0002::SpeedButton3Click() {
    TR->hide();
    // The splitter handle at index 1 is hidden with the panel, so the panel cannot be dragged back
    // open.
    if (QWidget* handle = Splitter->handle(1)) handle->hide();
}

void TfLM0002::mi_ReLoginClick() {
    const QString className = QStringLiteral("TfLB9999");
    // An unregistered re-login screen makes the item do nothing, and an open one is only brought
    // forward.
    if (!ScreenRegistry::contains(className)) return;
    if (QMdiSubWindow* window = findScreenWindow(className)) {
        showChild(window);
        return;
    }
    if (TSuperForm* screen = ScreenRegistry::create(className, this)) showChild(addChild(screen));
}

void TfLM0002::wf_Make_Master() {
    if (!fKDM) return;
    // A DataError while connecting or opening the query is swallowed. The transfer connection is
    // closed afterwards either way.
    try {
        fKDM->Transdb.connect();
        fKDM->qry_J705.setSql(QStringLiteral(" select ZIPCDE,DPTCDE from  J705 "));
        fKDM->qry_J705.open();
    } catch (const DataError&) {
    }
    fKDM->Transdb.disconnect();
}

// ---- about box ----

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("퀸다르택배시스템"));
    // WA_DeleteOnClose makes the box delete itself once it closes, so callers need not delete it.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto* inner = new QVBoxLayout(panel);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(panel);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    ProductName = new QLabel(QStringLiteral("퀸다르"), panel);
    ProductName->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    lbl_TM = new QLabel(QStringLiteral("TM"), panel);
    lbl_TM->setStyleSheet(QStringLiteral("font-size: 8px;"));
    lbl_TM->setAlignment(Qt::AlignTop);
    head->addWidget(icon);
    head->addWidget(ProductName);
    head->addWidget(lbl_TM);
    head->addStretch(1);
    inner->addLayout(head);
    lbl_Ver = new QLabel(QStringLiteral("Update Version (1.01) "), panel);
    lbl_Ver->setObjectName(QStringLiteral("lbl_Ver"));
    inner->addWidget(lbl_Ver);
    auto* bevel = new QFrame(panel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    inner->addWidget(bevel);
    // The address text comes from the settings, or the built-in default when none is stored.
    lbl_Morvex = new QLabel(MakerWebAddress(), panel);
    lbl_Morvex->setObjectName(QStringLiteral("lbl_Morvex"));
    lbl_Morvex->setCursor(Qt::PointingHandCursor);
    // The box filters the label's events, because a QLabel has no click signal of its own.
    lbl_Morvex->installEventFilter(this);
    inner->addWidget(lbl_Morvex);
    outer->addWidget(panel);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    outer->addWidget(OKButton, 0, Qt::AlignHCenter);

    // The size is fixed first, so that rect() gives the final size when the box is centred on the
    // primary screen.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs on every show, so the version is read afresh from the key each time.
    FormShow();
}

void TAboutBox::FormShow() {
    // A missing value leaves only "Update Version " as the label text.
    lbl_Ver->setText(QStringLiteral("Update Version ") +
                     RegistryKey(kAboutInfoKey).readString(QStringLiteral("version")));
}

void TAboutBox::lbl_MorvexClick() {
    // The link opens nothing; it only closes the box.
    close();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the link label is consumed. All other events go through the
    // dialog's normal handling.
    if (watched == lbl_Morvex && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lbl_MorvexClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
