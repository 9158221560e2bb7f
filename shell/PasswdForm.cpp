/*
 * A frameless modal dialog that unlocks an idle session: the typed password is checked against
 * gPASSWD with VerifyPassword, and then the data module's main connection is reopened if it is
 * down. Only when both steps succeed does OK set Hint to "Start" and accept. A wrong password
 * clears the field and waits, a failed connection shows a message and waits for another try, and
 * the exit button rejects with Hint left empty.
 */
#include "shell/PasswdForm.h"

#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/WindowDragHandle.h"
#include "shell/rules/PasswordHash.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfPasswdForm::TfPasswdForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fPasswdForm"));
    setWindowTitle(QStringLiteral("서버 접속중...."));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 8);
    Title_CB = MakeDragTitleBar(QStringLiteral(" ▣ 로그 오프"), this);
    outer->addWidget(Title_CB);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 12, 16, 4);
    Label1 = new QLabel(QStringLiteral("패스워드"), this);
    PASSWD_1 = new QLineEdit(this);
    PASSWD_1->setObjectName(QStringLiteral("PASSWD_1"));
    PASSWD_1->setEchoMode(QLineEdit::Password);
    PASSWD_1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(PASSWD_1, 0, 1, 1, 2);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("종료"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    grid->addWidget(BitBtn1, 1, 1);
    grid->addWidget(BitBtn2, 1, 2);
    outer->addLayout(grid);
    setStyleSheet(QStringLiteral("TfPasswdForm { border: 1px solid #1f4e8c; }"));

    connect(BitBtn1, &QPushButton::clicked, this, &TfPasswdForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    // Centred after adjustSize(), so rect() already has the dialog's final size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfPasswdForm::BitBtn1Click() {
    if (!VerifyPassword(PASSWD_1->text(), gPASSWD)) {
        ShowMsgDlg(QStringLiteral("패스워드가 올바르지 않습니다. 다시 시도하세요"), mkInformation,
                   TMessageButtons(mbOK), windowTitle(), this);
        PASSWD_1->clear();
        return;
    }
    if (!KDM_Open()) {
        ShowMsgDlg(QStringLiteral("네트웍 접속을 할 수 없습니다. \t종료후 재접속 하여 주세요."),
                   mkInformation, TMessageButtons(mbOK), windowTitle(), this);
        return;
    }
    Hint = QStringLiteral("Start");
    accept();
}

// A missing data module counts as failure; a DataError from connect() returns false, while any
// other exception leaves the method.
bool TfPasswdForm::KDM_Open() {
    if (!fKDM) return false;
    try {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        return true;
    } catch (const DataError&) {
        return false;
    }
}
