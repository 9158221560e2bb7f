// Figures of the label after terminal weighing, one line each: the statements one parcel sends
// to the data server, the median time from Enter in the number box to the parcel's EMS label job
// on a printer that writes PDF files, the median time of as many statements (one-row SELECTs and
// a committed one-row UPDATE) plus the drawing of that same label page to PDF, and their ratio
// (aim: 1.5 at most; what the screen and the print form add to their statements and the drawing
// should stay small). The parcels are employee first registrations of service "04" to Singapore
// with the demo rates and EMS numbers of their own, made here under the codes "ZWL..." and removed
// afterwards. Usage: weighing_label_bench --url http://127.0.0.1:22001 [--user NAME] [--password
// ...]
//                             [--rows 200]

#include "bench/WeighingBenchSupport.h"
#include "framework/edits/KcEdits.h"
#include "platform/ScalePort.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportOutput.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"
#include "shell/Session.h"
#include "terminal/LE5113W.h"
#include "terminal/LE5127.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/WaybillScreens.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace WeighingBench;

struct Options : ServerOptions {
    int rows = 200;
    int repeat = 1;
};

const QString kCustomer = QStringLiteral("ZWL0001");
const QString kPrinter = QStringLiteral("Bench EMS");
constexpr int kCounted = 20; // parcels weighed to count the statements, before the measured

QString waybill(int i) {
    return QStringLiteral("ZWL%1").arg(i, 7, 10, QLatin1Char('0'));
}
QString emsNumber(int i) {
    return QStringLiteral("EG%1KR").arg(i, 9, 10, QLatin1Char('0'));
}

void removeRows(RemoteConnection& conn) {
    conn.execute(QStringLiteral("DELETE FROM L117 WHERE DUNCDE LIKE 'ZWL%'"));
    conn.execute(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZWL%'"));
    conn.execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {kCustomer});
}

// One label printer that writes each job to a PDF file and times the drawing.
class TimedPdfPrinter : public LabelPrinterSeam {
public:
    explicit TimedPdfPrinter(QString folder) : m_folder(std::move(folder)) {}
    QStringList printerNames() const override { return {kPrinter}; }
    QString defaultPrinterName() const override { return kPrinter; }
    void selectPrinter(const QString&) override {}
    bool pageLayout(QPageLayout& layout) const override {
        layout = m_paper;
        return true;
    }
    void setPaper(const QPageSize& size, QPageLayout::Orientation orientation) override {
        m_paper = QPageLayout(size, orientation, QMarginsF());
    }
    bool printReport(const QString& printerName, const PreparedReport& report,
                     const QString& title) override {
        if (printerName != kPrinter) return false;
        const QString pdf = QDir(m_folder).filePath(QStringLiteral("job-%1.pdf").arg(++jobs));
        bool ok = false;
        lastDrawMs = timedMs([&] { ok = writeReportPdf(report, pdf, title, 203); });
        return ok;
    }
    void previewReport(const QString&, const PreparedReport&, const QString&, QWidget*) override {}

    int jobs = 0;
    double lastDrawMs = 0;

private:
    QString m_folder;
    QPageLayout m_paper{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()};
};

void run(const Options& o) {
    ScreenRun r(o, QStringLiteral("ZWLA"), removeRows);
    r.admin.execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, 'bench')"),
                    {kCustomer});
    for (int i = 0; i < o.rows + kCounted; ++i)
        r.admin.execute(
            QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, SERGBN, GUKGAA, CHNCDE, "
                           "MEMNME) VALUES (?, ?, '20261201', '04', 'SG', ?, 'Tan Mei Ling')"),
            {waybill(i), kCustomer, emsNumber(i)});
    // The EMS label on the timed printer.
    PrintFormSettings::writeLabelEntries(
        {LabelEntry::compose(QStringLiteral("04"), QStringLiteral("LR5370"), kPrinter)});
    PrintFormSettings::writePrintMode(QStringLiteral("2"));
    registerWaybillScreens();
    QTemporaryDir jobsDir;
    auto owned = std::make_unique<TimedPdfPrinter>(jobsDir.path());
    TimedPdfPrinter* printer = owned.get();
    struct Restore {
        std::unique_ptr<LabelPrinterSeam> previous;
        ~Restore() { LabelPrinterSeam::install(std::move(previous)); }
    } restore{LabelPrinterSeam::install(std::move(owned))};
    r.open(true);

    // One parcel, timed until its label job is written.
    int next = 0;
    auto weighOne = [&]() {
        const int jobsBefore = printer->jobs;
        const double ms = r.weigh(waybill(next++));
        if (printer->jobs != jobsBefore + 1)
            throw std::runtime_error("the parcel printed no label job");
        return ms;
    };

    const double sent =
        statementsPerParcel(r.admin, waybill(0), kCounted, [&] { (void)weighOne(); });
    const int statements = int(std::lround(sent));

    std::vector<double> parcelMs;
    std::vector<double> baseMs;
    for (int i = 0; i < o.rows; ++i) {
        parcelMs.push_back(weighOne());
        const double draw = printer->lastDrawMs;
        const double selects = timedMs([&] { parcelBaseline(statements, waybill(kCounted + i)); });
        baseMs.push_back(selects + draw);
    }
    const double parcel = medianMs(parcelMs);
    const double base = medianMs(baseMs);
    std::printf("weighing label, statements per parcel: %.1f\n", sent);
    std::printf("weighing label, %d parcels, Enter to label job ms: %.2f\n", o.rows, parcel);
    std::printf("weighing label, %d statements (one commit) + label drawn to PDF ms: %.2f\n",
                statements, base);
    std::printf("weighing label, ratio: %.2f\n", parcel / base);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 1, o.repeat)) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const PrivateSettings settings; // the label entries are written for the run
    QApplication app(argc, argv);
    PrivateSettings::withoutScale();
    return runReportingFailure([&o] { run(o); });
}
