#pragma once

// Empties the waybill number blocks (J110) of the given series for a test and puts their rows
// back as they were when it goes, so tests may draw from the series the screens use.

#include "platform/RemoteConnection.h"

#include <QList>
#include <QStringList>

class NumberBlockScope {
public:
    NumberBlockScope(RemoteConnection& conn, const QStringList& series)
        : m_conn(conn), m_series(series) {
        for (const QString& s : series) {
            const ExecResult r = conn.execute(
                QStringLiteral("select TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, "
                               "NXTNUM, NXTFRM, NXTTOO, TAKNUM from J110 where TAKCDE = ?"),
                {s});
            const ResultSet& rs = r.resultSets.at(0);
            for (int i = 0; i < rs.rowCount; ++i) {
                QList<SqlValue> row;
                for (int c = 0; c < 11; ++c)
                    row << (c == 0 || c == 1 || c == 3 || c == 10
                                ? SqlValue(rs.cell(i, c))
                                : SqlValue(rs.cell(i, c).toLongLong()));
                m_saved << row;
            }
            conn.execute(QStringLiteral("delete from J110 where TAKCDE = ?"), {s});
        }
    }
    ~NumberBlockScope() {
        for (const QString& s : std::as_const(m_series))
            m_conn.execute(QStringLiteral("delete from J110 where TAKCDE = ?"), {s});
        for (const QList<SqlValue>& row : std::as_const(m_saved))
            m_conn.execute(QStringLiteral("insert into J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, "
                                          "FRMNUM, TOONUM, CURNUM, NXTNUM, NXTFRM, NXTTOO, TAKNUM) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           row);
    }
    NumberBlockScope(const NumberBlockScope&) = delete;
    NumberBlockScope& operator=(const NumberBlockScope&) = delete;

private:
    RemoteConnection& m_conn;
    QStringList m_series;
    QList<QList<SqlValue>> m_saved;
};

// The blocks shipment creation draws from in the intake tests: the own series "SB" (kind 3) and
// the EMS and EMS premium series, each one active block with room to spare.
class CreationNumberBlocks : public NumberBlockScope {
public:
    explicit CreationNumberBlocks(RemoteConnection& conn)
        : NumberBlockScope(conn,
                           {QStringLiteral("SB"), QStringLiteral("04"), QStringLiteral("05")}),
          m_db(conn) {
        put("SB", "3", 1, 122);
        put("04", "", 12, 344);
        put("05", "", 34, 0);
    }

private:
    void put(const char* series, const char* sub, qint64 fix, qint64 cur) {
        m_db.execute(QStringLiteral("insert into J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, "
                                    "TOONUM, CURNUM) values (?, ?, ?, 'Y', 0, 999999, ?)"),
                     {QString::fromLatin1(series), QString::fromLatin1(sub), fix, cur});
    }
    RemoteConnection& m_db;
};
