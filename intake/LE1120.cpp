/*
 * Maintains one customer's shipper titles (table L008). The search area takes a customer code, and
 * the grid lists that customer's rows ordered by SNDCDE, edited one row at a time. The navigator's
 * find, save, cancel and delete act on the grid only while it is the current area. Ending a row
 * edit stamps the customer code, draws a new code on insert, validates and stores the row; a
 * changed code on edit is stored as a delete plus an insert inside one transaction. The postal
 * code cell opens the address search through its ellipsis or F1 and fills the zip and address
 * cells from the choice.
 */
#include "intake/LE1120.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/GridRowSave.h"
#include "framework/lookups/AS1000X.h"
#include "intake/ShipperTitleRules.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "platform/TransactionGuard.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>

TfLE1120::TfLE1120(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fLE1120"));
    // The main window adds the code when the menu opens it.
    setWindowTitle(QStringLiteral("송화인타이틀변경등록-"));
    Tag = 1;
    resize(1000, 600);

    CA = new TkcNavigator(this);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(&fKDM->db);
    CA->SetVisibleButtons(TButtonSet{FindB, SaveB, CancelB, DeleteB});
    CA->move(0, 0);
    kcNavi = CA;

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1000, 36);
    const CustomerFields customer = customerFields(SA, {.code = {.at = QRect(96, 8, 120, 21),
                                                                 .type = ftNone,
                                                                 .transaction = ttNone,
                                                                 .required = true,
                                                                 .validate = true,
                                                                 .length = 1,
                                                                 .modeChange = false},
                                                        .name = {.at = QRect(220, 8, 260, 21),
                                                                 .type = ftForeignKeyName,
                                                                 .transaction = ttNone,
                                                                 .length = 10}});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    CUSNME_SA->setReadOnly(true);
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("A102");
    SA->init(m_saAttr);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 84, 1000, 516);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 1000, 516);
    // Read-only running row number; it is the primary sort column, so rows show in entry order.
    m_cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 40,
                          {.align = alCenter,
                           .readOnly = true,
                           .input = itAutoRowCount,
                           .type = ftGeneral,
                           .transaction = ttNone,
                           .dataType = dttNumeric,
                           .length = 3,
                           .primarySort = true,
                           .backColor = 0xFFF4F0}));
    m_cols.add(gridColumn(QStringLiteral("거래처"), QStringLiteral("CUSCDE"), 90,
                          {.align = alCenter,
                           .visible = false,
                           .input = itPopup,
                           .type = ftPrimaryKey,
                           .length = 8,
                           .required = true,
                           .popup = ptDefault,
                           .query = fKDM->gm_cuscdeauthority_make(QString()),
                           .joinTable = QStringLiteral("L003"),
                           .joinField = QStringLiteral("CUSNME")}));
    // Index 1 is CUSCDE because it is the second column added; this line must follow if the
    // columns are reordered.
    m_cols.itemAt(1)->IsChkValidation = true;
    // Hidden and not typed: grdEndRowEdit writes this code on insert.
    m_cols.add(gridColumn(QStringLiteral("코드"), QStringLiteral("SNDCDE"), 60,
                          {.align = alCenter,
                           .visible = false,
                           .input = itNone,
                           .type = ftPrimaryKey,
                           .length = 8,
                           .required = true}));
    m_cols.add(
        gridColumn(QStringLiteral("거래처명"), QStringLiteral("SNDNME"), 80, {.length = 30}));
    // The postal code is chosen through the address search, never checked as a code.
    m_cols.add(gridColumn(QStringLiteral("우편번호"), QStringLiteral("SNDZIP"), 70,
                          {.input = itPopup, .length = 7, .required = true}));
    m_cols.add(gridColumn(QStringLiteral("주소 1"), QStringLiteral("SNDAD1"), 200, {.length = 70}));
    m_cols.add(gridColumn(QStringLiteral("주소 2"), QStringLiteral("SNDAD2"), 180, {.length = 70}));
    m_cols.add(gridColumn(QStringLiteral("도시"), QStringLiteral("SNDCTY"), 200, {.length = 70}));
    m_cols.add(gridColumn(QStringLiteral("전화"), QStringLiteral("SNDTEL"), 90, {.length = 16}));
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("L008");
    DG->init(m_dgAttr);
    m_gridAttr.ParentArea = DG;
    m_gridAttr.GridType = gtEntry;
    m_gridAttr.EntryType = etInARec;
    m_gridAttr.FocusBackColor = clYellow;
    m_gridAttr.FocusForeColor = clBlack;
    grd->init(&m_gridAttr, &m_cols);
    grd->ColSorted = false;
    // The grid reports its events only through these handlers, which route them to the members
    // below.
    grd->OnEnter = [this](QObject*) { grdEnter(); };
    grd->OnExit = [this](QObject*) { grdExit(); };
    grd->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grdEndRowEdit(row, cancel); };
    grd->OnEllipsClick = [this](int c, int r, QString& v) { grdEllipsClick(c, r, v); };
    grd->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { grdKeyDown(key, shift); };
}

