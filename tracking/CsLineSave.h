#pragma once

// Writing one customer-service line from a lines grid, shared by the screens that keep lines:
// the line (a new one numbered inside the transaction), the waybill's CS date when it is the
// only line, and the claim state, all in one transaction. On a failure nothing stays written
// and the grid keeps the line in edit as the user left it.

#include "framework/LibType.h"
#include "tracking/ClaimBookkeeping.h"

#include <QString>

class RemoteConnection;
class TktGrid;

// The text of a line's field; r is the 0-based data row.
QString CsLineText(const TktGrid* grid, const char* field, int r);
CsLine CsLineAt(const TktGrid* grid, int r);
// The line as it was before the edit began.
CsLine CsLineBeforeEdit(const TktGrid* grid);
// Whether the fields differ between the line before the edit and now.
bool CsLineChanged(const TktGrid* grid, int r, std::initializer_list<const char*> fields);

struct CsLineTarget {
    QString duncde; // the waybill the line belongs to
    QString adddat; // its receipt date, the assignment's key
    QString cuscde; // its customer, for the claim row
};

// DataRow is 1-based; state is smInsert for a new line, smEdit for a changed one. Raises
// nothing: false when the line was not saved.
bool SaveCsLine(TktGrid* grid, RemoteConnection& db, TStateMode state, int DataRow,
                const ClaimPolicy& policy, const CsLineTarget& target);

// After a save by the button: the same column one line down, or up from the last line.
void MoveAfterCsLineSave(TktGrid* grid, int savedRow);
