#pragma once

// The data module: the client's only gateway to the data server. It owns the connections and the
// shared datasets of the data-module routines, and lives from program start to program end.

#include "RemoteConnection.h"
#include "RemoteDataset.h"

#include <QObject>
#include <QTimer>

#include <functional>

class TfKDM : public QObject {
    Q_OBJECT

public:
    explicit TfKDM(QObject* parent = nullptr);
    ~TfKDM() override;

    QTimer Timer1;
    RemoteConnection db;      // "/Velmorant/Server1": screens' data and transactions
    RemoteConnection db_lock; // "/Velmorant/LockServer": locked sections
    RemoteConnection Transdb; // second "/Velmorant/Server1" connection, default address

    RemoteDataset qry{&db}, qry1{&db}, qry2{&db}, qry_L101{&db}, KeyQry{&db};
    RemoteDataset transquery{&Transdb}, qry_J705{&Transdb};
    RemoteDataset LockQuery{&db_lock};
    RemoteDataset Inc_KeyQry{&db}, comquery{&db};
    RemoteDataset execqry{&db_lock};
    RemoteDataset comqry{&db};
    RemoteDataset comloc{&db_lock};

    // Connections are opened by the login and the idle-lock dialogs; this one only says yes.
    bool KDM_Open() { return true; }

    // The server's clock formatted by the date-time pattern rules; "" when the statement fails.
    QString gm_Rtn_SysDateTime(const QString& strFormat);
    // First column of the first row as an integer: 1 when NULL or empty, -1 when the statement fails.
    int gm_Rtn_MaxCount(const QString& strSQL, const QList<SqlValue>& params = {});
    // First column of the first row as text: "" without a row or when the statement fails.
    QString gm_Rtn_ResultString(const QString& strSQL, const QList<SqlValue>& params = {});

    void dbDisconnected();
    void Timer1Timer();

    // Shows the reconnect dialog modally and answers its outcome ("Start" or "Close").
    using ReconnectDialogRunner = std::function<QString(TfKDM*)>;
    void setReconnectDialogRunner(ReconnectDialogRunner runner) { m_reconnect = std::move(runner); }

private:
    void DataModuleCreate();
    // Runs strSQL on comqry and leaves it open; false when the statement fails.
    bool openComqry(const QString& strSQL, const QList<SqlValue>& params);

    ReconnectDialogRunner m_reconnect;
};

// The one data module of the program.
extern TfKDM* fKDM;
