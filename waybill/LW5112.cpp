/*
 * Builds the number-search dialog as one panel that holds a hidden navigator, the number edit and
 * a close button, and wires Enter in the edit to wf_addBarCode. That method walks the owning print
 * list's waybill rows through PrintListLink. On the first row whose DUNCDE equals the typed text,
 * it moves that row to the top, selects it and focuses the grid; if no row matches, it reports the
 * number as missing.
 */
#include "waybill/LW5112.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/kit/FieldKit.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "waybill/OwnedDialog.h"
#include "waybill/PrintListLink.h"

#include <QLabel>
#include <QPushButton>

TfLW5112::TfLW5112(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLW5112"));
    setWindowTitle(QStringLiteral("송장번호찾기-[LW5112]"));
    Tag = 1; // closes without asking
    // The print list sets it too; a dialog made by class name with the list as owner works the
    // same.
    OwnForm = owner;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 0, 330, 44);
    CA = new TkcNavigator(SA);
    CA->setObjectName(QStringLiteral("CA"));
    // With no fKDM, the navigator gets no data source.
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->SetVisibleButtons(TButtonSet{HelpB});
    CA->hide();
    kcNavi = CA;
    auto* title = new QLabel(SA);
    title->resize(70, 21);
    kcEdit1 = textEdit(SA, QStringLiteral("DUNCDE"), QStringLiteral("송장번호"),
                       {.name = QStringLiteral("kcEdit1"),
                        .at = QRect(84, 12, 160, 21),
                        .transaction = ttNone,
                        .length = 30,
                        .modeChange = false,
                        .label = title});
    kcEdit1->setMaxLength(30);
    Exit_SA = new QPushButton(QStringLiteral("닫기"), SA);
    Exit_SA->setObjectName(QStringLiteral("Exit_SA"));
    Exit_SA->setGeometry(250, 10, 72, 25);
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("L111");
    SA->init(m_saAttr);

    // The client area is the search panel.
    resize(SA->size());
    SA->clearData();

    kcEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        // Both the main Return key and the keypad Enter start the search; other keys pass through
        // untouched.
        if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
        // The number stays in the field for the next scan; Enter does not move on.
        gKeyHandled = true;
        wf_addBarCode();
    };
    connect(Exit_SA, &QPushButton::clicked, this, [this] { close(); });
}

TfLW5112::~TfLW5112() = default;

TfLW5112* TfLW5112::Open(QWidget* printList) {
    return OpenOwnedOnTop<TfLW5112>(printList);
}

void TfLW5112::wf_addBarCode() {
    const QString number = kcEdit1->text();
    if (number.isEmpty()) {
        Notice(QStringLiteral("송장번호를 입력하여 주세요..."));
        return;
    }
    // Returns silently when the print list is gone, because the QPointer then yields null, or when
    // the owner is not a PrintListLink.
    auto* list = dynamic_cast<PrintListLink*>(OwnForm.data());
    if (!list) return;
    // Rows are 1-based up to WaybillRowCount(). The match is exact and case-sensitive, and the
    // first matching row ends the search.
    for (int row = 1; row <= list->WaybillRowCount(); ++row) {
        if (list->WaybillCell(QStringLiteral("DUNCDE"), row) != number) continue;
        list->WaybillRowToTop(row);
        list->SelectWaybillRow(row);
        list->FocusWaybills();
        return;
    }
    ShowMsgDlg(QStringLiteral("송장번호가 존재하지 않습니다..."), mkInformation,
               TMessageButtons{mbOK}, list->Caption(), this);
}
