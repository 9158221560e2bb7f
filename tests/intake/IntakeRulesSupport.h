#pragma once

// For the intake rules' tests, which start no widgets: statements for a test's own set-up and
// checks on the connection the rules get, and notices that record what the rules told.

#include "intake/IntakeNotices.h"
#include "platform/RemoteConnection.h"
#include "tests/support/ResultRows.h"
#include "tests/support/RulesEnvironment.h"

#include <QString>
#include <QStringList>

#include <vector>

inline ExecResult exec(const QString& sql, const QList<SqlValue>& params = {}) {
    return db().execute(sql, params);
}

// Every row of a query, its cells joined by "|".
inline QStringList rows(const QString& sql, const QList<SqlValue>& params = {}) {
    return resultRows(exec(sql, params));
}

// What the rules told, in order; `plain` for a failure told by the platform's plain box.
// `inTransaction`: the watched connection held a transaction while the message was up.
struct NoticeCall {
    QString text;
    bool plain = false;
    bool inTransaction = false;
};

class RecordedNotices : public IntakeNotices {
public:
    RecordedNotices() = default;
    explicit RecordedNotices(RemoteConnection& watched) : m_watched(&watched) {}
    void notice(const QString& text) override { m_calls.push_back({text, false, held()}); }
    void failure(const QString& text) override { m_calls.push_back({text, true, held()}); }

    const std::vector<NoticeCall>& calls() const { return m_calls; }
    QStringList texts() const {
        QStringList out;
        for (const NoticeCall& c : m_calls)
            out << c.text;
        return out;
    }

private:
    bool held() const { return m_watched && m_watched->inTransaction(); }
    RemoteConnection* m_watched = nullptr;
    std::vector<NoticeCall> m_calls;
};
