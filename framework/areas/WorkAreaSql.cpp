// The work area's statements, its checks before a save and the saving routines.

#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "shell/MsgDlg.h"

#include <QStringList>

#include <algorithm>

namespace {

// Name of the join table that marks a pop edit's join as a common-code join in MakeSelectSQL; it
// is compared case-insensitively.
const QString kJ104 = QStringLiteral("J104");

// The tag a screen gives the key edit that reports a stored key in the check before saving.
constexpr int kDupReportTag = 9999;

// Each message text follows the edit's title (AttrTitle) and goes with the caption defined right
// after it; the \r inside a text starts a new line in the dialog.
const QString kInvalidText = QStringLiteral(" 이(가) 유효하지 않습니다.\r재입력 하십시요");
const QString kInvalidCaption = QStringLiteral("유효성에러");
const QString kRequiredText = QStringLiteral(" 은(는) 필수 입력항목입니다.\r재입력 하십시요");
const QString kRequiredCaption = QStringLiteral("필수입력에러");
const QString kDupKeyText = QStringLiteral(" 의 키가 중복되었습니다.\r재입력 하십시요");
const QString kDupKeyCaption = QStringLiteral("키중복에러");
const QString kRowExistsText = QStringLiteral("이미 입력된 데이타가 존재합니다...");
const QString kRowExistsCaption = QStringLiteral("중복체크");
const QString kDupUnknownText =
    QStringLiteral("키 중복 여부를 확인할 수 없습니다.\r잠시 후 다시 저장 하십시요");

// Number edits carry a numeric Value rather than text, so each value helper below tries this cast
// first.
TkcNumEdit* asNum(TkcBoundEdit* edit) {
    return dynamic_cast<TkcNumEdit*>(edit);
}

// The value statements carry: numbers as numbers, everything else as the text it holds.
SqlValue currentValue(TkcBoundEdit* edit) {
    if (TkcNumEdit* num = asNum(edit)) return SqlValue(num->Value());
    return SqlValue(edit->StoredValue());
}

// Used where a statement must find the row by its old key: the DELETE, the UPDATE of a changed key
// and NoDetailRowLeft.
SqlValue previousValue(TkcBoundEdit* edit) {
    if (TkcNumEdit* num = asNum(edit)) return SqlValue(num->PriviousValue());
    return SqlValue(edit->PriviousStoredValue());
}

// The search compares a numeric key by its text in the general format.
SqlValue selectKeyValue(TkcBoundEdit* edit) {
    // For example, a Value of 12 goes as "12" and 0.5 as "0.5"; with 15 significant digits a very
    // large value such as 1e20 goes as "1e+20".
    if (TkcNumEdit* num = asNum(edit)) return SqlValue(QString::number(num->Value(), 'g', 15));
    return SqlValue(edit->StoredValue());
}

// Unlike the search, the duplicate test sends a number edit's value as a number. It trims text,
// and a plain TkcEdit whose attribute type is dttNumeric is parsed from its trimmed text with
// ParseNumber.
SqlValue dupCheckValue(TkcBoundEdit* edit) {
    if (TkcNumEdit* num = asNum(edit)) return SqlValue(num->Value());
    const QString text = edit->StoredValue().trimmed();
    if (dynamic_cast<TkcEdit*>(edit) && edit->AttrDataType() == dttNumeric)
        return SqlValue(ParseNumber(text));
    // Character keys and keys of any other data type compare as text.
    return SqlValue(text);
}

// Emptiness depends on the edit. A number edit is empty at 0, a calendar edit when its stored text
// has no digit at all, and any other edit when its text is blank after trimming.
bool isEmptyValue(TkcBoundEdit* edit) {
    if (TkcNumEdit* num = asNum(edit)) return num->Value() == 0;
    if (dynamic_cast<TkcCalEdit*>(edit)) {
        const QString digits = edit->StoredValue();
        return std::none_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    }
    return edit->StoredValue().trimmed().isEmpty();
}

// Reads the dynamic property "Tag" of the edit's widget; a missing or non-numeric property gives
// 0, which never equals kDupReportTag.
int componentTag(TkcBoundEdit* edit) {
    return edit->EditWidget()->property("Tag").toInt();
}

// The first item goes in bare and later ones follow the separator, so "A=?" then becomes "A=? and
// B=?".
void appendTo(QString& list, const QString& separator, const QString& item) {
    if (!list.isEmpty()) list += separator;
    list += item;
}

} // namespace

