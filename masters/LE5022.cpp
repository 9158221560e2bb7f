/*
 * Edits the department master: a record area of code, name and remark above a read-only grid of
 * all departments, beside a tree of the departments under the company's name. The navigator CA
 * holds the area mode (amSA, amMR, amDG) and the state mode (smBrowse, smInsert, smEdit), and most
 * handlers branch on them. Entering the grid or leaving the remark saves a pending edit, and
 * leaving the code field looks the code up. Grid rows are 1-based, and ShowRow copies a row into
 * the record area. Tree nodes hold raw pointers into m_data, which owns their TRecDPT records.
 */
#include "masters/LE5022.h"

#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "masters/Departments.h"
#include "masters/MasterForm.h"
#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

TfLE5022::TfLE5022(QWidget* owner) : TSuperForm(owner) {
    CA = SetUpMasterForm(this, QStringLiteral("LE5022"), QStringLiteral("부서마스터입력-[LE5022]"),
                         900, 640);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 44, 280, 596);
    Label1 = new QLabel(QStringLiteral("조직도"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 6, 120, 20);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("재구성"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpeedButton1->setGeometry(250, 4, 24, 24);
    TV = new QTreeWidget(Panel1);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV->setGeometry(4, 32, 272, 560);

    MR = new TkcPanel(this);
    MR->setObjectName(QStringLiteral("MR"));
    MR->setGeometry(284, 48, 612, 88);
    DPTCDE_MR = textEdit(MR, QStringLiteral("DPTCDE"), QStringLiteral("부서코드"),
                         {.name = QStringLiteral("DPTCDE_MR"),
                          .at = QRect(90, 6, 100, 21),
                          .type = ftPrimaryKey,
                          .length = 10});
    DPTNME_MR =
        textEdit(MR, QStringLiteral("DPTNME"), QStringLiteral("부서명"),
                 {.name = QStringLiteral("DPTNME_MR"), .at = QRect(90, 32, 220, 21), .length = 25});
    REMARK_MR =
        textEdit(MR, QStringLiteral("REMARK"), QStringLiteral("비고"),
                 {.name = QStringLiteral("REMARK_MR"), .at = QRect(90, 58, 160, 21), .length = 16});
    m_mrAttr.AreaMode = amMR;
    m_mrAttr.AreaType = atNone;
    m_mrAttr.AreaModeIndex = 2;
    m_mrAttr.Navigator = CA;
    m_mrAttr.TableName = QStringLiteral("I102");
    MR->init(m_mrAttr);
    // The key field is enabled only by wf_New_CA, so a listed department's code is never retyped;
    // ShowRow and wf_Cancel_CA lock it again.
    DPTCDE_MR->setEnabled(false);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(284, 140, 612, 496);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    // MR is both DG's master area and the grid's LinkWorkR, which is how MoveToWorkR in ShowRow
    // fills the record fields from a grid row.
    m_dgAttr.MasterArea = MR;
    m_dgAttr.TableName = QStringLiteral("I102");
    DG->init(m_dgAttr);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 612, 496);
    const auto listColumn = [](const QString& title, const QString& field, int width,
                               TAlign align) {
        return gridColumn(
            title, field, width,
            {.align = align, .readOnly = true, .input = itNone, .transaction = ttNone});
    };
    TkcGridColAttr rowNo = RowNumberColumn(true);
    m_cols.add(rowNo);
    m_cols.add(listColumn(QStringLiteral("부서코드"), QStringLiteral("DPTCDE"), 150, alLeft));
    m_cols.add(listColumn(QStringLiteral("부서명"), QStringLiteral("DPTNME"), 200, alLeft));
    m_cols.add(listColumn(QStringLiteral("비고"), QStringLiteral("REMARK"), 200, alCenter));
    m_gridAttr.ParentArea = DG;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etOutARec;
    m_gridAttr.LinkWorkR = MR;
    m_gridAttr.FocusBackColor = clYellow;
    m_gridAttr.FocusForeColor = clBlack;
    grd->init(&m_gridAttr, &m_cols);
    grd->ColSorted = false;

    MR->OnEnter = [this](QObject*) { CA->SetCurAreaMode(amMR); };
    // Entering the grid first settles the record area. An untouched new record goes back to
    // browse. A real pending insert or edit is saved, and the area mode is left unchanged. Only
    // when nothing is pending does the area switch to amDG.
    grd->OnEnter = [this](QObject*) {
        const TStateMode state = CA->GetCurStateMode();
        // The new record started after a save, left untouched, is no record to save.
        if (state == smInsert && DPTCDE_MR->text().trimmed().isEmpty() &&
            DPTNME_MR->text().isEmpty() && REMARK_MR->text().isEmpty()) {
            CA->SetCurStateMode(smBrowse);
            DPTCDE_MR->setEnabled(false);
        } else if (state == smEdit || state == smInsert) {
            wf_Save_CA();
            return;
        }
        CA->SetCurAreaMode(amDG);
    };
    DPTCDE_MR->OnExit = [this](QObject*) {
        if (!DPTCDE_MR->text().trimmed().isEmpty()) wf_DPTCDE_Find();
    };
    // The remark is the last field, so leaving it saves a pending edit or insert; in browse it
    // sends focus to the code field, but only while that field is enabled.
    REMARK_MR->OnExit = [this](QObject*) {
        const TStateMode state = CA->GetCurStateMode();
        if (state == smEdit || state == smInsert)
            wf_Save_CA();
        else if (DPTCDE_MR->isEnabled())
            DPTCDE_MR->setFocus();
    };
    connect(TV, &QTreeWidget::currentItemChanged, this, [this] { TVChange(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { wf_Make_TreeView(); });
}

// m_data is destroyed after this body but before the base widget deletes TV, so without the clear
// the nodes would outlive their records.
TfLE5022::~TfLE5022() {
    // The nodes go before the data they point at.
    if (TV) TV->clear();
}

// The root carries no DataRole, so its invalid variant yields nullptr, as a null node does.
TRecDPT* TfLE5022::NodeData(const QTreeWidgetItem* node) {
    return node ? static_cast<TRecDPT*>(node->data(0, DataRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* TfLE5022::NodeOf(const QString& code) const {
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        if (const TRecDPT* d = NodeData(*it); d && d->DPTCDE == code) return *it;
    return nullptr;
}

void TfLE5022::wf_InitForm() {
    CA->SetCurAreaMode(amSA);
    MR->clearData();
    wf_Make_TreeView();
    wf_Display();
}

void TfLE5022::wf_Find_CA() {
    wf_Display();
}

// Compares the DPTCDE cell of rows 1..RecordCount exactly, without trimming; 0 means unlisted or
// an empty grid.
int TfLE5022::RowOf(const QString& code) const {
    const int col = grd->FindCi(QStringLiteral("DPTCDE"));
    for (int row = 1; row <= grd->RecordCount(); ++row)
        if (grd->CellText(col, row) == code) return row;
    return 0;
}

// Rows outside 1..RecordCount are ignored; otherwise the row is scrolled to the top, copied into
// the record area, and its key is locked because it is already listed.
void TfLE5022::ShowRow(int row) {
    if (row < 1 || row > grd->RecordCount()) return;
    grd->goCell(grd->FindCi(QStringLiteral("DPTCDE")), row);
    grd->scrollTo(grd->currentIndex(), QAbstractItemView::PositionAtTop);
    grd->MoveToWorkR(row);
    DPTCDE_MR->setEnabled(false);
}

// The record area is cleared only after open succeeds, so a failing open leaves it untouched; on
// an empty result nothing is positioned, and a code not in the list falls back to row 1.
void TfLE5022::LoadList(const QString& code) {
    try {
        RemoteDataset ds(&fKDM->db);
        ds.setSql(Departments::kListStatement);
        ds.open();
        MR->clearData();
        grd->SelectFromDB2(&ds);
    } catch (const DataError& e) {
        Notice(e.message());
        return;
    }
    if (grd->RecordCount() == 0) return;
    const int row = RowOf(code);
    ShowRow(row > 0 ? row : 1);
}

// Skipped while an insert or edit is pending, so typed values are not overwritten by the reload.
void TfLE5022::wf_Display() {
    // Whatever area was entered, the list is read again when nothing is being edited.
    if (CA->GetCurStateMode() != smBrowse) return;
    LoadList(QString());
    if (grd->RecordCount() > 0 && DPTNME_MR->isEnabled()) DPTNME_MR->setFocus();
}

// Signals are blocked so that clearing and refilling never trigger TVChange; the nodes are cleared
// before m_data so no node points at a freed record.
void TfLE5022::wf_Make_TreeView() {
    TV->setUpdatesEnabled(false);
    const QSignalBlocker quiet(TV);
    TV->clear();
    m_data.clear();
    auto* root = new QTreeWidgetItem(TV);
    root->setText(0, Departments::companyName(fKDM->db));
    root->setData(0, ImageRole, 0);
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
    try {
        const QList<Departments::Department> rows = Departments::readTree(fKDM->db);
        std::vector<QTreeWidgetItem*> items;
        for (const Departments::Department& d : rows) {
            // A row's parent is the index of an earlier row, or negative for the root; items holds
            // nodes in row order, so parents must come first: rows A(-1), B(0) put A under the
            // root and B under A.
            QTreeWidgetItem* parent = d.parent < 0 ? root : items[static_cast<size_t>(d.parent)];
            auto* item = new QTreeWidgetItem(parent);
            item->setText(0, Departments::nodeText(d.code, d.name));
            // Ownership goes to m_data until the next rebuild; the node keeps only the raw
            // pointer, and the sort value lands in BUNRUU.
            auto data = std::make_unique<TRecDPT>(TRecDPT{d.code, d.name, d.sort});
            item->setData(0, DataRole, QVariant::fromValue(static_cast<void*>(data.get())));
            item->setData(0, ImageRole, 1);
            item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            m_data.push_back(std::move(data));
            items.push_back(item);
        }
    } catch (const DataError&) {
        // The tree shows what was built.
    }
    root->setExpanded(true);
    TV->setUpdatesEnabled(true);
}

void TfLE5022::TVChange() {
    const TRecDPT* data = NodeData(TV->currentItem());
    if (data == nullptr) return;
    const int row = RowOf(data->DPTCDE);
    if (row > 0) ShowRow(row);
}

void TfLE5022::wf_DPTCDE_Find() {
    const QString code = DPTCDE_MR->text().trimmed();
    const int row = RowOf(code);
    // A new department never takes over a listed one: the user corrects the code.
    if (row > 0 && CA->GetCurStateMode() == smInsert) {
        Notice(Departments::kDuplicate, DPTCDE_MR);
        return;
    }
    if (row > 0) {
        ShowRow(row);
        DPTNME_MR->setFocus();
        return;
    }
    // clearData empties the code field too, so the typed code is written back before the state
    // becomes insert.
    MR->clearData();
    DPTCDE_MR->setText(code);
    CA->SetCurStateMode(smInsert);
}

// Also runs after each successful insert, which is why the grid's OnEnter drops an untouched new
// record.
void TfLE5022::wf_New_CA() {
    MR->clearData();
    DPTCDE_MR->setEnabled(true);
    CA->SetCurAreaMode(amMR);
    CA->SetCurStateMode(smInsert);
    gKeyHandled = true;
    DPTCDE_MR->setFocus();
}

void TfLE5022::wf_Save_CA() {
    const TStateMode state = CA->GetCurStateMode();
    if (state != smEdit && state != smInsert) return;
    const QString code = DPTCDE_MR->text().trimmed();
    const QString name = DPTNME_MR->text();
    const QString remark = REMARK_MR->text();
    const Departments::Outcome outcome = state == smInsert
                                             ? Departments::insert(fKDM->db, code, name, remark)
                                             : Departments::update(fKDM->db, code, name, remark);
    // The state stays as it was, so the user can correct the values and save again; only an
    // insert's message goes to the code field.
    if (!outcome.done) {
        Notice(outcome.message, state == smInsert ? static_cast<QWidget*>(DPTCDE_MR) : nullptr);
        return;
    }
    CA->SetCurStateMode(smBrowse);
    if (state == smInsert) {
        // The new department takes its place by the tree's code rule.
        wf_Make_TreeView();
        LoadList(code);
        // The node is made current with signals blocked, so TVChange does not move the grid again;
        // then a fresh insert starts.
        if (QTreeWidgetItem* node = NodeOf(code)) {
            const QSignalBlocker quiet(TV);
            TV->setCurrentItem(node);
        }
        wf_New_CA();
        return;
    }
    // An update keeps the tree and patches only the node's text and stored name; NodeData is
    // non-null because NodeOf returns only nodes with data.
    LoadList(code);
    if (QTreeWidgetItem* node = NodeOf(code)) {
        node->setText(0, Departments::nodeText(code, name));
        NodeData(node)->DPTNME = name;
    }
}

// CancelRecord runs only for a pending edit or insert in the record area. Afterwards the row of
// the code now in the field is shown, else the current data row, or row 1 if that is below 1.
void TfLE5022::wf_Cancel_CA() {
    const TStateMode state = CA->GetCurStateMode();
    if (CA->GetCurAreaMode() == amMR && (state == smEdit || state == smInsert)) MR->CancelRecord();
    CA->SetCurStateMode(smBrowse);
    DPTCDE_MR->setEnabled(false);
    if (grd->RecordCount() > 0) {
        const int row = RowOf(DPTCDE_MR->text().trimmed());
        ShowRow(row > 0 ? row : std::max(grd->CurrentDataRow, 1));
    }
    DPTNME_MR->setFocus();
}

void TfLE5022::wf_Delete_CA() {
    const TAreaMode area = CA->GetCurAreaMode();
    if (area != amMR && area != amDG) return;
    const QString code = DPTCDE_MR->text().trimmed();
    if (code.isEmpty() || RowOf(code) == 0) return;
    if (ShowMsgDlg(QStringLiteral("자료를 삭제 하시겠습니까..?"), mkConfirmation,
                   TMessageButtons{mbYes, mbNo}, QStringLiteral("삭제"),
                   parentWidget() ? parentWidget() : this) != mrYes)
        return;
    const Departments::Outcome outcome = Departments::remove(fKDM->db, code);
    if (!outcome.done) {
        Notice(outcome.message);
        return;
    }
    // Removing the current node would fire TVChange, hence the blocker; the node's record stays in
    // m_data until the next rebuild.
    if (QTreeWidgetItem* node = NodeOf(code)) {
        const QSignalBlocker quiet(TV);
        delete node;
    }
    CA->SetCurStateMode(smBrowse);
    LoadList(QString());
}
