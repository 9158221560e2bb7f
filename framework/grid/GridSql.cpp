// The grid's statements and their runner, the check before a save, the code checks of pop-up
// columns, the numbering of auto-search keys and the link to work areas.

#include "framework/grid/Grid.h"

#include "framework/StatementRunner.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/popups/PopCodeCheck.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "platform/TransactionGuard.h"
#include "shell/MsgDlg.h"
#include "shell/rules/TextRoutines.h"

namespace {

// A column counts as a key only when it is an unmasked primary key or master foreign key. Masked
// key columns are left out of update, delete and duplicate-check conditions.
bool isKey(const TkcGridColAttr* a) {
    return !a->Masked && (a->FieldType == ftPrimaryKey || a->FieldType == ftMasterForeignKey);
}

// Written by the grid's own statements: a masked column never is, whatever its record says.
bool isWritten(const TkcGridColAttr* a) {
    return a->TransactionType == ttAll && !a->Masked;
}

// The first row the code check's statement finds; none when it finds nothing, or when it fails,
// which the user is told.
std::optional<ResultSet> foundCodeRow(TktGrid* grid, RemoteConnection* db,
                                      const SqlFragment& stmt) {
    std::optional<ExecResult> result = StatementRunner::Execute(grid, db, stmt);
    if (!result) {
        ShowMessage(QStringLiteral("Popup Query Error!"), grid->window());
        return std::nullopt;
    }
    // A statement that returns no result set is treated the same as one that matched no row.
    if (result->resultSets.empty() || result->resultSets.front().rowCount == 0) return std::nullopt;
    return std::move(result->resultSets.front());
}

} // namespace

// Statements reach the database through the navigator's data source. Without a navigator every
// runner call in this file gets a null connection.
RemoteConnection* TktGrid::Connection() const {
    return FNavigator ? FNavigator->DataSource() : nullptr;
}

// Numeric columns bind as doubles. A slot that already holds a Double or Int converts directly,
// and any other value is parsed from its text. Every other data type binds as the slot's text
// through SlotText.
SqlValue TktGrid::SlotParam(const TkcGridColAttr& col, const QVariant& v) const {
    if (col.DataType == dttNumeric) {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) return v.toDouble();
        return ParseNumber(v.toString());
    }
    return SlotText(v);
}

// Runs before an insert or update so every bound parameter has a value. Numeric slots that are
// invalid or blank become 0, and other invalid slots become an empty string. A text slot that
// already holds blanks is left as it is. EnsureRows(r + 1) makes slot row r addressable first.
void TktGrid::NormaliseWrittenSlots(int r) {
    EnsureRows(r + 1);
    for (int c = 0; c < FGridColAttrs.count(); ++c) {
        const TkcGridColAttr* a = FGridColAttrs.itemAt(c);
        if (!isWritten(a) || c >= NumberOfCols) continue;
        QVariant& slot = TextArray[static_cast<size_t>(c)][static_cast<size_t>(r)];
        if (a->DataType == dttNumeric) {
            if (!slot.isValid() || slot.toString().trimmed().isEmpty()) slot = 0;
        } else if (!slot.isValid()) {
            slot = QString();
        }
    }
}

// Appends "F1=? and F2=?" to stmt.text, one term per key column in column order, and the key
// values to stmt.params. For example, keys CODE and SEQ append "CODE=? and SEQ=?" after " WHERE ".
// With fromBackup, values come from CurrentTextArray (the row as remembered) wherever it covers
// the column. Otherwise they come from the current row's slots. On false the callers drop the
// whole statement.
bool TktGrid::AppendKeyConditions(SqlFragment& stmt, bool fromBackup) const {
    const int r = CurrentDataRow - 1;
    QString conditions;
    for (int c = 0; c < FGridColAttrs.count(); ++c) {
        const TkcGridColAttr* a = FGridColAttrs.itemAt(c);
        if (!isKey(a)) continue;
        // A key column the statement cannot name would widen the statement to other rows.
        if (a->TransactionType != ttAll) return false;
        if (!conditions.isEmpty()) conditions += QStringLiteral(" and ");
        conditions += a->FieldName + QStringLiteral("=?");
        const QVariant v = fromBackup && static_cast<int>(CurrentTextArray.size()) > c
                               ? CurrentTextArray[static_cast<size_t>(c)]
                               : GetCellOfTextArray(c, r);
        stmt.params << SlotParam(*a, v);
    }
    if (conditions.isEmpty()) return false;
    stmt.text += conditions;
    return true;
}

