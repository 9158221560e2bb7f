/*
 * Asks for a layout type name and has LayoutMaster add it for the customer in mCuscde. On success
 * it writes the returned number and the name into the owning matching screen's search fields,
 * reruns that screen's search, and closes with OK. A blank name is refused with a message, and a
 * DataError keeps the dialog open. Closing through the navigator answers cancel.
 */
#include "intake/LE1118X.h"

#include "framework/edits/KcEdits.h"
#include "intake/LE1118.h"
#include "intake/LayoutMaster.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("레이아타입등록");
}

TfLE1118X::TfLE1118X(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLE1118X"));
    setWindowTitle(kCaption);
    setWindowFlag(Qt::Tool);
    Tag = 1;
    resize(300, 90);
    Label1 = new QLabel(QStringLiteral("타입명을 등록해 주세요."), this);
    Label1->setGeometry(10, 8, 280, 20);
    laynme_SA = new QLineEdit(this);
    laynme_SA->setObjectName(QStringLiteral("laynme_SA"));
    laynme_SA->setGeometry(10, 34, 200, 24);
    Button1 = new QPushButton(QStringLiteral("등록"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(220, 34, 70, 24);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TfLE1118X::FormShow() {
    TSuperForm::FormShow();
    laynme_SA->setFocus();
}

void TfLE1118X::Button1Click() {
    const QString name = laynme_SA->text();
    // Only the blank check trims; the name goes to addLayout exactly as typed, surrounding spaces
    // included.
    if (name.trimmed().isEmpty()) {
        ShowMsgDlg(QStringLiteral("타입명을 등록해 주세요."), mkInformation, TMessageButtons(mbOK),
                   kCaption, this);
        return;
    }
    int number = 0;
    try {
        number = LayoutMaster(fKDM->db).addLayout(mCuscde, name);
    } catch (const DataError& e) {
        // The error box of the program; the dialog stays open for another try.
        ShowMsgDlg(e.message(), mkError, TMessageButtons(mbOK), QApplication::applicationName(),
                   this);
        return;
    }
    // OwnForm is a QPointer, so it reads null once the owning screen is gone; the dialog then only
    // closes with OK.
    if (OwnForm) {
        OwnForm->CUSSLN_SA->setText(QString::number(number));
        OwnForm->CUSSLNDSC_SA->setText(name);
        OwnForm->wf_Find_CA();
    }
    SetModalResult(mrOk);
    close();
}

void TfLE1118X::wf_Close_CA() {
    SetModalResult(mrCancel);
    close();
}
