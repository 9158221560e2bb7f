#pragma once

// The data grid of list and entry screens: the rows of one table in memory, filled from result
// sets page by page, edited cell by cell and row by row, written back with statements built from
// its column attributes. Grid row 0 is the title row, so data row r (0-based) is grid row r + 1;
// TextArray[c][r] holds the value of data column c (ColIndex - 1) in data row r.
//
// Every cursor move, whether by key, mouse or program, passes one gate (CellSelectCheck) that
// ends the cell and row edits first and may refuse the move.

#include "framework/LibAttr.h"
#include "framework/LibType.h"
#include "framework/Navigator.h"
#include "platform/DataError.h"
#include "platform/SqlValue.h"
#include "shell/rules/PopupQuery.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class RemoteConnection;
class RemoteDataset;
struct ResultSet;
class TkcNavigator;
class TkcPanel;
class TktGrid;

using TEndRowEditEvent = std::function<void(QObject* Sender, int DataRow, bool& Cancel)>;
using TCellEditEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool ByUser)>;
using TStartRowEditEvent =
    std::function<void(QObject* Sender, const QVariant& DataRow, bool& Cancel)>;
using TStartCellEditEvent =
    std::function<void(QObject* Sender, int DataCol, const QVariant& DataRow, bool& Cancel)>;
using TEndCellEditEvent = TStartCellEditEvent;
// Despite the names the grid passes the old and the new grid row.
using TRowCountChangedEvent = std::function<void(QObject* Sender, int OldCount, int NewCount)>;
using TCellLoadedEvent =
    std::function<void(QObject* Sender, int DataCol, int DataRow, QVariant& Value)>;
using TRowChangedEvent = std::function<void(QObject* Sender, int OldRow, int NewRow)>;
using TColChangedEvent = std::function<void(QObject* Sender, int OldCol, int NewCol)>;

enum TResizeH : std::uint8_t { rsMulti, rsSingle };
enum TSortType : std::uint8_t { stAsc, stDsc };
// How a title click compares a column's cell texts: automatic (numbers as numbers when both
// read as numbers), as texts, as plain numbers, or as amounts with group separators.
enum TSortStyle : std::uint8_t { ssAutomatic, ssAlphabetic, ssNumeric, ssFinancial };

// What the screens hook onto the grid's cells, as the grid's ancestor offered them.
using TCanEditCellEvent = std::function<void(QObject* Sender, int ARow, int ACol, bool& CanEdit)>;
using TClickCellEvent = std::function<void(QObject* Sender, int ARow, int ACol)>;
using TCheckBoxClickEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool State)>;
using TGridNotifyEvent = std::function<void(QObject* Sender)>;
using TCanSortEvent = std::function<void(QObject* Sender, int ACol, bool& DoSort)>;
using TClickSortEvent = std::function<void(QObject* Sender, int ACol)>;
using TGetFormatEvent = std::function<void(QObject* Sender, int ACol, TSortStyle& AStyle)>;

// The value store of the data columns, TextArray[c][r]. A page loaded from a result set stays in
// the result set until one of its columns is asked for as a whole: a column is made, values and
// cell texts, when it is indexed or the store iterated. Single values and cell texts are read
// from the page without making anything, so a list that is only looked at copies nothing.
class TktSlotColumns {
public:
    using Column = std::vector<QVariant>;

    explicit TktSlotColumns(TktGrid* grid = nullptr) : m_grid(grid) {}
    // A copy holds every column made, and belongs to no grid.
    TktSlotColumns(const TktSlotColumns& other);
    TktSlotColumns& operator=(const TktSlotColumns& other);

    size_t size() const { return m_cols.size(); }
    bool empty() const { return m_cols.empty(); }
    Column& operator[](size_t c);
    const Column& operator[](size_t c) const;
    std::vector<Column>::iterator begin();
    std::vector<Column>::iterator end() { return m_cols.end(); }
    std::vector<Column>::const_iterator begin() const;
    std::vector<Column>::const_iterator end() const { return m_cols.cend(); }
    void clear();
    void resize(size_t n);

private:
    friend class TktGrid;
    void makeAll() const;

