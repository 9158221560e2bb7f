/*
 * Lays out the Singapore waybill label on a 150 mm square page and supplies record values beyond
 * the base form's. The service code SERGBN decides which texts, barcode and frame each label
 * shows. Each object has one rule over SERGBN, checked per record through byService, and two
 * boxes: one for the label printer and one for the other printers. Service 02 gets the
 * registered-mail texts and frame. Service 03 shows duncde1_1 near the top instead of at the foot.
 * Service 04 adds a Code 39 Extended barcode and an asterisk-framed number.
 */
#include "waybill/LR5267.h"

#include "platform/report/ReportValues.h"
#include "waybill/LabelFormSettings.h"

#include <functional>

namespace {

using ServiceRule = std::function<bool(const QString& sergbn)>;

bool always(const QString&) {
    return true;
}

// The lambda keeps the pointer, not a copy, so the text must outlive the rule, as the string
// literals passed here do.
ServiceRule only(const char* service) {
    return [service](const QString& s) { return s == QLatin1String(service); };
}

ServiceRule allBut(const char* service) {
    return [service](const QString& s) { return s != QLatin1String(service); };
}

// Turns a service rule into a report visibility rule that reads the record's SERGBN field, which
// frxUserDataSet1GetValue supplies from the current label.
ReportObject::Rule byService(ServiceRule rule) {
    return [rule](const ReportFields& f) { return rule(f.value(QStringLiteral("SERGBN"))); };
}

ReportFont gothic(double points) {
    return {QStringLiteral("HY견고딕"), points, false};
}

} // namespace

TfLR5267::TfLR5267(QWidget* owner)
    : TLabelPrinterForm(owner, QStringLiteral("fLR5267"),
                        QStringLiteral("싱가포르 프린터 전용 송장[B452 BSV4D]-[LR5267]")) {}

// The three names handled here come from the current label; with no current label, or for any
// other name, the base form answers.
QString TfLR5267::frxUserDataSet1GetValue(const QString& name) const {
    const TLR1100Rec* label = CurrentLabel();
    // For service 04 the number is framed by asterisks, so "123" prints as "*123*"; every other
    // service prints it bare.
    if (label && name == QLatin1String("duncde1_1"))
        return label->sergbn == QLatin1String("04")
                   ? QLatin1Char('*') + label->duncde1_1 + QLatin1Char('*')
                   : label->duncde1_1;
    if (label && name == QLatin1String("SERGBN")) return label->sergbn;
    // The report asks for woncde while the label holds woncde_1.
    if (label && name == QLatin1String("woncde")) return label->woncde_1;
    return TLabelPrinterForm::frxUserDataSet1GetValue(name);
}

ReportLayout TfLR5267::frxReport1() const {
    return layout(true);
}

ReportLayout TfLR5267::frxReport3() const {
    return layout(false);
}

ReportLayout TfLR5267::layout(bool labelPrinter) const {
    ReportLayout report;
    report.page.sizeMm = {150.0, 150.0};
    DataBand band;
    band.heightMm = 118;
    band.onePerPage = true;
    // Each object at its place on the label printer's layout and on the other one.
    auto place = [labelPrinter](QRectF onLabelPrinter, QRectF onOther) {
        return labelPrinter ? onLabelPrinter : onOther;
    };
    // fixed adds a constant text and field adds a text of the named record field; each takes both
    // boxes, a font size and the rule that decides per record whether it shows.
    auto fixed = [&](QRectF a, QRectF b, const QString& text, double pt, ServiceRule shown) {
        band.objects << ReportObject::fixedText(place(a, b), text, gothic(pt))
                            .shown(byService(std::move(shown)));
    };
    auto field = [&](QRectF a, QRectF b, const char* name, double pt,
                     ServiceRule shown) -> ReportObject& {
        band.objects << ReportObject::fieldText(place(a, b), QString::fromLatin1(name), gothic(pt))
                            .shown(byService(std::move(shown)));
        // The reference points into band.objects, so it holds only until the next object is
        // appended.
        return band.objects.last();
    };

    fixed({4.5, 9.4, 69.0, 4.0}, {3.5, 17.9, 69.0, 4.0},
          QStringLiteral("if undeleivered, please return to"), 8, only("02"));
    fixed({4.2, 14.9, 69.0, 4.0}, {3.2, 23.4, 69.0, 4.0},
          LabelFormSettings::singaporeReturnStreet(), 8, always);
    fixed({4.4, 20.1, 85.0, 4.0}, {3.4, 28.5, 79.0, 4.0}, LabelFormSettings::singaporeReturnCity(),
          8, always);
    // duncde1_1 appears twice with complementary rules: at the top only for 03, and at the foot
    // for every other service, so each label prints it once.
    field({4.0, 26.3, 85.0, 4.0}, {3.0, 34.7, 81.0, 4.0}, "duncde1_1", 12, only("03"));
    // The postage imprint carries no service rule.
    band.objects << ReportObject::image(place({89.8, 8.8, 56.0, 31.0}, {86.7, 17.8, 56.0, 31.0}),
                                        LabelFormSettings::postagePaidImprint());
    band.objects << ReportObject::rectangle(
                        place({91.5, 41.9, 53.0, 11.0}, {88.4, 50.9, 54.0, 11.0}))
                        .shown(byService(only("02")));
    fixed({100.5, 45.0, 69.0, 6.0}, {95.0, 54.0, 69.0, 6.0}, QStringLiteral("Registered Mail"), 12,
          only("02"));
    fixed({5.0, 45.1, 69.0, 4.0}, {4.0, 54.4, 69.0, 4.0}, QStringLiteral("Deliver to"), 12,
          only("02"));
    field({4.9, 51.0, 50.0, 5.0}, {3.9, 61.0, 50.0, 5.0}, "memnme_1", 12, always);
    field({4.7, 57.1, 91.0, 19.0}, {3.7, 66.8, 91.0, 18.0}, "addres_1", 12, always);
    fixed({5.0, 76.8, 30.0, 5.0}, {4.0, 86.3, 30.0, 5.0}, QStringLiteral("SINGAPORE"), 12, always);
    field({40.8, 76.9, 33.0, 5.0}, {39.8, 86.4, 33.0, 5.0}, "ownzip_1", 10, always);
    // Only service 04 gets this barcode; it encodes duncde_1, not the asterisk-framed duncde1_1.
    band.objects << ReportObject::fieldBarcode(
                        place({30.3, 83.5, 49.2, 9.0}, {29.8, 93.4, 49.2, 9.0}),
                        QStringLiteral("duncde_1"), BarcodeKind::Code39Extended)
                        .shown(byService(only("04")));
    // The service mark: one text a service.
    const QRectF markA(5.0, 85.1, 23.0, 5.0);
    const QRectF markB(4.0, 95.9, 22.0, 5.0);
    // The three marks share one box, and their rules exclude each other: 02 prints RX, 04 prints
    // SMS, any code other than 02, 03 and 04 prints Commercial, and 03 prints none.
    fixed(markA, markB, QStringLiteral("RX"), 10, only("02"));
    fixed(markA, markB, QStringLiteral("SMS"), 10, only("04"));
    fixed(markA, markB, QStringLiteral("Commercial"), 10, [](const QString& s) {
        return s != QLatin1String("02") && s != QLatin1String("03") && s != QLatin1String("04");
    });
    field({37.1, 94.7, 44.0, 4.0}, {36.1, 105.0, 44.0, 4.0}, "duncde1_1", 12, allBut("03"));
    report.data = band;
    return report;
}
