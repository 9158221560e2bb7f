// Figures of terminal weighing, one line each: the statements one parcel sends to the data server,
// the median time from Enter in the number box to the parcel's new row in the list, the median
// time of as many statements through the data server (one-row SELECTs, and a one-row UPDATE
// committed as the parcel's save is), and their ratio (aim: 1.5 at most; what the screen adds
// to its statements' round trips and its commit should stay small). The parcels are
// employee first registrations of service "01" to Japan with the demo rates, made here under
// the codes "ZWB..." and removed afterwards.
// Usage: weighing_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                       [--rows 200]

#include "bench/WeighingBenchSupport.h"
#include "framework/edits/KcEdits.h"
#include "platform/ScalePort.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LE5113W.h"
#include "terminal/LE5127.h"

#include <QApplication>
#include <QCheckBox>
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

const QString kCustomer = QStringLiteral("ZWB0001");
constexpr int kCounted = 20; // parcels weighed to count the statements, before the measured

QString waybill(int i) {
    return QStringLiteral("ZWB%1").arg(i, 7, 10, QLatin1Char('0'));
}

void removeRows(RemoteConnection& conn) {
    conn.execute(QStringLiteral("DELETE FROM L117 WHERE DUNCDE LIKE 'ZWB%'"));
    conn.execute(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZWB%'"));
    conn.execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {kCustomer});
}

void run(const Options& o) {
    ScreenRun r(o, QStringLiteral("ZWBA"), removeRows);
    r.admin.execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, 'bench')"),
                    {kCustomer});
    for (int i = 0; i < o.rows + kCounted; ++i)
        r.admin.execute(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, SERGBN, GUKGAA) "
                                       "VALUES (?, ?, '20261201', '01', 'JP')"),
                        {waybill(i), kCustomer});
    // Registration alone: the labels after weighing have a figure of their own.
    r.open(false);

    // One parcel, timed until its row tops the list.
    int next = 0;
    auto weighOne = [&]() {
        const QString number = waybill(next++);
        const double ms = r.weigh(number);
        if (r.list->ParcelRow(number) != 0)
            throw std::runtime_error("the parcel did not reach the top of the list");
        return ms;
    };

    const double sent =
        statementsPerParcel(r.admin, waybill(0), kCounted, [&] { (void)weighOne(); });
    const int statements = int(std::lround(sent));

    // Each parcel and its SELECTs one after the other, so that both meet the same load of a
    // shared machine.
    std::vector<double> parcelMs;
    std::vector<double> selectMs;
    for (int i = 0; i < o.rows; ++i) {
        parcelMs.push_back(weighOne());
        selectMs.push_back(timedMs([&] { parcelBaseline(statements, waybill(i)); }));
    }
    const double parcel = medianMs(parcelMs);
    const double selects = medianMs(selectMs);
    std::printf("weighing, statements per parcel: %.1f\n", sent);
    std::printf("weighing, %d parcels, Enter to list row ms: %.2f\n", o.rows, parcel);
    std::printf(
        "weighing, %d statements, one-row SELECTs and a committed one-row UPDATE ms: %.2f\n",
        statements, selects);
    std::printf("weighing, ratio: %.2f\n", parcel / selects);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 1, o.repeat)) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const PrivateSettings settings;
    QApplication app(argc, argv);
    PrivateSettings::withoutScale();
    return runReportingFailure([&o] { run(o); });
}