    TktGrid* m_grid;
    mutable std::vector<Column> m_cols;
    // Columns still read from the grid's pages.
    mutable std::vector<char> m_paged;
};

// The texts of the data rows in one contiguous store; model row r is grid row r + 1, the titles
// are the horizontal header. The texts of columns still on the grid's pages are read from there.
class TktGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TktGridModel(TktGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void resetShape(int rows, int cols); // every text empty
    void setRowCount(int rows);          // keeps the texts of the rows that stay
    void setColumnCount(int cols);       // keeps the texts of the columns that stay
    void setTitles(const QStringList& titles);
    QString title(int col) const { return m_titles.value(col); }
    void setTitle(int col, const QString& text);
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void clearRow(int row);
    void clearRows(); // every row's texts
    void removeRowAt(int row);
    void swapRows(int a, int b, int fromCol);
    // Row k takes the texts of row order[k].
    void reorderRows(const std::vector<int>& order);
    // n empty rows in before row `row`; the texts written until endInsert go in with them,
    // without a signal per cell.
    void beginInsert(int row, int n);
    void endInsert();
    // Loading writes many cells at once: no signal per cell, one reset at the end.
    void beginBulk();
    void endBulk();

private:
    friend class TktGrid;
    // Any change but a cell's own text first makes the columns still on pages.
    void makePagedColumns();
    // The store of every cell, allocated when a text is written.
    std::vector<QString>& cells();

    TktGrid* m_grid;
    std::vector<QString> m_cells; // rows x columns, or none while every text is empty
    int m_rows = 0;
    int m_cols = 0;
    QStringList m_titles;
    bool m_bulk = false;
    bool m_inserting = false;
};

// Routes every change of the current cell through the grid's gate.
class TktGridSelection : public QItemSelectionModel {
    Q_OBJECT

public:
    TktGridSelection(QAbstractItemModel* model, TktGrid* grid);
    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection,
                QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    // Moves without the gate (loading, a cursor put back by the gate itself).
    void setCurrentDirect(const QModelIndex& index);

private:
    TktGrid* m_grid;
    bool m_refused = false;
};

class TktGrid : public QTableView {
    Q_OBJECT

public:
    explicit TktGrid(QWidget* parent = nullptr);
    ~TktGrid() override;

    // ---- events ----
    TEndRowEditEvent OnEndRowEdit;
    TCellEditEvent OnCellEdit;
    TStartRowEditEvent OnStartRowEdit;
    TStartCellEditEvent OnStartCellEdit;
    TEndCellEditEvent OnEndCellEdit;
    TRowCountChangedEvent OnRowCountChanged;
    TCellLoadedEvent OnCellLoaded;
    TRowChangedEvent OnRowChanged;
    TColChangedEvent OnColChanged;
    // A formula that cannot be evaluated; by default a message to the user.
    std::function<void(QObject* Sender, const QString& Message)> OnCalcError;
    // The cell hooks: the screen's answer to CanEditCell is the last word.
    TCanEditCellEvent OnCanEditCell;
    TClickCellEvent OnClickCell;
    TCheckBoxClickEvent OnCheckBoxClick;
    TGridNotifyEvent OnEnter;
    TGridNotifyEvent OnExit;
    TCanSortEvent OnCanSort;
    TClickSortEvent OnClickSort;
    TGetFormatEvent OnGetFormat;

    // ---- attributes and initialisation ----
    bool init(TkcGridAttr* GridAttr, TkcGridColAttrs* ColAttrs);
    void setGridAttr(const TkcGridAttr& GridAttr);
    TkcGridAttr* getGridAttr() { return &FGridAttr; }
    const TkcGridColAttrs& GridColAttrs() const { return FGridColAttrs; }
    void setGridColAttr(int intColIndex, const TkcGridColAttr& ColAttr);
    TkcGridColAttr* getGridColAttr(int intColIndex) const;
    int FindCi(const QString& strFieldName) const;
    void CreateTextArray();
    QVariant GetCellOfTextArray(int col, int row) const;
    void SetCellOfTextArray(const QVariant& DataCell, int col, int row);
    int ColCountOfTextArray() const { return NumberOfCols - 1; }
    void ClearTextArray();
    void SetEtcPopupCellText(int ACol, int ARow, const QString& Value);