// ---- statements ----

SqlFragment TkcWorkAreaCore::MakeTransSQL(TTransactionMode Mode) {
    // tmUpdate builds its key conditions from the current values, so it matches the row only while
    // the key is unchanged; ExecTransaction_New builds the previous-key form itself. A value
    // outside the enum gives an empty fragment.
    switch (Mode) {
    case tmInsert:
        return MakeInsertSQL();
    case tmUpdate:
        return MakeUpdateSQL(false);
    case tmDelete:
        return MakeDeleteSQL();
    case tmSelect:
        return MakeSelectSQL();
    case tmDupCheck:
        return MakeDupCheckSQL();
    }
    return {};
}

SqlFragment TkcWorkAreaCore::MakeInsertSQL() const {
    QStringList columns, marks;
    QList<SqlValue> params;
    // Each attributed ttAll edit adds a column, a ? mark and a parameter in child order, so the
    // three stay aligned. Example: edits A and B give INSERT INTO T (A,B) VALUES(?,?) with two
    // parameters.
    for (TkcBoundEdit* edit : AttributedEdits()) {
        if (edit->AttrTransactionType() != ttAll) continue;
        columns << edit->AttrFieldName();
        marks << QStringLiteral("?");
        params << currentValue(edit);
    }
    return SqlFragment(QStringLiteral("INSERT INTO ") + FTableName + QStringLiteral(" (") +
                           columns.join(QLatin1Char(',')) + QStringLiteral(")") +
                           QStringLiteral(" VALUES(") + marks.join(QLatin1Char(',')) +
                           QStringLiteral(")"),
                       params);
}

bool TkcWorkAreaCore::AppendKeyConditions(SqlFragment& stmt, bool byPrevious) const {
    QString conditions;
    for (TkcBoundEdit* edit : AttributedEdits()) {
        if (!edit->IsKeyControl()) continue;
        // A key part left out would widen the statement to every row sharing the others.
        if (edit->AttrTransactionType() != ttAll) return false;
        appendTo(conditions, QStringLiteral(" and "), edit->AttrFieldName() + QStringLiteral("=?"));
        // Parameters are appended after any already in stmt, such as the SET values of an UPDATE,
        // matching the order the ? marks appear in the text.
        stmt.params << (byPrevious ? previousValue(edit) : currentValue(edit));
    }
    // With no key control the caller returns an empty fragment, never a statement ending in a bare
    // WHERE.
    if (conditions.isEmpty()) return false;
    stmt.text += conditions;
    return true;
}

SqlFragment TkcWorkAreaCore::MakeUpdateSQL(bool byPrevious) const {
    QStringList sets;
    SqlFragment stmt;
    for (TkcBoundEdit* edit : AttributedEdits()) {
        if (edit->AttrTransactionType() != ttAll) continue;
        // Key columns must be ttAll (AppendKeyConditions demands it), so they appear in SET too;
        // with byPrevious, the row found by the old key receives the new key values.
        sets << edit->AttrFieldName() + QStringLiteral("=?");
        stmt.params << currentValue(edit);
    }
    stmt.text = QStringLiteral("UPDATE ") + FTableName + QStringLiteral(" SET ") +
                sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ");
    if (!AppendKeyConditions(stmt, byPrevious)) return {};
    return stmt;
}

SqlFragment TkcWorkAreaCore::MakeDeleteSQL() const {
    // The row as it was loaded or last saved.
    SqlFragment stmt(QStringLiteral("DELETE FROM ") + FTableName + QStringLiteral(" ") +
                     QStringLiteral(" WHERE "));
    if (!AppendKeyConditions(stmt, true)) return {};
    return stmt;
}

