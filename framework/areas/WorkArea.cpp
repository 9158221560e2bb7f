/*
 * Implements the behaviour shared by every work area: it reads the area's attributes, finds its
 * key controls among the body's direct children, mirrors area and state modes into the navigator,
 * and loads, clears, restores and saves the values of the bound edits. init must run before the
 * key lists and the master link can be used, and a detail area copies its master's key controls
 * and fields at that point. Focus changes across the application drive the enter and exit hooks,
 * and statements run through StatementRunner on the navigator's data source.
 */
#include "framework/areas/WorkArea.h"

#include "framework/StatementRunner.h"

#include "framework/SuperForm.h"
#include "framework/WaitCursor.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "widgets/Gradient.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <exception>

// ---- the shared core ----

TkcWorkAreaCore::TkcWorkAreaCore(QWidget* host, QWidget* body, TkcAreaKind kind)
    : m_host(host), m_body(body), m_kind(kind) {
    m_focusConnection =
        QObject::connect(qApp, &QApplication::focusChanged, host,
                         [this](QWidget* old, QWidget* now) { AreaFocusChanged(old, now); });
}

// Disconnected here, before the host's widgets go: a child losing the focus while the host is
// destroyed must not reach a core that is already gone.
TkcWorkAreaCore::~TkcWorkAreaCore() {
    QObject::disconnect(m_focusConnection);
}

TkcWorkAreaCore* WorkAreaCoreOf(QObject* area) {
    return dynamic_cast<TkcWorkAreaCore*>(area);
}

// ---- the panel ----

TkcPanel::TkcPanel(QWidget* parent)
    : TCaptionPanel(parent), TkcWorkAreaCore(this, this, TkcAreaKind::Panel) {}

TkcPanel::~TkcPanel() = default;

// ---- attributes, keys and state ----

bool TkcWorkAreaCore::init(TkcAreaAttr& AreaAttr) {
    // Order matters: the attributes set the navigator and the master first, then the key list is
    // built from the body's children, and the first key control is found from that list.
    chkInit(AreaAttr);
    setAreaAttr(AreaAttr);
    ConstructPrimaryObjectList();
    ConstructFirstPrimaryObject();
    return true;
}

bool TkcWorkAreaCore::chkInit(TkcAreaAttr&) {
    return true;
}

void TkcWorkAreaCore::setAreaAttr(TkcAreaAttr& AreaAttr) {
    // A navigator missing from the attributes keeps the one already set. The attributes are held
    // by pointer, so AreaAttr must outlive the area.
    if (AreaAttr.Navigator) FNavigator = AreaAttr.Navigator;
    FAreaAttr = &AreaAttr;
    SetAreaMode(AreaAttr.AreaMode);
    FAreaType = AreaAttr.AreaType;
    FAreaModeIndex = AreaAttr.AreaModeIndex;
    FTableName = AreaAttr.TableName;
    FMasterArea = AreaAttr.MasterArea;
    // The copy of the master's keys is taken once, here, from a master of any area kind.
    if (TkcWorkAreaCore* master = WorkAreaCoreOf(FMasterArea.data())) {
        master->SetDetailArea(m_host);
        FMasterPrimaryObject = master->GetPrimaryObjectList();
        FMasterPrimaryField = master->GetPrimaryFieldList();
    }
}

void TkcWorkAreaCore::SetAreaMode(TAreaMode Value) {
    FAreaMode = Value;
    if (FNavigator) FNavigator->SetCurAreaMode(Value);
}

TAreaMode TkcWorkAreaCore::GetAreaMode() {
    // When a navigator is set its mode wins, and the local copy is refreshed from it; the local
    // copy answers alone only without a navigator.
    if (FNavigator) FAreaMode = FNavigator->GetCurAreaMode();
    return FAreaMode;
}

void TkcWorkAreaCore::SetCurStateMode(TStateMode smMode) {
    FCurStateMode = smMode;
    if (FNavigator) FNavigator->SetCurStateMode(smMode);
}

TStateMode TkcWorkAreaCore::GetCurStateMode() {
    if (FNavigator) FCurStateMode = FNavigator->GetCurStateMode();
    return FCurStateMode;
}

std::vector<TkcBoundEdit*> TkcWorkAreaCore::BoundEdits() const {
    std::vector<TkcBoundEdit*> edits;
    for (QObject* child : m_body->children())
        if (TkcBoundEdit* edit = BoundEditOf(child)) edits.push_back(edit);
    return edits;
}

std::vector<TkcBoundEdit*> TkcWorkAreaCore::AttributedEdits() const {
    std::vector<TkcBoundEdit*> edits;
    for (TkcBoundEdit* edit : BoundEdits())
        if (edit->HasAttribute()) edits.push_back(edit);
    return edits;
}

