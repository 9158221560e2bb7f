/*
 * A modal reconnect dialog driven by a 5-second timer that RunReconForm starts before exec(). Each
 * tick makes one attempt through KDM_Open, which probes the lock connection with short time-outs
 * before it reopens the main connection. Success sets Hint "Start" and accepts; after the fifth
 * failed attempt the close button is enabled and Hint is "Close", and any exception that is not a
 * data error closes the dialog at once.
 */
#include "shell/ReconForm.h"

#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/WindowDragHandle.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kAttempts = 5;
// The lock connection's usual time-outs: its locked sections may wait long for a table.
constexpr int kLockConnectSeconds = 10;
constexpr int kLockReadSeconds = 600;

} // namespace

TfreconForm::TfreconForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("freconForm"));
    setWindowTitle(QStringLiteral("서버 접속중...."));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 8);
    Title_CB = MakeDragTitleBar(QStringLiteral(" ▣ 서버 접속"), this);
    outer->addWidget(Title_CB);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 4);
    Label1 = new QLabel(QStringLiteral("Tavro SYSTEM 재접속 중입니다....."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    row->addWidget(Label1, 1);
    row->addWidget(Label2);
    outer->addLayout(row);
    BitBtn1 = new QPushButton(QStringLiteral("닫기"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setEnabled(false);
    outer->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    setStyleSheet(QStringLiteral("TfreconForm { border: 1px solid #1f4e8c; }"));

    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TfreconForm::Timer1Timer);
    connect(BitBtn1, &QPushButton::clicked, this, &TfreconForm::BitBtn1Click);

    // Each form counts its attempts from 1.
    m_attempt = 1;
    Label2->setText(QString::number(m_attempt));

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfreconForm::Timer1Timer() {
    // Stopped during the attempt and restarted after it, so the next attempt comes five seconds
    // after this one ends, however long the connect took.
    Timer1->stop();
    try {
        if (KDM_Open()) {
            Timer1->stop();
            Hint = QStringLiteral("Start");
            accept();
            return;
        }
        Timer1->start();
        // m_attempt is the attempt just made: failures at 1 to 4 move the label to 2 to 5, and a
        // failure at 5 stops the timer for good while the dialog stays open.
        if (m_attempt < kAttempts) {
            ++m_attempt;
            Label2->setText(QString::number(m_attempt));
        } else {
            BitBtn1->setEnabled(true);
            Label1->setText(QStringLiteral("프로그램을 종료 합니다.."));
            Timer1->stop();
            Hint = QStringLiteral("Close");
        }
    } catch (...) {
        Timer1->stop();
        Hint = QStringLiteral("Close");
        reject();
    }
}

bool TfreconForm::KDM_Open() {
    if (!fKDM) return false;
    if (fKDM->db.isConnected()) return true;
    try {
        // The lock connection serves only as a probe: it uses the short time-outs, is disconnected
        // at once, and gets its usual time-outs back on either path.
        fKDM->db_lock.setTimeouts(kReconnectProbeSeconds, kReconnectProbeSeconds);
        fKDM->db_lock.connect();
    } catch (const DataError&) {
        fKDM->db_lock.setTimeouts(kLockConnectSeconds, kLockReadSeconds);
        return false;
    }
    fKDM->db_lock.disconnect();
    fKDM->db_lock.setTimeouts(kLockConnectSeconds, kLockReadSeconds);
    try {
        fKDM->db.connect();
        return true;
    } catch (const DataError&) {
        return false;
    }
}

void TfreconForm::BitBtn1Click() {
    Hint = QStringLiteral("Close");
    reject();
}

QString RunReconForm(QWidget* owner) {
    TfreconForm form(owner);
    form.Timer1->start();
    form.exec();
    // A dialog closed some other way, such as by Escape, answers whatever Hint holds then, empty
    // until a result was set.
    return form.Hint;
}
