#include "tracking/CsLineFile.h"

#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/RuleQueries.h"

bool NameCsLineFile(RemoteConnection& db, const QString& duncde, const QString& slinee,
                    const QString& stored) {
    TransactionGuard tx(db);
    const ExecResult named = db.execute(
        QStringLiteral("UPDATE L114 SET CHURII = 'Y', FLNAME = ? WHERE DUNCDE = ? AND SLINEE = ?"),
        {stored, duncde, slinee});
    // The store hands a name out again once its file is gone, so the line may name it already:
    // an update that changes nothing counts no row either. The line, held by the update until
    // the end of the transaction, tells whether it is there.
    if (named.rowsAffected < 1 &&
        !RuleQueries::anyRow(db,
                             QStringLiteral("SELECT 1 FROM L114 WHERE DUNCDE = ? AND SLINEE = ?"),
                             {duncde, slinee}))
        return false;
    tx.commit();
    return true;
}