void TkcWorkAreaCore::ConstructPrimaryObjectList() {
    // A body without widget children keeps whatever list it had. Only direct children are
    // candidates, so a key control inside a nested container is not found.
    if (m_body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) return;
    FPrimaryObjectList.ObjectList.clear();
    for (QObject* child : m_body->children())
        if (IsKeyControl(child)) FPrimaryObjectList.ObjectList.push_back(child);
}

TkcObjectList TkcWorkAreaCore::GetPrimaryObjectList() {
    if (FPrimaryObjectList.ObjectList.empty()) ConstructPrimaryObjectList();
    return FPrimaryObjectList;
}

QWidget* TkcWorkAreaCore::KeyControlAtTabEnd(bool last) {
    QWidget* best = nullptr;
    int bestOrder = 0;
    for (QObject* object : GetPrimaryObjectList().ObjectList) {
        auto* w = qobject_cast<QWidget*>(object);
        if (!w) continue;
        const int order = TSuperForm::TabOrderOf(w);
        // The strict comparison keeps the first key control met when tab orders are equal. Orders
        // 3, 1, 5 give the control at 1 as first and the one at 5 as last; non-widgets are
        // skipped, and no key control gives nullptr.
        if (!best || (last ? order > bestOrder : order < bestOrder)) {
            best = w;
            bestOrder = order;
        }
    }
    return best;
}

void TkcWorkAreaCore::ConstructFirstPrimaryObject() {
    FFirstPrimaryObject = KeyControlAtTabEnd(false);
}

void TkcWorkAreaCore::ConstructLastPrimaryObject() {
    FLastPrimaryObject = KeyControlAtTabEnd(true);
}

QWidget* TkcWorkAreaCore::GetFirstPrimaryObject() {
    ConstructFirstPrimaryObject();
    return FFirstPrimaryObject;
}

QWidget* TkcWorkAreaCore::GetLastPrimaryObject() {
    ConstructLastPrimaryObject();
    return FLastPrimaryObject;
}

void TkcWorkAreaCore::ConstructPrimaryFieldList() {
    // With no key controls the field list stays as it was. A key control without a bound edit adds
    // no name, so the names follow the key list's order but may be fewer.
    if (FPrimaryObjectList.ObjectList.empty()) return;
    QStringList names;
    for (QObject* object : FPrimaryObjectList.ObjectList)
        if (TkcBoundEdit* edit = BoundEditOf(object)) names << edit->AttrFieldName();
    SetPrimaryFieldList(names);
}

void TkcWorkAreaCore::SetPrimaryFieldList(const QStringList& Value) {
    FPrimaryFieldList = Value;
    FHasPrimaryFieldList = true;
}

QStringList TkcWorkAreaCore::GetPrimaryFieldList() {
    if (FPrimaryObjectList.ObjectList.empty()) ConstructPrimaryObjectList();
    ConstructPrimaryFieldList();
    return FPrimaryFieldList;
}

QString TkcWorkAreaCore::GetMasterKeyValue(const QString& FieldName) const {
    // Reads the master's key controls as copied in setAreaAttr, not the master's current list. The
    // first edit bound to FieldName answers, and an edit that is neither masked nor a line edit
    // answers empty.
    for (QObject* object : FMasterPrimaryObject.ObjectList) {
        TkcBoundEdit* edit = BoundEditOf(object);
        if (!edit || !edit->HasAttribute() || edit->AttrFieldName() != FieldName) continue;
        // The shown text, for a numeric edit too; a masked edit without its literals.
        if (auto* masked = qobject_cast<TkcCustomMaskEdit*>(object)) return masked->Text();
        if (auto* line = qobject_cast<QLineEdit*>(object)) return line->text();
        return QString();
    }
    return QString();
}

QWidget* TkcWorkAreaCore::FindChildByFieldName(const QString& FieldName) const {
    for (TkcBoundEdit* edit : AttributedEdits())
        if (edit->AttrFieldName() == FieldName) return edit->EditWidget();
    return nullptr;
}

bool TkcWorkAreaCore::GetPrimaryKeyChange() {
    for (QObject* object : GetPrimaryObjectList().ObjectList)
        if (TkcBoundEdit* edit = BoundEditOf(object); edit && edit->DiffersFromPrivious())
            return true;
    return false;
}

bool TkcWorkAreaCore::SetAreaModeChange(QObject*) {
    // The screen's record is read again: a record shared by several areas speaks for all.
    if (FAreaAttr && FAreaAttr->AreaMode != amSA && GetPrimaryKeyChange() &&
        GetCurStateMode() == smBrowse)
        SetCurStateMode(smEdit);
    // Always true. Edit mode is entered only from browsing, on a non-amSA area whose key edits
    // differ from their previous values.
    return true;
}

