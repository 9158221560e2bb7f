/*
 * Lays out the Korea Post EMS waybill on 5 x 11 inch paper turned landscape. On it are a side
 * strip read from the left edge, the waybill body with sender, receiver, posting and customs
 * declaration blocks, and two receipt stubs on the right. build assembles the sheet anew on each
 * call and Layout returns it. wf_JobOf pairs that layout with the record's parameters from
 * EmsParameters and names the job after the waybill number.
 */
#include "waybill/LR5370.h"

#include "waybill/KoreaPostTexts.h"

namespace {

// A receipt stub: the EMS number as a symbol and as text, and what the counter clerk checks.
void stub(FormSheet& s, double x, double y, const QString& title) {
    const double w = 71;
    // Each stub is 71 x 57 mm; placed at y 4 and y 64 they cover 4..61 and 64..121 mm, one above
    // the other.
    s.box({x, y, w, 57});
    s.text({x + 1, y + 0.8, w - 2, 3.5}, title, 6.5, true);
    s.barcode({x + 5, y + 5, w - 10, 10}, QStringLiteral("CHNCDE"));
    s.field({x + 1, y + 15.5, w - 2, 4}, QStringLiteral("CHNCDE"), 8, true)
        .aligned(Qt::AlignHCenter);
    s.labelled({x + 1, y + 20, w * 0.6, 6.5}, QStringLiteral("Sender 보내는 사람"),
               QStringLiteral("SNDNME"), 7);
    // Name and country share their row 60/40: 42.6 mm for the sender and 26.4 mm for the country
    // after the right margin.
    s.labelled({x + 1 + w * 0.6, y + 20, w * 0.4 - 2, 6.5}, QStringLiteral("Country 국가"),
               QStringLiteral("CONTRY"), 6.5);
    s.labelled({x + 1, y + 27, w * 0.5, 6.5}, QStringLiteral("Weight 중량"),
               QStringLiteral("WEIGHT"), 7);
    s.labelled({x + 1 + w * 0.5, y + 27, w * 0.5 - 2, 6.5}, QStringLiteral("Postage 요금"),
               QStringLiteral("AIRAMT"), 7);
    s.labelled({x + 1, y + 34, w - 2, 6.5}, QStringLiteral("Addressee 받는 사람"),
               QStringLiteral("OWNNME"), 7);
    s.labelled({x + 1, y + 41, w - 2, 15}, QStringLiteral("Address 주소"), QStringLiteral("OWNADD"),
               6.5);
}

FormLayout build() {
    FormSheet s(ReportPage::fromPaperInches({5, 11}, QPageLayout::Landscape));

    // The side strip, turned to be read from the label's left edge.
    s.barcode({4, 5, 11, 62}, QStringLiteral("CHNCDE")).turned(90);
    s.field({15.5, 5, 4.5, 62}, QStringLiteral("CHNCDE"), 7, true)
        .turned(90)
        .aligned(Qt::AlignCenter);
    s.text({20.5, 5, 4.5, 62}, KoreaPostTexts::firmName(), 6.5, true)
        .turned(90)
        .aligned(Qt::AlignCenter);
    const char* strip[] = {"ADDDAT", "OWNNME", "CONTRY", "WEIGHT", "AIRAMT"};
    // The five strip fields stand side by side at 4.5 mm steps from x 4.5 to 27, where the
    // vertical rule closes the strip.
    for (int i = 0; i < 5; ++i)
        s.field({4.5 + i * 4.5, 70, 4.5, 52}, QLatin1String(strip[i]), 6).turned(90).noWrap();
    s.vline(27, 4, 119, 0.3);

    // The waybill.
    const double x = 29;
    // The body runs from x 29 to 199 mm, leaving room for the stubs from 202 to 273 mm within the
    // 279.4 mm paper width.
    const double w = 170;
    s.text({x, 4, 22, 9}, QStringLiteral("EMS"), 20, true);
    s.text({x, 13, 50, 4}, QStringLiteral("국제특급우편 EMS 운송장"), 7, true);
    s.text({x, 17, 50, 3.5}, QStringLiteral("KOREA POST  CN23 / Waybill"), 6);
    s.barcode({x + 52, 4, 70, 13}, QStringLiteral("CHNCDE"));
    s.field({x + 52, 17.5, 70, 4.5}, QStringLiteral("CHNCDE"), 10, true).aligned(Qt::AlignHCenter);
    // The DUNCDE field is placed on the sheet but never shown.
    s.field({x + 125, 17.5, 1, 1}, QStringLiteral("DUNCDE")).shown([](const ReportFields&) {
        return false;
    });
    EmsBlocks::sender(s, {x, 23, w / 2, 38}, QStringLiteral("Rep.  of KOREA"));
    EmsBlocks::receiver(s, {x + w / 2, 23, w / 2, 38}, false);
    EmsBlocks::posting(s, {x, 61, w, 10});
    EmsBlocks::declaration(s, {x, 71, w, 27}, InsuranceTicks::ThreeWay);
    s.text({x, 99, w, 3.5},
           QStringLiteral("I certify that the particulars given in this declaration are correct "
                          "and that this item does not contain any dangerous article."),
           5.5);
    s.text({x, 103, w, 3.5}, QStringLiteral("Sender's signature 보내는 사람 서명"), 6);
    s.hline(x + 45, 110, 60, 0.15);
    s.text({x, 114, w, 4}, KoreaPostTexts::firmName(), 7, true);

    // The two receipt stubs.
    stub(s, 202, 4, QStringLiteral("EMS 접수증 (Receipt)"));
    stub(s, 202, 64, QStringLiteral("EMS 발송인용 (Sender's copy)"));
    return s.take();
}

} // namespace

TfLR5370::TfLR5370(QWidget* owner) : TEmsWaybillForm(owner, 10) {
    setWindowTitle(QStringLiteral("DOV_Print"));
}

FormLayout TfLR5370::Layout() {
    return build();
}

ReportParameters TfLR5370::Parameters(const TRec& rec) {
    return EmsParameters(rec, rec.ADDDAT_1, rec.SNDTEL_1);
}

TRaveWaybillForm::Job TfLR5370::wf_JobOf(int index, int) const {
    const TRec& rec = PrintList.at(index);
    // The layout is built anew for each job, and the job is named "DOV_Print " followed by the
    // waybill number.
    return {Layout().layout, Parameters(rec), QStringLiteral("DOV_Print ") + rec.DUNCDE_1};
}
