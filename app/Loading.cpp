/*
 * Builds two dialogs: a frameless splash with a title and a loading message, and an upgrade gate.
 * The gate's only button starts a launcher program that lies next to the executable, detached from
 * this process. It records whether the launcher started, so a caller can read the result through
 * launcherStarted(). It shows "1/1" or "/" as progress, and then accepts the dialog in either
 * case.
 */
#include "app/Loading.h"

#include "shell/DialogCloseGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfLoading::TfLoading(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setStyleSheet(QStringLiteral("background: white;"));
    auto* picture = new QLabel(QStringLiteral("Sabel System"), this);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("color: #1f4e8c; font-size: 26px; font-weight: bold;"));
    // The message is centred, but it is prefixed with 21 spaces, so it sits to the right of the
    // title.
    auto* text = new QLabel(QString(21, ' ') + QStringLiteral("프로그램 로딩중 입니다."), this);
    text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(text);
    resize(360, 160);
}

Tfaddupdate3::Tfaddupdate3(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("택배시스템 추가 업그레이드"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("추가 업그레이드 재설치 버튼을 눌러주세요..")));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("진행")));
    m_progress = new QLabel(QStringLiteral("/"));
    row->addWidget(m_progress);
    row->addStretch();
    layout->addLayout(row);
    auto* gauge = new QProgressBar;
    gauge->setRange(0, 100);
    gauge->setValue(0);
    layout->addWidget(gauge);
    layout->addWidget(new QLabel(QStringLiteral("프로그램 자동 종료후 재로그인 하시면 됩니다.")));
    auto* button = new QPushButton(QStringLiteral("업그레이드 재설치"));
    button->setDefault(true);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &Tfaddupdate3::btnReinstallClick);
    // The reinstall must be started: the button is the form's only way out.
    DialogCloseGuard::install(this);
}

void Tfaddupdate3::btnReinstallClick() {
    // The launcher sits beside the client and does the reinstall; this program ends meanwhile.
    const QString launcher =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TavroUpdate"));
    // startDetached returns false when the launcher cannot be started. On success the launcher
    // keeps running on its own after this program ends.
    m_started = QProcess::startDetached(launcher, {});
    m_progress->setText(m_started ? QStringLiteral("1/1") : QStringLiteral("/"));
    // The form is accepted even when the start failed, so callers must check launcherStarted() to
    // tell the two outcomes apart.
    accept();
}