// Builds one parameterised statement for the current row. CurrentDataRow is 1-based, so its slot
// index is one less. An empty fragment means no statement could be built for this mode or state.
SqlFragment TktGrid::MakeTransSQL(TTransactionMode tmMode) {
    const int r = CurrentDataRow - 1;
    SqlFragment stmt;
    switch (tmMode) {
    // Every written column is named in column order with one '?' each. For example, written
    // columns A and B give "INSERT INTO T (A,B) VALUES(?,?)".
    case tmInsert: {
        NormaliseWrittenSlots(r);
        QStringList fields, marks;
        for (int c = 0; c < FGridColAttrs.count(); ++c) {
            const TkcGridColAttr* a = FGridColAttrs.itemAt(c);
            if (!isWritten(a)) continue;
            fields << a->FieldName;
            marks << QStringLiteral("?");
            stmt.params << SlotParam(*a, GetCellOfTextArray(c, r));
        }
        stmt.text = QStringLiteral("INSERT INTO ") + FTableName + QStringLiteral(" (") +
                    fields.join(QLatin1Char(',')) + QStringLiteral(") VALUES(") +
                    marks.join(QLatin1Char(',')) + QLatin1Char(')');
        return stmt;
    }
    // Every written column is set, key columns included, so a changed key is written into the row
    // found by the old key.
    case tmUpdate: {
        NormaliseWrittenSlots(r);
        QStringList sets;
        for (int c = 0; c < FGridColAttrs.count(); ++c) {
            const TkcGridColAttr* a = FGridColAttrs.itemAt(c);
            if (!isWritten(a)) continue;
            sets << a->FieldName + QStringLiteral("=?");
            stmt.params << SlotParam(*a, GetCellOfTextArray(c, r));
        }
        stmt.text = QStringLiteral("UPDATE ") + FTableName + QStringLiteral(" SET ") +
                    sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ");
        // The row as loaded: an edited key must not name another row, or none.
        if (!AppendKeyConditions(stmt, true)) return {};
        return stmt;
    }
    case tmDelete: {
        const TStateMode st = GetCurStateMode();
        // A row still being inserted has no stored counterpart, so there is nothing to delete.
        if (st == smInsert) return {};
        stmt.text = QStringLiteral("DELETE FROM ") + FTableName + QStringLiteral("  WHERE ");
        // In edit mode the key cells may already hold the user's new values, so the row is found
        // by the remembered key. In browse mode the cells are the stored values.
        if (!AppendKeyConditions(stmt, st == smEdit)) return {};
        return stmt;
    }
    // Reads every unmasked column that is written or select-only, plus each joined column's
    // looked-up field, limited to the master record. For example, column DEPT joined to DEPTS.NAME
    // adds item DEPTS.NAME, table DEPTS and condition T.DEPT=DEPTS.DEPT. The join is therefore
    // matched on a field of the same name in both tables.
    case tmSelect: {
        QStringList items, tables{FTableName}, conditions;
        for (int c = 0; c < FGridColAttrs.count(); ++c) {
            const TkcGridColAttr* a = FGridColAttrs.itemAt(c);
            const bool joined = !a->JoinTable.isEmpty() && !a->JoinField.isEmpty();
            if (!a->Masked && (a->TransactionType == ttAll || a->TransactionType == ttSelectOnly)) {
                items << FTableName + QLatin1Char('.') + a->FieldName;
                if (joined) {
                    items << a->JoinTable + QLatin1Char('.') + a->JoinField;
                    tables << a->JoinTable;
                }
            }
            // This branch does not test Masked, so masked master foreign keys still filter.
            // Character and text keys bind the master edit's text, and numeric keys bind its
            // parsed number. Master keys of other data types add no condition.
            if (a->FieldType == ftMasterForeignKey &&
                (a->DataType == dttCharacter || a->DataType == dttText)) {
                conditions << FTableName + QLatin1Char('.') + a->FieldName + QStringLiteral("=?");
                stmt.params << SqlValue(GetMasterKeyValue(a->FieldName));
            } else if (a->FieldType == ftMasterForeignKey && a->DataType == dttNumeric) {
                conditions << FTableName + QLatin1Char('.') + a->FieldName + QStringLiteral("= ?");
                stmt.params << SqlValue(ParseNumber(GetMasterKeyValue(a->FieldName)));
            }
            if (joined)
                conditions << FTableName + QLatin1Char('.') + a->FieldName + QLatin1Char('=') +
                                  a->JoinTable + QLatin1Char('.') + a->FieldName;
        }
        stmt.text = QStringLiteral("SELECT ") + items.join(QLatin1Char(',')) +
                    QStringLiteral(" From ") + tables.join(QLatin1Char(',')) +
                    QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" and "));
        return stmt;
    }
    // Looks for a stored row carrying the key values just typed. The values come from the
    // displayed cell text, trimmed, rather than from the slots, and CellText takes the 1-based
    // row. A grid with no key column gets no statement.
    case tmDupCheck: {
        QString conditions;
        for (int c = 0; c < FGridColAttrs.count(); ++c) {
            const TkcGridColAttr* a = FGridColAttrs.itemAt(c);
            if (!isKey(a)) continue;
            if (!conditions.isEmpty()) conditions += QStringLiteral(" and");
            conditions += QLatin1Char(' ') + a->FieldName + QStringLiteral(" =  ?");
            const QString text = CellText(c, CurrentDataRow).trimmed();
            stmt.params << (a->DataType == dttNumeric ? SqlValue(ParseNumber(text))
                                                      : SqlValue(text));
        }
        if (conditions.isEmpty()) return {};
        stmt.text =
            QStringLiteral("Select * From ") + FTableName + QStringLiteral(" Where") + conditions;
        return stmt;
    }
    }
    return {};
}

