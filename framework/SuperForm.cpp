#include "framework/SuperForm.h"

#include "framework/HelpTopics.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/TextFit.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// One filter of a kind on the application serves every form.
template <typename Filter> void InstallApplicationFilter() {
    static QPointer<Filter> installed;
    if (installed || !qApp) return;
    installed = new Filter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace

// Gives each form its keys before the focused control sees them (key preview): screens bind
// their function keys on the form, whatever control has the focus. One filter on the application
// serves every form: a key goes to the innermost form around its receiver in the same window.
class FormKeyPreview : public QObject {
public:
    using QObject::QObject;

    // Hands the key on to its receiver as if the form had not been there.
    static void deliver(QWidget* receiver, QKeyEvent* event) {
        redelivering().push_back(event);
        event->setAccepted(true);
        QCoreApplication::sendEvent(receiver, event);
        redelivering().pop_back();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const std::vector<const QEvent*>& passing = redelivering();
        if (std::find(passing.begin(), passing.end(), event) != passing.end()) return false;
        auto* receiver = static_cast<QWidget*>(watched);
        // Only within the receiver's own window: a dialog or a dropped-down list over a form
        // keeps its keys.
        for (QWidget* w = receiver; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (auto* form = qobject_cast<TSuperForm*>(w)) {
                form->PreviewKey(receiver, static_cast<QKeyEvent*>(event));
                // Delivered already: the application must not hand it on to the parents again.
                event->accept();
                return true;
            }
        }
        return false;
    }

private:
    static std::vector<const QEvent*>& redelivering() {
        static std::vector<const QEvent*> events;
        return events;
    }
};

// A click on a form whose masked edit holds a text it refuses goes nowhere: the edit keeps the
// focus, as it does against Tab, and tells its refusal once. So a screen's own button, a list,
// a choice, a context menu or a tab bar (clicked or wheeled) never acts on a date the calendar
// lacks. The navigator's buttons are asked one by one (TSuperForm::ActionMayStart); the edit's
// own button opens its picker.
class RefusedTextClickGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* receiver = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            // The release of a click that went nowhere goes nowhere either.
            const bool swallow = m_swallowRelease;
            m_swallowRelease = false;
            return swallow;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_swallowRelease = Refused(receiver, event);
            return m_swallowRelease;
        case QEvent::ContextMenu:
            return Refused(receiver, event);
        case QEvent::Wheel:
            // The wheel turns a tab bar's pages as a click on a tab does.
            return qobject_cast<QTabBar*>(receiver) != nullptr && Refused(receiver, event);
        default:
            return false;
        }
    }

private:
    static bool Refused(QWidget* receiver, QEvent* event) {
        TSuperForm* form = nullptr;
        for (QWidget* w = receiver; w && !form; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (qobject_cast<TkcNavigator*>(w)) return false;
            form = qobject_cast<TSuperForm*>(w);
        }
        if (!form) return false;
        TkcCustomMaskEdit* refusing = TkcCustomMaskEdit::RefusingIn(form);
        if (!refusing || refusing == receiver || refusing->isAncestorOf(receiver)) return false;
        // Told after the click's events: a message box inside a mouse press would take them.
        refusing->TellRefusal(true);
        event->accept();
        return true;
    }

    bool m_swallowRelease = false;
};

namespace {

std::optional<TNickName> buttonOfKey(int key) {
    switch (key) {
    case Qt::Key_F2:
        return FindB;
    case Qt::Key_F3:
        return NewB;
    case Qt::Key_F4:
        return SaveB;
    case Qt::Key_F5:
        return DeleteB;
    case Qt::Key_F6:
        return Nick1B;
    case Qt::Key_F7:
        return Nick2B;
    case Qt::Key_F9:
        return CloseB;
    case Qt::Key_F10:
        return HelpB;
    case Qt::Key_Escape:
        return CancelB;
    default:
        return std::nullopt;
    }
}

QChar typedChar(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QLatin1Char('\r');
    case Qt::Key_Escape:
        return QChar(0x1B);
    default:
        return event.text().isEmpty() ? QChar() : event.text().front();
    }
}

