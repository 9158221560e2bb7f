#pragma once

// The work area: a container that binds the kc edits placed directly on it to one row of one
// table. From the edits' attribute records it derives its key lists, the statements of each mode,
// the checks before a save and the saving itself; the statements run on the connection of the
// screen's navigator. Areas open no transaction: the screen begins, commits and rolls back.
// The behaviour lives in TkcWorkAreaCore; the panel here and the scroll box and group box of
// AreaHosts.h only add their container and look, so all three save and load alike.

#include "framework/LibAttr.h"
#include "framework/LibType.h"
#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "platform/RemoteDataset.h"
#include "platform/SqlValue.h"
#include "shell/rules/PopupQuery.h"
#include "widgets/CaptionPanel.h"
#include "widgets/DelphiColor.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class RemoteConnection;

// Sender is the area, Dirty the value just stored.
using TDirtyEvent = std::function<void(QObject* Sender, bool Dirty)>;

class TkcWorkAreaCore : public TkcAreaLink {
public:
    // host is the container widget the screen places; body the widget whose direct children are
    // the area's edits (the host itself, or a scroll box's content).
    TkcWorkAreaCore(QWidget* host, QWidget* body, TkcAreaKind kind);
    ~TkcWorkAreaCore() override;
    TkcWorkAreaCore(const TkcWorkAreaCore&) = delete;
    TkcWorkAreaCore& operator=(const TkcWorkAreaCore&) = delete;

    QWidget* AreaWidget() const { return m_host; }
    QWidget* AreaBody() const { return m_body; }
    TkcAreaKind AreaKind() const override { return m_kind; }

    // ---- attributes, keys and state ----

    // Takes the screen's record by reference (it must outlive the area) and builds the key
    // lists. A master area's edits must be initialised before its details call init.
    bool init(TkcAreaAttr& AreaAttr);
    bool chkInit(TkcAreaAttr& AreaAttr);
    void setAreaAttr(TkcAreaAttr& AreaAttr);
    TkcAreaAttr* getAreaAttr() const { return FAreaAttr; }

    void SetAreaType(TAreaType Value) { FAreaType = Value; }
    TAreaType GetAreaType() const { return FAreaType; }
    void SetNavigator(TkcNavigator* Value) { FNavigator = Value; }
    TkcNavigator* GetNavigator() const override { return FNavigator; }
    // Mode and state live in the navigator when there is one.
    void SetAreaMode(TAreaMode Value);
    TAreaMode GetAreaMode();
    void SetCurStateMode(TStateMode smMode) override;
    TStateMode GetCurStateMode() override;
    void SetAreaModeIndex(int Value) { FAreaModeIndex = Value; }
    int GetAreaModeIndex() const { return FAreaModeIndex; }
    void SetTableName(const QString& Value) { FTableName = Value; }
    QString GetTableName() const { return FTableName; }
    void SetMasterArea(QObject* Value) { FMasterArea = Value; }
    QObject* GetMasterArea() const { return FMasterArea; }
    void SetDetailArea(QObject* Value) { FDetailArea = Value; }
    QObject* GetDetailArea() const { return FDetailArea; }
    void SetMasterPrimaryObject(const TkcObjectList& Value) { FMasterPrimaryObject = Value; }
    TkcObjectList GetMasterPrimaryObject() const { return FMasterPrimaryObject; }
    void SetMasterPrimaryField(const QStringList& Value) { FMasterPrimaryField = Value; }
    QStringList GetMasterPrimaryField() const { return FMasterPrimaryField; }
    int RecordCount() const { return FRecordCount; }
    void SetRecordCount(int Value) { FRecordCount = Value; }
    int GetRecordCount() const { return FRecordCount; }

