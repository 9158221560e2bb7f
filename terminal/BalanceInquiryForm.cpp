/*
 * Base of the balance inquiry screens: it builds an inquiry frame with only the Find button, a
 * search area with a date range and a customer, and leaves room for a subclass to add its grids
 * under Body(). On show, wf_InitForm clears the area and presets the range from the 1st of this
 * month to today, using the server's clock. For a customer user it also fixes the customer. Find
 * calls the subclass's wf_Display, which reads the range through SearchRange and passes its text
 * rows to Fill.
 */
#include "terminal/BalanceInquiryForm.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/InquiryParts.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/TerminalFields.h"

#include <QLabel>
#include <QVBoxLayout>

TfBalanceInquiry::TfBalanceInquiry(QWidget* owner, const QString& caption, const QString& code,
                                   const QString& dateLabel)
    : TSuperForm(owner) {
    setObjectName(QStringLiteral("f") + code);
    // With caption "잔액수불원장" and code "KI1201" the object name is "fKI1201" and the title
    // "잔액수불원장-[KI1201]".
    setWindowTitle(caption + QStringLiteral("-[") + code + u']');
    Tag = 1; // closing asks nothing
    // m_layout is the layout Body() hands out; SA goes into it first, and a subclass's grids go
    // below SA.
    m_layout = InquiryFrame(this, TButtonSet{FindB}, CA);

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setFixedHeight(36);
    TerminalFields::areaTitle(SA, dateLabel, QRect(10, 8, 80, 21));
    // Each date box's short name is the first six characters of its full name: "FRMDAT_SA" gives
    // "FRMDAT" and "TOODAT_SA" gives "TOODAT".
    const auto date = [this](const char* name, int x) {
        return calEdit(SA, QString::fromLatin1(name).left(6), QString(),
                       {.name = QString::fromLatin1(name),
                        .at = QRect(x, 8, 116, 21),
                        .transaction = ttNone,
                        .modeChange = false});
    };
    FRMDAT_SA = date("FRMDAT_SA", 100);
    // The dash fills the gap from x 218 to 238, between the from box (100 to 216) and the to box
    // (240 to 356).
    auto* dash = new QLabel(QStringLiteral("━"), SA);
    dash->setAlignment(Qt::AlignCenter);
    dash->setGeometry(218, 8, 20, 21);
    TOODAT_SA = date("TOODAT_SA", 240);
    // The customer code's own title stands left of it.
    InquiryCustomerEdits(SA, QRect(470, 8, 90, 21), QRect(564, 8, 160, 21), CUSCDE_SA, CUSNME_SA);
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 2;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("K120");
    SA->init(m_saAttr);
    m_layout->addWidget(SA);
}

void TfBalanceInquiry::FormShow() {
    TSuperForm::FormShow();
    wf_InitForm();
}

void TfBalanceInquiry::wf_InitForm() {
    SA->clearData();
    CA->SetCurStateMode(smBrowse);
    const QString month = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMM"));
    // An empty server month leaves the from-date empty, instead of the bare "01"; otherwise
    // "YYYYMM" becomes "YYYYMM01".
    FRMDAT_SA->SetText(month.isEmpty() ? QString() : month + QStringLiteral("01"));
    TOODAT_SA->SetText(fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD")));
    // A customer user sees his own account only.
    const bool customerUser = gUserKind == UserKind::Customer;
    if (customerUser) {
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
    }
    // Only a customer user gets locked boxes; every other user may type any customer.
    CUSCDE_SA->setEnabled(!customerUser);
    CUSNME_SA->setEnabled(!customerUser);
    FRMDAT_SA->setFocus();
}

BalanceLedger::Range TfBalanceInquiry::SearchRange() {
    const QString from = FRMDAT_SA->Text();
    const BalanceLedger::Range range = BalanceLedger::Range::corrected(from, TOODAT_SA->Text());
    // Only the from-later-than-to case is written back, so the to box shows the range actually
    // searched; a to-date that was merely padded to 8 characters is not written back.
    if (range.to == from && TOODAT_SA->Text() != from) TOODAT_SA->SetText(from);
    return range;
}

void TfBalanceInquiry::Fill(TktGrid* grid, const QList<QStringList>& rows) {
    // The grid is cleared first, so an empty result leaves an empty grid and skips the text-array
    // setup.
    grid->ClearAll();
    if (rows.isEmpty()) return;
    grid->ClearAllTextArray();
    for (int r = 0; r < rows.size(); ++r) {
        // Row 0 is written straight after ClearAllTextArray; each later row first adds a new row.
        if (r > 0) grid->NewRowTextArray();
        for (int c = 0; c < rows[r].size(); ++c)
            grid->SetCellOfTextArray(rows[r][c], c, r);
    }
    // The record count is set only after every cell is written.
    grid->SetRecordCount(int(rows.size()));
    grid->SelectFromSelf();
}
