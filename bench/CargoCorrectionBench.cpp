// Figures of the cargo information correction, one line each: the median time of its first list
// page (the count and 5000 rows into the waybill grid, with the first row's lines) against a bare
// loop reading the same count and page through RemoteDataset, measured in the same run, with the
// ratio. The waybills are made here under the codes "ZCB..." and removed afterwards.
// Usage: cargo_correction_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                               [--rows 12000] [--repeat 3]

#include "bench/BenchSupport.h"
#include "customs/CargoCorrection.h"
#include "customs/LE5129.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tracking/InquiryPage.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>
#include <stdexcept>

namespace {

struct Options : ServerOptions {
    int rows = 12000;
    int repeat = 3;
};

const QString kCustomer = QStringLiteral("ZCB0001");
const QString kDay = QStringLiteral("20240115");

void removeRows(RemoteConnection& conn) {
    conn.execute(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZCB%'"));
    conn.execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {kCustomer});
}

void addRows(RemoteConnection& conn, int count) {
    const QString digit = QStringLiteral(
        "(SELECT 0 D UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 "
        "UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9)");
    conn.execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, 'bench')"),
                 {kCustomer});
    conn.execute(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, GUKGAA, SERGBN, MEMNME, "
                                "OWNAD1, OWNADD, OWNTEL, ITMLST, WEIGHT, AIRAMT) SELECT "
                                "CONCAT('ZCB', LPAD(N, 6, '0')), ?, ?, 'US', '01', 'Receiver', "
                                "'Address', 'Address', '010-1234-5678', 'Items', 1.5, 12000 FROM "
                                "(SELECT A.D + 10 * B.D + 100 * C.D + 1000 * E.D + 10000 * F.D + 1 "
                                "AS N FROM %1 A, %1 B, %1 C, %1 E, %1 F) G WHERE N <= ?")
                     .arg(digit),
                 {kCustomer, kDay, count});
}

// Every field of every row, as a reader of the dataset would take them.
qint64 readBare(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params) {
    RemoteDataset ds(&db);
    ds.setSql(sql);
    ds.setParams(params);
    ds.open();
    qint64 rows = 0;
    const int fields = ds.fieldCount();
    for (ds.first(); !ds.eof(); ds.next()) {
        for (int c = 0; c < fields; ++c)
            (void)ds.field(c).asString();
        ++rows;
    }
    return rows;
}

void run(const Options& o) {
    fKDM = new TfKDM;
    configure(fKDM->db, o, "Server1");
    RemoteConnection admin;
    configure(admin, o, "Server1");
    const BenchRows ownRows(admin, removeRows);
    addRows(admin, o.rows);
    gUserKind = QStringLiteral("슈퍼");
    MsgDlgSeam::install([](const MsgDlgCall&) -> int { return mrOk; });

    TfLE5129 screen;
    screen.show();
    screen.Combodat->setCurrentIndex(1);
    screen.ADDDAT_SA->SetText(kDay);
    screen.ADDDA1_SA->SetText(kDay);
    screen.CUSCDE_SA->setText(kCustomer);
    CargoSearch search;
    search.byReceiptDate = true;
    search.fromDate = kDay;
    search.toDate = kDay;
    search.customer = kCustomer;
    const CargoStatements s = BuildCargoStatements(search);

    // Alternated, so that both meet the same load of a shared machine.
    std::vector<double> pageMs;
    std::vector<double> bareMs;
    for (int i = 0; i < o.repeat; ++i) {
        pageMs.push_back(timedMs([&] { screen.wf_Find_CA(); }));
        if (screen.grd->RecordCount() != std::min(o.rows, kInquiryPageSize))
            throw std::runtime_error("the first page did not fill the grid");
        bareMs.push_back(timedMs([&] {
            readBare(fKDM->db, s.count, s.params);
            readBare(fKDM->db, s.list + InquiryPage(0), s.params);
        }));
    }
    const double page = medianMs(pageMs);
    const double bare = medianMs(bareMs);
    std::printf("cargo correction, first page of %d rows into the grid ms: %.1f\n",
                kInquiryPageSize, page);
    std::printf("cargo correction, the same count and page read bare ms: %.1f\n", bare);
    std::printf("cargo correction, first page ratio: %.2f\n", page / bare);
    MsgDlgSeam::install({});
    delete fKDM;
    fKDM = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseSizedOptions(argc, argv, serverOptionSetters(o), o.rows, 5000, o.repeat)) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runReportingFailure([&o] { run(o); });
}