    int RecordCount() const { return FRecordCount; }
    void SetRecordCount(int Value) { FRecordCount = Value; }
    TResizeH ResizeRowState() const { return FResizeRow; }
    void SetResizeRowState(TResizeH Value) { FResizeRow = Value; }
    TColor OddColor() const { return FOddColor; }
    void SetOddColor(TColor Value) { FOddColor = Value; }
    bool UseCustomGrid() const { return FCustomGrid; }
    void SetUseCustomGrid(bool Value) { FCustomGrid = Value; }
    QString TableName() const { return FTableName; }
    TkcNavigator* Navigator() const { return FNavigator; }
    QObject* MasterArea() const { return FMasterArea; }
    TStateMode GetCurStateMode();
    void SetCurStateMode(TStateMode Mode);
    TAreaMode GetCurAreaMode();
    void SetCurAreaMode(TAreaMode Mode);
    TkcNavigator* GetNavigator() const { return FNavigator; }
    void SetNavigator(TkcNavigator* Value);
    QString GetTableName() const { return FTableName; }
    void SetTableName(const QString& Value) { FTableName = Value; }
    QObject* GetMasterArea() const { return FMasterArea; }
    void SetMasterArea(QObject* Value) { FMasterArea = Value; }
    const TkcObjectList& GetMasterPrimaryObject() const { return FMasterPrimaryObject; }
    void SetMasterPrimaryObject(const TkcObjectList& Value);
    const QStringList& GetMasterPrimaryField() const { return FMasterPrimaryField; }
    void SetMasterPrimaryField(const QStringList& Value) { FMasterPrimaryField = Value; }
    int GetRecordCount() const { return FRecordCount; }

    // ---- grid shape ----
    int RowCount() const; // title row included
    void SetRowCount(int Value);
    int ColCount() const;
    void SetColCount(int Value);
    int FixedRows() const { return 1; }
    QString Cell(int i, int j) const; // i: 1-based column, j: grid row (0: the title)
    void SetCell(int i, int j, const QString& text);
    QString CellText(int col, int row) const; // 0-based column, grid row
    void SetCellText(int col, int row, const QString& text);
    bool ColVisible(int i) const;
    void SetColVisible(int i, bool Value);
    bool RowVisible(int i) const { return !isRowHidden(i - 1); }
    void SetRowVisible(int i, bool Value) { setRowHidden(i - 1, !Value); }
    bool ColReadOnly(int i) const;
    void SetColReadOnly(int i, bool Value);
    bool RowSelected(int i) const;
    void SetRowSelected(int i, bool Value);
    int CursorRow() const; // the grid row of the cursor, 0 when none
    int CursorCol() const; // the 0-based column of the cursor, -1 when none
    bool EditorOpen() const { return state() == QAbstractItemView::EditingState; }

    // ---- loading and record operations ----
    int SelectFromDB2(RemoteDataset* qry);
    int SelectFromDB();
    int SelectFromSelf();
    int NextRefreshSelectData(RemoteDataset* qry);
    // The result set's rows go in above the first data row, read as a next page is; the rows
    // below keep their texts and move down. Returns the rows added.
    int InsertRowsOnTop(RemoteDataset* qry);
    int GridByDataAdd(TkcPanel* aPanel);
    bool NewRecord();
    bool CancelRecord();
    bool DeleteRecord();
    void ClearAll();
    void ClearAllTextArray();
    void DeleteTextArray_self(int idxRow);
    void NewRowTextArray();
    void DeleteRowTextArray(int row);
    void ResetRowCell(int aRow);
    void Sort(int Colindex, TSortType st);
    int RecountRecords();
    void SyncTextArrayFromCells();
    static QString WideStringtoHex(const QString& S);
    // A slot's text as its cell shows it: numbers without redundant zeros, nothing as "".
    static QString SlotText(const QVariant& v);

