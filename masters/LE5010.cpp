/*
 * Builds the employee (L101) entry form: a search area for department and user name, an editable
 * employee grid, and a department tree beside it in a splitter. A search rebuilds the tree, first
 * the departments and then the employees hung under their department nodes, and loads the grid
 * from Staff::findStatement. Each finished row edit is stored through StoreGridRow and
 * Staff::saveRow, and only a successful store patches the tree to match. Tree nodes hold raw
 * pointers to TRecDPT records owned by m_data, so the tree must always be cleared before m_data
 * is.
 */
#include "masters/LE5010.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/GridRowSave.h"
#include "masters/Departments.h"
#include "masters/MasterForm.h"
#include "masters/Staff.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

#include <QDate>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

using LE5010::TRecDPT;

TfLE5010::TfLE5010(QWidget* owner) : TSuperForm(owner) {
    CA = SetUpMasterForm(this, QStringLiteral("LE5010"), QStringLiteral("사원 등록-[LE5010]"), 1000,
                         700);

    // The search area collects conditions only.
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1000, 36);
    // The name edit is created first because the department popup below takes it as nameEdit and
    // fills it from I102.DPTNME; it is read-only for the user.
    DPTCDEDSC_SA = textEdit(SA, QStringLiteral("DPTNME"), QString(),
                            {.name = QStringLiteral("DPTCDEDSC_SA"),
                             .at = QRect(164, 8, 130, 21),
                             .type = ftForeignKeyName,
                             .transaction = ttSelectOnly,
                             .length = 25});
    DPTCDEDSC_SA->setReadOnly(true);
    DPTCDE_SA = popEdit(
        SA, QStringLiteral("DPTCDE"), QStringLiteral("부서"),
        {.query = PopupQuery(QStringLiteral("Select DPTCDE[코드], DPTNME[코드명] from I102 ")),
         .joinTable = QStringLiteral("I102"),
         .joinField = QStringLiteral("DPTNME"),
         .nameEdit = DPTCDEDSC_SA},
        {.name = QStringLiteral("DPTCDE_SA"),
         .at = QRect(90, 8, 70, 21),
         .type = ftNone,
         .transaction = ttNone,
         .validate = true,
         .length = 10});
    USERNM_SA = textEdit(SA, QStringLiteral("USERNM"), QStringLiteral("유저명"),
                         {.name = QStringLiteral("USERNM_SA"),
                          .at = QRect(400, 8, 110, 21),
                          .type = ftNone,
                          .transaction = ttNone,
                          .length = 12});
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    SA->init(m_saAttr);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setGeometry(0, 84, 1000, 616);
    Splitter1->setChildrenCollapsible(false);

    DG = new TkcPanel(Splitter1);
    DG->setObjectName(QStringLiteral("DG"));
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    auto* dgLayout = new QVBoxLayout(DG);
    dgLayout->setContentsMargins(0, 0, 0, 0);
    dgLayout->addWidget(grd);

    // Column helpers: text for plain editable fields with a length, name for read-only display
    // columns with ttNone, code for popup lookups whose join fills the matching name column, date
    // for 80-wide calendar popups.
    const auto text = [](const QString& title, const QString& field, int width, double length) {
        return gridColumn(title, field, width, {.length = length});
    };
    const auto name = [](const QString& title, const QString& field, int width) {
        return gridColumn(title, field, width,
                          {.readOnly = true, .input = itNone, .transaction = ttNone});
    };
    const auto code = [](const QString& title, const QString& field, int width, double length,
                         const QString& query, const QString& joinTable, const QString& joinField,
                         const QString& category) {
        return gridColumn(title, field, width,
                          {.input = itPopup,
                           .length = length,
                           .popup = ptDefault,
                           .query = PopupQuery(query),
                           .joinTable = joinTable,
                           .joinField = joinField,
                           .category = category});
    };
    const auto date = [](const QString& title, const QString& field) {
        return gridColumn(title, field, 80,
                          {.input = itPopup, .dataType = dttDate, .popup = ptCalendar});
    };
    m_cols.add(RowNumberColumn());
    m_cols.add(gridColumn(QStringLiteral("사원코드"), QStringLiteral("SABUNN"), 80,
                          {.type = ftPrimaryKey, .length = 16}));
    m_cols.add(text(QStringLiteral("사원명"), QStringLiteral("KORNME"), 80, 12));
    m_cols.add(text(QStringLiteral("사원명1"), QStringLiteral("KORNM1"), 80, 12));
    TkcGridColAttr department =
        code(QStringLiteral("부서코드"), QStringLiteral("DPTCDE"), 70, 10,
             QStringLiteral("select DPTCDE [코드],DPTNME [코드명] from I102 "),
             QStringLiteral("I102"), QStringLiteral("DPTNME"), QString());
    // Of the lookup columns, only the department sets IsChkPilsoo.
    department.IsChkPilsoo = true;
    m_cols.add(department);
    m_cols.add(name(QStringLiteral("부서명"), QStringLiteral("DPTNME"), 100));
    m_cols.add(code(QStringLiteral("사원구분"), QStringLiteral("SABGBN"), 60, 2,
                    QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE "
                                   "= 'I-010' "),
                    QStringLiteral("J104"), QStringLiteral("CDENME"), QStringLiteral("I-010")));
    m_cols.add(name(QStringLiteral("구분명"), QStringLiteral("SABGBNDSC"), 80));
    m_cols.add(code(QStringLiteral("지점구분"), QStringLiteral("GIIGBN"), 60, 4,
                    QStringLiteral("select CDEKEY [코드],CDENME [코드명] from J104 WHERE (JOBCDE "
                                   "= 'C-025' AND REMAR2 IN('Y','S','Z')) "),
                    QStringLiteral("J104"), QStringLiteral("CDENME"), QStringLiteral("C-025")));
    m_cols.add(name(QStringLiteral("지점구분명"), QStringLiteral("GIIGBNDSC"), 80));
    m_cols.add(text(QStringLiteral("주민번호"), QStringLiteral("SABJUU"), 100, 13));
    m_cols.add(code(QStringLiteral("우편번호"), QStringLiteral("SABZIP"), 70, 7,
                    QStringLiteral("select ZIPCDE[코드], ZIPADD[코드명] from J701 "),
                    QStringLiteral("J701"), QStringLiteral("ZIPADD"), QString()));
    m_cols.add(text(QStringLiteral("주소 "), QStringLiteral("SABADD"), 200, 70));
    m_cols.add(text(QStringLiteral("전화번호"), QStringLiteral("SABTEL"), 100, 14));
    m_cols.add(text(QStringLiteral("모바일"), QStringLiteral("MODTEL"), 100, 14));
    m_cols.add(text(QStringLiteral("차량번호"), QStringLiteral("CARNUM"), 80, 14));
    m_cols.add(text(QStringLiteral("Email"), QStringLiteral("SEMAIL"), 100, 14));
    m_cols.add(date(QStringLiteral("입사일자"), QStringLiteral("STRDAT")));
    m_cols.add(date(QStringLiteral("퇴사일자"), QStringLiteral("ENDDAT")));
    m_cols.add(gridColumn(QStringLiteral("집화/영업"), QStringLiteral("GIPCHK"), 60,
                          {.align = alCenter, .length = 1}));
    m_cols.add(text(QStringLiteral("입력자"), QStringLiteral("ENTCDE"), 80, 14));
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("L101");
    DG->init(m_dgAttr);
    InitEntryGrid(grd, DG, m_gridAttr, m_cols);
    // Entering the grid makes DG the navigator's current area; finished row edits and row-count
    // changes go to grdEndRowEdit and grdRowCountChanged.
    grd->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amDG); };
    grd->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grdEndRowEdit(row, cancel); };
    grd->OnRowCountChanged = [this](QObject*, int o, int n) { grdRowCountChanged(o, n); };

    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = new QLabel(QStringLiteral("조직도"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    btn_ReMake = new QToolButton(Panel1);
    btn_ReMake->setObjectName(QStringLiteral("btn_ReMake"));
    btn_ReMake->setAutoRaise(true);
    btn_ReMake->setToolTip(QStringLiteral("재구성"));
    btn_ReMake->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    TV = new QTreeWidget(Panel1);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(btn_ReMake);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->addLayout(top);
    panelLayout->addWidget(TV, 1);
    Splitter1->addWidget(DG);
    Splitter1->addWidget(Panel1);
    // The splitter starts at 800:200 and neither side can be collapsed to nothing.
    Splitter1->setSizes({800, 200});
    connect(btn_ReMake, &QToolButton::clicked, this, [this] { btn_ReMakeClick(); });
}

TfLE5010::~TfLE5010() {
    // The nodes go before the data they point at.
    if (TV) TV->clear();
}

// The index is looked up on every call, so it follows the columns as InitEntryGrid laid them out
// from m_cols.
int TfLE5010::Col(const char* field) const {
    return grd->FindCi(QString::fromLatin1(field));
}

TRecDPT* TfLE5010::NodeData(const QTreeWidgetItem* node) {
    // Each node keeps a void* to its TRecDPT under DataRole. The root never gets one, so this
    // returns nullptr for the root as well as for a null node.
    return node ? static_cast<TRecDPT*>(node->data(0, DataRole).value<void*>()) : nullptr;
}

void TfLE5010::ClearTree() {
    // Signals are blocked while nodes vanish; the tree is emptied before m_data because its nodes
    // point into those records.
    const QSignalBlocker quiet(TV);
    TV->clear();
    m_data.clear();
}

QTreeWidgetItem* TfLE5010::AddRoot() {
    auto* root = new QTreeWidgetItem(TV);
    root->setText(0, Departments::companyName(fKDM->db));
    root->setData(0, ImageRole, 0);
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
    return root;
}

// The record is copied into a unique_ptr kept in m_data and the node gets only its address. That
// address stays valid when the vector grows, because moving a unique_ptr does not move the record.
QTreeWidgetItem* TfLE5010::AddNode(QTreeWidgetItem* parent, const TRecDPT& data,
                                   const QString& text) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    auto owned = std::make_unique<TRecDPT>(data);
    item->setData(0, DataRole, QVariant::fromValue(static_cast<void*>(owned.get())));
    item->setData(0, ImageRole, 1);
    item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    m_data.push_back(std::move(owned));
    return item;
}

