/*
 * Holds the label printer models offered as numbered buttons, each with a name pattern, a driver
 * file and the message shown for it. It also matches a printer name to the buttons to highlight,
 * and builds a driver download address. Button 8 has no name or driver; Highlighted returns it
 * when no other pattern matches.
 */
#include "waybill/PrinterModels.h"

namespace {

const QString kInstallThenRestart =
    QStringLiteral(" 드라이버를 설치한다음   프로그램을 닫았다가 다시 실행해 주세요");
const QString kInstallThenRestartTec =
    QStringLiteral(" 드라이버를 설치한다음  프로그램을 닫았다가 다시 실행해 주세요");

} // namespace

namespace PrinterModels {

const QList<PrinterModel>& all() {
    static const QList<PrinterModel> models = {
        {1, QStringLiteral("Lukhan:sewoo"), QStringLiteral("LUKHAN-LK-B30[2.64].exe"),
         kInstallThenRestart},
        {2, QStringLiteral("BIXOLON SRP"), QString(),
         QStringLiteral(" 해당 프린터에 대한 프린터 드라이버는  아직 준비되지 않았습니다.")},
        {3, QStringLiteral("SA4"), QStringLiteral("TEC_Drv(Ver7_1_7).exe"), kInstallThenRestartTec},
        {4, QStringLiteral("TSC"), QStringLiteral("TSC_7.2.exe"), kInstallThenRestart},
        {5, QStringLiteral("SV4:472"), QStringLiteral("SV4_SETUP.exe"), kInstallThenRestart},
        {6, QStringLiteral("SX4:472"), QStringLiteral("SV4_SETUP.exe"), kInstallThenRestart},
        {7, QStringLiteral("EV4"), QStringLiteral("TEC_Drv(Ver7_1_7).exe"), kInstallThenRestartTec},
        {8, QString(), QString(),
         QStringLiteral("프린터 리스트에서 프린터를 직접 지정해 주세요..")},
        {9, QStringLiteral("SLP"), QString(),
         QStringLiteral(" 해당 프린터에 대한  프린터 드라이버는 아직 준비되지 않았습니다.")},
    };
    return models;
}

const PrinterModel& model(int button) {
    // Buttons count from 1 and the list from 0, so button 3 is entry 2.
    return all().at(button - 1);
}

QList<int> Highlighted(const QString& printerName) {
    // An empty name highlights nothing, not button 8.
    if (printerName.isEmpty()) return {};
    const auto has = [&printerName](const char* part) {
        return printerName.contains(QLatin1String(part), Qt::CaseSensitive);
    };
    // Checks run in this order and the first match wins. Only LUKHAN ignores case. A name holding
    // "SV4" gives {5} even with "472", while "472" without "SV4" gives {5, 6}.
    if (has("SEWOO") || printerName.toUpper().contains(QLatin1String("LUKHAN"))) return {1};
    if (has("SRP")) return {2};
    if (has("SA4")) return {3};
    if (has("TSC")) return {4};
    if (has("SV4")) return {5};
    if (has("472")) return {5, 6};
    if (has("SX4")) return {6};
    if (has("EV4")) return {7};
    if (has("SLP")) return {9};
    return {8};
}

QString DriverUrl(const QString& server, const QString& driverFile) {
    QString base = server;
    // Trailing slashes are stripped so that exactly one joins the parts: "srv//" gives
    // "srv/download/TSC_7.2.exe".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/download/") + driverFile;
}

} // namespace PrinterModels
