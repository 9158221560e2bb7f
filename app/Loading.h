#pragma once

#include <QDialog>

// The splash shown while the main window starts.
class TfLoading : public QDialog {
    Q_OBJECT
public:
    explicit TfLoading(QWidget* owner = nullptr);
};

// The additional-upgrade gate: shown when the installation has not marked the client as current.
// Its one button starts the launcher, which brings the files up to date, and closes the form; the
// program then ends and the user logs in again.
class Tfaddupdate3 : public QDialog {
    Q_OBJECT
public:
    explicit Tfaddupdate3(QWidget* owner = nullptr);

    void btnReinstallClick();
    bool launcherStarted() const { return m_started; }

private:
    bool m_started = false;
    class QLabel* m_progress;
};