bool isMemo(const QWidget* w) {
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool isTreeView(const QWidget* w) {
    return qobject_cast<const QTreeView*>(w) != nullptr;
}

// The strip of open screens, when the main window carries one.
QObject* screenToolBar(bool conBarFirst) {
    if (!gMainForm) return nullptr;
    if (conBarFirst) {
        if (QObject* bar = gMainForm->findChild<QObject*>(QStringLiteral("fConBar"))) return bar;
    }
    if (QObject* statusBar = gMainForm->findChild<QObject*>(QStringLiteral("KStBar")))
        return statusBar->findChild<QObject*>(QStringLiteral("MenuCaptionName"));
    return nullptr;
}

} // namespace

TSuperForm::TSuperForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QStringLiteral("SuperForm"));
    resize(680, 442);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    InstallApplicationFilter<FormKeyPreview>();
    InstallApplicationFilter<RefusedTextClickGuard>();
    TextFit::install();
    // Whoever creates the form shows it before the events run again.
    QTimer::singleShot(0, this, [this] { EndOpening(); });
}

void TSuperForm::EndOpening() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused) || !focused->isVisible()) {
        m_opening = false;
        return;
    }
    // Out and in again: the way out is still part of the opening, the way in is the entry.
    focused->clearFocus();
    m_opening = false;
    focused->setFocus(Qt::OtherFocusReason);
}

bool FormOpening(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (const auto* form = qobject_cast<const TSuperForm*>(w)) return form->IsOpening();
    return false;
}

namespace {

const QWidget* formOf(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const TSuperForm*>(p)) return p;
    return w ? w->window() : nullptr;
}

} // namespace

bool SameForm(const QWidget* a, const QWidget* b) {
    return formOf(a) == formOf(b);
}

bool FocusLeftForm(const QWidget* w) {
    const QWidget* now = QApplication::focusWidget();
    return !now || !SameForm(now, w);
}

TSuperForm::~TSuperForm() {
    if (m_modalLoop) m_modalLoop->quit();
}

void TSuperForm::wf_goto_SelectArea(TAreaMode, TStateMode) {}
void TSuperForm::wf_InitForm() {}
void TSuperForm::wf_Find_CA() {}
void TSuperForm::wf_New_CA() {}
void TSuperForm::wf_Save_CA() {}
void TSuperForm::wf_Cancel_CA() {}
void TSuperForm::wf_Delete_CA() {}
void TSuperForm::wf_Print_CA() {}
void TSuperForm::wf_Nick1_CA() {}
void TSuperForm::wf_Nick2_CA() {}
void TSuperForm::wf_Nick3_CA() {}

void TSuperForm::wf_Close_CA() {
    CloseFrame();
}

void TSuperForm::CloseFrame() {
    // Inside the main window the frame closes, and asks the form first.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void TSuperForm::wf_Help_CA() {
    OpenHelpTopic(HelpTopic(), gMainForm ? gMainForm.data() : this);
}

void TSuperForm::Notice(const QString& text, QWidget* focusTo) {
    ShowMsgDlg(text, mkInformation, TMessageButtons{mbOK}, windowTitle(), this);
    if (focusTo && focusTo->isVisible() && focusTo->isEnabled()) focusTo->setFocus();
}

QString TSuperForm::HelpTopic() const {
    return ScreenHelpTopic(objectName());
}

void TSuperForm::CAClick(QObject*, TNickName Button) {
    RunNavigatorAction(Button);
}

bool TSuperForm::ActionMayStart(TNickName Button) {
    switch (Button) {
    case NewB:
    case CancelB:
    case CloseB:
    case HelpB:
        return true;
    default:
        break;
    }
    TkcCustomMaskEdit* refusing = TkcCustomMaskEdit::RefusingIn(this);
    if (refusing == nullptr) return true;
    refusing->TellRefusal(false);
    return false;
}

void TSuperForm::RunNavigatorAction(TNickName Button) {
    if (!ActionMayStart(Button)) return;
    switch (Button) {
    case FindB:
        wf_Find_CA();
        break;
    case NewB:
        wf_New_CA();
        break;
    case SaveB:
        wf_Save_CA();
        break;
    case CancelB:
        wf_Cancel_CA();
        break;
    case DeleteB:
        wf_Delete_CA();
        break;
    case PrintB:
        wf_Print_CA();
        break;
    case Nick1B:
        wf_Nick1_CA();
        break;
    case Nick2B:
        wf_Nick2_CA();
        break;
    case Nick3B:
        wf_Nick3_CA();
        break;
    case CloseB:
        wf_Close_CA();
        break;
    case HelpB:
        wf_Help_CA();
        break;
    }
}

