/*
 * Builds the service-change dialog and runs the change on the owning print list. cxButton3Click
 * resolves the typed text against the customer's aliases and the service names, and collects the
 * ticked rows still marked "미등록". It then applies the service to their waybills in one call,
 * writes the new service name into the rows that call reports as changed, and repaints the grid.
 */
#include "waybill/LW5213.h"

#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "waybill/OwnedDialog.h"
#include "waybill/PrintListLink.h"
#include "waybill/ServiceChange.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfLW5213::TfLW5213(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLW5213"));
    setWindowTitle(QStringLiteral("서비스 변경등록-[LW5213]"));
    Tag = 1; // closes without asking
    // The print list sets it too; a dialog made by class name with the list as owner works the
    // same.
    OwnForm = owner;
    resize(380, 44);

    Panel1 = new QLabel(QStringLiteral("서비스 값"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setGeometry(6, 10, 80, 23);
    edit1 = new QLineEdit(this);
    edit1->setObjectName(QStringLiteral("edit1"));
    edit1->setMaxLength(9999);
    edit1->setGeometry(90, 10, 190, 23);
    cxButton3 = new QPushButton(QStringLiteral("등   록"), this);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setGeometry(286, 8, 86, 27);
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
}

TfLW5213::~TfLW5213() = default;

TfLW5213* TfLW5213::Open(QWidget* printList) {
    return OpenOwnedOnTop<TfLW5213>(printList);
}

void TfLW5213::Notice(const QString& text) {
    // Once the print list is gone, the dialog itself becomes the owner.
    QWidget* owner = OwnForm ? OwnForm.data() : this;
    ShowMsgDlg(text, mkConfirmation, TMessageButtons{mbYes}, QStringLiteral("확인"), owner);
}

void TfLW5213::cxButton3Click() {
    auto* list = dynamic_cast<PrintListLink*>(OwnForm.data());
    // Nothing happens when the owner is gone or is not a PrintListLink.
    if (!list) return;
    try {
        const QList<ServiceAlias> aliases = ServiceChange::aliasesOf(fKDM->db, list->CUSCDE_SA());
        const QHash<QString, QString> names = ServiceChange::serviceNames(fKDM->db);
        // An empty result means the text matched no service; the rows are left untouched.
        const std::optional<QString> service = ResolveService(edit1->text(), aliases, names);
        if (!service) {
            Notice(QStringLiteral("해당 서비스 등록값은 유효하지 않습니다."));
            return;
        }
        const QString ticked = QStringLiteral("Y");
        const QString notReceived = QStringLiteral("미등록");
        const QString number = QStringLiteral("DUNCDE");
        QList<int> rows;
        QStringList waybills;
        // rows and waybills grow together, so the nth row holds the nth number; both tests are
        // exact string matches.
        for (int row = 1; row <= list->WaybillRowCount(); ++row)
            if (list->WaybillCell(QStringLiteral("CHKBOX"), row) == ticked &&
                list->WaybillCell(QStringLiteral("INNENDDSC"), row) == notReceived) {
                rows << row;
                waybills << list->WaybillCell(number, row);
            }
        // The whole batch or nothing: the cells change only once the change is committed.
        const QStringList changed = ServiceChange::apply(fKDM->db, *service, waybills);
        // Only the rows whose number apply returns are relabelled. A service missing from names
        // gives an empty SERNME, because QHash::value then returns a default QString.
        for (const int row : std::as_const(rows))
            if (changed.contains(list->WaybillCell(number, row)))
                list->SetWaybillCell(QStringLiteral("SERNME"), row, names.value(*service));
        list->RepaintWaybills();
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return;
    }
    Notice(QStringLiteral("모두 등록하였습니다."));
}