    // The getters build an empty key list first.
    void SetPrimaryObjectList(const TkcObjectList& Value) { FPrimaryObjectList = Value; }
    TkcObjectList GetPrimaryObjectList();
    void SetFirstPrimaryObject(QWidget* Value) { FFirstPrimaryObject = Value; }
    QWidget* GetFirstPrimaryObject(); // lowest tab order among the key controls
    void SetLastPrimaryObject(QWidget* Value) { FLastPrimaryObject = Value; }
    QWidget* GetLastPrimaryObject(); // highest tab order
    void SetPrimaryFieldList(const QStringList& Value);
    // Empty while no key list ever existed (see HasPrimaryFieldList).
    QStringList GetPrimaryFieldList();
    bool HasPrimaryFieldList() const { return FHasPrimaryFieldList; }

    void ConstructPrimaryObjectList();
    void ConstructFirstPrimaryObject();
    void ConstructLastPrimaryObject();
    void ConstructPrimaryFieldList();

    // The text of the master's key control bound to FieldName (case-sensitive); "" when none.
    QString GetMasterKeyValue(const QString& FieldName) const;
    // The child kc edit bound to FieldName (case-sensitive), or none.
    QWidget* FindChildByFieldName(const QString& FieldName) const;
    bool GetPrimaryKeyChange();
    bool SetAreaModeChange(QObject* Control) override;

    bool Dirty() const { return FDirty; }
    void SetDirty(bool Value) override;
    void ClearDirty() { SetDirty(false); }
    bool GetDeleBool() const override { return FDeleBool; }
    bool Activated() const { return FActivated; }

    TDirtyEvent OnDirtyChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // ---- record operations ----

    void clearData();
    void clearData_ExtraPrimary();
    void NewRecord();
    bool InsertRecord();
    bool UpdateRecord();
    bool CancelRecord();
    // Deletes the row by its loaded key; when the server confirms that no row of this detail is
    // left under the master's key, deletes and clears the master too.
    void DeleteRecord();
    void PriviousValueChange();
    // Loads every row into the edits, so they end with the last row; answers the row count.
    int RefreshSelectData(RemoteDataset* Dataset);
    int RefreshSelectData_along(RemoteDataset* Dataset);
    // An empty SQL runs the area's own SELECT. The dataset stays with the area.
    int SelectFromDB(const QString& SQL = QString());
    int SelectFromDB(const QString& SQL, const QList<SqlValue>& Params);
    // The last dataset SelectFromDB loaded, or none.
    RemoteDataset* SelectedData() const { return m_selectData.get(); }
    // The statement of tmSelect or tmDupCheck, opened; none for other modes or on failure.
    std::unique_ptr<RemoteDataset> ExecSelect(TTransactionMode Mode);

    // ---- statements ----

    // The statement of the mode with its parameters. An UPDATE or DELETE whose key conditions
    // would leave out a key control (none at all, or one not ttAll) comes back empty.
    SqlFragment MakeTransSQL(TTransactionMode Mode);

    // ---- validation and saving ----

    // Codes and dates that do not resolve, empty required fields, then (unless editing) a stored
    // key, reported on the first primary-key edit whose property "Tag" is 9999. The first failure
    // shows its message and takes the focus.
    bool ChkTransValidation();
    // True when the key is already stored. A test that cannot run shows why and answers True,
    // so that no caller saves on it.
    bool ChkDuplication();
    bool ExecTransaction(TTransactionMode Mode);
    // The saving routine of the screens; a changed key rewrites the row found by the old key.
    // Deleting, the duplicate test and selecting go as ExecTransaction does them.
    bool ExecTransaction_New(TTransactionMode Mode);

    // ---- runner: never raises ----

