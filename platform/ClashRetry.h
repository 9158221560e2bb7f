#pragma once

// A draw of a number or key (the highest + 1, the next serial of a day) clashes with another
// workstation drawing at the same moment in two ways: the database refuses the key the other
// took first (1062), or it chooses one of the two as a deadlock's victim (1213). Both ask for the
// draw again, never for a message. A lock wait that timed out (1205) is no clash: it is left to
// the caller.

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"

#include <type_traits>

// Each clash means another user's draw just went through; a few runs settle any number of desks,
// and the bound ends a unit that keeps failing.
inline constexpr int kClashAttempts = 20;

// Which refused keys mean that the drawn one was taken meanwhile.
inline bool AnyKeyTaken(const DataError& e) {
    return e.isDuplicateKey();
}
// Deadlocks only: a refused key means more than a number drawn twice.
inline bool NoKeyTaken(const DataError&) {
    return false;
}

// Runs work until no clash refuses it, at most kClashAttempts times. work is the whole unit: a
// run again starts from its beginning, so what it wrote before the clash must be undone by then
// (its own TransactionGuard, or only reads before the write that clashes).
//
// A duplicate key undoes only the refused statement, so work runs again wherever it is. A
// deadlock rolls back the session's whole transaction: work that began outside a transaction owns
// all that was lost and runs again; inside a caller's transaction the caller's work is gone as
// well, so the deadlock goes up to the one who began that transaction, who runs it again.
template <class Work, class KeyTaken = bool (*)(const DataError&)>
std::invoke_result_t<Work&> RunAgainOnClash(RemoteConnection& db, Work&& work,
                                            KeyTaken keyTaken = AnyKeyTaken) {
    const bool ownsTransaction = !db.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const DataError& e) {
            const bool clash =
                (e.isDeadlock() && ownsTransaction) || (e.isDuplicateKey() && keyTaken(e));
            if (!clash || attempt >= kClashAttempts) throw;
        }
    }
}
