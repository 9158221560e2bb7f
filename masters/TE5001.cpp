/*
 * User registration screen: login accounts (L001) in an entry grid on the left, and a tree of
 * program rights on the right for the user on the current grid row. wf_InitForm builds the tree
 * once from ProgramRights::Tree::read and then lists the users. Every row change or list reloads
 * the tree marks through wf_ReLoad_TV. The tree items in m_items, the node data in m_data and the
 * nodes of m_tree share one index, and each item carries a raw pointer into m_data. Grants, locks
 * and bulk changes go through ProgramRights and are followed by a reload of the marks from the
 * database.
 */
#include "masters/TE5001.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/GridRowSave.h"
#include "masters/LoginAccounts.h"
#include "masters/MasterForm.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Shown when rights are changed while a new user row is still being entered.
const QString kDuringEntry = QStringLiteral("사용자등록을 완료하신후 작업하여 주세요...");

} // namespace

TfTE5001::TfTE5001(QWidget* owner) : TSuperForm(owner) {
    CA = SetUpMasterForm(this, QStringLiteral("TE5001"), QStringLiteral("사용자등록-[TE5001]"),
                         1000, 700);

    // The search area collects conditions only; L001 is not its table.
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1000, 36);
    USERNM_SA = textEdit(SA, QStringLiteral("USERNM"), QStringLiteral("유저명"),
                         {.name = QStringLiteral("USERNM_SA"),
                          .at = QRect(90, 8, 110, 21),
                          .type = ftNone,
                          .transaction = ttNone,
                          .length = 15});
    DPTNME_SA = textEdit(SA, QStringLiteral("DPTNME"), QString(),
                         {.name = QStringLiteral("DPTNME_SA"),
                          .at = QRect(374, 8, 130, 21),
                          .type = ftForeignKeyName,
                          .transaction = ttSelectOnly,
                          .length = 25});
    DPTNME_SA->setReadOnly(true);
    // The department popup validates what is typed and fills DPTNME_SA with the I102 name.
    DPTCDE_SA = popEdit(
        SA, QStringLiteral("DPTCDE"), QStringLiteral("부서"),
        {.query = PopupQuery(QStringLiteral("Select DPTCDE[코드], DPTNME[코드명] from I102 ")),
         .joinTable = QStringLiteral("I102"),
         .joinField = QStringLiteral("DPTNME"),
         .nameEdit = DPTNME_SA},
        {.name = QStringLiteral("DPTCDE_SA"),
         .at = QRect(300, 8, 70, 21),
         .type = ftNone,
         .transaction = ttNone,
         .validate = true,
         .length = 10});
    // Ticking this clears the department condition in wf_Find_CA and asks for customer accounts
    // only.
    CUSCHK_SA = new QCheckBox(QStringLiteral("거래처만"), SA);
    CUSCHK_SA->setObjectName(QStringLiteral("CUSCHK_SA"));
    CUSCHK_SA->setGeometry(530, 8, 100, 21);
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.AreaModeIndex = 1;
    m_saAttr.Navigator = CA;
    SA->init(m_saAttr);

    // The grid and the rights panel split the width 700 to 300, and neither side can be collapsed
    // away.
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

    // Name columns are filled by their code column's join and are not written back, because their
    // transaction is ttNone.
    const auto nameColumn = [](const QString& title, const QString& field, int width) {
        return gridColumn(title, field, width,
                          {.readOnly = true, .input = itNone, .transaction = ttNone});
    };
    // Code columns offer a popup query; joinTable and joinField name where the matching name is
    // looked up.
    const auto codeColumn = [](const QString& title, const QString& field, int width,
                               const QString& query, const QString& joinTable,
                               const QString& joinField, double length) {
        return gridColumn(title, field, width,
                          {.input = itPopup,
                           .length = length,
                           .popup = ptDefault,
                           .query = PopupQuery(query),
                           .joinTable = joinTable,
                           .joinField = joinField});
    };
    m_cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 50,
                          {.align = alCenter,
                           .readOnly = true,
                           .input = itAutoRowCount,
                           .transaction = ttNone,
                           .dataType = dttNumeric,
                           .length = 3}));
    m_cols.add(gridColumn(QStringLiteral("USERID"), QStringLiteral("USERID"), 90,
                          {.type = ftPrimaryKey, .length = 20, .required = true}));
    m_cols.add(
        gridColumn(QStringLiteral("사용자명"), QStringLiteral("USERNM"), 90, {.length = 15}));
    m_cols.add(
        gridColumn(QStringLiteral("user"), QStringLiteral("USERCK1"), 30,
                   {.visible = false, .readOnly = true, .input = itNone, .transaction = ttNone}));
    // The password is masked in the grid; grdEndRowEdit blanks it again after a save.
    m_cols.add(gridColumn(QStringLiteral("비밀번호"), QStringLiteral("PASSWD"), 80,
                          {.length = 20, .masked = true}));
    m_cols.add(codeColumn(QStringLiteral("거래처코드"), QStringLiteral("CUSCDE"), 80,
                          QStringLiteral("select CUSCDE[코드], CUSNME[코드명] from L003 "),
                          QStringLiteral("L003"), QStringLiteral("CUSNME"), 13));
    m_cols.add(nameColumn(QStringLiteral("거래처명"), QStringLiteral("CUSNME"), 110));
    // The popup lists V101 staff whose ENDDAT is empty, while the name join reads L101.
    m_cols.add(codeColumn(
        QStringLiteral("사원코드"), QStringLiteral("SABUNN"), 80,
        QStringLiteral(
            "SELECT SABUNN[코드],  KORNME[코드명]    from V101 WHERE ENDDAT=''          "),
        QStringLiteral("L101"), QStringLiteral("KORNME"), 16));
    m_cols.add(nameColumn(QStringLiteral("사원명"), QStringLiteral("KORNME"), 80));
    // The level popup lists I102 codes and names.
    m_cols.add(codeColumn(QStringLiteral("권한레벨"), QStringLiteral("LVLCDE"), 70,
                          QStringLiteral("select DPTCDE[코드], DPTNME[코드명] from I102 "),
                          QStringLiteral("I102"), QStringLiteral("DPTNME"), 10));
    m_cols.add(nameColumn(QStringLiteral("권한단계명"), QStringLiteral("LVLCDEDSC"), 90));
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("L001");
    DG->init(m_dgAttr);
    InitEntryGrid(grd, DG, m_gridAttr, m_cols);
    grd->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amDG); };
    grd->OnEndRowEdit = [this](QObject*, int row, bool& cancel) { grdEndRowEdit(row, cancel); };
    // Moving to another row shows that user's rights in the tree.
    grd->OnRowChanged = [this](QObject*, int, int) { wf_ReLoad_TV(CurrentUser()); };

    Panel3 = new QWidget(Splitter1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Label1 = new QLabel(QStringLiteral("프로그램 권한설정"), Panel3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Button1 = new QPushButton(QStringLiteral("허용"), Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("잠금"), Panel3);
    Button2->setObjectName(QStringLiteral("Button2"));
    TV = new QTreeWidget(Panel3);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(Button1);
    top->addWidget(Button2);
    auto* panelLayout = new QVBoxLayout(Panel3);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->addLayout(top);
    panelLayout->addWidget(TV, 1);
    Splitter1->addWidget(DG);
    Splitter1->addWidget(Panel3);
    Splitter1->setSizes({700, 300});

    // N1 locks and N2 allows the current tree node for the current user; PopupMenu1Popup enables
    // them from the node's mark each time the menu opens.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("프로그램사용잠금"), this,
                               [this] { wf_tree_jamgum(CurrentUser()); });
    N2 = PopupMenu1->addAction(QStringLiteral("프로그램사용허용"), this,
                               [this] { wf_tree_surak(CurrentUser()); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    TV->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree reports the click in viewport coordinates, which popup needs as global ones.
    connect(TV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(TV->viewport()->mapToGlobal(at)); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TfTE5001::~TfTE5001() {
    // The nodes go before the data they point at.
    if (TV) TV->clear();
}

int TfTE5001::Col(const QString& field) const {
    return grd->FindCi(field);
}

QString TfTE5001::CurrentUser() const {
    // Without rows there is no user; a current row below 1 reads the first row.
    if (grd->RecordCount() == 0) return {};
    const int row = std::max(grd->CurrentDataRow, 1);
    return grd->CellText(Col(QStringLiteral("USERID")), row).trimmed();
}

TNodeData* TfTE5001::NodeData(const QTreeWidgetItem* node) {
    // The pointer is stored as void* in DataRole and points into m_data, which owns it; a null
    // item gives null.
    return node ? static_cast<TNodeData*>(node->data(0, DataRole).value<void*>()) : nullptr;
}

int TfTE5001::NodeImage(const QTreeWidgetItem* node) {
    // 0 marks a right the user holds and 1 one the user does not; -1 means no item.
    return node ? node->data(0, ImageRole).toInt() : -1;
}

void TfTE5001::SetImage(QTreeWidgetItem* node, int image) {
    node->setData(0, ImageRole, image);
    // The image number goes to ImageRole for later checks, and the icon shows it: an apply mark
    // for 0, a cancel mark for anything else.
    node->setIcon(0, style()->standardIcon(image == 0 ? QStyle::SP_DialogApplyButton
                                                      : QStyle::SP_DialogCancelButton));
}

void TfTE5001::wf_InitForm() {
    // Only super users see the bulk buttons, and Button1Click and Button2Click check the kind
    // again.
    const bool super = gUserKind == UserKind::Super;
    Button1->setVisible(super);
    Button2->setVisible(super);
    SA->clearData();
    // The tree is built before the list, because listing reloads the marks on m_items.
    wf_TreeView_Make();
    wf_Find_CA();
}

void TfTE5001::wf_TreeView_Make() {
    ProgramRights::Tree tree;
    try {
        tree = ProgramRights::Tree::read(fKDM->db);
    } catch (const DataError& e) {
        Notice(e.message());
        return;
    }
    // Without a row the tree keeps what it had.
    if (tree.isEmpty()) return;
    // The tree items are cleared before m_data, so no item is left pointing at freed data.
    TV->clear();
    m_items.clear();
    m_data.clear();
    m_tree = tree;
    for (int i = 0; i < m_tree.nodes().size(); ++i) {
        const ProgramRights::Node& n = m_tree.nodes().at(i);
        auto data = std::make_unique<TNodeData>();
        data->NODCDE = n.code;
        data->PROIDD = n.programId;
        data->PRONME = n.name;
        data->PRODSC = n.description;
        data->USECHK = n.use;
        // m_items[n.parent] must already exist, so each parent has to come before its children in
        // nodes().
        auto* item = n.parent < 0 ? new QTreeWidgetItem(TV)
                                  : new QTreeWidgetItem(m_items[static_cast<size_t>(n.parent)]);
        item->setText(0, n.name);
        item->setData(0, DataRole, QVariant::fromValue(static_cast<void*>(data.get())));
        item->setData(0, IndexRole, i);
        // Every node starts locked; wf_ReLoad_TV marks the held ones afterwards.
        SetImage(item, 1);
        m_items.push_back(item);
        m_data.push_back(std::move(data));
    }
    if (QTreeWidgetItem* first = TV->topLevelItem(0)) {
        first->setExpanded(true);
        TV->setCurrentItem(first);
    }
}

QTreeWidgetItem* TfTE5001::wf_Find_TVNode(const QString& Nodcde) const {
    // The item returned is the one at the index m_tree.parentOf gives for the code; a negative
    // index gives null.
    const int index = m_tree.parentOf(Nodcde);
    return index < 0 ? nullptr : m_items[static_cast<size_t>(index)];
}

void TfTE5001::wf_Find_CA() {
    LoginAccounts::Search search;
    // The name is passed without trimming, while the department code is trimmed.
    search.name = USERNM_SA->text();
    if (CUSCHK_SA->isChecked()) {
        DPTCDE_SA->clear();
        DPTNME_SA->clear();
        search.customersOnly = true;
    }
    search.department = DPTCDE_SA->text().trimmed();
    const LoginAccounts::Statement st = LoginAccounts::listStatement(search);
    try {
        RemoteDataset ds(&fKDM->db);
        ds.setSql(st.sql);
        ds.setParams(st.params);
        ds.open();
        // No match keeps the list and the marks.
        if (ds.isEmpty()) return;
        // The grid is filled from the open dataset, and then the marks follow the current row.
        grd->SelectFromDB2(&ds);
        wf_ReLoad_TV(CurrentUser());
    } catch (const DataError& e) {
        Notice(e.message());
    }
}

void TfTE5001::wf_ReLoad_TV(const QString& aUserID) {
    // Every node is reset first, so no mark of the previous user stays behind.
    for (QTreeWidgetItem* item : m_items)
        SetImage(item, 1);
    // With no rows or no user id, all nodes stay locked.
    if (grd->RecordCount() == 0 || aUserID.isEmpty()) return;
    QStringList held;
    try {
        held = ProgramRights::heldCodes(fKDM->db, aUserID);
    } catch (const DataError& e) {
        Notice(e.message());
        // When the held codes cannot be read, the message is shown and every node stays locked.
        return;
    }
    for (const QString& code : held) {
        const int index = m_tree.find(code);
        // A held code that is not in the tree is skipped.
        if (index >= 0) SetImage(m_items[static_cast<size_t>(index)], 0);
    }
    TV->viewport()->update();
}

void TfTE5001::PopupMenu1Popup() {
    const QTreeWidgetItem* node = TV->currentItem();
    // Lock is offered only on a held node and allow only on a node not held; without a current
    // node both are disabled.
    N1->setEnabled(node && NodeImage(node) == 0);
    N2->setEnabled(node && NodeImage(node) == 1);
}

void TfTE5001::ShowOutcome(const ProgramRights::Outcome& outcome) {
    // A success or a refusal without a message shows nothing.
    if (!outcome.done && !outcome.message.isEmpty()) Notice(outcome.message);
}

void TfTE5001::wf_tree_surak(const QString& aUserID) {
    // While a new row is still being inserted, the user is asked to finish registering first.
    if (CA->GetCurStateMode() == smInsert) {
        Notice(kDuringEntry);
        return;
    }
    const TNodeData* data = NodeData(TV->currentItem());
    if (grd->RecordCount() == 0 || data == nullptr || aUserID.isEmpty()) return;
    // The change is for the current node's code, and the reload then shows what the database
    // holds, whether the change succeeded or not.
    ShowOutcome(ProgramRights::grant(fKDM->db, m_tree, aUserID, data->NODCDE));
    wf_ReLoad_TV(aUserID);
}

void TfTE5001::wf_tree_jamgum(const QString& aUserID) {
    if (CA->GetCurStateMode() == smInsert) {
        Notice(kDuringEntry);
        return;
    }
    const TNodeData* data = NodeData(TV->currentItem());
    if (grd->RecordCount() == 0 || data == nullptr || aUserID.isEmpty()) return;
    ShowOutcome(ProgramRights::revoke(fKDM->db, m_tree, aUserID, data->NODCDE));
    wf_ReLoad_TV(aUserID);
}

bool TfTE5001::AskBulk(QString& level, QString& scope) {
    const auto ask = [this](const QString& caption, const QString& prompt, const QString& name) {
        QInputDialog box(this);
        box.setObjectName(name);
        box.setWindowTitle(caption);
        box.setLabelText(prompt);
        box.setTextValue(QString());
        // A cancelled box answers its default, the empty text.
        return box.exec() == QDialog::Accepted ? box.textValue() : QString();
    };
    level = ask(QStringLiteral("일괄등록"), QStringLiteral("레벨코드"), QStringLiteral("LevelBox"));
    // An empty level, including the one a cancelled box gives, stops the bulk change before the
    // scope is asked.
    if (level.isEmpty()) return false;
    // The scope may come back empty; it is passed on as typed.
    scope = ask(QStringLiteral("1 거래처 2지점 3사원"), QStringLiteral("범위"),
                QStringLiteral("ScopeBox"));
    return true;
}

QList<ProgramRights::ListedUser> TfTE5001::ListedUsers() const {
    QList<ProgramRights::ListedUser> users;
    const auto cell = [this](const char* field, int row) {
        return grd->CellText(Col(QString::fromLatin1(field)), row).trimmed();
    };
    // Every listed row counts, by its trimmed user id, customer and staff code.
    for (int row = 1; row <= grd->RecordCount(); ++row)
        users << ProgramRights::ListedUser{cell("USERID", row), cell("CUSCDE", row),
                                           cell("SABUNN", row)};
    return users;
}

void TfTE5001::Button1Click() {
    // Hidden buttons are no check of their own.
    if (gUserKind != UserKind::Super) return;
    QString level, scope;
    if (!AskBulk(level, scope)) return;
    // The bulk grant covers the listed users with the level and scope typed, on behalf of the
    // current session.
    ShowOutcome(ProgramRights::bulkGrant(fKDM->db, CurrentUserSession(), m_tree, ListedUsers(),
                                         level, scope));
    wf_ReLoad_TV(CurrentUser());
}

void TfTE5001::Button2Click() {
    if (gUserKind != UserKind::Super) return;
    QString level, scope;
    if (!AskBulk(level, scope)) return;
    // Same as Button1Click, but the rights are revoked.
    ShowOutcome(ProgramRights::bulkRevoke(fKDM->db, CurrentUserSession(), m_tree, ListedUsers(),
                                          level, scope));
    wf_ReLoad_TV(CurrentUser());
}

void TfTE5001::grdEndRowEdit(int DataRow, bool& Cancel) {
    const TStateMode state = CA->GetCurStateMode();
    if (state != smEdit && state != smInsert) return;
    const int idCol = Col(QStringLiteral("USERID"));
    const int pwCol = Col(QStringLiteral("PASSWD"));
    const auto text = [&](const char* field) {
        return grd->CellText(Col(QString::fromLatin1(field)), DataRow).trimmed();
    };
    const QString id = text("USERID");
    // The old id comes from the row as it was before editing and only in edit mode; a new row has
    // none. The size check keeps a column that is not found from reading past the array.
    const QString oldId =
        state == smEdit && static_cast<int>(grd->CurrentTextArray.size()) > idCol
            ? TktGrid::SlotText(grd->CurrentTextArray[static_cast<size_t>(idCol)]).trimmed()
            : QString();
    // The password is not trimmed, unlike the other cells.
    const QString password = grd->CellText(pwCol, DataRow);
    StoreGridRow(this, grd, DataRow, Cancel,
                 {.check =
                      [&](int row) {
                          if (!grd->chkTransValidation(row)) return false;
                          try {
                              // The id is checked for use only when it is new or changed, with the
                              // old id passed along. A read error refuses the row.
                              if ((state == smInsert || id != oldId) &&
                                  LoginAccounts::idInUse(fKDM->db, id, oldId)) {
                                  Notice(LoginAccounts::kIdInUse);
                                  grd->goCell(idCol, row);
                                  return false;
                              }
                          } catch (const DataError& e) {
                              Notice(e.message());
                              return false;
                          }
                          // An empty password is let through to saveRow. From 1 to 5 characters is
                          // refused, so "abc12" fails and "abc123" passes.
                          if (!password.isEmpty() && password.size() < 6) {
                              Notice(LoginAccounts::kPasswordTooShort);
                              grd->goCell(pwCol, row);
                              return false;
                          }
                          return true;
                      },
                  .store =
                      [&](int row, bool&) {
                          // The account is built from the trimmed cells, and saveRow gets the old
                          // id, which is empty for a new row.
                          const LoginAccounts::Account account{.userId = id,
                                                               .name = text("USERNM"),
                                                               .customer = text("CUSCDE"),
                                                               .staff = text("SABUNN"),
                                                               .level = text("LVLCDE")};
                          if (!LoginAccounts::saveRow(fKDM->db, account, oldId, password).done)
                              return false;
                          // What was typed is stored in its own form; the grid keeps none of it.
                          grd->SetCellText(pwCol, row, QString());
                          grd->SetCellOfTextArray(QString(), pwCol, row - 1);
                          // The shared helper is told the screen stored the row itself, and
                          // whether it was an insert.
                          grd->RowSavedByScreen(state == smInsert);
                          return true;
                      },
                  .failColumn = idCol});
}

void TfTE5001::wf_New_CA() {
    // An empty grid takes focus first, so the new record opens in the grid.
    if (grd->RecordCount() == 0) grd->setFocus();
    CA->SetCurAreaMode(amDG);
    grd->NewRecord();
}

void TfTE5001::wf_Save_CA() {
    // Save and Cancel act only while the grid is the current area.
    if (CA->GetCurAreaMode() == amDG) SaveEntryGridRow(CA, grd);
}

void TfTE5001::wf_Cancel_CA() {
    if (CA->GetCurAreaMode() == amDG) CancelEntryGridRow(CA, grd);
}

void TfTE5001::wf_Delete_CA() {
    if (CA->GetCurAreaMode() != amDG || grd->RecordCount() == 0) return;
    // The user is taken before the dialog, so the id deleted is the one on the current row.
    const QString user = CurrentUser();
    if (ShowMsgDlg(QStringLiteral("자료를 삭제 하시겠습니까..?"), mkConfirmation,
                   TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"),
                   parentWidget() ? parentWidget() : this) != mrYes)
        return;
    // The rights and the login go together; L002 stays, as this screen always left it.
    const LoginAccounts::Outcome outcome = LoginAccounts::remove(fKDM->db, user, true);
    // A refused or failed delete leaves the row in the grid and shows the reason.
    if (!outcome.done) {
        Notice(outcome.message);
        return;
    }
    // The grid's own delete finds the row gone and takes it off the list.
    grd->DeleteRecord();
    // After the row goes, the marks follow whichever row is now current.
    wf_ReLoad_TV(CurrentUser());
}
