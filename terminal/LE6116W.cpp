/*
 * Fills the flight name and departure boxes, and applies them to the ticked scans of the list that
 * opened the dialog. wf_InitForm sets the date and time from one reading of the server clock.
 * cxButton1Click collects the ticked rows that have a scan date and passes their waybill numbers
 * to OutboundScans::registerFlight. Only when that reports success does it write the name and
 * departure into those rows and untick them. A false result or a DataError leaves the list exactly
 * as it was.
 */
#include "terminal/LE6116W.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/ListGrid.h"
#include "framework/kit/FieldKit.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "terminal/LE5224.h"
#include "terminal/OutboundScans.h"
#include "terminal/TerminalFields.h"

#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

TfLE6116W::TfLE6116W(QWidget* owner)
    : TOutboundDialog(owner, QStringLiteral("LE6116W"), QStringLiteral("항공편등록"),
                      QSize(420, 160), QStringLiteral("항공편등록"), QRect(8, 8, 404, 100),
                      QRect(310, 120, 90, 25)) {
    using TerminalFields::unbound;
    AIRNME_SA = textEdit(SA, QStringLiteral("AIRNME"), QStringLiteral("항공편명"),
                         unbound("AIRNME_SA", QRect(100, 34, 200, 23)));
    CHLAIR_SA = calEdit(SA, QStringLiteral("CHLAIR"), QStringLiteral("출항일시"),
                        unbound("CHLAIR_SA", QRect(100, 66, 116, 23)));
    ADDTME_SA = new QTimeEdit(SA);
    ADDTME_SA->setObjectName(QStringLiteral("ADDTME_SA"));
    ADDTME_SA->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    ADDTME_SA->setGeometry(222, 66, 95, 23);
    cxButton1 = new QPushButton(QStringLiteral("등 록"), SA);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(310, 34, 90, 25);
    DeclareArea();

    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
}

TfLE6116W::~TfLE6116W() = default;

void TfLE6116W::wf_InitForm() {
    // One reading of the server clock for both boxes.
    const QString now = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD hhnnss"));
    CHLAIR_SA->SetText(now.left(8));
    ADDTME_SA->setTime(QTime::fromString(now.mid(9, 6), QStringLiteral("HHmmss")));
    AIRNME_SA->setFocus();
}

void TfLE6116W::cxButton1Click() {
    const QString airnme = AIRNME_SA->text().trimmed();
    if (airnme.isEmpty()) {
        Notice(QStringLiteral("항공편명을 입력하여 주세요."), AIRNME_SA);
        return;
    }
    ListGrid* grid = OwnForm ? OwnForm->grd : nullptr;
    // Without an owning list there are no rows to register, so the method returns silently.
    if (!grid) return;
    const QString chlair = OutboundScans::departureText(CHLAIR_SA->Text(), ADDTME_SA->text());
    // Ticks, numbers and scan dates are found by name, while the cells written below use the
    // OutboundListColumns fields.
    const int duncde = OwnForm->grdcol(QStringLiteral("DUNCDE"));
    const int chldat = OwnForm->grdcol(QStringLiteral("CHLDAT"));
    const int chkbox = OwnForm->grdcol(QStringLiteral("CHKBOX"));
    QList<int> rows;
    QStringList numbers;
    for (int r = 0; r < grid->rowCount(); ++r) {
        // A row counts only when it is ticked and has a non-blank scan date.
        if (!grid->isChecked(r, chkbox) || grid->text(r, chldat).trimmed().isEmpty()) continue;
        rows << r;
        numbers << grid->text(r, duncde).trimmed();
    }
    // An exception is treated like a false result, so both give the same notice.
    bool written = false;
    try {
        written = OutboundScans::registerFlight(fKDM->db, numbers, chlair, airnme);
    } catch (const DataError&) {
        written = false;
    }
    if (!written) {
        // Rolled back whole: the list keeps its flights and ticks.
        Notice(QStringLiteral("출고 등록중 에러가 발생하였습니다. 다시 등록해 주세요.."));
        return;
    }
    // The row indexes gathered above are still valid, because nothing changes the grid between the
    // loop and here.
    grid->beginUpdate();
    for (int r : rows) {
        grid->setText(r, fAIRNME, airnme);
        grid->setText(r, fCHLAIR, chlair);
        grid->setChecked(r, chkbox, false);
    }
    grid->endUpdate();
    Notice(QStringLiteral("완료 되었습니다.."));
}