bool TktGrid::RunSQL(const SqlFragment& SQL, TTransactionMode tmMode) {
    // Cleared before each run so the refusal only ever describes this statement. The rows affected
    // land in m_lastRowsAffected, which the key-change path reads right after its delete. For
    // tmDupCheck the callers read true as "a matching row exists".
    m_lastRefusal.reset();
    return StatementRunner::RunForMode(this, Connection(), SQL, tmMode, m_lastRowsAffected,
                                       &m_lastRefusal);
}

std::unique_ptr<RemoteDataset> TktGrid::RunSelect(const SqlFragment& SQL, TTransactionMode tmMode) {
    return StatementRunner::QueryForMode(this, Connection(), SQL, tmMode);
}

std::unique_ptr<RemoteDataset> TktGrid::ExecSelect(TTransactionMode tmMode) {
    // Only select and duplicate-check statements return rows. Any other mode yields null without
    // building a statement.
    if (tmMode != tmSelect && tmMode != tmDupCheck) return nullptr;
    return RunSelect(MakeTransSQL(tmMode), tmMode);
}

// The work's statements are committed only when work returns true. When it returns false or throws
// a DataError, the guard leaves scope uncommitted and the failure is logged. Without a connection
// the work never runs.
bool TktGrid::RunInOneTransaction(const std::function<bool()>& work) {
    RemoteConnection* db = Connection();
    if (!db) return false;
    try {
        // Inside the screen's own transaction the guard works on a savepoint, so a refused key
        // change undoes only itself and the screen's earlier work stays.
        TransactionGuard transaction(*db);
        if (!work()) return false;
        transaction.commit();
        return true;
    } catch (const DataError& e) {
        StatementRunner::LogFailure(this, "transaction failed", e.message());
    }
    return false;
}

void TktGrid::ShowGridMessage(const QString& text, const QString& caption) {
    ShowMsgDlg(text, mkWarning, TMessageButtons{mbOK}, caption, window());
}

