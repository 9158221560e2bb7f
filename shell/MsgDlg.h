#pragma once

// The client's one message dialog: every notice, warning, error and yes/no question goes
// through ShowMsgDlg.

#include "shell/EnumSet.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QAbstractButton;
class QWidget;

// Passed as one byte; selects the icon.
enum TMessageKind : std::uint8_t { mkWarning, mkError, mkInformation, mkConfirmation, mkCustom };

// In bit order: member i is bit i of TMessageButtons.
enum TMessageButton : std::uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbAll,
    mbPersonal,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbDelete,
    mbExit
};

// Screens pass the set as a raw number: 4 for {mbOK}, 3 for {mbYes, mbNo}.
using TMessageButtons = EnumSet<TMessageButton, mbExit>;

// Members are bit numbers, not masks: mbYes | mbNo must give the set {mbYes, mbNo}.
constexpr TMessageButtons operator|(TMessageButton a, TMessageButton b) {
    return TMessageButtons{a, b};
}

// The platform's standard dialog results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrAll = 12;

// The dialog form; everything on it is put there by CreateMsgDlg.
class TMessageForm : public QDialog {
    Q_OBJECT

public:
    TMessageForm();

    // Esc clicks this button; without one Esc does nothing.
    void setCancelButton(QAbstractButton* button) { m_cancelButton = button; }
    QAbstractButton* cancelButton() const { return m_cancelButton; }

    // The close box ends the dialog as cancel, whatever the buttons.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAbstractButton* m_cancelButton = nullptr; // a child, so it lives as long as the form
};

// Builds the hidden, parentless dialog sized to the text and buttons. Owner is kept for the
// callers' sake only: it plays no part in ownership, placement or modality.
std::unique_ptr<TMessageForm> CreateMsgDlg(const QString& text, TMessageKind kind,
                                           TMessageButtons buttons, const QString& caption,
                                           QWidget* owner);

// Shows the dialog application-modally and returns the modal result of the button that closed
// it (mrCancel for the close box).
int ShowMsgDlg(const QString& text, TMessageKind kind, TMessageButtons buttons,
               const QString& caption, QWidget* owner);

// The platform's plain message box: the text, one OK button, the caption; returns mrOk.
int MessageBox(const QString& text, const QString& caption, QWidget* owner = nullptr);
// The plain message: a message box captioned with the application title.
void ShowMessage(const QString& text, QWidget* owner = nullptr);
// The default beep that goes with a refusal; a handler installed through MsgDlgSeam hears it as a
// call with beep set and no text, and nothing sounds.
void MessageBeep(QWidget* owner = nullptr);

// One call of ShowMsgDlg (or of the plain boxes, with plain set, or of MessageBeep, with beep
// set), as a handler installed through MsgDlgSeam sees it.
struct MsgDlgCall {
    QString text;
    TMessageKind kind = mkInformation;
    TMessageButtons buttons;
    QString caption;
    QPointer<QWidget> owner;
    bool plain = false;
    bool beep = false;
};

// Lets tests answer ShowMsgDlg and the plain boxes without a window: while a handler is
// installed, they return what the handler returns and show nothing.
class MsgDlgSeam {
public:
    using Handler = std::function<int(const MsgDlgCall&)>;

    // Returns the handler that was installed before; an empty handler restores the real dialog.
    static Handler install(Handler handler);
    static const Handler& handler();
};

// Answers every ShowMsgDlg while it lives: from the queue first, then the default answer. Keeps
// the calls for the test to inspect and puts back the previous handler when it goes.
class ScopedMsgDlgAnswers {
public:
    explicit ScopedMsgDlgAnswers(std::initializer_list<int> answers = {}, int defaultAnswer = mrOk)
        : m_answers(answers), m_defaultAnswer(defaultAnswer) {
        m_previous = MsgDlgSeam::install([this](const MsgDlgCall& call) {
            m_calls.push_back(call);
            if (m_answers.empty()) return m_defaultAnswer;
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~ScopedMsgDlgAnswers() { MsgDlgSeam::install(std::move(m_previous)); }

    ScopedMsgDlgAnswers(const ScopedMsgDlgAnswers&) = delete;
    ScopedMsgDlgAnswers& operator=(const ScopedMsgDlgAnswers&) = delete;

    void queue(int answer) { m_answers.push_back(answer); }
    void setDefaultAnswer(int answer) { m_defaultAnswer = answer; }

    const std::vector<MsgDlgCall>& calls() const { return m_calls; }
    // The texts said, in order; without the bare beeps unless asked.
    QStringList texts(bool withBeeps = true) const {
        QStringList said;
        for (const MsgDlgCall& call : m_calls)
            if (withBeeps || !call.beep) said << call.text;
        return said;
    }
    void clearCalls() { m_calls.clear(); }

private:
    std::deque<int> m_answers;
    int m_defaultAnswer;
    std::vector<MsgDlgCall> m_calls;
    MsgDlgSeam::Handler m_previous;
};
