#pragma once

// The masters' saves run whole or not at all: one transaction on the connection, undone when the
// work refuses (its outcome not done) or a statement fails, which is told in the system's words.

#include "platform/DataError.h"
#include "platform/TransactionGuard.h"

#include <QString>

inline const QString kNotCompleted =
    QStringLiteral("데이타 처리가 완료되지 않았습니다\r관리자에게 문의하여 주세요");

// Outcome has `bool done` and `QString message`; work returns an Outcome.
template <class Outcome, class Work> Outcome WholeOrNothing(RemoteConnection& db, Work&& work) {
    try {
        TransactionGuard transaction(db);
        Outcome outcome = work();
        if (!outcome.done) return outcome;
        transaction.commit();
        return outcome;
    } catch (const DataError&) {
        Outcome failed;
        failed.done = false;
        failed.message = kNotCompleted;
        return failed;
    }
}
