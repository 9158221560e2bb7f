/*
 * Lays out Korea Post's K-Packet label on a landscape 11 x 8.5 inch sheet and prints one job per
 * record. wf_BeforeList reads the server date into m_serverDate. wf_AddRecord then turns each
 * print row into a TRec and builds the order line and the remark with that date, so the date read
 * must come first or the remark's date part is blank. Parameters maps the TRec members to the
 * names the layout reads, several of them renamed, and wf_JobOf pairs them with a fresh Layout().
 */
#include "waybill/LR5375.h"

#include "shell/KDM.h"
#include "waybill/KoreaPostTexts.h"

namespace {

FormLayout build() {
    FormSheet s(ReportPage::fromPaperInches({11, 8.5}, QPageLayout::Landscape));
    // The label: about 6.65 x 4.48 inches from the sheet's top left.
    const double x = 3;
    const double y = 3;
    const double w = 169;
    // This is the outer frame. The rules below divide it into the mark strip up to y+25, the
    // addresses up to y+58, the CN22 block up to y+88, and the foot.
    s.box({x, y, w, 113.8}, 0.4);

    // The marks, the tracking number and the postage-paid block.
    s.text({x + 2, y + 1, 16, 20}, QStringLiteral("K"), 44, true);
    s.picture({x + 19, y + 3, 17, 17}, KoreaPostTexts::kPacketMark());
    s.text({x + 40, y + 1.5, 40, 3.5}, QStringLiteral("Tracking #"), 7, true);
    s.barcode({x + 40, y + 5.5, 78, 13}, QStringLiteral("CHNCDE"));
    s.field({x + 40, y + 19, 78, 4.5}, QStringLiteral("CHNCDE"), 10, true)
        .aligned(Qt::AlignHCenter);
    s.box({x + 124, y + 2, 42, 20}, 0.3);
    s.text({x + 124, y + 3.5, 42, 4}, QStringLiteral("Air mail"), 8, true)
        .aligned(Qt::AlignHCenter);
    s.text({x + 124, y + 9, 42, 4}, QStringLiteral("Postage Paid"), 8, true)
        .aligned(Qt::AlignHCenter);
    s.text({x + 124, y + 14.5, 42, 4}, QStringLiteral("Korea Post"), 8, true)
        .aligned(Qt::AlignHCenter);
    s.hline(x, y + 25, w, 0.3);

    // Sender and receiver.
    const double half = w / 2;
    s.text({x + 1.5, y + 26.5, 20, 3.5}, QStringLiteral("FROM :"), 7, true);
    s.field({x + 1.5, y + 30.5, half - 3, 4}, QStringLiteral("SNDNME"), 7.5, true);
    s.field({x + 1.5, y + 34.5, half - 3, 4}, QStringLiteral("SNDTEL"), 7);
    s.field({x + 1.5, y + 38.5, half - 3, 12}, QStringLiteral("SNDADD"), 6.5);
    s.field({x + 1.5, y + 51, 24, 4}, QStringLiteral("SNDZIP"), 7);
    s.text({x + 27, y + 51, 40, 4}, QStringLiteral("Rep. of KOREA"), 7, true);
    // The divider spans only the address band, from 25 to 58.
    s.vline(x + half, y + 25, 33, 0.2);
    const double tx = x + half + 1.5;
    s.text({tx, y + 26.5, 20, 3.5}, QStringLiteral("TO :"), 7, true);
    s.field({tx, y + 30.5, half - 3, 4}, QStringLiteral("MEMNME"), 8, true);
    // The receiver's two telephone numbers share one line, each taking half the column.
    s.field({tx, y + 34.5, half / 2 - 2, 4}, QStringLiteral("OWNTEL"), 7);
    s.field({tx + half / 2, y + 34.5, half / 2 - 3, 4}, QStringLiteral("MODTEL"), 7);
    s.field({tx, y + 38.5, half - 3, 10}, QStringLiteral("OWNADD"), 7);
    s.text({tx, y + 50.5, 9, 4}, QStringLiteral("ZIP:"), 7, true);
    s.field({tx + 9, y + 50.5, 25, 4}, QStringLiteral("OWNZIP"), 7.5);
    s.text({tx + 36, y + 50.5, 16, 4}, QStringLiteral("Country:"), 7, true);
    s.field({tx + 52, y + 50.5, 25, 4}, QStringLiteral("GUKGAA"), 8, true);
    s.hline(x, y + 58, w, 0.3);

    // The customs declaration: a gift, always.
    s.text({x + 1.5, y + 59.5, 80, 3.5}, QStringLiteral("CUSTOMS DECLARATION CN22"), 7, true);
    // kx advances by each kind's width, so the boxes fall at x+1.5, x+21.5, x+47.5 and x+85.5.
    // Only Gift is ticked; the rest get empty boxes.
    const struct {
        const char* name;
        double width;
    } kinds[] = {{"Gift", 20}, {"Documents", 26}, {"Commercial sample", 38}, {"Merchandise", 30}};
    double kx = x + 1.5;
    for (const auto& kind : kinds) {
        const QString name = QString::fromLatin1(kind.name);
        if (name == QLatin1String("Gift"))
            s.tick(name, {kx, y + 64});
        else
            s.box({kx, y + 64, 3, 3}, 0.15);
        s.text({kx + 4, y + 64, kind.width - 5, 3.5}, name, 6.5);
        kx += kind.width;
    }
    const double gy = y + 69;
    // Seven edges make six columns. The column rules run 19 high, through both the item row and
    // the totals row.
    const double c[] = {0.0, 0.40, 0.50, 0.63, 0.76, 0.90, 1.0};
    const char* captions[] = {"Description", "Qty",           "Weight (g)",
                              "Value (US$)", "HS tariff No.", "Origin"};
    // Origin has no parameter, so its cell prints the fixed "KR" instead.
    const char* fields[] = {"ITMNME", "ORDQTY", "WEIGH2", "AMOUNT", "HSCODE", nullptr};
    s.hline(x, gy, w, 0.15);
    for (int i = 0; i < 6; ++i) {
        const double cx = x + w * c[i];
        const double cw = w * (c[i + 1] - c[i]);
        if (i > 0) s.vline(cx, gy, 19, 0.15);
        s.text({cx + 0.8, gy + 0.5, cw - 1.6, 3}, QLatin1String(captions[i]), 5.5);
        if (fields[i])
            s.field({cx + 0.8, gy + 4, cw - 1.6, 8}, QLatin1String(fields[i]), 7);
        else
            s.text({cx + 0.8, gy + 4, cw - 1.6, 4}, QStringLiteral("KR"), 7);
    }
    s.hline(x, gy + 13, w, 0.15);
    s.text({x + 1.5, gy + 14, 50, 4}, QStringLiteral("Total Weight / Value"), 7, true);
    // The totals reuse WEIGH2 and AMOUNT under the weight and value columns. The width 0.13 is
    // each of those columns: 0.63 - 0.50 and 0.76 - 0.63.
    s.field({x + w * c[2] + 0.8, gy + 14, w * 0.13 - 1.6, 4}, QStringLiteral("WEIGH2"), 7, true);
    s.field({x + w * c[3] + 0.8, gy + 14, w * 0.13 - 1.6, 4}, QStringLiteral("AMOUNT"), 7, true);
    s.hline(x, gy + 19, w, 0.3);

    // The foot: the order, the remark and the office it is posted at.
    s.field({x + 1.5, gy + 20.5, w - 3, 4}, QStringLiteral("ORDCDE"), 7.5, true);
    s.field({x + 1.5, gy + 25, w - 3, 4}, QStringLiteral("REMARK"), 7.5);
    s.text({x + 1.5, gy + 30, w - 3, 4}, KoreaPostTexts::postOfficeName(), 7.5, true);
    return s.take();
}

} // namespace