// ---- keys ----

void TSuperForm::PreviewKey(QWidget* receiver, QKeyEvent* event) {
    const QPointer<TSuperForm> self(this);
    const QPointer<QWidget> target(receiver);
    int key = event->key();
    FormKeyDown(key, event->modifiers());
    if (!self || key == 0) return;
    if (target) FormKeyPreview::deliver(target, event);
    if (!self) return;
    QChar typed = typedChar(*event);
    if (!typed.isNull()) FormKeyPress(typed);
}

void TSuperForm::FormKeyDown(int& Key, Qt::KeyboardModifiers) {
    if (!kcNavi) return;
    if (const std::optional<TNickName> button = buttonOfKey(Key)) {
        const TEnableSet enabled = kcNavi->GetEnableSet();
        const TButtonSet visible = kcNavi->VisibleButtons();
        // The key stays with the focused control as well.
        if (enabled.contains(*button) && visible.contains(*button)) RunNavigatorAction(*button);
        return;
    }
    if (gKeyHandled || (Key != Qt::Key_Down && Key != Qt::Key_Up)) return;
    QWidget* active = ActiveControl();
    if (!active || InsideDataGrid(active) || isMemo(active) || isTreeView(active)) return;
    if (Key == Qt::Key_Down)
        SelectNext(active, true);
    else if (TabOrderOf(active) != 0)
        SelectNext(active, false);
    Key = 0;
}

void TSuperForm::FormKeyPress(QChar& Key) {
    if (!gKeyHandled && Key == QLatin1Char('\r')) {
        if (QWidget* active = ActiveControl()) {
            if (isTreeView(active)) {
                Key = QChar();
            } else if (!isMemo(active) && !InsideDataGrid(active)) {
                SelectNext(active, true);
                Key = QChar();
            }
        }
    }
    gKeyHandled = false;
}

QWidget* TSuperForm::ActiveControl() const {
    QWidget* focused = focusWidget();
    return focused && focused != this && isAncestorOf(focused) ? focused : nullptr;
}

bool TSuperForm::InsideDataGrid(const QWidget* w) const {
    for (; w && w != this; w = w->parentWidget()) {
        if (w->inherits("TktGrid")) return true;
    }
    return false;
}

bool TSuperForm::IsTabStop(const QWidget* w) const {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
           w->isEnabled() && w->isVisibleTo(this) && isAncestorOf(w);
}

int TSuperForm::TabOrderOf(const QWidget* control) {
    const QWidget* container = control->parentWidget();
    if (!container) return 0;
    // A container stands where its first field stands in the focus chain.
    std::vector<const QWidget*> before;
    const QWidget* start = control->window();
    const QWidget* w = start;
    do {
        if (w->focusPolicy() != Qt::NoFocus) {
            const QWidget* sibling = w;
            while (sibling && sibling->parentWidget() != container)
                sibling = sibling->parentWidget();
            if (sibling == control) break;
            if (sibling && std::find(before.begin(), before.end(), sibling) == before.end())
                before.push_back(sibling);
        }
        w = w->nextInFocusChain();
    } while (w && w != start);
    return int(before.size());
}

void TSuperForm::SelectNext(QWidget* current, bool forward) {
    for (QWidget* w = forward ? current->nextInFocusChain() : current->previousInFocusChain();
         w && w != current; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (IsTabStop(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// ---- showing, activation and closing ----

bool TSuperForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && isWindow()) FormActivate();
    return QWidget::event(event);
}

void TSuperForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_activationHooked) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            connect(frame, &QMdiSubWindow::aboutToActivate, this, [this] { FormActivate(); });
            m_activationHooked = true;
        }
    }
    // Minimising and restoring an MDI frame hides and shows the form; only a fresh show counts.
    if (event->spontaneous() || m_shown) return;
    m_shown = true;
    FormShow();
}

void TSuperForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_modalLoop && !event->spontaneous()) m_modalLoop->quit();
}

