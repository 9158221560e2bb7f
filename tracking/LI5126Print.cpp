// The reprint of the shown waybill: the checks that keep customers from printing what they must
// not, then the form and printer of the user's printer settings, and the count of what printed.

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tracking/LI5126.h"
#include "waybill/AccountCheck.h"
#include "waybill/PrintDispatch.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/PrintListRules.h"

#include <exception>

namespace {

// Each message below is shown by wf_print_ca and ends the reprint at once; the multi-line ones
// join their lines with carriage returns.
const QString kNoNumber = QStringLiteral("송장번호 입력후 출력하여 주세요...");
const QString kCreditOnly = QStringLiteral("신용건만 출력 할수 있습니다..");
const QString kAlreadyOut =
    QStringLiteral(" 동일한 송장 번호로  이미 출고된  데이터가  있습니다.") + QChar(u'\r') +
    QStringLiteral(" 같은 송장번호로 출고할 경우 중복송장의 위험이 있습니다.                 ") +
    QChar(u'\r') +
    QStringLiteral(
        " 신규송장으로 출력해 주세요.                                                     ");
const QString kNoLinkedNumber =
    QStringLiteral("기표지 송장은 현장송장번호가 등록되 있어야 합니다. ") + QChar(u'\r') +
    QStringLiteral("현지송장 등록은 송장출력, 또는 건별송장에서 먼저 출력되 있어야 합니다. ");

// The listing the order-sheet form reads its waybill from.
const QString kListing = QStringLiteral(
    "SELECT 0 AS COLCNT, 'N' AS CHKBOX, A.CUSCDE, A.ADDDAT, A.ADMCHH, A.ADMSER, A.MEMNME, "
    "A.OWNAD1, A.OWNAD2, A.OWNADD, A.OWNTEL, A.MODTEL, A.ADMEMO, A.DUNCDE, A.ORDCDE, A.SERGBN, "
    "A.CHNCDE, A.ORDNME, A.ORDQTY, A.ORDAMT, A.ITMLST, A.ITMOP1, A.PIKPRN, "
    "CASE WHEN COALESCE(A.INNEND, '') = '' THEN '미등록' ELSE '등록' END AS INNENDDSC, "
    "C.CUSNME, D.LAYNME FROM L111 A LEFT OUTER JOIN L003 C ON C.CUSCDE = A.CUSCDE "
    "LEFT OUTER JOIN J117 D ON D.CUSCDE = A.CUSCDE AND D.CUSSLN = A.CUSSLN");

} // namespace