TfLR5375::TfLR5375(QWidget* owner) : TRaveWaybillForm(owner) {
    setWindowTitle(QStringLiteral("KPACKET_Print"));
}

FormLayout TfLR5375::Layout() {
    return build();
}

QString TfLR5375::Remark(const QString& grams, const QString& ymd, const Decimal& postage) {
    const QString date =
        ymd.size() == 8 ? QStringLiteral("%1.%2.%3").arg(ymd.left(4), ymd.mid(4, 2), ymd.mid(6, 2))
                        : QString();
    return QStringLiteral("K-PACKET(") + grams + QStringLiteral("g)/ ") + date +
           QStringLiteral("/ KPIC") + FormatPrintNumber("###0.##", postage);
}

void TfLR5375::wf_BeforeList() {
    // Every label of a run carries the same date, however many statements the list takes.
    m_serverDate = fKDM ? fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD")) : QString();
}

void TfLR5375::wf_AddRecord(const RavePrintRow& row) {
    TRec r;
    r.CHNCDE_1 = row.text("CHNCDE");
    r.OWNTEL_1 = row.receiverTelephone();
    r.MODTEL_1 = row.text("MODTEL");
    r.OWNNME_1 = row.text("MEMNME");
    r.OWNADD_1 = row.text("OWNADD");
    r.OWNZIP_1 = row.text("OWNZIP");
    r.CONTCD_1 = row.text("GUKGAA");
    r.WEIGHT_1 = row.chargeableGrams();
    // The waybill number goes in brackets after the order code: order "A1" with waybill "B2" gives
    // "A1(B2)".
    r.ORDCDE_1 = row.text("ORDCDE") + QLatin1Char('(') + row.text("DUNCDE") + QLatin1Char(')');
    r.ITMNME_1 = row.text("ITMSIN");
    // The quantity gets thousands separators and the amount two decimals; both are formatted here
    // and printed by the layout as text.
    r.ITMQTY_1 = row.formatted("ORDQTY", "#,##0");
    r.ITMAMT_1 = row.formatted("ORDAMT", "#,##0.00");
    r.SNDNME_1 = QStringLiteral("Sabel(") + row.text("SNDNME") + QLatin1Char(')');
    r.SNDTEL_1 = row.text("SNDTEL");
    r.SNDADD_1 = row.text("SNDADD");
    r.SNDZIP_1 = row.text("SNDZIP");
    r.HSCODE_1 = row.text("HSCODE");
    // This needs WEIGHT_1 already set above, and it takes the date from wf_BeforeList.
    r.REMARK_1 = Remark(r.WEIGHT_1, m_serverDate, row.number("AIRAMT"));
    // Not printed; tells the caller which waybill the label was.
    r.DUNCDE_1 = row.text("DUNCDE");
    PrintList.append(r);
}