// Runs the mode's statement and keeps the grid's bookkeeping in step. An insert counts one more
// record. Insert and update remember the saved row, which later updates, deletes and cancels
// compare against. A delete takes the row out of the grid. For tmDupCheck, success means a
// duplicate exists, so the warning is shown and true is still returned. tmSelect runs nothing.
bool TktGrid::ExecTransaction(TTransactionMode tmMode) {
    switch (tmMode) {
    case tmInsert:
        if (!RunSQL(MakeTransSQL(tmInsert), tmInsert)) return false;
        ++FRecordCount;
        RememberRow(CurrentDataRow - 1);
        return true;
    case tmUpdate:
        if (!RunSQL(MakeTransSQL(tmUpdate), tmUpdate)) return false;
        RememberRow(CurrentDataRow - 1);
        return true;
    case tmDelete:
        if (!RunSQL(MakeTransSQL(tmDelete), tmDelete)) return false;
        RowDeletedByScreen();
        return true;
    case tmDupCheck:
        if (!RunSQL(MakeTransSQL(tmDupCheck), tmDupCheck)) return false;
        ShowGridMessage(QStringLiteral("이미 입력된 데이타가 존재합니다..."),
                        QStringLiteral("중복체크"));
        return true;
    case tmSelect:
        return true;
    }
    return false;
}

bool TktGrid::ExecTransaction_Only(TTransactionMode tmMode) {
    // Writes only. The record count, the remembered row and the grid's rows stay as they are.
    // Modes other than insert, update and delete succeed without running anything.
    if (tmMode != tmInsert && tmMode != tmUpdate && tmMode != tmDelete) return true;
    return RunSQL(MakeTransSQL(tmMode), tmMode);
}

// The save path with a duplicate check in front. A found duplicate warns and stops the save. An
// update that changed a primary key becomes a delete of the old row plus an insert of the new one,
// inside one transaction. On success the grid returns to browse. Other modes go straight to
// ExecTransaction.
bool TktGrid::ExecTransaction_New(TTransactionMode tmMode) {
    if (tmMode == tmInsert) {
        if (RunSQL(MakeTransSQL(tmDupCheck), tmDupCheck)) {
            ShowGridMessage(QStringLiteral("이미 입력된 데이타가 존재합니다..."),
                            QStringLiteral("중복체크"));
            return false;
        }
        if (!ExecTransaction(tmInsert)) return false;
        SetCurStateMode(smBrowse);
        return true;
    }
    if (tmMode == tmUpdate) {
        if (GetPrimaryKeyChange()) {
            if (RunSQL(MakeTransSQL(tmDupCheck), tmDupCheck)) {
                ShowGridMessage(QStringLiteral("이미 입력된 데이타가 존재합니다..."),
                                QStringLiteral("중복체크"));
                return false;
            }
            // The old row goes only together with the new one.
            const SqlFragment del = MakeTransSQL(tmDelete);
            const SqlFragment ins = MakeTransSQL(tmInsert);
            const bool ok = RunInOneTransaction([&] {
                // Zero rows deleted means the remembered key matched nothing. In that case the
                // insert is not tried and nothing commits. The record count stays unchanged
                // because one row goes and one comes.
                return RunSQL(del, tmDelete) && m_lastRowsAffected > 0 && RunSQL(ins, tmInsert);
            });
            if (!ok) return false;
            RememberRow(CurrentDataRow - 1);
        } else if (!ExecTransaction(tmUpdate)) {
            return false;
        }
        SetCurStateMode(smBrowse);
        return true;
    }
    return ExecTransaction(tmMode);
}

// Compares each primary-key column's current slot with the remembered one, as text; masked keys
// are compared too. Columns beyond the remembered array are skipped, so an empty backup reports no
// change.
bool TktGrid::GetPrimaryKeyChange() const {
    for (int c = 0; c < FGridColAttrs.count(); ++c) {
        const TkcGridColAttr* a = FGridColAttrs.itemAt(c);
        if (a->FieldType != ftPrimaryKey || c >= static_cast<int>(CurrentTextArray.size()))
            continue;
        const QVariant now = GetCellOfTextArray(c, CurrentDataRow - 1);
        if (now.toString() != CurrentTextArray[static_cast<size_t>(c)].toString()) return true;
    }
    return false;
}