    // ---- statements ----
    // An UPDATE or DELETE finds its row by the key as loaded; a statement whose key conditions
    // would leave out a key column comes back empty.
    SqlFragment MakeTransSQL(TTransactionMode tmMode);
    // As the work area's RunSQL (StatementRunner::RunForMode): executes tmInsert, tmUpdate and
    // tmDelete, tests tmDupCheck for a row, runs nothing for tmSelect. Never raises; False without
    // a connection, for an empty statement, for any other mode and on any failure.
    bool RunSQL(const SqlFragment& SQL, TTransactionMode tmMode);
    std::unique_ptr<RemoteDataset> RunSelect(const SqlFragment& SQL, TTransactionMode tmMode);
    std::unique_ptr<RemoteDataset> ExecSelect(TTransactionMode tmMode);
    bool ExecTransaction(TTransactionMode tmMode);
    bool ExecTransaction_Only(TTransactionMode tmMode);
    bool ExecTransaction_New(TTransactionMode tmMode);
    bool GetPrimaryKeyChange() const;
    bool chkTransValidation(int DataRow);
    qint64 LastRowsAffected() const { return m_lastRowsAffected; }
    // The database's refusal of the last statement RunSQL sent; none when it ran, or failed
    // before reaching the database.
    const std::optional<DataError>& LastRefusal() const { return m_lastRefusal; }
    RemoteConnection* Connection() const;

    // ---- code checks, numbering, linked areas ----
    QString wf_Chk_GridValidation(RemoteConnection* db, const PopupQuery& strSQL, int DataCol,
                                  int DataRow, bool CodeDelFlag);
    // The names of the columns from DataCol on and the values of the first row, one per column.
    QString wf_Chk_GridValidation1(RemoteConnection* db, const PopupQuery& strSQL, int DataCol,
                                   int DataRow, bool CodeDelFlag, QStringList& aFieldName,
                                   QStringList& aFieldValue);
    static double GetMaxLimitWithinLength(double DataLength);
    int GetMaxValueOfAutoSearchField(int ColIndex, double DataLength) const;
    int AutoSearchColumnData(int intSearchCol, const QVariant& SearchValue) const;
    void MoveToWorkR(int intRow);
    QString GetMasterKeyValue(const QString& strFieldName) const;
    bool TransactionRow(const QVariant& DataRow, bool& Cancel);
    // For a screen that saves the current row by statements of its own (ones that draw part of
    // the key in the database): counts an inserted row in, keeps the row as stored and returns
    // to browse, as TransactionRow does after its own statement.
    void RowSavedByScreen(bool inserted);
    // For a screen that deleted the current row by statements of its own: the row leaves the
    // list as after the grid's own delete, and no statement runs.
    void RowDeletedByScreen();
    void CancelData();