// Runs the reprint in a fixed order: connect, make sure the typed number is the one displayed,
// read that waybill's row into SA_QRY, refuse by credit flag, customer rules and incomplete
// printer settings, print, then count what printed. Every refusal shows one message and returns;
// database and standard exceptions end in an error dialog titled with the window title.
void TfLI5126::wf_print_ca() {
    // Refusals use a dialog with a single Yes button and the caption 확인.
    const auto confirm = [this](const QString& text) {
        ShowMsgDlg(text, mkConfirmation, TMessageButtons{mbYes}, QStringLiteral("확인"), this);
    };
    try {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        if (DUNCDE_SA->text().trimmed().isEmpty()) {
            confirm(kNoNumber);
            return;
        }
        // The checks below rest on what the last display kept; a number typed since then is
        // displayed first, within the user's scope, and the reprint goes on with that waybill.
        const auto shownNumber = [this] { return RecordEdit(QStringLiteral("DUNCDE"))->text(); };
        // Redisplay when the trimmed typed number differs from the displayed one or none is
        // displayed; if the display still does not match, the reprint stops without a message of
        // its own.
        if (DUNCDE_SA->text().trimmed() != shownNumber() || shownNumber().isEmpty()) {
            wf_Display();
            if (DUNCDE_SA->text().trimmed() != shownNumber() || shownNumber().isEmpty()) return;
        }
        const QString number = shownNumber();
        // The selection is appended to the listing with alias A and, in order-sheet mode, also
        // handed to the print request, so both read the same waybill.
        PrintSelection where;
        where.equal(QStringLiteral("DUNCDE"), number);
        // Closing first lets the query take the new SQL and parameters before it reopens.
        SA_QRY.close();
        SA_QRY.setSql(kListing + where.clause(QStringLiteral("A")));
        SA_QRY.setParams(where.params());
        SA_QRY.open();
        if (SA_QRY.recordCount() == 0) {
            Notice(QStringLiteral("조회된 결과가 없습니다."));
            return;
        }
        // Only the first row's service and linked number are read.
        SA_QRY.first();
        const QString service = SA_QRY.fieldByName(QStringLiteral("SERGBN")).asString();
        const QString linked = SA_QRY.fieldByName(QStringLiteral("CHNCDE")).asString();

        const PrintFormSettings settings = PrintFormSettings::read();
        // The credit check applies to every user, customer or not.
        if (PIKCHK != QLatin1String("1")) {
            confirm(kCreditOnly);
            return;
        }
        if (IsCustomer()) {
            // For a customer, a printer whose upper-cased name contains PDF skips the already-out
            // check: a printer named "Save as pdf" passes, while any other printer with INNENDNME
            // 등록 is refused.
            if (!settings.CurPrintName.toUpper().contains(QLatin1String("PDF")) &&
                INNENDNME == QStringLiteral("등록")) {
                confirm(kAlreadyOut);
                return;
            }
            // An empty refusal text means the account may print; any other text is shown as it is.
            const QString refusal =
                AccountCheck::Check(fKDM->db, true, RecordEdit(QStringLiteral("CUSCDE"))->text(),
                                    RegistryKey::info().readString(QStringLiteral("version")));
            if (!refusal.isEmpty()) {
                confirm(refusal);
                return;
            }
        }
        // Order-sheet mode needs both prngbn and CurPrintName; the other mode needs only dajunprn.
        const bool complete = settings.orderSheetMode()
                                  ? !settings.prngbn.isEmpty() && !settings.CurPrintName.isEmpty()
                                  : !settings.dajunprn.isEmpty();
        if (!complete) {
            confirm(PrintList::kSettingsMissingText);
            return;
        }
        PrintOutcome outcome;
        if (settings.orderSheetMode()) {
            PrintRequest request;
            request.caller = this;
            request.qry = &SA_QRY;
            request.orderSheetForms = StandardOrderSheetForms();
            request.numbers = {number};
            request.where = where;
            outcome = PrintThroughForm(settings, request);
        } else {
            // Without a linked number (CHNCDE) the form print is not tried.
            if (linked.isEmpty()) {
                Notice(kNoLinkedNumber);
                return;
            }
            outcome = wf_PrintByForm(settings, service, number);
        }
        // Only a print that happened is counted.
        for (const QString& printed : outcome.printed)
            PrintList::CountPrinted(fKDM->db, printed, false);
        // Counting runs before the failure check, so numbers printed before a failure still count;
        // failureShown keeps a second message from following one already shown.
        if (outcome.failed) {
            if (!outcome.failureShown) Notice(PrintList::kPrintErrorText);
            return;
        }
        // No failure but nothing printed is reported as missing settings.
        if (outcome.printed.isEmpty()) confirm(PrintList::kSettingsMissingText);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    } catch (const std::exception& e) {
        ShowMsgDlg(QString::fromUtf8(e.what()), mkError, TMessageButtons{mbOK}, windowTitle(),
                   this);
    }
}

// Builds a label-form request for one number and the given service; unlike the order-sheet path it
// passes no selection and no order-sheet forms.
PrintOutcome TfLI5126::wf_PrintByForm(const PrintFormSettings& settings, const QString& service,
                                      const QString& number) {
    PrintRequest request;
    request.caller = this;
    request.qry = &SA_QRY;
    request.service = service;
    request.labelForms = EmsLabelForms(service);
    request.numbers = {number};
    return PrintThroughForm(settings, request);
}