ReportParameters TfLR5375::Parameters(const TRec& r) {
    // Only these eighteen members reach the layout. OWNNME_1 goes as MEMNME, CONTCD_1 as GUKGAA,
    // WEIGHT_1 as WEIGH2, ITMAMT_1 as AMOUNT and ITMQTY_1 as ORDQTY, the names build() reads.
    return {{QStringLiteral("SNDNME"), r.SNDNME_1}, {QStringLiteral("SNDTEL"), r.SNDTEL_1},
            {QStringLiteral("SNDADD"), r.SNDADD_1}, {QStringLiteral("MEMNME"), r.OWNNME_1},
            {QStringLiteral("OWNADD"), r.OWNADD_1}, {QStringLiteral("OWNTEL"), r.OWNTEL_1},
            {QStringLiteral("MODTEL"), r.MODTEL_1}, {QStringLiteral("GUKGAA"), r.CONTCD_1},
            {QStringLiteral("ITMNME"), r.ITMNME_1}, {QStringLiteral("WEIGH2"), r.WEIGHT_1},
            {QStringLiteral("CHNCDE"), r.CHNCDE_1}, {QStringLiteral("AMOUNT"), r.ITMAMT_1},
            {QStringLiteral("ORDCDE"), r.ORDCDE_1}, {QStringLiteral("OWNZIP"), r.OWNZIP_1},
            {QStringLiteral("SNDZIP"), r.SNDZIP_1}, {QStringLiteral("ORDQTY"), r.ITMQTY_1},
            {QStringLiteral("HSCODE"), r.HSCODE_1}, {QStringLiteral("REMARK"), r.REMARK_1}};
}

TRaveWaybillForm::Job TfLR5375::wf_JobOf(int index, int) const {
    const TRec& rec = PrintList.at(index);
    // The copy index is ignored: each record is a single job, named by its waybill number.
    return {Layout().layout, Parameters(rec), QStringLiteral("KPACKET_Print ") + rec.DUNCDE_1};
}
