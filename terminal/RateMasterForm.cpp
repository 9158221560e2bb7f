/*
 * Provides the grid-entry screen that the rate, zone and entry screens derive from. A derived
 * constructor passes a Member describing the table, rights, keys and cursor fields, then calls
 * Build. Build runs the DeclareSearchArea and DeclareColumns overrides and initialises the search
 * area, grid area and grid. wf_Display loads the grid from the SearchStatement override and then
 * calls AfterLoad. Leaving an edited row goes through grdEndRowEdit to StoreGridRow, with CheckRow
 * and SaveRow as hooks. m_loadedRows counts the stored rows, and grdCanEditCell locks the key
 * cells of those rows.
 */
#include "terminal/RateMasterForm.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/FileChoice.h"
#include "framework/kit/GridRowSave.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/RateColumns.h"
#include "shell/rules/UserSession.h"
#include "terminal/RateUpload.h"

#include <QDir>

// Only widgets are created here, since overrides cannot be reached during base construction; Build
// does the declaring afterwards. The sizes are fixed: an 800-wide form with a 44-high navigator
// strip, a 36-high search area and a 666-high grid.
TfRateMaster::TfRateMaster(QWidget* owner, Member member)
    : TSuperForm(owner), m_member(std::move(member)) {
    // The object name is "f" followed by the screen code, for example "fRE1002".
    setObjectName(u'f' + m_member.code);
    setWindowTitle(ScreenClassBinding::caption(m_member.title, m_member.code));
    setGeometry(0, 0, 800, 750);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, 800, 44);
    CA = new TkcNavigator(Panel2);
    CA->setObjectName(QStringLiteral("CA"));
    // The navigator works on the session database that every query here also uses.
    CA->SetDataSource(&fKDM->db);
    CA->move(0, 0);
    // Rights are settled here, once: others get Find alone.
    CA->SetVisibleButtons(m_member.mayEdit ? m_member.editorButtons : TButtonSet{FindB});
    // The caption is renamed only when an upload layout exists. The button still shows only if
    // editorButtons contains Nick1B and the user may edit.
    if (m_member.upload != nullptr) CA->SetBtnCaption(Nick1B, QStringLiteral("일괄업로드"));
    kcNavi = CA;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 800, 36);
    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 84, 800, 666);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 800, 666);
}

TfRateMaster::~TfRateMaster() = default;

// Only the layout's address is stored in upload, so the layout passed here must outlive the
// screen. Every weight matrix locks WEIGHT on loaded rows and returns the cursor to it after a
// failed save.
TfRateMaster::Member TfRateMaster::WeightMatrix(const QString& code, const QString& title,
                                                const RateUpload::Layout& upload) {
    return {.code = code,
            .title = title,
            .table = upload.table,
            .mayEdit = gUserKind == UserKind::Employee,
            .editorButtons = TButtonSet{FindB, NewB, SaveB, CancelB, DeleteB, Nick1B},
            .upload = &upload,
            .keyFields = {QStringLiteral("WEIGHT")},
            .cursorField = QStringLiteral("WEIGHT"),
            .failCursorField = QStringLiteral("WEIGHT")};
}

// Each Declare call must precede the init that consumes what it declares: the search edits before
// SA->init, the column list before grd->init.
void TfRateMaster::Build() {
    DeclareSearchArea();
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = m_member.table;
    SA->init(m_saAttr);

    DeclareColumns(m_cols);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = m_member.table;
    DG->init(m_dgAttr);
    m_gridAttr.ParentArea = DG;
    // A user without rights gets a list-box grid instead of the edit type.
    m_gridAttr.GridType = m_member.mayEdit ? m_member.editGridType : gtListBox;
    m_gridAttr.EntryType = etInARec;
    m_gridAttr.FocusBackColor = clYellow;
    m_gridAttr.FocusForeColor = clBlack;
    grd->init(&m_gridAttr, &m_cols);
    grd->ColSorted = false;
    // Entering the grid switches the area mode to amDG, which RE1005's row-change handler tests.
    grd->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amDG); };
    grd->OnCanEditCell = [this](QObject*, int row, int col, bool& can) {
        grdCanEditCell(row, col, can);
    };
    grd->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grdEndRowEdit(row, cancel); };
}