    // ---- pop-ups, clipboard and the members kept for the screens' calls ----
    // Opens the pop-up of the cursor's column (code search or calendar) and writes the choice
    // into the row through the edit step, so a row edit starts as if typed.
    void CallPopup(const QString& akeystate);
    void EllipsisClickHandler(int ACol, int ARow, QString& Value);
    void PopKeyHandler(int& Key, Qt::KeyboardModifiers Shift);
    // A screen's own handlers replace the grid's: the editor's keys, the editor's button.
    std::function<void(int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(int ACol, int ARow, QString& Value)> OnEllipsClick;
    void EditorKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void EditorButtonClicked(int ACol, int ARow, QString& Value);
    bool HasEditorButton(int col) const;
    // The title rows and the selected rows as tab-separated lines ended by CR LF.
    QString AllDataText() const;
    void CopyToClipboardAllData();
    QVariant CreateExcelInstance();
    bool ExportToExcel();
    bool ExportToTextFile();
    bool ImportFromExcel();
    void SaveToTextFile(const QString& FileName);
    void PasteFromClipboard();
    void CopyToClipboardInExcel(const QVariant& Excel);

    // ---- navigation ----
    void goCell(int gotoCol, int gotoRow);
    void gotoCell_old(int gotoCol, int gotoRow) { goCell(gotoCol - 1, gotoRow); }
    bool gotoRow(int BookMark);
    int GetFindRow(int BaseCol, const QString& FindString) const;
    // The grid row shown first below the titles, 0 when there is no data row.
    int TopRow() const;
    // Scrolls the grid row (1 = first data row) to the top, or as near as the scroll range
    // allows when the rows after it do not fill the view; a row outside the grid is ignored. The
    // cursor stays where it is.
    void SetTopRowEx(int row);
    bool GetFindValue(int BaseCol, const QString& FindString) const;
    int VisibleFirstCol() const;
    int DisplayFirstCol() const;
    int VisibleLastCol() const;
    void FirstCellChoice();
    void GotoNextCell();
    void GotoBeforeCell();
    // Enter in the cell editor opens the editor of the cell it moves to; off on Boolean columns.
    bool AdvanceAutoEdit = true;

    // ---- title clicks, cell clicks and editing rights ----
    // A title click sorts by its column when ColSorted and the sort indicator are on; a second
    // click on the same column reverses the order.
    void SortColumnHook(int ACol);
    void ColumnKindHook(int ACol, TSortStyle& AStyle);
    void CanSortHook(int ACol, bool& DoSort);
    // ARow is the grid row (0: the title row).
    void ClickCellHook(int ARow, int ACol);
    bool CanEditCellHook(int ARow, int ACol);
    // The title click's sort indicator; list grids show it.
    struct {
        bool Show = false;
    } SortSettings;

    // ---- the data: public as the screens index them directly ----
    TktSlotColumns TextArray{this};
    std::vector<QVariant> CurrentTextArray;
    int NumberOfCols = 0;
    int NumberOfRows = 0;
    bool ColSorted = false;
    int CurrentDataCol = 0;
    int CurrentDataRow = 0;
    int OldCol = 0;
    int OldRowP = 0;
    int Rows = 0;
    int Cols = 0;
    bool isCellEditState = false;
    bool isRowEditState = false;
    int PrvRow = -1;
    int PrvCol = -1;
    int PrvRowCount = 0;

    // ---- used by the model, the selection model and the editor ----
    bool CellSelectCheck(int ACol, int ARow); // the gate; grid row and 0-based column
    void EditTextHook(int ACol, int ARow, const QString& V);
    void CellEditHook(int ACol, int ARow, bool checked);
    QString DisplayText(int col, int row) const; // grid row
    bool CanEditCell(int col) const;
    QVariant CellBackground(int col, int row) const;
    QVariant CellFont(int col, int row) const; // none: the grid's own
    Qt::Alignment CellAlignment(int col) const;
    const TkcGridColAttr* ColumnAt(int col) const { return FGridColAttrs.itemAt(col); }
    TktGridModel* gridModel() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

public:
    // Enter in the cell editor, after the editor closed.
    void EnterInEditor();

private:
    friend class TktGridSelection;
    void InstallEditor();
    void EnsureRows(int rows);
    bool SelectCellHook(int ACol, int ARow, int Col, int Row, int prvRowCount);
    void DoStartRowEdit(int R);
    void DoStartCellEdit(int C, int R);
    void DoCellEdit(int C, int R, bool ByUser);
    void DoEndCellEdit(int C, int R, bool& Cancel);
    void DoEndRowEdit(int R, bool& Cancel);
    void PrepareNewRow(int O, int N);
    void DoRowChanged(int O, int N);
    void EnterHook();
    void ExitHook();
    void RunFormulas(int R);
    // Moves the cursor without the gate.
    void PlaceCursor(int col, int row);
    void AdvanceCell(bool openEditor);
    bool IsAutoSearchKey(int col) const;
    bool IsEditCapable() const;
    bool HasEditingOption() const;
    bool IsLinked() const;
    bool FirstColIsRowNumber() const;
    void ClearDataRowCells();
    void EnableMasterArea();
    void GiveLinkedAreaTheCount();
    int LoadDataset(RemoteDataset* dataset);
    // Codes, numbers and dates of every row show whole: one pass over each column's texts finds
    // the few that may show widest, and only those are measured (TextFit::WidestValue).
    void FitValueColumns();
    // The result set's rows into the data rows from firstRow on, numbered from there; columns
    // still on pages are left to them.
    void LoadRows(const ResultSet& rs, int firstRow, bool nextPage);

    // ---- pages: loaded rows read from their result set until a column is made ----
    friend class TktSlotColumns;
    friend class TktGridModel;
    struct LoadedPage {
        std::shared_ptr<const ResultSet> rs;
        std::vector<int> fields; // per column, -1 when the result set lacks it
        int firstRow = 0;
        bool nextPage = false;
    };
    // The result set's rows become data rows firstRow on, kept on a page for every column not
    // yet made; made columns take them at once.
    void AddPage(std::shared_ptr<const ResultSet> rs, int firstRow, bool nextPage);
    bool HasPages() const { return !m_pages.empty(); }
    bool IsPaged(int col) const;
    // The page and its row for a data row, or none.
    const LoadedPage* PageOf(int row, int& pageRow) const;
    // The slot and cell text of a paged column's data row as loading makes them; false for a
    // row on no page (its slot is empty, its text the grid's own).
    bool PagedCell(int col, int row, QVariant* value, QString* text) const;
    void MakeColumn(int col);
    void MakePagedColumns();
    // Forgets the pages: the columns still on them become empty. For a grid being emptied.
    void DropPages();
    std::vector<LoadedPage> m_pages;
    int m_pagedSlots = 0; // the length of a column still on pages
    // The data row's slots as the row edit and the cancel go back to.
    void RememberRow(int dataRow);
    bool AppendKeyConditions(SqlFragment& stmt, bool fromBackup) const;
    SqlValue SlotParam(const TkcGridColAttr& col, const QVariant& v) const;
    void NormaliseWrittenSlots(int r);
    bool RunInOneTransaction(const std::function<bool()>& work);
    bool NoDetailRowLeft(const std::vector<std::pair<QString, SqlValue>>& masterKey);
    bool FirstColRowNumberForSort() const;
    void ShowGridMessage(const QString& text, const QString& caption);

    // The row-number cell of an entry grid's blank row.
    inline static const QString NewRowMark = QStringLiteral("▶");

    TktGridModel* m_model;
    TktGridSelection* m_selection;
    TkcGridAttr FGridAttr;
    TkcGridColAttrs FGridColAttrs;
    TAreaMode FCurAreaMode = amSA;
    TStateMode FCurStateMode = smBrowse;
    QPointer<TkcNavigator> FNavigator;
    QPointer<TkcNavigator> m_ownNavigator;
    QString FTableName;
    QPointer<QObject> FMasterArea;
    TkcObjectList FMasterPrimaryObject;
    QStringList FMasterPrimaryField;
    int FRecordCount = 0;
    TResizeH FResizeRow = rsMulti;
    TColor FOddColor = clNone;
    bool FCustomGrid = true;
    bool FIsEntered = false;
    int FInx = -1;
    bool m_inGate = false;
    bool m_inPopup = false;
    bool m_lastRefused = false;
    bool m_hasPendingGoto = false;
    bool m_inGoto = false; // goCell's own move is passing the gate
    std::pair<int, int> m_pendingGoto{-1, -1};
    std::pair<int, int> m_gotoTarget{-1, -1};
    int m_sortCol = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // Code cells emptied because their code was not found: the row may not be saved so.
    std::set<std::pair<int, int>> m_failedCodes; // (column, data row)
    qint64 m_lastRowsAffected = -1;
    std::optional<DataError> m_lastRefusal;
};

// The value of a calculated column's formula on the grid's current row.
double ScanCalcToken(TktGrid* Grid, const QString& Formula);