void TkcWorkAreaCore::SetDirty(bool Value) {
    FDirty = Value;
    if (OnDirtyChange) OnDirtyChange(m_host, Value);
}

void TkcWorkAreaCore::AreaFocusChanged(QWidget* old, QWidget* now) {
    if (FormOpening(m_host)) return;
    const bool wasInside = old && (old == m_host || m_host->isAncestorOf(old));
    const bool isInside = now && (now == m_host || m_host->isAncestorOf(now));
    // Another screen or the main window taking the focus leaves the area as it is.
    if (wasInside && !isInside && now && SameForm(now, m_host)) DoExit();
    // Entry needs the focus to come from this form or from nowhere. From an edit of area A to one
    // of area B on the same screen, A exits and B enters; switching to another screen's tab and
    // back runs neither.
    if (!wasInside && isInside && !(old && !SameForm(old, m_host))) DoEnter();
}

void TkcWorkAreaCore::DoEnter() {
    switch (FAreaType) {
    case atWorkROnly:
    case atWorkRWithGrid:
    case atGridOnly:
    case atGridWithWorkR:
        // These four area types need a navigator: without one nothing runs, not even OnEnter.
        // Entering pushes the area's own mode back into the navigator.
        if (!FNavigator) return;
        FActivated = true;
        SetAreaMode(FAreaMode);
        break;
    default:
        break;
    }
    if (OnEnter) OnEnter(m_host);
}

void TkcWorkAreaCore::DoExit() {
    FActivated = false;
    if (OnExit) OnExit(m_host);
}

// ---- record operations ----

void TkcWorkAreaCore::clearData() {
    // GetDeleBool answers true only while the edits are being cleared.
    FDeleBool = true;
    for (TkcBoundEdit* edit : BoundEdits())
        edit->ClearValue();
    FDeleBool = false;
}

void TkcWorkAreaCore::clearData_ExtraPrimary() {
    for (TkcBoundEdit* edit : AttributedEdits())
        if (edit->AttrFieldType() != ftPrimaryKey && edit->AttrIsValueClearCheck())
            edit->ClearValue();
}

void TkcWorkAreaCore::NewRecord() {
    clearData();
    m_host->setEnabled(true);
    FRecordCount = 0;
    // The state is read before smInsert is set, so key edits are re-enabled only when a new record
    // starts from browsing.
    if (GetCurStateMode() == smBrowse)
        for (TkcBoundEdit* edit : AttributedEdits())
            if (edit->IsKeyControl()) edit->EditWidget()->setEnabled(true);
    // Foreign keys to the master are filled from the master key edits copied at init.
    for (TkcBoundEdit* edit : AttributedEdits())
        if (edit->AttrFieldType() == ftMasterForeignKey)
            edit->SetStoredValue(GetMasterKeyValue(edit->AttrFieldName()));
    NewRecordKeysReady();
    SetCurStateMode(smInsert);
}

bool TkcWorkAreaCore::InsertRecord() {
    if (!ExecTransaction(tmInsert)) return false;
    SetCurStateMode(smBrowse);
    return true;
}

bool TkcWorkAreaCore::UpdateRecord() {
    if (!ExecTransaction(tmUpdate)) return false;
    SetCurStateMode(smBrowse);
    return true;
}

bool TkcWorkAreaCore::CancelRecord() {
    for (TkcBoundEdit* edit : BoundEdits()) {
        // Numeric edits are restored by value and the others by their stored text. The result is
        // always true.
        if (auto* num = dynamic_cast<TkcNumEdit*>(edit))
            num->SetValue(num->PriviousValue());
        else
            edit->SetStoredValue(edit->PriviousStoredValue());
    }
    // The state this area last saw, not a fresh read from the navigator.
    if (FCurStateMode == smEdit || FCurStateMode == smInsert) {
        SetCurStateMode(smBrowse);
        if (TkcWorkAreaCore* master = WorkAreaCoreOf(FMasterArea.data()))
            master->AreaWidget()->setEnabled(true);
    }
    return true;
}

void TkcWorkAreaCore::DeleteRecord() {
    if (!ExecTransaction(tmDelete)) return;
    // The affected-row count comes from the last statement RunSQL ran; zero means nothing was
    // removed, so the master is left alone.
    const bool removedRow = m_lastRowsAffected > 0;
    TkcWorkAreaCore* master = WorkAreaCoreOf(FMasterArea.data());
    if (!master) return;
    // The record count may be stale: only the database can say the master row is now empty.
    if (!removedRow || !NoDetailRowLeft()) return;
    // The master row is deleted only after the detail delete removed a row and the database
    // reports no detail left. A failed master delete stops here, and the master's values are kept.
    if (!master->ExecTransaction(tmDelete)) return;
    // The master's mode is read before its clear, then set on this area and its navigator.
    const TAreaMode mode = master->GetAreaMode();
    master->clearData();
    SetCurStateMode(smBrowse);
    SetAreaMode(mode);
    master->AreaWidget()->setEnabled(true);
    if (QWidget* first = master->GetFirstPrimaryObject()) {
        first->setEnabled(true);
        first->setFocus();
    }
}