void TfLE5010::wf_InitForm() {
    SA->clearData();
}

bool TfLE5010::wf_Make_TreeView() {
    TV->setUpdatesEnabled(false);
    ClearTree();
    QTreeWidgetItem* root = AddRoot();
    try {
        std::vector<QTreeWidgetItem*> items;
        for (const Staff::Node& d : Staff::departmentTree(fKDM->db)) {
            // Each department's parent is an index into the nodes already made, or negative for
            // top level: entries A(-1), B(0), C(1) give root > A > B > C. A parent index is
            // expected to be lower than its child's.
            QTreeWidgetItem* parent = d.parent < 0 ? root : items[static_cast<size_t>(d.parent)];
            items.push_back(AddNode(parent, {d.department, d.departmentName, d.sort, {}, {}},
                                    d.departmentName));
        }
    } catch (const DataError&) {
        // After a failure the partial tree is dropped and the departments are listed flat under a
        // fresh root; if that fails too, only the root remains. Returning false keeps callers from
        // adding employees.
        ClearTree();
        root = AddRoot();
        try {
            for (const Staff::Node& d : Staff::flatDepartments(fKDM->db))
                AddNode(root, {d.department, d.departmentName, d.sort, {}, {}}, d.departmentName);
        } catch (const DataError&) {
        }
        // Updates must be switched back on along this path as well, or the tree stays frozen.
        TV->setUpdatesEnabled(true);
        ShowMsgDlg(Staff::kRebuildTree, mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return false;
    }
    root->setExpanded(true);
    TV->setUpdatesEnabled(true);
    return true;
}

bool TfLE5010::wf_Make_TreeView_sabunn() {
    try {
        for (const Staff::Node& e : Staff::employees(fKDM->db)) {
            // Employees without a department, or whose department has no node, are skipped instead
            // of being placed under the root. Each lookup walks the whole tree.
            if (e.department.isEmpty()) continue;
            QTreeWidgetItem* node = wf_Find_TVNode_self_N(e.department);
            if (node == nullptr) continue;
            AddNode(node, {e.department, e.departmentName, e.sort, e.staff, e.staffName},
                    Staff::employeeText(e.staff, e.staffName));
        }
    } catch (const DataError&) {
        ShowMsgDlg(Staff::kRebuildTree, mkError, TMessageButtons{mbOK}, windowTitle(), this);
        return false;
    }
    if (QTreeWidgetItem* root = TV->topLevelItem(0)) root->setExpanded(true);
    return true;
}

// Employee nodes carry their department's code too, but in this pre-order walk the department node
// comes before its children, so it is the first match.
QTreeWidgetItem* TfLE5010::wf_Find_TVNode_self_N(const QString& Nodcde) const {
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        if (const TRecDPT* d = NodeData(*it); d && d->DPTCDE == Nodcde) return *it;
    return nullptr;
}

// Department nodes have an empty SABUNN, so only employee nodes can match, and an empty code
// matches nothing.
QTreeWidgetItem* TfLE5010::wf_Find_TVNode_self_SABUNN_N(const QString& Nodcde) const {
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        if (const TRecDPT* d = NodeData(*it); d && !d->SABUNN.isEmpty() && d->SABUNN == Nodcde)
            return *it;
    return nullptr;
}

void TfLE5010::btn_ReMakeClick() {
    if (wf_Make_TreeView()) wf_Make_TreeView_sabunn();
}

void TfLE5010::wf_Find_CA() {
    wf_Display();
}

void TfLE5010::wf_Display() {
    if (wf_Make_TreeView()) wf_Make_TreeView_sabunn();
    // The department code is trimmed before it goes to the statement; the user name is passed as
    // typed.
    const Staff::Statement st =
        Staff::findStatement(DPTCDE_SA->text().trimmed(), USERNM_SA->text());
    try {
        RemoteDataset ds(&fKDM->db);
        ds.setSql(st.sql);
        ds.setParams(st.params);
        ds.open();
        grd->SelectFromDB2(&ds);
    } catch (const DataError& e) {
        Notice(e.message());
        return;
    }
    if (grd->RecordCount() == 0) grd->setFocus();
}

void TfLE5010::grdRowCountChanged(int OldCount, int NewCount) {
    const TStateMode state = CA->GetCurStateMode();
    // A code is proposed only while the navigator is editing or inserting and the grid has grown:
    // going from 5 to 6 rows writes the code into row NewCount - 1 = 5. A shrink, a load outside
    // those modes, or an empty proposal (whose message is shown) leaves the cell untouched.
    if ((state != smEdit && state != smInsert) || NewCount <= OldCount || NewCount < 1) return;
    try {
        const Staff::Proposal proposal = Staff::proposeCode(fKDM->db, QDate::currentDate());
        if (proposal.code.isEmpty()) {
            Notice(proposal.message);
            return;
        }
        grd->SetCellOfTextArray(proposal.code, Col("SABUNN"), NewCount - 1);
    } catch (const DataError& e) {
        Notice(e.message());
    }
}

void TfLE5010::AddEmployeeNode(const QString& code, const QString& name, const QString& dept,
                               const QString& deptName) {
    // Employees go under their department's node and copy its BUNRUU. With no such node the row
    // stays saved but gets no tree entry.
    QTreeWidgetItem* node = wf_Find_TVNode_self_N(dept);
    if (node == nullptr) return;
    const TRecDPT* d = NodeData(node);
    AddNode(node, {dept, deptName, d ? d->BUNRUU : QString(), code, name},
            Staff::employeeText(code, name));
}

void TfLE5010::grdEndRowEdit(int DataRow, bool& Cancel) {
    const TStateMode state = CA->GetCurStateMode();
    if (state != smEdit && state != smInsert) return;
    const auto cell = [&](const char* field) {
        return grd->CellText(Col(field), DataRow).trimmed();
    };
    // Only in edit mode are the pre-edit texts read from CurrentTextArray, guarded by its size; an
    // insert has an empty oldCode and oldDepartment.
    const auto before = [&](const char* field) {
        const int c = Col(field);
        return state == smEdit && static_cast<int>(grd->CurrentTextArray.size()) > c
                   ? TktGrid::SlotText(grd->CurrentTextArray[static_cast<size_t>(c)]).trimmed()
                   : QString();
    };
    // The row's values are captured before StoreGridRow runs, so the tree update below uses
    // exactly what was stored.
    const Staff::Row row{.code = cell("SABUNN"),
                         .name = cell("KORNME"),
                         .department = cell("DPTCDE"),
                         .oldCode = before("SABUNN"),
                         .oldDepartment = before("DPTCDE")};
    const QString departmentName = cell("DPTNME");
    const bool stored =
        StoreGridRow(this, grd, DataRow, Cancel,
                     {.check = [&](int r) { return grd->chkTransValidation(r); },
                      .store =
                          [&](int r, bool& cancel) {
                              const Staff::Outcome outcome = Staff::saveRow(
                                  fKDM->db, row, [&] { return grd->TransactionRow(r, cancel); });
                              // A kSaveError outcome is thrown as runtime_error for StoreGridRow
                              // to handle; other refusals simply return false.
                              if (outcome.message == Staff::kSaveError)
                                  throw std::runtime_error("row save");
                              return outcome.done;
                          },
                      .failColumn = Col("KORNME")});
    if (!stored) return;
    // The tree follows only what was committed.
    TV->setUpdatesEnabled(false);
    if (state == smInsert) {
        AddEmployeeNode(row.code, row.name, row.department, departmentName);
    } else if (row.department != row.oldDepartment) {
        // Deleting the item removes it from the tree; its record stays in m_data until the next
        // ClearTree.
        if (QTreeWidgetItem* old = wf_Find_TVNode_self_SABUNN_N(row.oldCode)) delete old;
        AddEmployeeNode(row.code, row.name, row.department, departmentName);
    } else if (QTreeWidgetItem* node = wf_Find_TVNode_self_SABUNN_N(row.oldCode)) {
        node->setText(0, Staff::employeeText(row.code, row.name));
        // NodeData cannot be null here, since the node was found through its data.
        NodeData(node)->SABUNN = row.code;
        NodeData(node)->KORNME = row.name;
    }
    // Selecting the root afterwards leaves no current item pointing at a node that may have been
    // deleted.
    if (QTreeWidgetItem* root = TV->topLevelItem(0)) TV->setCurrentItem(root);
    TV->setUpdatesEnabled(true);
}

void TfLE5010::wf_New_CA() {
    NewEntryGridRow(this, CA, grd);
}

void TfLE5010::wf_Save_CA() {
    SaveEntryGridRow(CA, grd);
}

void TfLE5010::wf_Cancel_CA() {
    CancelEntryGridRow(CA, grd);
}

void TfLE5010::wf_Delete_CA() {
    // A delete needs at least one record and a current data row of 1 or more.
    if (grd->RecordCount() == 0 || grd->CurrentDataRow < 1) return;
    const QString code = grd->CellText(Col("SABUNN"), grd->CurrentDataRow).trimmed();
    // The confirmation is owned by the parent widget when there is one, otherwise by the form
    // itself.
    if (ShowMsgDlg(QStringLiteral("자료를 삭제 하시겠습니까..?"), mkConfirmation,
                   TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"),
                   parentWidget() ? parentWidget() : this) != mrYes)
        return;
    const Staff::Outcome outcome = Staff::remove(fKDM->db, code);
    // On a refusal the message is shown, and the grid and the tree both stay as they were.
    if (!outcome.done) {
        Notice(outcome.message);
        return;
    }
    // The tree node goes only after Staff::remove has succeeded.
    if (QTreeWidgetItem* node = wf_Find_TVNode_self_SABUNN_N(code)) delete node;
    // The grid's own delete finds the row gone and takes it off the list.
    grd->DeleteRecord();
}