    // Executes (tmInsert, tmUpdate, tmDelete) or tests for a row (tmDupCheck); tmSelect runs
    // nothing (StatementRunner::RunForMode, as the grid's RunSQL). False without a connection,
    // for an empty statement, for any other mode and on any failure.
    bool RunSQL(const SqlFragment& SQL, TTransactionMode Mode);
    bool RunSQL(const QString& SQL, TTransactionMode Mode) {
        return RunSQL(SqlFragment(SQL), Mode);
    }
    // Opens a query (tmSelect, tmDupCheck only); none on failure.
    std::unique_ptr<RemoteDataset> RunSelect(const SqlFragment& SQL, TTransactionMode Mode);
    // Rows the last statement RunSQL executed changed; -1 when it did not run.
    qint64 LastRowsAffected() const { return m_lastRowsAffected; }
    // The navigator's data source, or none.
    RemoteConnection* Connection() const;

protected:
    virtual void DoEnter();
    virtual void DoExit();
    // NewRecord's step after the key controls are enabled and filled, before smInsert.
    virtual void NewRecordKeysReady() {}

private:
    // The direct children of the body that are bound edits, in child order (with or without
    // attribute).
    std::vector<TkcBoundEdit*> BoundEdits() const;
    // Those with an attribute record.
    std::vector<TkcBoundEdit*> AttributedEdits() const;
    // The key control lowest (or, with last, highest) in tab order; of equals the earlier in the
    // key list. None without a key control.
    QWidget* KeyControlAtTabEnd(bool last);
    SqlFragment MakeInsertSQL() const;
    // The key conditions read the previous values when byPrevious is set.
    SqlFragment MakeUpdateSQL(bool byPrevious) const;
    SqlFragment MakeDeleteSQL() const;
    SqlFragment MakeSelectSQL() const;
    SqlFragment MakeDupCheckSQL() const;
    // Appends "C=?" for every key edit; false when a key edit is not ttAll or there is none.
    bool AppendKeyConditions(SqlFragment& stmt, bool byPrevious) const;
    // 1: the query returns a row, 0: none, -1: it could not run.
    int RunRowTest(const SqlFragment& SQL);
    // The duplicate-key test as RunRowTest answers it (0 without a key); a test that cannot run
    // is told to the user.
    int DupKeyTest();
    // False when the database still holds a row of this detail under the deleted row's master
    // key, or when that cannot be confirmed.
    bool NoDetailRowLeft();
    void ShowCheckMessage(const QString& text, const QString& caption, QWidget* focusTo);
    QWidget* OwnerForm() const;
    void AreaFocusChanged(QWidget* old, QWidget* now);
    int LoadRows(RemoteDataset* Dataset, bool withPrivious);

    QWidget* m_host;
    QWidget* m_body;
    TkcAreaKind m_kind;
    QMetaObject::Connection m_focusConnection;

    bool FDirty = false;
    TkcAreaAttr* FAreaAttr = nullptr;
    TAreaMode FAreaMode = amSA;
    TStateMode FCurStateMode = smBrowse;
    QPointer<TkcNavigator> FNavigator;
    TAreaType FAreaType = atWorkROnly;
    int FAreaModeIndex = 0;
    QString FTableName;
    QPointer<QObject> FMasterArea;
    QPointer<QObject> FDetailArea;
    TkcObjectList FMasterPrimaryObject;
    QStringList FMasterPrimaryField;
    TkcObjectList FPrimaryObjectList;
    QStringList FPrimaryFieldList;
    bool FHasPrimaryFieldList = false;
    QPointer<QWidget> FFirstPrimaryObject;
    QPointer<QWidget> FLastPrimaryObject;
    int FRecordCount = 0;
    bool FDeleBool = false;
    bool FActivated = false;

    std::unique_ptr<RemoteDataset> m_selectData;
    qint64 m_lastRowsAffected = -1;
};

// The work area behind any of the three area kinds, or none.
TkcWorkAreaCore* WorkAreaCoreOf(QObject* area);

// The panel: a raised frame with a caption and an optional gradient, bound to a row. Panels
// that are never initialised serve as plain caption strips.
class TkcPanel : public TCaptionPanel, public TkcWorkAreaCore {
    Q_OBJECT

public:
    explicit TkcPanel(QWidget* parent = nullptr);
    ~TkcPanel() override;
};
