// Figures of terminal weighing, one line each: the statements one parcel sends to the data server,
// the median time from Enter in the number box to the parcel's new row in the list, the median
// time of as many one-row SELECTs through the data server, and their ratio (aim: 1.5 at most;
// what the screen adds to its statements' round trips should stay small). The parcels are
// employee first registrations of service "01" to Japan with the demo rates, made here under
// the codes "ZWB..." and removed afterwards.
// Usage: weighing_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                       [--rows 200]

#include "bench/BenchSupport.h"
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

struct Options : ServerOptions {
    int rows = 200;
    int repeat = 1;
};

const QString kCustomer = QStringLiteral("ZWB0001");
constexpr int kCounted = 20; // parcels weighed to count the statements, before the measured

QString waybill(int i) {
    return QStringLiteral("ZWB%1").arg(i, 7, 10, QLatin1Char('0'));
}

// The server's count of statements received, from every client: the bench runs alone.
qint64 questions(RemoteConnection& conn) {
    const ExecResult r =
        conn.execute(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                    "WHERE VARIABLE_NAME = 'QUESTIONS'"));
    return r.resultSets.at(0).cell(0, 0).toLongLong();
}

void removeRows(RemoteConnection& conn) {
    conn.execute(QStringLiteral("DELETE FROM L117 WHERE DUNCDE LIKE 'ZWB%'"));
    conn.execute(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZWB%'"));
    conn.execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {kCustomer});
}

void press(QWidget* w, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &up);
}

void run(const Options& o) {
    fKDM = new TfKDM;
    configure(fKDM->db, o, "Server1");
    configure(fKDM->db_lock, o, "LockServer");
    configure(fKDM->Transdb, o, "Server1");
    RemoteConnection admin;
    configure(admin, o, "Server1");
    struct Cleanup {
        RemoteConnection& conn;
        ~Cleanup() {
            try {
                removeRows(conn);
            } catch (...) {
                std::fprintf(stderr, "could not remove the bench's rows\n");
            }
        }
    } cleanup{admin};
    removeRows(admin);
    admin.execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, 'bench')"),
                  {kCustomer});
    for (int i = 0; i < o.rows + kCounted; ++i)
        admin.execute(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, SERGBN, GUKGAA) "
                                     "VALUES (?, ?, '20261201', '01', 'JP')"),
                      {waybill(i), kCustomer});
    gUserKind = QStringLiteral("사원");
    gDAESAB = QStringLiteral("ZWBA");
    // A refusal would spoil the figures: any message fails the run once its parcel is done.
    QStringList messages;
    MsgDlgSeam::install([&messages](const MsgDlgCall& call) -> int {
        if (!call.beep) messages << call.text;
        return mrOk;
    });

    TfLE5127 list;
    auto* screen = new TfLE5113W(&list);
    screen->OwnForm = &list;
    screen->show();
    screen->buuchk->click();
    // Registration alone: the labels after weighing have a figure of their own.
    screen->chk_mii->setChecked(true);

    // One parcel: the weight and Enter, the number and Enter timed until its row tops the list.
    int next = 0;
    auto weighOne = [&]() {
        const QString number = waybill(next++);
        screen->WEIGHT_SA->setText(QStringLiteral("1"));
        press(screen->WEIGHT_SA, Qt::Key_Return);
        screen->DUNCDE_SA->setText(number);
        const double ms = timedMs([&] { press(screen->DUNCDE_SA, Qt::Key_Return); });
        if (!messages.isEmpty())
            throw std::runtime_error("message: " + messages.front().toStdString());
        if (list.ParcelRow(number) != 0)
            throw std::runtime_error("the parcel did not reach the top of the list");
        return ms;
    };

    // The statements of one parcel, in the server's count of what the client sends; the
    // server's count per client statement is taken from plain SELECTs. Counted on parcels
    // before the measured ones, which also warm the server's caches.
    const QString probe =
        QStringLiteral("SELECT DUNCDE, CUSCDE, GIPDAT FROM L111 WHERE DUNCDE = ?");
    const qint64 q0 = questions(admin);
    for (int i = 0; i < kCounted; ++i)
        fKDM->db.execute(probe, {waybill(0)});
    const double perStatement = double(questions(admin) - q0 - 1) / kCounted;
    const qint64 q1 = questions(admin);
    for (int i = 0; i < kCounted; ++i)
        weighOne();
    const double sent = double(questions(admin) - q1 - 1) / perStatement / kCounted;
    const int statements = int(std::lround(sent));

    // Each parcel and its SELECTs one after the other, so that both meet the same load of a
    // shared machine.
    std::vector<double> parcelMs;
    std::vector<double> selectMs;
    for (int i = 0; i < o.rows; ++i) {
        parcelMs.push_back(weighOne());
        selectMs.push_back(timedMs([&] {
            for (int s = 0; s < statements; ++s)
                fKDM->db.execute(probe, {waybill(i)});
        }));
    }
    const double parcel = medianMs(parcelMs);
    const double selects = medianMs(selectMs);
    std::printf("weighing, statements per parcel: %.1f\n", sent);
    std::printf("weighing, %d parcels, Enter to list row ms: %.2f\n", o.rows, parcel);
    std::printf("weighing, %d one-row SELECTs ms: %.2f\n", statements, selects);
    std::printf("weighing, ratio: %.2f\n", parcel / selects);
    MsgDlgSeam::install({});
    delete screen;
    delete fKDM;
    fKDM = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 1, o.repeat)) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of the run's own, without a scale: a serial port is no part of the figure.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    ScaleSettings noScale;
    noScale.port.clear();
    noScale.write();
    return runReportingFailure([&o] { run(o); });
}