// Checks the 1-based DataRow column by column and stops at the first failure. It shows the error,
// moves the cursor to that cell and returns false. The required-entry check runs only when the
// popup check passed, and it skips boolean and hidden columns.
bool TktGrid::chkTransValidation(int DataRow) {
    for (int c = 0; c < FGridColAttrs.count(); ++c) {
        const TkcGridColAttr* a = FGridColAttrs.itemAt(c);
        const QString value = CellText(c, DataRow);
        QString failure, caption;
        if (a->InputType == itPopup) {
            if (a->PopupType == ptDefault || a->PopupType == ptCustom) {
                // A code the edit cycle emptied because it was not found is no empty cell.
                const bool emptiedCode = m_failedCodes.count({c, DataRow - 1}) > 0;
                // A typed code fails when the lookup returns an empty name. That happens when no
                // row is found, the statement fails, the result has one column, or its second
                // column is empty. CodeDelFlag false keeps the cell's text.
                if (value.isEmpty()
                        ? emptiedCode
                        : wf_Chk_GridValidation(Connection(), a->Query, c, DataRow, false)
                              .isEmpty()) {
                    failure = a->Title + QStringLiteral(" 칼럼의 코드값은 유효하지 않습니다.");
                    caption = QStringLiteral("코드Error");
                }
            } else if (a->PopupType == ptCalendar && !value.isEmpty()) {
                // Dashes are removed first, so a date typed with or without separators is checked
                // the same way.
                if (!IsValidYmd(QString(value).remove(QLatin1Char('-')))) {
                    failure = a->Title + QStringLiteral(" 칼럼의 날짜값은 유효하지 않습니다.");
                    caption = QStringLiteral("날짜Error");
                }
            }
        }
        if (failure.isEmpty() && a->DataType != dttBool && a->IsChkPilsoo && a->Visible &&
            value.isEmpty()) {
            failure = a->Title + QStringLiteral(" 칼럼은 필수입력입니다.");
            caption = QStringLiteral("필수입력Error");
        }
        if (!failure.isEmpty()) {
            ShowMsgDlg(failure, mkError, TMessageButtons{mbOK}, caption, window());
            goCell(c, DataRow);
            return false;
        }
    }
    return true;
}

// ---- code checks ----

QString TktGrid::wf_Chk_GridValidation(RemoteConnection* db, const PopupQuery& strSQL, int DataCol,
                                       int DataRow, bool CodeDelFlag) {
    // Looks the cell's code up with the popup statement and returns column 1 of the first row
    // found. Returns empty with no connection, no row, a failed statement or a one-column result.
    // With CodeDelFlag, a code not found is cleared in the model at 0-based row DataRow - 1.
    if (!db) return QString();
    const std::optional<ResultSet> rs =
        foundCodeRow(this, db, PopCodeStatement(strSQL, CellText(DataCol, DataRow)));
    if (rs) return rs->columnCount() > 1 ? rs->cell(0, 1) : QString();
    if (CodeDelFlag) m_model->setText(DataRow - 1, DataCol, QString());
    return QString();
}

QString TktGrid::wf_Chk_GridValidation1(RemoteConnection* db, const PopupQuery& strSQL, int DataCol,
                                        int DataRow, bool CodeDelFlag, QStringList& aFieldName,
                                        QStringList& aFieldValue) {
    if (!db) return QString();
    // The number of '*' in the statement text sets how many result columns are copied to
    // consecutive grid columns from DataCol on. For example, two '*' put result columns 0 and 1
    // under the fields of DataCol and DataCol + 1 and return "2". Missing grid or result columns
    // give empty strings, so both lists grow by n. When nothing is found the lists stay untouched.
    const int n = static_cast<int>(strSQL.text().count(QLatin1Char('*')));
    const std::optional<ResultSet> rs =
        foundCodeRow(this, db, PopCodeStatement(strSQL, CellText(DataCol, DataRow)));
    if (rs) {
        for (int i = 0; i < n; ++i) {
            const TkcGridColAttr* a = ColumnAt(DataCol + i);
            aFieldName << (a ? a->FieldName : QString());
            aFieldValue << (i < rs->columnCount() ? rs->cell(0, i) : QString());
        }
        return QString::number(n);
    }
    if (CodeDelFlag) m_model->setText(DataRow - 1, DataCol, QString());
    return QString();
}