SqlFragment TkcWorkAreaCore::MakeSelectSQL() const {
    const QString T = FTableName;
    QString columns, from, conditions;
    QList<SqlValue> params;
    int joins = 0;
    for (TkcBoundEdit* edit : AttributedEdits()) {
        const TTransactionType tt = edit->AttrTransactionType();
        // Only ttAll and ttSelectOnly edits are read back; other edits are neither selected nor
        // used as conditions.
        if (tt != ttAll && tt != ttSelectOnly) continue;
        const QString column = T + QLatin1Char('.') + edit->AttrFieldName();
        auto* pop = dynamic_cast<TkcPopEdit*>(edit);
        // A pop edit joins only when its attribute names both a JoinTable and a JoinField;
        // otherwise its column is selected like any other.
        const TkcPopEditAttr* popAttr = pop ? pop->Attribute() : nullptr;
        const bool joined =
            popAttr && !popAttr->JoinTable.isEmpty() && !popAttr->JoinField.isEmpty();
        const bool commonCode =
            joined && popAttr->JoinTable.compare(kJ104, Qt::CaseInsensitive) == 0;

        // Every join gets an alias of its own, so a table may be joined more than once.
        const QString alias =
            joined ? popAttr->JoinTable + QLatin1Char('_') + QString::number(++joins) : QString();
        // The code's name comes back under the field name of the pop edit's name edit.
        QString nameColumn;
        // The name column exists only when ChkReturnControl is a TkcEdit placed directly on this
        // area's body and having an attribute; otherwise the common-code join selects no name.
        if (commonCode) {
            auto* nameEdit = dynamic_cast<TkcEdit*>(popAttr->ChkReturnControl);
            if (nameEdit && nameEdit->parent() == m_body && nameEdit->HasAttribute())
                nameColumn = alias + QStringLiteral(".CDENME AS ") + nameEdit->AttrFieldName();
        }

        // A name shown beside a code comes from the join, not from the row.
        if (!joined) {
            // Without a join, a non-pop edit of type ftForeignKeyName is left out; every other
            // edit selects its own column.
            if (pop || edit->AttrFieldType() != ftForeignKeyName)
                appendTo(columns, QStringLiteral(","), column);
        } else {
            // The join counter grows only for joined edits. Example: two pop edits joined to table
            // X give "From T,X X_1,X X_2", and each condition names its own alias.
            from += QLatin1Char(',') + popAttr->JoinTable + QLatin1Char(' ') + alias;
            const QString joinColumn = alias + QLatin1Char('.') + popAttr->JoinField;
            // A join leading the column list selects the row's column and then either the join's
            // field or, for a common code, its name column. A later join selects the row's column
            // and the join's field.
            if (columns.isEmpty()) {
                // Leading the list, a common-code join brings its name instead of its field.
                columns = column;
                if (!commonCode)
                    columns += QLatin1Char(',') + joinColumn;
                else if (!nameColumn.isEmpty())
                    columns += QLatin1Char(',') + nameColumn + QLatin1Char(' ');
            } else {
                columns += QLatin1Char(',') + column + QLatin1Char(',') + joinColumn;
            }
        }

        // Key controls filter the row. Their values go in as selectKeyValue gives them, so numeric
        // keys are sent as text.
        if (edit->IsKeyControl()) {
            appendTo(conditions, QStringLiteral(" and "), column + QStringLiteral("=?"));
            params << selectKeyValue(edit);
        }

        if (commonCode) {
            // The name of a later code follows its condition, unless that condition leads.
            if (!conditions.isEmpty() && !nameColumn.isEmpty())
                columns += QLatin1Char(',') + nameColumn;
            // The code table is filtered by JoinField=? with JoinCritiriaValue, and the row's
            // column is linked to the alias's CDEKEY column. Parameters stay in the order their
            // marks appear, after this edit's own key condition.
            appendTo(conditions, QStringLiteral(" and "),
                     alias + QLatin1Char('.') + popAttr->JoinField + QStringLiteral("=?") +
                         QStringLiteral(" and ") + column + QLatin1Char('=') + alias +
                         QStringLiteral(".CDEKEY"));
            params << SqlValue(popAttr->JoinCritiriaValue);
        } else if (joined) {
            // Any other join links the row's column to the joined table's column of the same field
            // name and adds no parameter.
            appendTo(conditions, QStringLiteral(" and "),
                     column + QLatin1Char('=') + alias + QLatin1Char('.') + edit->AttrFieldName());
        }
    }
    return SqlFragment(QStringLiteral("SELECT ") + columns + QStringLiteral(" From ") + T + from +
                           QStringLiteral(" WHERE ") + conditions,
                       params);
}

