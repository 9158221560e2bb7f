#include "tracking/CsLineSave.h"

#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "platform/ClashRetry.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/TransactionGuard.h"
#include "shell/rules/RuleQueries.h"

#include <QDebug>

using RuleQueries::firstText;

namespace {

// The grid logs a refused statement and answers false. A deadlock has undone the whole
// transaction, not only that statement: it goes up to the save, which runs again.
void raiseDeadlock(const TktGrid* grid) {
    const std::optional<DataError>& refusal = grid->LastRefusal();
    if (refusal && refusal->isDeadlock()) throw *refusal;
}

// Numbers a new line with the waybill's next number and writes it. A locking read, so that a
// line another desk saved meanwhile counts; an insert refused on the number is tried once more
// with the number read again.
bool insertLine(TktGrid* grid, RemoteConnection& db, const QString& duncde, int DataRow) {
    auto nextNumber = [&] {
        const std::optional<QString> n =
            firstText(db,
                      QStringLiteral("SELECT IFNULL(MAX(SLINEE), 0) + 1 FROM L114 WHERE DUNCDE = ? "
                                     "FOR UPDATE"),
                      {duncde});
        return n ? n->toInt() : 1;
    };
    const int col = grid->FindCi(QStringLiteral("SLINEE"));
    int number = nextNumber();
    for (int attempt = 0; attempt < 2; ++attempt) {
        grid->SetCellOfTextArray(number, col, DataRow - 1);
        // A refused insert undoes only itself; the number is then read again.
        TransactionGuard point(db);
        bool cancel = false;
        if (grid->TransactionRow(DataRow, cancel)) {
            point.commit();
            return true;
        }
        raiseDeadlock(grid);
        point.rollback();
        const int again = nextNumber();
        if (again == number) return false; // refused for another reason than the number
        number = again;
    }
    return false;
}

} // namespace

QString CsLineText(const TktGrid* grid, const char* field, int r) {
    return TktGrid::SlotText(grid->GetCellOfTextArray(grid->FindCi(QString::fromLatin1(field)), r));
}

CsLine CsLineAt(const TktGrid* grid, int r) {
    return {CsLineText(grid, "CSSGBN", r), CsLineText(grid, "CSSCDE", r),
            CsLineText(grid, "CSSDAT", r), CsLineText(grid, "KORNME", r),
            CsLineText(grid, "CLISAB", r)};
}

namespace {
QString beforeText(const TktGrid* grid, const char* field) {
    const int c = grid->FindCi(QString::fromLatin1(field));
    return c >= 0 && c < static_cast<int>(grid->CurrentTextArray.size())
               ? TktGrid::SlotText(grid->CurrentTextArray[static_cast<size_t>(c)])
               : QString();
}
} // namespace

CsLine CsLineBeforeEdit(const TktGrid* grid) {
    return {beforeText(grid, "CSSGBN"), beforeText(grid, "CSSCDE"), beforeText(grid, "CSSDAT"),
            beforeText(grid, "KORNME"), beforeText(grid, "CLISAB")};
}

bool CsLineChanged(const TktGrid* grid, int r, std::initializer_list<const char*> fields) {
    for (const char* field : fields)
        if (beforeText(grid, field) != CsLineText(grid, field, r)) return true;
    return false;
}

bool SaveCsLine(TktGrid* grid, RemoteConnection& db, TStateMode state, int DataRow,
                const ClaimPolicy& policy, const CsLineTarget& target) {
    const int r = DataRow - 1;
    const std::optional<CsLine> before =
        state == smEdit ? std::optional<CsLine>(CsLineBeforeEdit(grid)) : std::nullopt;
    // What the grid's own write changes, put back when the work is undone.
    const std::vector<QVariant> remembered = grid->CurrentTextArray;
    const int count = grid->RecordCount();
    auto saveOnce = [&] {
        bool written = false;
        try {
            TransactionGuard tx(db);
            if (state == smInsert) {
                written = insertLine(grid, db, target.duncde, DataRow);
            } else {
                bool cancel = false;
                written = grid->TransactionRow(DataRow, cancel);
                if (!written) raiseDeadlock(grid);
            }
            if (!written)
                throw DataError(DataError::Kind::Statement,
                                QStringLiteral("the line was not written"));
            const int lines = grid->RecordCount();
            if (lines == 1)
                db.execute(QStringLiteral("UPDATE L111 SET CSSDAT = ? WHERE DUNCDE = ?"),
                           {CsLineText(grid, "CSSDAT", r), target.duncde});
            ClaimBookkeeping books(db, policy, target.duncde, target.adddat, target.cuscde);
            books.AfterSave(before, CsLineAt(grid, r), DataRow == lines);
            tx.commit();
        } catch (const DataError&) {
            if (written) {
                // The database has the line as it was: so has the grid, still in edit.
                grid->CurrentTextArray = remembered;
                grid->SetRecordCount(count);
                grid->SetCurStateMode(state);
                grid->isRowEditState = true;
            }
            throw;
        }
    };
    try {
        // A deadlock rolled the whole save back: it runs again from its start.
        RunAgainOnClash(db, saveOnce, NoKeyTaken);
        return true;
    } catch (const DataError& e) {
        qWarning().noquote() << policy.origin << ": line of" << target.duncde
                             << "not saved:" << e.message();
        if (state == smInsert)
            grid->SetCellOfTextArray(0, grid->FindCi(QStringLiteral("SLINEE")), r);
        return false;
    }
}

void MoveAfterCsLineSave(TktGrid* grid, int savedRow) {
    const int col = std::max(grid->CurrentDataCol - 1, 0);
    const int target = savedRow < grid->RecordCount() ? savedRow + 1 : savedRow - 1;
    if (target >= 1) grid->goCell(col, target);
}
