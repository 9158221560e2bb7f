#pragma once

// The reconnect form of a lost connection: five attempts, five seconds apart, then only the way
// out. Hint "Start" (connected) or "Close" (the program ends).

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;

class TfreconForm : public QDialog {
    Q_OBJECT

public:
    explicit TfreconForm(QWidget* owner = nullptr);

    QString Hint;

    QLabel* Title_CB;
    QLabel* Label1;
    QLabel* Label2;       // the attempt number
    QPushButton* BitBtn1; // closes; enabled once the attempts are used up
    QTimer* Timer1;       // 5000 ms; the caller enables it

    int attempt() const { return m_attempt; }

    void Timer1Timer();
    // One attempt: the lock server is probed briefly before the main connection is opened.
    bool KDM_Open();
    void BitBtn1Click();

private:
    int m_attempt = 1;
};

// Shows the reconnect form owned by the main window with its timer on; answers its hint. The
// data module's lost-connection handling runs it.
QString RunReconForm(QWidget* owner);

// Seconds the probe of the lock server may take.
inline constexpr int kReconnectProbeSeconds = 5;