void TkcWorkAreaCore::PriviousValueChange() {
    // Makes the current values the baseline that DiffersFromPrivious compares with and
    // CancelRecord restores.
    for (TkcBoundEdit* edit : BoundEdits()) {
        if (auto* num = dynamic_cast<TkcNumEdit*>(edit))
            num->SetPriviousValue(num->Value());
        else
            edit->SetPriviousStoredValue(edit->StoredValue());
    }
}

int TkcWorkAreaCore::LoadRows(RemoteDataset* Dataset, bool withPrivious) {
    if (!Dataset) return 0;
    FRecordCount = Dataset->recordCount();
    // No rows, or a negative count, leave the edits untouched.
    if (FRecordCount <= 0) return FRecordCount;
    const int fieldCount = Dataset->fieldCount();
    // The edit of each column, looked up once for all rows.
    std::vector<TkcBoundEdit*> columnEdits;
    for (int col = 0; col < fieldCount; ++col)
        columnEdits.push_back(BoundEditOf(FindChildByFieldName(Dataset->fieldName(col))));
    // Every row is written in turn, so the edits end with the last row's values.
    for (Dataset->first(); !Dataset->eof(); Dataset->next()) {
        for (int col = 0; col < fieldCount; ++col) {
            TkcBoundEdit* edit = columnEdits[static_cast<std::size_t>(col)];
            if (!edit) continue;
            const RemoteField field = Dataset->field(col);
            // The previous value goes first, so that a focused edit sees no change of its own.
            if (auto* num = dynamic_cast<TkcNumEdit*>(edit)) {
                // Round-trips through 15 significant digits: 0.1 + 0.2, read as
                // 0.30000000000000004, becomes 0.3.
                const double value = QString::number(field.asFloat(), 'g', 15).toDouble();
                if (withPrivious) num->SetPriviousValue(value);
                num->SetValue(value);
                continue;
            }
            QString value = field.asString();
            // Dashes are stripped from a calendar edit's value, so "YYYY-MM-DD" becomes
            // "YYYYMMDD".
            if (dynamic_cast<TkcCalEdit*>(edit)) value.remove(QLatin1Char('-'));
            if (withPrivious) edit->SetPriviousStoredValue(value);
            edit->SetStoredValue(value);
        }
    }
    return FRecordCount;
}

int TkcWorkAreaCore::RefreshSelectData(RemoteDataset* Dataset) {
    // Also records the loaded values as previous, so the loaded record counts as unchanged.
    return LoadRows(Dataset, true);
}

int TkcWorkAreaCore::RefreshSelectData_along(RemoteDataset* Dataset) {
    return LoadRows(Dataset, false);
}

int TkcWorkAreaCore::SelectFromDB(const QString& SQL) {
    return SelectFromDB(SQL, {});
}

int TkcWorkAreaCore::SelectFromDB(const QString& SQL, const QList<SqlValue>& Params) {
    WaitCursor wait;
    std::unique_ptr<RemoteDataset> data =
        SQL.isEmpty() ? ExecSelect(tmSelect) : RunSelect(SqlFragment(SQL, Params), tmSelect);
    const int count = RefreshSelectData(data.get());
    // A failed query leaves the dataset of the last select in place. The state goes to browsing
    // even when no row came back.
    if (data) m_selectData = std::move(data);
    SetCurStateMode(smBrowse);
    return count;
}

std::unique_ptr<RemoteDataset> TkcWorkAreaCore::ExecSelect(TTransactionMode Mode) {
    // Only the select and duplicate-check modes build a query; any other mode answers nullptr.
    if (Mode != tmSelect && Mode != tmDupCheck) return nullptr;
    return RunSelect(MakeTransSQL(Mode), Mode);
}

// ---- runner ----

RemoteConnection* TkcWorkAreaCore::Connection() const {
    return FNavigator ? FNavigator->DataSource() : nullptr;
}

int TkcWorkAreaCore::RunRowTest(const SqlFragment& SQL) {
    return StatementRunner::RowTest(m_host, Connection(), SQL);
}

bool TkcWorkAreaCore::RunSQL(const SqlFragment& SQL, TTransactionMode Mode) {
    return StatementRunner::RunForMode(m_host, Connection(), SQL, Mode, m_lastRowsAffected);
}

std::unique_ptr<RemoteDataset> TkcWorkAreaCore::RunSelect(const SqlFragment& SQL,
                                                          TTransactionMode Mode) {
    return StatementRunner::QueryForMode(m_host, Connection(), SQL, Mode);
}