void TSuperForm::FormShow() {
    wf_InitForm();
}

void TSuperForm::FormActivate() {
    if (!gMainForm) return;
    if (QObject* bar = screenToolBar(true))
        QMetaObject::invokeMethod(bar, "wf_ActiveButtonChange", Q_ARG(QString, windowTitle()));
}

void TSuperForm::FormClose(TCloseAction& Action) {
    try {
        if (Tag == 0) {
            const int answer = ShowMsgDlg(QStringLiteral("종료하시겠습니까?"), mkConfirmation,
                                          mbYes | mbNo, windowTitle(), this);
            if (answer != mrYes) {
                Action = caNone;
                return;
            }
        }
        if (QObject* bar = screenToolBar(Tag != 0))
            QMetaObject::invokeMethod(bar, "wf_ActiveFrmDelete", Q_ARG(QString, windowTitle()));
        Action = caFree;
    } catch (...) {
        // The form closes as the platform would have it.
    }
}

void TSuperForm::closeEvent(QCloseEvent* event) {
    // The step that runs under this close is still on the stack: the form goes after it.
    if (IsBusy()) {
        event->ignore();
        if (!m_ownCloseWaiting) {
            m_ownCloseWaiting = true;
            CloseAfterStep([self = QPointer<TSuperForm>(this)] {
                if (!self) return;
                self->m_ownCloseWaiting = false;
                self->CloseFrame();
            });
        }
        return;
    }
    TCloseAction action = caHide;
    const QPointer<TSuperForm> self(this);
    FormClose(action);
    if (!self) return;
    switch (action) {
    case caNone:
        m_modalResult = mrNone;
        event->ignore();
        return;
    case caMinimize:
        event->ignore();
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->showMinimized();
        else
            showMinimized();
        return;
    case caFree:
        // A modal caller still reads the form once ShowModal returns.
        if (m_modalLoop)
            m_freeAfterModal = true;
        else
            setAttribute(Qt::WA_DeleteOnClose);
        break;
    case caHide:
        break;
    }
    event->accept();
    if (m_modalLoop) {
        if (m_modalResult == mrNone) m_modalResult = mrCancel;
        m_modalLoop->quit();
    }
    m_shown = false;
}

int TSuperForm::ShowModal() {
    m_modalResult = mrNone;
    m_freeAfterModal = false;
    if (isWindow()) setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);

    const QPointer<TSuperForm> self(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    show();
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!self) return mrCancel;
    m_modalLoop = nullptr;
    if (isVisible()) hide();
    setWindowModality(Qt::NonModal);
    if (m_freeAfterModal) deleteLater();
    return m_modalResult;
}

void TSuperForm::SetModalResult(int value) {
    m_modalResult = value;
    if (m_modalLoop && value != mrNone) close();
}

// ---- steps that let window messages run ----

TSuperForm::BusyStep::BusyStep(TSuperForm* form, std::function<void()> stop) : m_form(form) {
    if (!form) return;
    ++form->m_busySteps;
    form->m_stops.push_back(std::move(stop));
}

TSuperForm::BusyStep::~BusyStep() {
    if (!m_form) return;
    TSuperForm* form = m_form;
    form->m_stops.pop_back();
    if (--form->m_busySteps > 0 || form->m_afterSteps.empty()) return;
    // The step's caller still runs on the form: the closes wait for the event loop.
    QMetaObject::invokeMethod(form, &TSuperForm::RunWaitingCloses, Qt::QueuedConnection);
}

bool TSuperForm::CloseAfterStep(std::function<void()> close) {
    if (m_busySteps == 0) return false;
    const bool first = m_afterSteps.empty();
    m_afterSteps.push_back(std::move(close));
    if (first) {
        const std::vector<std::function<void()>> stops = m_stops;
        for (const std::function<void()>& stop : stops)
            if (stop) stop();
    }
    return true;
}

void TSuperForm::RunWaitingCloses() {
    // A step begun meanwhile runs them when it ends.
    if (m_busySteps > 0) return;
    std::vector<std::function<void()>> closes;
    closes.swap(m_afterSteps);
    // Each close holds its own guarded pointers: an earlier one may free the form.
    for (const std::function<void()>& close : closes)
        close();
}