// ---- numbering of auto-search keys ----

double TktGrid::GetMaxLimitWithinLength(double DataLength) {
    // Reads the length as whole digits and one decimal digit and returns the largest number that
    // fits. For example, 5 gives 99999, 5.2 gives 99999.99, and 0 gives 0. Only the first decimal
    // digit is read, so 5.12 gives 99999.9.
    const QString text = QString::number(DataLength, 'g', 15);
    auto nines = [](int count) { return count <= 0 ? QStringLiteral("0") : QString(count, u'9'); };
    const int point = static_cast<int>(text.indexOf(QLatin1Char('.')));
    if (point < 0) return nines(text.toInt()).toDouble();
    const int whole = text.left(point).toInt();
    const int decimal = text.mid(point + 1, 1).toInt();
    return (nines(whole) + QLatin1Char('.') + nines(decimal)).toDouble();
}

// The next key is the largest value in the 1-based column that still fits the length, plus one.
// Invalid slots count as 0, and values above the limit or below 1 are ignored, so an empty column
// gives 1. For example, length 3 with values 5, 12 and 1000 gives limit 999 and returns 13.
// Returns -1 when the column is out of range or 999 is already taken.
int TktGrid::GetMaxValueOfAutoSearchField(int ColIndex, double DataLength) const {
    const double limit = GetMaxLimitWithinLength(DataLength);
    double m = 0;
    const int c = ColIndex - 1;
    if (c < 0 || c >= static_cast<int>(TextArray.size())) return -1;
    for (const QVariant& slot : TextArray[static_cast<size_t>(c)]) {
        const double v = slot.isValid() ? ParseNumber(slot.toString()) : 0;
        if (v <= limit && v > m) m = v;
    }
    return m < limit ? static_cast<int>(m) + 1 : -1;
}

int TktGrid::AutoSearchColumnData(int intSearchCol, const QVariant& SearchValue) const {
    // A loaded slot may hold a number where the search holds its text, or the other way round.
    const QString wanted = SlotText(SearchValue);
    // Only rows before the current one are searched, so the row being entered never matches
    // itself. The result is the 1-based row of the first match, or -1.
    for (int r = 1; r < CurrentDataRow; ++r)
        if (SlotText(GetCellOfTextArray(intSearchCol - 1, r - 1)) == wanted) return r;
    return -1;
}

// ---- linked areas ----

void TktGrid::MoveToWorkR(int intRow) {
    // Copies 1-based grid row intRow into the linked work area. Each column goes to every direct
    // child edit of the area body whose attribute field name equals the column's field name. This
    // runs only for the out-batch, out-a-record and no-entry types. Both the previous and the
    // current value are set.
    auto* area = WorkAreaCoreOf(FGridAttr.LinkWorkR);
    if (!area || intRow <= 0) return;
    if (FGridAttr.EntryType != etOutBatch && FGridAttr.EntryType != etOutARec &&
        FGridAttr.EntryType != etNone)
        return;
    const auto children = area->AreaBody()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (int c = 0; c < ColCount(); ++c) {
        const TkcGridColAttr* a = ColumnAt(c);
        const QVariant v = GetCellOfTextArray(c, intRow - 1);
        for (QWidget* w : children) {
            auto* edit = dynamic_cast<TkcBoundEdit*>(w);
            if (!edit || !edit->HasAttribute() || edit->AttrFieldName() != a->FieldName) continue;
            // Filling the area is no change by the user, even in the edit that has the focus.
            auto* line = dynamic_cast<TkcLineEdit*>(w);
            if (line) line->SetLoading(true);
            if (auto* num = dynamic_cast<TkcNumEdit*>(edit)) {
                const double value =
                    v.typeId() == QMetaType::Double ? v.toDouble() : ParseNumber(v.toString());
                num->SetPriviousValue(value);
                num->SetValue(value);
            } else {
                const QString text = SlotText(v);
                edit->SetPriviousStoredValue(text);
                edit->SetStoredValue(text);
            }
            if (line) line->SetLoading(false);
        }
    }
    SetCurStateMode(smBrowse);
}