TfLE1120::~TfLE1120() = default;

// Used to clean the first address line that the postal search returns before it goes into SNDAD1.
QString TfLE1120::wf_remove_garoCharacter(const QString& text) {
    return RemoveAddressNote(text);
}

QString TfLE1120::wf_NextSndcde(const QString& highest) {
    return NextShipperTitleCode(highest);
}

// Resolves columns by field name, so the handlers keep working if the column order changes.
int TfLE1120::Col(const char* field) const {
    return grd->FindCi(QString::fromLatin1(field));
}

void TfLE1120::wf_InitForm() {
    SA->clearData();
    // Customer users are pinned to their own code, which every load and row stamp then reads from
    // CUSCDE_SA.
    if (gUserKind == QStringLiteral("거래처")) {
        // A customer sees only its own titles: the search area is not offered.
        SA->hide();
        CUSCDE_SA->setText(gCUSCDE);
        CUSNME_SA->setText(gCUSNME);
    } else {
        CUSCDE_SA->setFocus();
    }
}

void TfLE1120::wf_Find_CA() {
    wf_LoadShippers();
}

void TfLE1120::wf_LoadShippers() {
    try {
        // An empty customer code stops before any query is run, so the grid keeps whatever it
        // already shows.
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        if (CUSCDE_SA->text().isEmpty()) {
            Notice(QStringLiteral("거래처 코드를 입력하여 주세요."), CUSCDE_SA);
            return;
        }
        RemoteDataset ds(&fKDM->db);
        ds.setSql(QStringLiteral("SELECT A.*, B.CUSNME AS CUSCDEDSC FROM L008 A LEFT JOIN L003 B "
                                 "ON B.CUSCDE = A.CUSCDE WHERE A.CUSCDE = ? ORDER BY A.SNDCDE"));
        ds.setParams({CUSCDE_SA->text()});
        ds.open();
        grd->SelectFromDB2(&ds);
        grd->setFocus();
        // Grid row 1 is the first data row; the text array is indexed by row − 1 elsewhere.
        grd->goCell(Col("SNDCDE"), 1);
    } catch (const DataError& e) {
        // Only DataError is caught here; any other exception leaves the method.
        ShowMsgDlg(e.message(), mkError, TMessageButtons{mbOK}, windowTitle(), this);
    }
}

void TfLE1120::wf_Save_CA() {
    const TStateMode state = CA->GetCurStateMode();
    // Nothing is saved unless the grid is the current area and a row is being edited or inserted.
    if (CA->GetCurAreaMode() != amDG || (state != smEdit && state != smInsert)) return;
    SaveCurrentGridRow(grd);
}

void TfLE1120::wf_Cancel_CA() {
    if (CA->GetCurAreaMode() != amDG) return;
    const TStateMode state = CA->GetCurStateMode();
    // A browsing row has nothing to undo, yet the state is still reset to browse.
    if (state == smInsert || state == smEdit) grd->CancelRecord();
    CA->SetCurStateMode(smBrowse);
}

void TfLE1120::wf_Delete_CA() {
    // The confirmation comes before the area check, so answering yes outside the grid deletes
    // nothing.
    if (ShowMsgDlg(QStringLiteral("자료를 삭제 하시겠습니까..?"), mkConfirmation, mbYes | mbNo,
                   QStringLiteral("삭제"), this) != mrYes)
        return;
    if (CA->GetCurAreaMode() == amDG) grd->DeleteRecord();
}

void TfLE1120::grdEnter() {
    CA->SetCurAreaMode(amDG);
    // Entering an empty grid loads it, which shows the customer-code notice when no code is given.
    if (grd->RecordCount() == 0) wf_LoadShippers();
}

void TfLE1120::grdExit() {
    const TStateMode state = CA->GetCurStateMode();
    // Leaving the grid mid-edit saves the row, so edits are not left pending when focus moves.
    if (state == smEdit || state == smInsert) wf_Save_CA();
}