SqlFragment TkcWorkAreaCore::MakeDupCheckSQL() const {
    SqlFragment stmt;
    QString conditions;
    for (TkcBoundEdit* edit : AttributedEdits()) {
        if (!edit->IsKeyControl()) continue;
        // Builds " A =? and B =?" from the key edits, each condition led by a space. Unlike UPDATE
        // and DELETE, every key edit counts, whatever its transaction type.
        appendTo(conditions, QStringLiteral(" and"), QLatin1Char(' ') + edit->AttrFieldName());
        conditions += QStringLiteral(" =?");
        stmt.params << dupCheckValue(edit);
    }
    // Without a key there is nothing a row could duplicate.
    if (conditions.isEmpty()) return {};
    stmt.text =
        QStringLiteral("Select * From ") + FTableName + QStringLiteral(" Where") + conditions;
    return stmt;
}

bool TkcWorkAreaCore::NoDetailRowLeft() {
    SqlFragment test(QStringLiteral("SELECT 1 FROM ") + FTableName + QStringLiteral(" WHERE "));
    QString conditions;
    for (TkcBoundEdit* edit : AttributedEdits()) {
        // Only ftMasterForeignKey edits form the test, using their previous values, so the test
        // searches by the master key of the row just deleted.
        if (edit->AttrFieldType() != ftMasterForeignKey) continue;
        appendTo(conditions, QStringLiteral(" and "), edit->AttrFieldName() + QStringLiteral("=?"));
        test.params << previousValue(edit);
    }
    // Without the master's key in this area the rest cannot be counted: keep the master.
    if (conditions.isEmpty()) return false;
    test.text += conditions + QStringLiteral(" LIMIT 1");
    // Only 0 from RunRowTest (no row) lets the master go. Both 1 and -1 (the test could not run)
    // keep it.
    return RunRowTest(test) == 0;
}

// ---- validation ----

QWidget* TkcWorkAreaCore::OwnerForm() const {
    // The loop keeps overwriting owner, so the outermost TSuperForm ancestor wins; without one,
    // the host's top-level window owns the dialog.
    QWidget* owner = nullptr;
    for (QWidget* w = m_host->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<TSuperForm*>(w)) owner = w;
    return owner ? owner : m_host->window();
}

void TkcWorkAreaCore::ShowCheckMessage(const QString& text, const QString& caption,
                                       QWidget* focusTo) {
    ShowMsgDlg(text, mkWarning, mbOK, caption, OwnerForm());
    if (focusTo) focusTo->setFocus();
}

bool TkcWorkAreaCore::ChkTransValidation() {
    const std::vector<TkcBoundEdit*> edits = AttributedEdits();

    for (TkcBoundEdit* edit : edits) {
        // Only edits whose attribute asks for validation are checked, and only pop and calendar
        // edits have a check; any other edit marked this way passes.
        if (!edit->AttrIsChkValidation()) continue;
        bool valid = true;
        if (auto* pop = dynamic_cast<TkcPopEdit*>(edit))
            valid = pop->ChkValidation();
        else if (auto* cal = dynamic_cast<TkcCalEdit*>(edit))
            valid = cal->ChkValidation();
        if (!valid) {
            ShowCheckMessage(edit->AttrTitle() + kInvalidText, kInvalidCaption, edit->EditWidget());
            return false;
        }
    }

    for (TkcBoundEdit* edit : edits) {
        // A primary-key field is always required, whether or not AttrIsChkPilsoo marks it.
        const bool required = edit->AttrFieldType() == ftPrimaryKey || edit->AttrIsChkPilsoo();
        if (required && isEmptyValue(edit)) {
            ShowCheckMessage(edit->AttrTitle() + kRequiredText, kRequiredCaption,
                             edit->EditWidget());
            return false;
        }
    }

    // In edit state the key belongs to the loaded row, so the duplicate test runs only in the
    // other states.
    if (GetCurStateMode() != smEdit) {
        const int found = DupKeyTest();
        // DupKeyTest has already shown why the test could not run, so the check just fails here.
        if (found < 0) return false;
        // A stored key fails the check only through a primary-key edit carrying the report tag;
        // when no edit carries it, the found row does not stop the save here.
        if (found == 1)
            for (TkcBoundEdit* edit : edits)
                if (edit->AttrFieldType() == ftPrimaryKey && componentTag(edit) == kDupReportTag) {
                    ShowCheckMessage(edit->AttrTitle() + kDupKeyText, kDupKeyCaption,
                                     edit->EditWidget());
                    return false;
                }
    }
    return true;
}