// Zone 3, for example, becomes "03", which is passed to RateColumns::columnOf, with the title
// "3지역".
QList<std::pair<QString, QString>> TfRateMaster::EmsZoneColumns() {
    QList<std::pair<QString, QString>> zones;
    for (int zone = 1; zone <= 4; ++zone)
        zones.append({RateColumns::columnOf(QString::number(zone).rightJustified(2, u'0')),
                      QString::number(zone) + QStringLiteral("지역")});
    return zones;
}

// The column is filled from the "0 AS COLCNT" placeholder that every search selects, counting rows
// automatically. It is read-only and never written back.
TkcGridColAttr TfRateMaster::RowNumberColumn() {
    return gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                      {.align = alCenter,
                       .readOnly = true,
                       .input = itAutoRowCount,
                       .transaction = ttNone,
                       .dataType = dttNumeric,
                       .length = 3,
                       .backColor = 0xFFF4F0});
}

TkcGridColAttr TfRateMaster::ServiceColumn(int width) {
    TkcGridColAttr c =
        gridColumn(QStringLiteral("서비스구분"), QStringLiteral("SERGBN"), width,
                   {.input = itPopup,
                    .type = ftPrimaryKey,
                    .length = 2,
                    .popup = ptDefault,
                    .query = PopupQuery(QStringLiteral(
                        "select CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE = 'W-001' ")),
                    .joinTable = QStringLiteral("J104"),
                    .joinField = QStringLiteral("CDENME"),
                    .category = QStringLiteral("W-001")});
    // Marks the service code for validation against its popup list.
    c.IsChkValidation = true;
    return c;
}

TkcGridColAttr TfRateMaster::CountryColumn(int width) {
    TkcGridColAttr c = gridColumn(
        QStringLiteral("국가코드"), QStringLiteral("GUKGAA"), width,
        {.input = itPopup,
         .type = ftPrimaryKey,
         .length = 2,
         .popup = ptDefault,
         .query = PopupQuery(QStringLiteral("select GUKGAA [코드], GUKNME [코드명] from R001  ")),
         .joinTable = QStringLiteral("R001"),
         .joinField = QStringLiteral("GUKNME")});
    c.IsChkValidation = true;
    return c;
}

// Name columns are read-only and ttNone, because their values come from the joins in a search, not
// from the edited table.
TkcGridColAttr TfRateMaster::NameColumn(const QString& title, const QString& field, int width) {
    return gridColumn(title, field, width,
                      {.readOnly = true, .input = itNone, .transaction = ttNone, .length = 20});
}

// The clause and its parameter are appended in step, so placeholders and values stay in order. For
// example, with "JP" in the edit, column A.GUKGAA adds " AND A.GUKGAA = ?" and the value "JP".
// Empty text adds nothing. sql must already end inside a WHERE clause.
void TfRateMaster::AndWhenGiven(QString& sql, QList<SqlValue>& params, const QString& column,
                                const TkcPopEdit* edit) {
    if (edit->text().isEmpty()) return;
    sql += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
    params << edit->text();
}

// The weight is a key field kept to three decimals, for example 1,250.500. Only the weight-matrix
// screens make it required.
TkcGridColAttr TfRateMaster::WeightColumn(bool required) {
    return gridColumn(QStringLiteral("중량"), QStringLiteral("WEIGHT"), 70,
                      {.align = alRight,
                       .type = ftPrimaryKey,
                       .dataType = dttNumeric,
                       .length = 20,
                       .mask = QStringLiteral("#,##0.000"),
                       .required = required});
}

