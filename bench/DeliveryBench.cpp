// Figures of the delivery data inquiry, one line each: the median time of its first detail page
// (the count and 5000 rows into the view) against a bare loop reading the same rows through
// RemoteDataset, and of its 45,000-row text export against a bare loop reading the same pages
// through RemoteDataset and writing them with QFile; each pair measured in the same run, with
// the ratio. The shipments are made here under the codes "ZDB..." and removed afterwards.
// Usage: delivery_bench --url http://127.0.0.1:22001 [--user NAME] [--password ...]
//                       [--rows 45000] [--repeat 3]

#include "bench/BenchSupport.h"
#include "framework/edits/KcEdits.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tracking/DeliveryListModel.h"
#include "tracking/DeliveryQuery.h"
#include "tracking/InquiryPage.h"
#include "tracking/LI5135.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

struct Options : ServerOptions {
    int rows = 45000;
    int repeat = 3;
};

const QString kCustomer = QStringLiteral("ZDB0001");

void removeRows(RemoteConnection& conn) {
    conn.execute(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZDB%'"));
    conn.execute(QStringLiteral("DELETE FROM L003 WHERE CUSCDE = ?"), {kCustomer});
}

void addRows(RemoteConnection& conn, int count) {
    const QString digit = QStringLiteral(
        "(SELECT 0 D UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 "
        "UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9)");
    conn.execute(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, 'bench')"),
                 {kCustomer});
    conn.execute(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, PIKCHK, MEMNME, OWNADD, "
                                "OWNTEL, ITMLST, WEIGHT, AIRAMT) SELECT CONCAT('ZDB', LPAD(N, 6, "
                                "'0')), ?, '20240115', '1', 'Receiver', 'Address of the receiver', "
                                "'010-1234-5678', 'Items', 1.5, 12000 FROM (SELECT A.D + 10 * B.D "
                                "+ 100 * C.D + 1000 * E.D + 10000 * F.D + 1 AS N FROM %1 A, %1 B, "
                                "%1 C, %1 E, %1 F) G WHERE N <= ?")
                     .arg(digit),
                 {kCustomer, count});
}

// Every field of every row of the page, as a reader of the dataset would take them.
qint64 readPage(RemoteConnection& db, const QString& sql, const QList<SqlValue>& params,
                QFile* out) {
    RemoteDataset ds(&db);
    ds.setSql(sql);
    ds.setParams(params);
    ds.open();
    qint64 rows = 0;
    const int fields = ds.fieldCount();
    QByteArray line;
    for (ds.first(); !ds.eof(); ds.next()) {
        line.clear();
        for (int c = 0; c < fields; ++c) {
            if (c > 0) line += '\t';
            line += ds.field(c).asString().toUtf8();
        }
        if (out) out->write(line + "\r\n");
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
    gUserKind = QStringLiteral("사원");
    QStringList messages;
    MsgDlgSeam::install([&messages](const MsgDlgCall& call) -> int {
        messages << call.text;
        return mrOk;
    });

    TfLI5135 screen;
    screen.show();
    screen.Combodat->setCurrentIndex(1);
    screen.FRMDAT_SA->SetText(QStringLiteral("20240101"));
    screen.TOODAT_SA->SetText(QStringLiteral("20240131"));
    screen.CUSCDE_SA->setText(kCustomer);
    const DeliveryStatements s = BuildDeliveryStatements(screen.Filter(), DeliveryUse::Screen);
    const DeliveryStatements e = BuildDeliveryStatements(screen.Filter(), DeliveryUse::Export);

    // The first page: the screen's search against reading the same page bare; alternated, so
    // that both meet the same load of a shared machine.
    std::vector<double> pageMs;
    std::vector<double> barePageMs;
    for (int i = 0; i < o.repeat; ++i) {
        pageMs.push_back(timedMs([&] { screen.wf_Find_CA(); }));
        if (screen.detail->rowCount() != kInquiryPageSize)
            throw std::runtime_error("the first page did not fill the view");
        barePageMs.push_back(timedMs([&] {
            readPage(fKDM->db, s.count, s.params, nullptr);
            readPage(fKDM->db, s.list + InquiryPage(0), s.params, nullptr);
        }));
    }
    QTemporaryDir dir;
    std::vector<double> exportMs;
    std::vector<double> bareExportMs;
    for (int i = 0; i < o.repeat; ++i) {
        const QString path = dir.filePath(QStringLiteral("export%1.xls").arg(i));
        messages.clear();
        exportMs.push_back(timedMs([&] { screen.wf_Save_Exl3(path); }));
        if (messages != QStringList{QStringLiteral("TXT 파일 생성완료.")})
            throw std::runtime_error("the export did not complete");
        bareExportMs.push_back(timedMs([&] {
            QFile out(dir.filePath(QStringLiteral("bare%1.txt").arg(i)));
            if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write");
            for (int page = 0;; ++page)
                if (readPage(fKDM->db, e.list + InquiryPage(page * 20000, 20000), e.params, &out) ==
                    0)
                    break;
        }));
    }
    const double page = medianMs(pageMs);
    const double barePage = medianMs(barePageMs);
    const double exported = medianMs(exportMs);
    const double bareExport = medianMs(bareExportMs);
    std::printf("delivery inquiry, first page of %d rows into the view ms: %.1f\n",
                kInquiryPageSize, page);
    std::printf("delivery inquiry, the same count and page read bare ms: %.1f\n", barePage);
    std::printf("delivery inquiry, first page ratio: %.2f\n", page / barePage);
    std::printf("delivery export, %d rows to the file ms: %.1f\n", o.rows, exported);
    std::printf("delivery export, the same pages read and written bare ms: %.1f\n", bareExport);
    std::printf("delivery export, ratio: %.2f\n", exported / bareExport);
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
