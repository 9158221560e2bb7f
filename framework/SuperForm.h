#pragma once

// The base form of every working screen and of the framework's popups and lookup dialogs: the
// thirteen overridable actions behind the navigator's buttons and the function keys, Enter and
// the arrows moving between fields, the question before a screen closes, and context help.

#include "framework/LibType.h"
#include "framework/Navigator.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QEventLoop;
class QKeyEvent;

// True while the innermost form around w is opening (TSuperForm::IsOpening).
bool FormOpening(const QWidget* w);
// Whether a and b belong to one form: the innermost TSuperForm around each, else their window.
bool SameForm(const QWidget* a, const QWidget* b);
// True when the focus, just taken from w, went to another form or to the main window (a click on
// another screen's tab or on the menu), or nowhere (its screen hidden behind another). The form
// keeps w as its current control, so that is no exit of w, and coming back is no entry.
bool FocusLeftForm(const QWidget* w);

// What happens to a form once its close is allowed.
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };

class TSuperForm : public QWidget {
    Q_OBJECT

public:
    // A window of its own, owned by owner; the main window re-parents screens into its MDI area.
    explicit TSuperForm(QWidget* owner = nullptr);
    ~TSuperForm() override;

    // The screen's navigator; none until the screen sets it (to its bar CA) in its constructor.
    QPointer<TkcNavigator> kcNavi;
    // 0 for screens (closing asks first); popups and lookups set 1 or their return count.
    int Tag = 0;
    // Free text; the main window keeps the code of a fixed screen here.
    QString Hint;

    // The actions, in slot order. The base bodies do nothing except close and help.
    virtual void wf_goto_SelectArea(TAreaMode amMode, TStateMode smMode);
    virtual void wf_InitForm();
    virtual void wf_Find_CA();
    virtual void wf_New_CA();
    virtual void wf_Save_CA();
    virtual void wf_Cancel_CA();
    virtual void wf_Delete_CA();
    virtual void wf_Close_CA(); // closes the form, through its MDI frame when it has one
    virtual void wf_Print_CA();
    virtual void wf_Help_CA(); // opens HelpTopic() (HelpTopics.h)
    virtual void wf_Nick1_CA();
    virtual void wf_Nick2_CA();
    virtual void wf_Nick3_CA();

    // The navigator's press, when the bar has no OnClick of its own: each button to its action.
    // A screen overrides it to leave a button out or give it another action.
    virtual void CAClick(QObject* Sender, TNickName Button);
    // The action of a button, as the table of actions gives it, once ActionMayStart allows it.
    void RunNavigatorAction(TNickName Button);
    // Whether the action of a button may start. New, cancel, close and help always may; the
    // others read what was typed (a search, a save, a delete, a print, a screen's own action),
    // so none starts while a masked edit of the form holds a text it refuses (a date the
    // calendar lacks, a part date), on a page not shown too: that edit's page is shown, it
    // takes the focus and tells its refusal once.
    bool ActionMayStart(TNickName Button);

    // "IDH_" + the screen code, the code being characters 2 to 7 of the form name ("f" + code).
    QString HelpTopic() const;

    // A screen's notice: the text as information with an OK button, captioned with the screen's
    // caption and owned by it; then focusTo, when given and still shown and enabled, takes the
    // focus, as after a refused entry.
    void Notice(const QString& text, QWidget* focusTo = nullptr);

    // The focused control inside this form, or none.
    QWidget* ActiveControl() const;

    // From creation until the events of its first showing are done. Meanwhile the host moves the
    // focus through the controls as it frames, activates and maximises the form; those moves are
    // no entry or exit of the controls (their hooks and exit checks do not run), and when the
    // opening ends the control then holding the focus is entered once.
    bool IsOpening() const { return m_opening; }
    // The position of control among its container's fields in tab order, from 0.
    static int TabOrderOf(const QWidget* control);
    // Focuses the next (or previous) tab-stop control of this form after current, wrapping.
    void SelectNext(QWidget* current, bool forward);

    // Shows the form application-modal and waits until it closes; answers its modal result
    // (mrCancel when closed without one). A form whose close frees it is deleted later, so the
    // caller may still read it right after.
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    // A non-zero result closes a form shown by ShowModal.
    void SetModalResult(int value);

    // Held for its life by a step that lets window messages run while it works (its progress
    // shows, its buttons stay live): meanwhile the form is never closed or freed. A close asked
    // for during the step waits until the last step has ended and then goes ahead from the event
    // loop; stop, when given, is told of it so that a step that may end early does.
    class BusyStep {
    public:
        explicit BusyStep(TSuperForm* form, std::function<void()> stop = {});
        ~BusyStep();
        BusyStep(const BusyStep&) = delete;
        BusyStep& operator=(const BusyStep&) = delete;

    private:
        QPointer<TSuperForm> m_form;
    };
    bool IsBusy() const { return m_busySteps > 0; }
    // A close waits for the running step.
    bool CloseWaiting() const { return !m_afterSteps.empty(); }
    // While a step runs: keeps close for the step's end and answers true. An idle form answers
    // false, and the caller closes at once.
    bool CloseAfterStep(std::function<void()> close);

protected:
    // The form sees every key before the focused control: FormKeyDown first (Key set to 0
    // consumes it), then the focused control, then FormKeyPress for a key that types a character
    // (Enter is '\r'). Screens override them and call the base.
    virtual void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void FormKeyPress(QChar& Key);
    // When the form is shown after its creation (or after it was closed): runs wf_InitForm.
    virtual void FormShow();
    // When the form, or its MDI frame, becomes the active one.
    virtual void FormActivate();
    // Asks before a screen (Tag 0) closes; sets caFree when it may go.
    virtual void FormClose(TCloseAction& Action);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class FormKeyPreview;
    void PreviewKey(QWidget* receiver, QKeyEvent* event);
    bool IsTabStop(const QWidget* w) const;
    bool InsideDataGrid(const QWidget* w) const;
    // The close of the form itself: through its MDI frame when it has one.
    void CloseFrame();
    void RunWaitingCloses();
    void EndOpening();

    bool m_opening = true;
    bool m_shown = false;
    bool m_activationHooked = false;
    QEventLoop* m_modalLoop = nullptr;
    int m_modalResult = 0;
    bool m_freeAfterModal = false;
    int m_busySteps = 0;
    std::vector<std::function<void()>> m_stops;      // one per running step, innermost last
    std::vector<std::function<void()>> m_afterSteps; // the closes asked for meanwhile
    bool m_ownCloseWaiting = false;
};