// The column order is row number, weight, each code-list country in JOBNME order, then the given
// zones. An empty codeList skips the J104 query.
void TfRateMaster::DeclareWeightColumns(TkcGridColAttrs& cols, const QString& codeList,
                                        const QList<std::pair<QString, QString>>& zones) {
    cols.add(RowNumberColumn());
    cols.add(WeightColumn(true));
    const auto fee = [&](const QString& title, const QString& field) {
        cols.add(gridColumn(title, field, 65,
                            {.align = alRight,
                             .dataType = dttNumeric,
                             .length = 20,
                             .mask = QStringLiteral("#,##0")}));
    };
    if (!codeList.isEmpty()) {
        // A DataError from this query is not caught here, so it leaves DeclareColumns and Build.
        const ExecResult r = fKDM->db.execute(
            QStringLiteral("SELECT CDEKEY, CDENME FROM J104 WHERE JOBCDE = ? ORDER BY JOBNME"),
            {codeList});
        if (!r.resultSets.empty()) {
            const ResultSet& rs = r.resultSets.front();
            for (int i = 0; i < rs.rowCount; ++i) {
                const QString column = RateColumns::columnOf(rs.cell(i, 0).trimmed());
                // A code whose column the table lacks would fail every statement of the grid.
                if (RateColumns::isRateColumn(fKDM->db, m_member.table, column))
                    fee(rs.cell(i, 1), column);
                else
                    m_missingColumns << column;
            }
        }
    }
    for (const auto& [field, title] : zones)
        fee(title, field);
}

// The code edit is placed at left with width 70, and its read-only name edit at left + 74. The
// name edit is handed back through nameEdit. For field SERGBN the name field is SERGBNDSC, edit
// SERGBNDSC_SA; for GUKGAA it is GUKNME. When fixed is true, the code becomes required and
// read-only.
TkcPopEdit* TfRateMaster::SearchCodeEdit(const QString& field, const QString& title,
                                         const PopupQuery& query, const QString& joinTable,
                                         TkcEdit*& nameEdit, int left, bool fixed) {
    // The country's name is GUKNME, a code's name its field + "DSC".
    const bool country = field == QLatin1String("GUKGAA");
    const QString nameField = country ? QStringLiteral("GUKNME") : field + QStringLiteral("DSC");
    nameEdit = textEdit(SA, nameField, QString(),
                        {.name = nameField + QStringLiteral("_SA"),
                         .at = QRect(left + 74, 8, 120, 21),
                         .type = ftForeignKeyName,
                         .transaction = ttSelectOnly,
                         .length = 10});
    nameEdit->setReadOnly(true);
    TkcPopEdit* code =
        popEdit(SA, field, title,
                {.query = query,
                 .joinTable = joinTable,
                 .joinField = country ? QStringLiteral("GUKNME") : QStringLiteral("CDENME"),
                 .nameEdit = nameEdit},
                {.name = field + QStringLiteral("_SA"),
                 .at = QRect(left, 8, 70, 21),
                 .type = ftNone,
                 .transaction = ttNone,
                 .required = fixed,
                 .validate = true,
                 .length = 2});
    code->setReadOnly(fixed);
    return code;
}

int TfRateMaster::Col(const QString& field) const {
    return grd->FindCi(field);
}

// getGridColAttr is given Col + 1, and the message falls back to the field name when it finds no
// attribute.
void TfRateMaster::CodeError(int DataRow, const QString& field) {
    const TkcGridColAttr* a = grd->getGridColAttr(Col(field) + 1);
    ShowMsgDlg((a ? a->Title : field) + QStringLiteral(" 칼럼의 코드값은 유효하지 않습니다."),
               mkError, TMessageButtons{mbOK}, QStringLiteral("코드Error"), this);
    // The cursor is moved to the failing cell so the user can correct it at once.
    grd->goCell(Col(field), DataRow);
}

// The missing-column notice is cleared after showing, so a later wf_InitForm does not repeat it.
void TfRateMaster::wf_InitForm() {
    SA->clearData();
    if (!m_missingColumns.isEmpty()) {
        Notice(QStringLiteral(" 요금테이블에 없는 컬럼입니다 : ") +
               m_missingColumns.join(QStringLiteral(", ")));
        m_missingColumns.clear();
    }
    wf_Display();
}

void TfRateMaster::wf_Find_CA() {
    wf_Display();
}

// This is the weight-matrix default: the whole table, ordered by weight, with no parameters.
std::pair<QString, QList<SqlValue>> TfRateMaster::SearchStatement() const {
    return {
        QStringLiteral("SELECT 0 AS COLCNT, A.* FROM `%1` A ORDER BY A.WEIGHT").arg(m_member.table),
        {}};
}

