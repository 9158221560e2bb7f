/*
 * Lays out Korea Post's EMS address label on A4 and gives each record one print job per entry of
 * Copies(). label() draws the label itself. build(withNotes) returns right after it for layout B,
 * or adds the instruction and liability text below for layout A. wf_AddRecord stores the shared
 * EMS fields of each row plus OWNEML in PrintList. wf_JobOf picks a copy by index, along with its
 * layout and its parameters, which carry the copy's title in STITLE and its number in STIGBN.
 */
#include "waybill/LR5372.h"

#include "waybill/KoreaPostTexts.h"

namespace {

// The label itself, the same on both layouts.
void label(FormSheet& s) {
    const double x = 10;
    const double w = 190;
    s.field({x, 5, w, 5}, QStringLiteral("STITLE"), 9, true);
    s.text({x, 11, 25, 10}, QStringLiteral("EMS"), 22, true);
    s.text({x + 27, 12, 60, 4}, QStringLiteral("EMS 주소기표지"), 8, true);
    s.text({x + 27, 17, 60, 3.5}, QStringLiteral("KOREA POST  CN23 / Address label"), 6.5);
    s.barcode({x + 100, 10, 80, 13}, QStringLiteral("CHNCDE"));
    s.field({x + 100, 23.5, 80, 5}, QStringLiteral("CHNCDE"), 11, true).aligned(Qt::AlignHCenter);
    EmsBlocks::sender(s, {x, 30, w / 2, 44}, QStringLiteral("Rep.  of KOREA"));
    s.text({x + 1, 62.5, w / 2 - 2, 3.5}, KoreaPostTexts::firmName().toLower(), 6.5);
    EmsBlocks::receiver(s, {x + w / 2, 30, w / 2, 44}, true);
    EmsBlocks::posting(s, {x, 74, w, 10});
    EmsBlocks::declaration(s, {x, 84, w, 27}, InsuranceTicks::YesOrNo);
    s.text({x, 112, w, 3.5}, QStringLiteral("Sender's signature 보내는 사람 서명"), 6);
    s.hline(x + 45, 119, 60, 0.15);
    // STIGBN is placed in the layout so the copy number travels with it, but the predicate always
    // returns false, so it is never drawn.
    s.field({x + 150, 112, 1, 1}, QStringLiteral("STIGBN")).shown([](const ReportFields&) {
        return false;
    });
}

FormLayout build(bool withNotes) {
    FormSheet s(ReportPage::a4Portrait());
    label(s);
    if (!withNotes) return s.take();

    // The lower half: how to fill the label in, and what the post office answers for.
    const double x = 10;
    const double w = 190;
    // The lower half starts at 148, about midway down the 297-high A4 page.
    s.hline(x, 148, w, 0.1);
    s.text({x, 152, w, 5}, QStringLiteral("EMS주소기표지 작성 요령"), 10, true);
    const char* instructions[] = {
        "1. 보내는 사람과 받는 사람의 주소, 성명, 전화번호를 영문으로 정확히 적어 주십시오.",
        "2. 내용품명, 수량, 가격은 세관신고에 쓰이므로 물품마다 구체적으로 적어 주십시오.",
        "3. 받는 사람의 우편번호와 국가명은 빠짐없이 적어 주십시오.",
        "4. 보험에 가입하실 때는 보험가액을 원화로 적어 주십시오.",
    };
    // Lines step 5.5 apart, so the four instructions fall at 159 to 175.5 and the three notes at
    // 193 to 204, each list under its own heading.
    double y = 159;
    for (const char* line : instructions) {
        s.text({x + 2, y, w - 4, 4}, QString::fromUtf8(line), 7.5);
        y += 5.5;
    }
    s.text({x, 186, w, 5}, QStringLiteral("손해배상 안내 (Liability)"), 10, true);
    const char* notes[] = {
        "- 분실되거나 파손된 우편물은 접수일로부터 정해진 기간 안에 청구하실 수 있습니다.",
        "- 보험에 들지 않은 우편물은 정해진 한도 안에서만 배상됩니다.",
        "- 금지물품이나 잘못 신고된 물품은 배상하지 않습니다.",
    };
    y = 193;
    for (const char* line : notes) {
        s.text({x + 2, y, w - 4, 4}, QString::fromUtf8(line), 7.5);
        y += 5.5;
    }
    s.box({x, 214, w, 8}, 0.3);
    s.text({x + 2, 215.5, w - 4, 5},
           QStringLiteral(
               "주의 :보험에 가입하셔야 실제손해액을 배상받습니다.(보험한도액:7,000,000원)"),
           8.5, true);
    return s.take();
}

} // namespace

const QList<TfLR5372::Copy>& TfLR5372::Copies() {
    // This is a function-local static, made on the first call and shared after that.
    // wf_CopiesPerRecord reads its size, so an added entry adds one copy per record.
    static const QList<Copy> copies = {
        {"1", true, ""},
        {"2", false, "1.CUSTORMSDECLARATION-세관신고서(뜯지 말것)"},
        {"3", false, "2.CUSTORMSDECLARATION-세관신고서(뜯지 말것)"},
        {"4", false, "3.우체국보관용"},
        {"5", true, "4.발송인보관용"},
    };
    return copies;
}

TfLR5372::TfLR5372(QWidget* owner) : TRaveWaybillForm(owner) {
    setWindowTitle(QStringLiteral("VEL_EMSPrint"));
}

FormLayout TfLR5372::LayoutA() {
    return build(true);
}

FormLayout TfLR5372::LayoutB() {
    return build(false);
}

ReportParameters TfLR5372::Parameters(const TRec& rec, const Copy& copy) {
    // ADDDAT_1 goes in whole here, not cut to ten characters; the label-only copies pass SNDTEL_1
    // as stored.
    ReportParameters p = EmsParameters(rec, rec.ADDDAT_1,
                                       copy.layoutA ? EmsSenderPhone(rec.SNDTEL_1) : rec.SNDTEL_1);
    p.insert(QStringLiteral("STITLE"), QString::fromUtf8(copy.title));
    p.insert(QStringLiteral("STIGBN"), QString::fromLatin1(copy.number));
    p.insert(QStringLiteral("OWNEML"), rec.OWNEML_1);
    return p;
}

void TfLR5372::wf_AddRecord(const RavePrintRow& row) {
    TRec rec;
    // Assigning through the EmsRec reference fills only the base part, which leaves OWNEML_1 to
    // the next line.
    static_cast<EmsRec&>(rec) = EmsRec::fromRow(row, 10);
    rec.OWNEML_1 = row.text("OWNEML");
    PrintList.append(rec);
}

TRaveWaybillForm::Job TfLR5372::wf_JobOf(int index, int copy) const {
    const TRec& rec = PrintList.at(index);
    const Copy& c = Copies().at(copy);
    // copy indexes Copies(), so it must stay below wf_CopiesPerRecord(). For example, index 2
    // gives a job name that ends in the waybill number and "3".
    return {c.layoutA ? LayoutA().layout : LayoutB().layout, Parameters(rec, c),
            QStringLiteral("VEL_EMSPrint %1 %2").arg(rec.DUNCDE_1, QLatin1String(c.number))};
}