int TkcWorkAreaCore::DupKeyTest() {
    const SqlFragment test = MakeTransSQL(tmDupCheck);
    // An area without key controls gets an empty statement and therefore 0, so it is never
    // reported as a duplicate.
    if (test.isEmpty()) return 0;
    const int found = RunRowTest(test);
    if (found < 0) ShowCheckMessage(kDupUnknownText, kRowExistsCaption, GetFirstPrimaryObject());
    return found;
}

bool TkcWorkAreaCore::ChkDuplication() {
    return DupKeyTest() != 0;
}

// ---- saving ----

bool TkcWorkAreaCore::ExecTransaction(TTransactionMode Mode) {
    switch (Mode) {
    case tmInsert:
        if (!RunSQL(MakeTransSQL(tmInsert), tmInsert)) return false;
        // FRecordCount changes only after a successful insert or delete, and the decrement never
        // takes it below zero.
        ++FRecordCount;
        return true;
    case tmUpdate:
        return RunSQL(MakeTransSQL(tmUpdate), tmUpdate);
    case tmDelete:
        if (!RunSQL(MakeTransSQL(tmDelete), tmDelete)) return false;
        if (FRecordCount > 0) --FRecordCount;
        return true;
    case tmSelect:
        return true;
    case tmDupCheck:
        // In tmDupCheck, RunSQL answers true when a row exists; the user is then told, and the
        // call returns true. A missing row or a failed test returns false.
        if (!RunSQL(MakeTransSQL(tmDupCheck), tmDupCheck)) return false;
        ShowMsgDlg(kRowExistsText, mkWarning, mbOK, kRowExistsCaption, OwnerForm());
        return true;
    }
    return false;
}

bool TkcWorkAreaCore::ExecTransaction_New(TTransactionMode Mode) {
    switch (Mode) {
    case tmInsert:
        // A test that cannot run counts as no row: the INSERT then fails on its own.
        if (RunSQL(MakeTransSQL(tmDupCheck), tmDupCheck)) {
            ShowMsgDlg(kRowExistsText, mkWarning, mbOK, kRowExistsCaption, OwnerForm());
            return false;
        }
        if (!RunSQL(MakeTransSQL(tmInsert), tmInsert)) return false;
        PriviousValueChange();
        ++FRecordCount;
        return true;
    case tmUpdate:
        // A changed key switches to the UPDATE keyed by previous values. The call also fails when
        // no row matched, since m_lastRowsAffected is then 0.
        if (GetPrimaryKeyChange()) {
            // The row found by the old key is rewritten in place, columns no edit shows kept.
            if (!RunSQL(MakeUpdateSQL(true), tmUpdate) || m_lastRowsAffected <= 0) return false;
        } else if (!RunSQL(MakeTransSQL(tmUpdate), tmUpdate)) {
            return false;
        }
        PriviousValueChange();
        return true;
    // Delete, the duplicate test and select go to ExecTransaction unchanged.
    case tmDelete:
    case tmDupCheck:
    case tmSelect:
        break;
    }
    return ExecTransaction(Mode);
}