// The connection opens on demand. m_loadedRows is taken from SelectFromDB2's result. Any DataError
// from loading or AfterLoad ends in the error dialog, and the grid keeps whatever was loaded.
void TfRateMaster::wf_Display() {
    try {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        const auto [sql, params] = SearchStatement();
        RemoteDataset ds(&fKDM->db);
        ds.setSql(sql);
        ds.setParams(params);
        ds.open();
        m_loadedRows = grd->SelectFromDB2(&ds);
        AfterLoad();
        // An empty grid takes the focus first; either way the cursor goes to the cursor field of
        // row 1.
        if (m_loadedRows == 0) grd->setFocus();
        grd->goCell(Col(m_member.cursorField), 1);
    } catch (const DataError& e) {
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

void TfRateMaster::wf_New_CA() {
    if (!m_member.mayEdit) return;
    // With newSearchesFirst, New on an empty grid searches first, so the new row is added below
    // any stored rows.
    if (m_member.newSearchesFirst && grd->RecordCount() == 0) wf_Display();
    if (grd->RecordCount() == 0) grd->setFocus();
    CA->SetCurAreaMode(amDG);
    grd->NewRecord();
}

// Key cells of rows up to m_loadedRows are locked. For example, with 10 rows loaded, row 11, a new
// row, keeps an editable weight.
void TfRateMaster::grdCanEditCell(int ARow, int ACol, bool& CanEdit) {
    const TkcGridColAttr* a = grd->ColumnAt(ACol);
    if (a == nullptr || !m_member.keyFields.contains(a->FieldName)) return;
    // A stored bracket keeps its key: deleting and entering it again is the way to change it.
    if (ARow <= m_loadedRows && grd->RecordCount() > 0) CanEdit = false;
}

// The default save is the grid's own row transaction. RE1005 overrides this.
bool TfRateMaster::SaveRow(int DataRow, bool& Cancel) {
    return grd->TransactionRow(DataRow, Cancel);
}

// Only rows in edit or insert state are stored. The grid's validation runs before CheckRow, and
// failColumn is -1 when no failCursorField is given.
void TfRateMaster::grdEndRowEdit(int DataRow, bool& Cancel) {
    if (!m_member.mayEdit) return;
    const TStateMode state = CA->GetCurStateMode();
    if (state != smEdit && state != smInsert) return;
    const bool stored = StoreGridRow(
        this, grd, DataRow, Cancel,
        {.check = [this](int row) { return grd->chkTransValidation(row) && CheckRow(row); },
         .store = [this](int row, bool& cancel) { return SaveRow(row, cancel); },
         .failColumn = m_member.failCursorField.isEmpty() ? -1 : Col(m_member.failCursorField)});
    // A saved insert counts as loaded, so its keys lock. std::max keeps the count from shrinking;
    // with 10 loaded, saving row 11 gives 11.
    if (stored && state == smInsert) m_loadedRows = std::max(m_loadedRows, DataRow);
}

void TfRateMaster::wf_Save_CA() {
    const TStateMode state = CA->GetCurStateMode();
    // Save takes the same path as leaving the row.
    if (state == smEdit || state == smInsert) SaveCurrentGridRow(grd);
}

void TfRateMaster::wf_Cancel_CA() {
    const TStateMode state = CA->GetCurStateMode();
    if (state == smInsert || state == smEdit) grd->CancelRecord();
    // The state returns to browse even when nothing was being edited.
    CA->SetCurStateMode(smBrowse);
}

void TfRateMaster::wf_Delete_CA() {
    if (!m_member.mayEdit || grd->RecordCount() == 0) return;
    const int row = grd->CurrentDataRow;
    // No question: the grid deletes the row by its key at once.
    if (grd->DeleteRecord() && row <= m_loadedRows) --m_loadedRows;
}

// The upload runs only with a layout and the right to edit. An empty name means the dialog was
// cancelled.
void TfRateMaster::wf_Nick1_CA() {
    if (m_member.upload == nullptr || !m_member.mayEdit) return;
    const QString file =
        ChooseFileName(this, {.caption = QStringLiteral("Save Excel File"),
                              .filter = QStringLiteral("Excel Files (*.xlsx *.xls)")});
    if (file.isEmpty()) return;
    wf_Grd_Display(file);
}

void TfRateMaster::wf_Grd_Display(const QString& fileName) {
    if (m_member.upload == nullptr) return;
    // The result's message is shown whatever the outcome.
    const RateUpload::Outcome outcome = RateUpload::run(fKDM->db, fileName, *m_member.upload);
    Notice(outcome.message);
}