// The value comes from the first master edit bound to that field name. Numeric edits give their
// displayed text, and other edits give their stored value. When no edit matches, the value is
// empty.
QString TktGrid::GetMasterKeyValue(const QString& strFieldName) const {
    for (QObject* o : FMasterPrimaryObject.ObjectList) {
        auto* edit = dynamic_cast<TkcBoundEdit*>(o);
        if (!edit || !edit->HasAttribute() || edit->AttrFieldName() != strFieldName) continue;
        if (auto* num = dynamic_cast<TkcNumEdit*>(edit)) return num->Text();
        return edit->StoredValue();
    }
    return QString();
}

bool TktGrid::TransactionRow(const QVariant& DataRow, bool& Cancel) {
    (void)DataRow;
    (void)Cancel;
    // The state alone picks insert or update; the parameters are unused. Unlike
    // ExecTransaction_New, there is no duplicate check, and a changed key is updated in place
    // through the remembered key.
    const TStateMode st = GetCurStateMode();
    if (st == smBrowse) return false;
    if (!ExecTransaction(st == smInsert ? tmInsert : tmUpdate)) return false;
    SetCurStateMode(smBrowse);
    EnableMasterArea();
    return true;
}

// Updates the grid after its row was deleted, and only in browse mode. In an edit-only grid the
// last record is blanked rather than removed: the model row is cleared and every slot emptied. The
// cursor then moves to the previous row unless no record is left or the cursor is already on the
// first row.
void TktGrid::RowDeletedByScreen() {
    if (GetCurStateMode() != smBrowse) return;
    if (FGridAttr.GridType == gtEditOnly && FRecordCount == 1) {
        m_model->clearRow(RowCount() - 2);
        for (auto& column : TextArray)
            column.clear();
        FRecordCount = 0;
    } else {
        DeleteTextArray_self(CurrentDataRow - 1);
        --FRecordCount;
    }
    // An entry grid with more than one row past the fixed ones clears its second-to-last row. When
    // the first column counts rows, the last row is marked as the new row.
    if (FGridAttr.GridType == gtEntry && RowCount() > FixedRows() + 1) {
        m_model->clearRow(RowCount() - 2);
        if (ColumnAt(0) && ColumnAt(0)->InputType == itAutoRowCount)
            SetCellText(0, RowCount() - 1, NewRowMark);
    }
    const int col = std::max(0, CurrentDataCol - 1);
    if (FRecordCount != 0 && CurrentDataRow != 1)
        goCell(col, CurrentDataRow - 1);
    else
        goCell(col, CurrentDataRow);
}

// Does the same bookkeeping as ExecTransaction's insert and update for a row the screen wrote
// itself, then returns to browse and re-enables the master area.
void TktGrid::RowSavedByScreen(bool inserted) {
    if (inserted) ++FRecordCount;
    RememberRow(CurrentDataRow - 1);
    SetCurStateMode(smBrowse);
    EnableMasterArea();
}

void TktGrid::CancelData() {
    // Writes the remembered values back into slot row Rows - 1, covering at most NumberOfCols
    // columns. Only edit or insert states leave for browse.
    if (!IsEditCapable()) return;
    for (int c = 0; c < NumberOfCols && c < static_cast<int>(CurrentTextArray.size()); ++c)
        SetCellOfTextArray(CurrentTextArray[static_cast<size_t>(c)], c, Rows - 1);
    const TStateMode st = GetCurStateMode();
    if (st == smEdit || st == smInsert) {
        EnableMasterArea();
        SetCurStateMode(smBrowse);
    }
}
