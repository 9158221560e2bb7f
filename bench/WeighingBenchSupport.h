#pragma once

// What the terminal weighing benches share: the data module pointed at the server, keys sent to
// the weight screen, settings of the run's own without a scale, and the count of statements one
// parcel sends, in the server's own count.

#include "bench/BenchSupport.h"
#include "bench/BenchTiming.h"
#include "framework/edits/KcEdits.h"
#include "platform/ScalePort.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "terminal/LE5113W.h"
#include "terminal/LE5127.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <QCheckBox>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace WeighingBench {

inline void connectDataModule(const ServerOptions& o) {
    fKDM = new TfKDM;
    configure(fKDM->db, o, "Server1");
    configure(fKDM->db_lock, o, "LockServer");
    configure(fKDM->Transdb, o, "Server1");
}

// The server's count of statements received, from every client: the bench runs alone.
inline qint64 questions(RemoteConnection& conn) {
    const ExecResult r =
        conn.execute(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                    "WHERE VARIABLE_NAME = 'QUESTIONS'"));
    return r.resultSets.at(0).cell(0, 0).toLongLong();
}

inline void press(QWidget* w, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &up);
}

// The probe every figure compares with: one row of a waybill by its number.
inline const QString kProbe =
    QStringLiteral("SELECT DUNCDE, CUSCDE, GIPDAT FROM L111 WHERE DUNCDE = ?");

// A table of the run's own with one row that each baseline changes and commits.
inline const QString kCommitTable = QStringLiteral("ZWB_COMMIT");

// What the database does for a parcel of `statements` statements at the least: as many
// statements, each a request of its own, of which three are a transaction that changes one row
// and commits it (begin, UPDATE, commit), since a weighed parcel is saved for good; the rest are
// the probe. The begin is sent as a statement: the connection's own begin would ride on the
// UPDATE, and the figure is the screen against its statements one by one.
inline void parcelBaseline(int statements, const QString& number) {
    for (int s = 0; s < statements - 3; ++s)
        fKDM->db.execute(kProbe, {number});
    fKDM->db.execute(QStringLiteral("START TRANSACTION"));
    fKDM->db.execute(QStringLiteral("UPDATE ") + kCommitTable +
                     QStringLiteral(" SET N = N + 1 WHERE ID = 1"));
    fKDM->db.commit();
}

// The statements of one parcel, in the server's count of what the client sends; the server's
// count per client statement is taken from the probe. Counted on `counted` parcels before the
// measured ones, which also warm the server's caches. The first probe and the first parcel are
// left out of the count: they also prepare their statements on the server, which counts each
// preparing as a statement of its own.
inline double statementsPerParcel(RemoteConnection& admin, const QString& probeNumber, int counted,
                                  const std::function<void()>& weighOne) {
    fKDM->db.execute(kProbe, {probeNumber});
    weighOne();
    const int n = counted - 1;
    const qint64 q0 = questions(admin);
    for (int i = 0; i < n; ++i)
        fKDM->db.execute(kProbe, {probeNumber});
    const double perStatement = double(questions(admin) - q0 - 1) / n;
    const qint64 q1 = questions(admin);
    for (int i = 0; i < n; ++i)
        weighOne();
    return double(questions(admin) - q1 - 1) / perStatement / n;
}

// Settings of the run's own, never the user's, without a scale: a serial port is no part of the
// figures. Set before the application starts; the folder lives as long as the object.
class PrivateSettings {
public:
    PrivateSettings() { qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8()); }
    static void withoutScale() {
        ScaleSettings noScale;
        noScale.port.clear();
        noScale.write();
    }

private:
    QTemporaryDir m_folder;
};

// The weight screen under a list, weighing as an employee of the agency the bench names, against
// the server: the parcels' rows removed before and after the run, and any message a failure,
// since a refusal would spoil the figures.
class ScreenRun {
public:
    using RowRemoval = std::function<void(RemoteConnection&)>;
    ScreenRun(const ServerOptions& o, const QString& agency, RowRemoval removeRows)
        : m_removeRows(std::move(removeRows)) {
        connectDataModule(o);
        configure(admin, o, "Server1");
        m_removeRows(admin);
        admin.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kCommitTable +
                      QStringLiteral(" (ID INT NOT NULL PRIMARY KEY, N INT NOT NULL)"));
        admin.execute(QStringLiteral("REPLACE INTO ") + kCommitTable +
                      QStringLiteral(" VALUES (1, 0)"));
        gUserKind = QStringLiteral("사원");
        gDAESAB = agency;
        MsgDlgSeam::install([this](const MsgDlgCall& call) -> int {
            if (!call.beep) m_messages << call.text;
            return mrOk;
        });
        // After the data module: the list's edits check their attributes on it.
        list = std::make_unique<TfLE5127>();
    }
    ~ScreenRun() {
        delete screen;
        list.reset();
        MsgDlgSeam::install({});
        try {
            m_removeRows(admin);
            admin.execute(QStringLiteral("DROP TABLE IF EXISTS ") + kCommitTable);
        } catch (...) {
            std::fprintf(stderr, "could not remove the bench's rows\n");
        }
        delete fKDM;
        fKDM = nullptr;
    }
    ScreenRun(const ScreenRun&) = delete;
    ScreenRun& operator=(const ScreenRun&) = delete;

    // Opens the screen once the rows are in place; no volume weight is asked.
    void open(bool label) {
        screen = new TfLE5113W(list.get());
        screen->OwnForm = list.get();
        screen->show();
        screen->buuchk->click();
        screen->chk_mii->setChecked(!label);
    }
    // One parcel: the weight and Enter, then the number and Enter, timed to the end of its save.
    double weigh(const QString& number) {
        screen->WEIGHT_SA->setText(QStringLiteral("1"));
        press(screen->WEIGHT_SA, Qt::Key_Return);
        screen->DUNCDE_SA->setText(number);
        const double ms = timedMs([&] { press(screen->DUNCDE_SA, Qt::Key_Return); });
        if (!m_messages.isEmpty())
            throw std::runtime_error("message: " + m_messages.front().toStdString());
        return ms;
    }

    RemoteConnection admin;
    std::unique_ptr<TfLE5127> list;
    TfLE5113W* screen = nullptr;

private:
    RowRemoval m_removeRows;
    QStringList m_messages;
};

} // namespace WeighingBench
