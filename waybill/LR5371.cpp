/*
 * Lays out the A4 EMS waybill and fills it per record. build() draws the barcode header and the
 * shared EmsBlocks sender, receiver, posting and declaration blocks. Below them come two
 * side-by-side copies of the commercial invoice through invoice(), and then the cut-off strip at
 * the foot. Layout() rebuilds that sheet on each call. wf_JobOf pairs it with Parameters of the
 * record at the given index and names the job by DUNCDE_1, so each record prints as one job
 * whatever copy is asked for.
 */
#include "waybill/LR5371.h"

#include "waybill/KoreaPostTexts.h"

namespace {

// One copy of the commercial invoice, its boxes numbered as the customs office reads them.
void invoice(FormSheet& s, double x, double y, double w, double h) {
    s.box({x, y, w, h});
    s.text({x, y + 1, w, 5}, QStringLiteral("COMMERCIAL INVOICE"), 9, true)
        .aligned(Qt::AlignHCenter);
    const double half = w / 2;
    const double top = y + 7;
    struct Cell {
        double cx, cy, cw, ch;
        const char* caption;
        const char* field; // a parameter, or nullptr
        const char* fixed; // a fixed value, or nullptr
    };
    // Offsets are from (x, top). The left column holds two 22-high name cells, and the right
    // column splits the same height into 11-high cells, so both reach 44 and then share two 9-high
    // rows, closing at 62 where the goods table starts. A cell with neither a field nor a fixed
    // value prints only its caption, to be filled in by hand.
    const Cell cells[] = {
        {0, 0, half, 22, "① Shipper/Exporter", "SNDNME", nullptr},
        {half, 0, half, 11, "② No. & date of invoice", "ADDDAT", nullptr},
        {half, 11, half, 11, "③ EMS No.", "CHNCDE", nullptr},
        {0, 22, half, 22, "④ For account & risk of Messrs.", "OWNNME", nullptr},
        {half, 22, half, 11, "⑤ Port of loading", nullptr, "KOREA"},
        {half, 33, half, 11, "⑥ Final destination", "CONTRY", nullptr},
        {0, 44, half, 9, "⑦ Carrier", nullptr, "EMS"},
        {half, 44, half, 9, "⑧ Sailing on or about", "ADDDAT", nullptr},
        {0, 53, half, 9, "⑨ Terms of delivery and payment", nullptr, nullptr},
        {half, 53, half, 9, "⑩ Marks and numbers of pkgs", nullptr, nullptr},
    };
    for (const Cell& c : cells) {
        const QRectF box(x + c.cx, top + c.cy, c.cw, c.ch);
        s.box(box, 0.15);
        s.text({box.left() + 1, box.top() + 0.5, box.width() - 2, 3}, QString::fromUtf8(c.caption),
               5.5);
        // The field and the fixed text share the line under the caption; no entry in the table
        // sets both, so they never overlap.
        if (c.field)
            s.field({box.left() + 1, box.top() + 3.5, box.width() - 2, 4.5}, QLatin1String(c.field),
                    7);
        if (c.fixed)
            s.text({box.left() + 1, box.top() + 3.5, box.width() - 2, 4}, QLatin1String(c.fixed),
                   7);
    }
    // The shipper's and the consignee's addresses under their names.
    s.field({x + 1, top + 8, half - 2, 9}, QStringLiteral("SNDADD"), 6);
    // These sit inside cells ① and ④ below their name fields. SNDTEL ends at 21.5, within the
    // 22-high shipper cell, and OWNADD runs from 30 to 43, within the consignee cell that spans 22
    // to 44.
    s.field({x + 1, top + 17.5, half - 2, 4}, QStringLiteral("SNDTEL"), 6.5);
    s.field({x + 1, top + 30, half - 2, 13}, QStringLiteral("OWNADD"), 6);

    // The goods.
    const double gy = top + 62;
    // The goods table takes what is left after the header rows (62), the title offset (7) and a
    // 10-high signature strip. With h = 138 as build() passes it, gh is 59, so the table runs from
    // y+69 to y+128 and the signature caption at y+h-9 falls just below it.
    const double gh = h - 62 - 7 - 10;
    // These are the column edges as fractions of w: six edges for five columns. With w = 93, the
    // description column is 0.42 x 93 = 39.06 wide.
    const double c[] = {0.0, 0.42, 0.56, 0.70, 0.85, 1.0};
    const char* captions[] = {"⑪ Description of goods", "⑫ Quantity", "⑬ Unit price", "⑭ Amount",
                              "⑮ H.S. Code"};
    const char* fields[] = {"ITMNME", "ITMQTY", "UNTAMT", "ITMAMT", "HSCODE"};
    s.box({x, gy, w, gh}, 0.15);
    s.hline(x, gy + 4, w, 0.15);
    for (int i = 0; i < 5; ++i) {
        const double cx = x + w * c[i];
        const double cw = w * (c[i + 1] - c[i]);
        // The first column needs no rule of its own; the table's box draws its left edge.
        if (i > 0) s.vline(cx, gy, gh, 0.15);
        s.text({cx + 0.6, gy + 0.5, cw - 1.2, 3}, QString::fromUtf8(captions[i]), 5.2);
        s.field({cx + 0.6, gy + 5, cw - 1.2, gh - 6}, QLatin1String(fields[i]), 6.5);
    }
    s.text({x + 1, y + h - 9, w - 2, 3}, QStringLiteral("(16) Signed by"), 5.5);
    s.hline(x + 18, y + h - 4, w - 22, 0.15);
}

FormLayout build() {
    FormSheet s(ReportPage::a4Portrait());
    const double x = 10;
    const double w = 190;

    // The waybill and its declaration.
    s.text({x, 6, 25, 10}, QStringLiteral("EMS"), 22, true);
    s.text({x + 27, 7, 60, 4}, QStringLiteral("국제특급우편 EMS 운송장"), 8, true);
    s.text({x + 27, 12, 60, 3.5}, QStringLiteral("KOREA POST  CN23 / Waybill"), 6.5);
    s.barcode({x + 100, 5, 80, 13}, QStringLiteral("CHNCDE"));
    s.field({x + 100, 18.5, 80, 5}, QStringLiteral("CHNCDE"), 11, true).aligned(Qt::AlignHCenter);
    EmsBlocks::sender(s, {x, 25, w / 2, 38}, QStringLiteral("Rep.  of KOREA"));
    EmsBlocks::receiver(s, {x + w / 2, 25, w / 2, 38}, false);
    EmsBlocks::posting(s, {x, 63, w, 10});
    EmsBlocks::declaration(s, {x, 73, w, 27}, InsuranceTicks::YesOrNo);
    s.text({x, 101, w, 3.5}, QStringLiteral("Sender's signature 보내는 사람 서명"), 6);
    s.hline(x + 45, 108, 60, 0.15);

    // The commercial invoice, twice.
    s.hline(x, 113, w, 0.1);
    s.text({x, 115, w, 5}, QStringLiteral("Custom Declaration(CN23)/ Invocice"), 10, true)
        .aligned(Qt::AlignHCenter);
    // The two 93-wide copies at x and x+97 leave a 4-wide gap and span 10 to 200, the header's
    // width. Each ends at 122+138 = 260, just above the strip's rule at 263.
    invoice(s, x, 122, 93, 138);
    invoice(s, x + 97, 122, 93, 138);

    // The foot strip, cut off and kept by the sender.
    s.hline(x, 263, w, 0.1);
    s.text({x, 264.5, 40, 3}, QStringLiteral("- - - cut here 절취선 - - -"), 5.5);
    s.box({x, 268, w, 24});
    s.barcode({x + 2, 269.5, 70, 12}, QStringLiteral("CHNCDE"));
    s.field({x + 2, 282, 70, 4.5}, QStringLiteral("CHNCDE"), 9, true).aligned(Qt::AlignHCenter);
    s.text({x + 2, 287, 70, 4}, KoreaPostTexts::firmName(), 7, true).aligned(Qt::AlignHCenter);
    s.labelled({x + 76, 269, 50, 7}, QStringLiteral("From 보내는 사람"), QStringLiteral("SNDNME"),
               7);
    s.labelled({x + 130, 269, 58, 7}, QStringLiteral("To 받는 사람"), QStringLiteral("OWNNME"), 7);
    s.labelled({x + 76, 277, 50, 7}, QStringLiteral("Country 국가"), QStringLiteral("CONTRY"), 7);
    s.labelled({x + 130, 277, 58, 7}, QStringLiteral("Posted 접수일시"), QStringLiteral("ADDDA2"),
               7);
    s.labelled({x + 76, 285, 50, 7}, QStringLiteral("Weight 중량"), QStringLiteral("WEIGHT"), 7);
    s.labelled({x + 130, 285, 58, 7}, QStringLiteral("Postage 요금"), QStringLiteral("AIRAMT"), 7);
    return s.take();
}

} // namespace

TfLR5371::TfLR5371(QWidget* owner) : TEmsWaybillForm(owner, -1) {
    setWindowTitle(QStringLiteral("VEL_EMSPrint"));
}

FormLayout TfLR5371::Layout() {
    return build();
}

ReportParameters TfLR5371::Parameters(const TRec& rec) {
    // The layout's posted value gets only the first ten characters of ADDDAT_1, while ADDDA2 below
    // keeps it whole for the strip's Posted box.
    ReportParameters p = EmsParameters(rec, rec.ADDDAT_1.left(10), EmsSenderPhone(rec.SNDTEL_1));
    p.insert(QStringLiteral("ADDDA2"), rec.ADDDAT_1);
    return p;
}

TRaveWaybillForm::Job TfLR5371::wf_JobOf(int index, int) const {
    const TRec& rec = PrintList.at(index);
    return {Layout().layout, Parameters(rec), QStringLiteral("VEL_EMSPrint ") + rec.DUNCDE_1};
}
