/*
 * Builds the scan dialog inside the shared outbound frame, and sends Enter in the waybill box and
 * a click on "등 록" to the same wf_RegisterScan. That method records the trimmed number for the
 * session's gDAESAB through OutboundScans::registerScan. On success it keeps the returned sequence
 * in gmaxcnt and appends one row to the list of the owning form, when there is one. Every path
 * through wf_RegisterScan ends with the box focused and its text selected, so the next scan
 * overwrites it.
 */
#include "terminal/LE6115W.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/ListGrid.h"
#include "framework/kit/FieldKit.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LE5224.h"
#include "terminal/OutboundScans.h"
#include "terminal/TerminalFields.h"

#include <QPushButton>

TfLE6115W::TfLE6115W(QWidget* owner)
    : TOutboundDialog(owner, QStringLiteral("LE6115W"), QStringLiteral("출고스캔등록"),
                      QSize(420, 130), QStringLiteral("출고스캔"), QRect(8, 8, 404, 70),
                      QRect(310, 90, 90, 25)) {
    DUNCDE_SA = textEdit(SA, QStringLiteral("DUNCDE"), QStringLiteral("운송장번호"),
                         TerminalFields::unbound("DUNCDE_SA", QRect(100, 36, 200, 23)));
    DUNCDE_SA->setMaxLength(40);
    cxButton1 = new QPushButton(QStringLiteral("등 록"), SA);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(310, 35, 90, 25);
    // Called only after every field is placed on SA, because it sets up the area and sends the
    // group box behind the field titles.
    DeclareArea();

    DUNCDE_SA->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        wf_RegisterScan();
        gKeyHandled = true; // the focus stays in the box for the next scan
    };
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
}

TfLE6115W::~TfLE6115W() = default;

void TfLE6115W::ReadyForNext() {
    DUNCDE_SA->setFocus();
    DUNCDE_SA->selectAll();
}

void TfLE6115W::cxButton1Click() {
    // A blank or all-space box stops here, before any database call.
    if (DUNCDE_SA->text().trimmed().isEmpty()) {
        Notice(QStringLiteral("행낭번호를 입력하여 주세요."), DUNCDE_SA);
        return;
    }
    // The button registers as Enter does: a number typed and clicked is not left unscanned.
    wf_RegisterScan();
}

void TfLE6115W::wf_RegisterScan() {
    // With no owning form the scan is still written to the database; only the list row is skipped.
    ListGrid* grid = OwnForm ? OwnForm->grd : nullptr;
    if (grid) grid->beginUpdate();
    // Ends the grid update on every return below, the early ones included.
    struct EndUpdate {
        ListGrid* grid;
        ~EndUpdate() {
            if (grid) grid->endUpdate();
        }
    } ending{grid};

    OutboundScan scan;
    try {
        scan = OutboundScans::registerScan(fKDM->db, DUNCDE_SA->text().trimmed(), gDAESAB);
    } catch (const DataError&) {
        // The number is drawn in the insert, so a failed one uses none.
        Notice(QStringLiteral("출고 등록중 에러가 발생하였습니다. 다시 등록해 주세요.."));
        ReadyForNext();
        return;
    }
    // Any outcome other than Registered shows the text that OutboundScans::refusal gives for it,
    // and no row is added.
    if (scan.outcome != OutboundScan::Outcome::Registered) {
        Notice(OutboundScans::refusal(scan.outcome));
        ReadyForNext();
        return;
    }
    // The last sequence is kept for the list's scan button, which counts on from it.
    gmaxcnt = scan.atosln;
    if (grid) {
        const int r = grid->appendRow();
        // The row number is one-based: the third row appended has r = 2 and shows 3.
        grid->setNumber(r, fCOLCNT, Decimal(r + 1));
        grid->setChecked(r, fCHKBOX, false);
        grid->setText(r, fDUNCDE, scan.waybill.duncde);
        grid->setText(r, fCHLDAT, scan.chldat);
        grid->setText(r, fCHLTIM, scan.chltim);
        grid->setText(r, fGIPDAT, scan.waybill.gipdat);
        grid->setText(r, fGUKNME, scan.waybill.guknme);
        grid->setText(r, fSERNME, scan.waybill.sernme);
        // A new scan has no flight yet, so both flight cells start blank.
        grid->setText(r, fCHLAIR, QString());
        grid->setText(r, fAIRNME, QString());
        grid->setNumber(r, fWEIGHT, scan.waybill.weight);
        grid->setNumber(r, fAIRAMT, scan.waybill.airamt);
    }
    ReadyForNext();
}