void TfLE1120::grdEndRowEdit(int DataRow, bool& Cancel) {
    const TStateMode state = CA->GetCurStateMode();
    // A row that is only browsed is not checked or stored.
    if (state != smEdit && state != smInsert) return;
    const int cusCol = Col("CUSCDE");
    const int codeCol = Col("SNDCDE");
    const auto check = [&](int row) {
        // The row always takes the search area's customer code, so a row cannot be stored under
        // another customer.
        grd->SetCellOfTextArray(CUSCDE_SA->text(), cusCol, row - 1);
        if (state == smInsert) {
            // A second user's insert of the same code is refused by the key and reported as
            // not saved.
            const QString next = NextShipperTitleCodeOf(fKDM->db, CUSCDE_SA->text());
            // The code generator answers "**" when no code is left; the row is refused with a
            // notice instead of being stored.
            if (next == QLatin1String("**")) {
                Notice(QStringLiteral(
                    "송화주 코드 연번이 꽉찼습니다. 전산 담당자한테 말씀해 주세요."));
                return false;
            }
            grd->SetCellOfTextArray(next, codeCol, row - 1);
        }
        return grd->chkTransValidation(row);
    };
    const auto store = [&](int row, bool& cancel) {
        // Compares the code held for the row before editing with the cell now; an array too short
        // for the column gives an empty old code, which counts as changed on edit.
        const QString before = size_t(codeCol) < grd->CurrentTextArray.size()
                                   ? grd->CurrentTextArray[size_t(codeCol)].toString()
                                   : QString();
        const QString now = grd->GetCellOfTextArray(codeCol, row - 1).toString();
        if (state != smEdit || before == now) return grd->TransactionRow(row, cancel);
        // A changed code: the stored row goes and the row is saved as a new one, together, so
        // that a refused insert does not lose the title.
        TransactionGuard guard(fKDM->db);
        RemoveShipperTitle(fKDM->db, CUSCDE_SA->text(), before);
        // The row is stored under insert mode so TransactionRow writes it as a new row under the
        // changed code.
        grd->SetCurStateMode(smInsert);
        if (!grd->TransactionRow(row, cancel)) {
            // Rolled back: the row is the stored one being edited again.
            grd->SetCurStateMode(smEdit);
            return false;
        }
        // Without this commit the guard does not keep the removal, so the stored row keeps its old
        // code.
        guard.commit();
        return true;
    };
    // failColumn points to the code column, so a failed store sends the user back to that cell.
    StoreGridRow(this, grd, DataRow, Cancel,
                 {.check = check, .store = store, .failColumn = codeCol});
}

void TfLE1120::grdEllipsClick(int ACol, int ARow, QString& Value) {
    if (ACol != Col("SNDZIP")) return;
    LookupPostalCode(ACol, ARow);
    // Value is read back from the cell, so a cancelled search leaves it as the current text.
    Value = grd->CellText(ACol, ARow);
}

void TfLE1120::grdKeyDown(int& Key, Qt::KeyboardModifiers /*Shift*/) {
    // Row 0 is the header, so F1 works only on a data row of the zip column; clearing Key keeps
    // the grid from handling F1 again.
    if (Key == Qt::Key_F1 && grd->CursorCol() == Col("SNDZIP") && grd->CursorRow() > 0) {
        LookupPostalCode(grd->CursorCol(), grd->CursorRow());
        Key = 0;
    }
}

void TfLE1120::LookupPostalCode(int ACol, int ARow) {
    TfAS1000X dialog(this);
    // Just under the cell, kept on the screen.
    const QPoint origin = grd->viewport()->mapToGlobal(QPoint(0, 0));
    // ARow − 1 is the view row; adding two row heights puts the dialog's top one row below that
    // cell.
    const int top = origin.y() + grd->rowViewportPosition(ARow - 1) + 2 * grd->rowHeight(ARow - 1);
    int left = origin.x() + grd->columnWidth(0);
    for (int c = 1; c < ACol; ++c)
        if (!grd->isColumnHidden(c)) left += grd->columnWidth(c) - 4;
    QPoint at(left, top);
    if (const QScreen* screen = grd->screen()) {
        const QRect area = screen->availableGeometry();
        // Clamped only against the right and bottom edges, so the dialog stays fully on the screen
        // there; left and top are not clamped.
        at.setX(std::min(at.x(), area.right() - dialog.width()));
        at.setY(std::min(at.y(), area.bottom() - dialog.height()));
    }
    dialog.move(at);
    // A cancelled search leaves every cell as it was.
    if (dialog.exec() != QDialog::Accepted) return;
    // The cells are written as typed, so the row enters its edit and is saved like one.
    grd->setFocus();
    grd->SetEtcPopupCellText(ACol, ARow, dialog.CUSTZP_MR->text());
    // The returned address is cleaned by wf_remove_garoCharacter before it goes into SNDAD1.
    grd->SetEtcPopupCellText(Col("SNDAD1"), ARow,
                             wf_remove_garoCharacter(dialog.CUSTAD_MR->text()));
    grd->SetEtcPopupCellText(Col("SNDAD2"), ARow, dialog.CUSTA2_MR->text());
    // Opening the editor on the current cell leaves the row in edit, so leaving it runs the normal
    // end-of-row save.
    grd->edit(grd->currentIndex());
}
