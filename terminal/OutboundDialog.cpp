/*
 * Sets up the frame shared by the outbound dialogs: the window size and caption, the SA panel
 * filling it, a hidden navigator with no buttons installed as kcNavi, a titled group box and the
 * close button. Subclasses place their fields on SA and then call DeclareArea. That call sets up
 * the area with the navigator, clears it and lowers the box behind the field titles.
 */
#include "terminal/OutboundDialog.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "terminal/TerminalFields.h"

#include <QGroupBox>
#include <QPushButton>

TOutboundDialog::TOutboundDialog(QWidget* owner, const QString& code, const QString& title,
                                 QSize size, const QString& boxTitle, QRect boxAt, QRect exitAt)
    : TSuperForm(owner) {
    setObjectName(QStringLiteral("f") + code);
    setWindowTitle(ScreenClassBinding::caption(title, code));
    Tag = 1; // closes without asking
    resize(size);

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(QRect(QPoint(0, 0), size));
    CA = new TkcNavigator(SA);
    CA->setObjectName(QStringLiteral("CA"));
    // With no fKDM the navigator gets no data source.
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->SetVisibleButtons(TButtonSet{});
    // The navigator only backs the area; the dialogs act through their own buttons, so it is never
    // shown.
    CA->hide();
    kcNavi = CA;
    m_box = new QGroupBox(boxTitle, SA);
    m_box->setGeometry(boxAt);
    Exit_SA = new QPushButton(QStringLiteral("닫기"), SA);
    Exit_SA->setObjectName(QStringLiteral("Exit_SA"));
    Exit_SA->setGeometry(exitAt);
    connect(Exit_SA, &QPushButton::clicked, this, [this] { close(); });
}

TOutboundDialog::~TOutboundDialog() = default;

void TOutboundDialog::DeclareArea() {
    TerminalFields::initSearchArea(SA, m_saAttr, CA);
    // Clearing runs after the area is set up, so the dialog opens with empty fields.
    SA->clearData();
    // The fields' titles go to the back when placed: the box must stay behind them.
    m_box->lower();
}
