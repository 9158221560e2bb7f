/*
 * Builds the program menu from table J130 as a tree: the rows are filtered by the user's rights
 * unless the user is a super user, and an editable "own menu" node is put first. The own menu is
 * read from and saved to numbered registry values M01, M02 and so on. A list view mirrors the
 * children of the current tree node. TMenuTree owns every TNodeData in m_data, and tree and list
 * items hold raw pointers to them, so one record can back both a J130 node and its own-menu copy.
 * Every own-menu edit (add, delete, group, rename, move, drop) rewrites the registry through
 * wf_Write_Registry.
 */
#include "app/MenuTree.h"

#include "framework/ScreenRegistry.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/TextRoutines.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTreeWidgetItemIterator>

namespace {

// PROIDD values starting with this mark folders rather than programs.
const QString kGroup = QStringLiteral("GRP");
// Caption of the list view's first row, which leads back to the parent node.
const QString kUpItem = QStringLiteral(" ..");

QString valueName(int position) {
    // Builds the registry value name for a position, for example 3 gives "M03".
    return QStringLiteral("M") + ZeroPad(QString::number(position), 2);
}

// Characters 3 and 4 of an own-menu field between "00" and "99" (as texts) mark a program code.
bool looksLikeProgramCode(const QString& field) {
    // The test is a plain text compare. "ER0101" gives "01", which passes, while a group name
    // "Sales" gives "le", which fails because 'l' sorts after '9'.
    const QString digits = field.mid(2, 2);
    return digits.compare(QLatin1String("00")) >= 0 && digits.compare(QLatin1String("99")) <= 0;
}

} // namespace

// ---- TMenuTreeWidget ---------------------------------------------------------------------

TMenuTreeWidget::TMenuTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Drags copy by default, and Qt's drop indicator is hidden.
    setDefaultDropAction(Qt::CopyAction);
}

void TMenuTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // The dragged node is taken to be the current item. Without a canDrop callback every drag is
    // refused.
    if (canDrop && canDrop(currentItem(), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMenuTreeWidget::dropEvent(QDropEvent* event) {
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* target = itemAt(pos);
    // onItem is true only when the point lies inside the target's own rectangle; dropEvent passes
    // it to the drop callback.
    const bool onItem = target && visualItemRect(target).contains(pos);
    if (drop) drop(currentItem(), target, onItem);
    // The menu has placed the nodes; Qt must not move anything itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

// ---- TMenuTree ----------------------------------------------------------------------------

TMenuTree::TMenuTree(TMenuTreeWidget* tv, QTreeWidget* lv, QWidget* owner)
    : QObject(owner), TV(tv), LV(lv), m_owner(owner) {
    TV->setHeaderHidden(true);
    // A long menu name scrolls sideways rather than losing its end.
    TV->setTextElideMode(Qt::ElideNone);
    TV->header()->setStretchLastSection(false);
    TV->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers); // read-only until a group is made
    TV->setContextMenuPolicy(Qt::CustomContextMenu);
    // The widget asks TMenuTree about every drag and drop through these two callbacks.
    TV->canDrop = [this](QTreeWidgetItem* s, QTreeWidgetItem* t) { return TVDragOver(s, t); };
    TV->drop = [this](QTreeWidgetItem* s, QTreeWidgetItem* t, bool on) { TVDragDrop(s, t, on); };

    PopMenu = new QMenu(TV);
    PopMenu->setObjectName(QStringLiteral("PopMenu"));
    connect(PopMenu->addAction(QStringLiteral("내메뉴에 추가")), &QAction::triggered, this,
            &TMenuTree::mi_AddClick);
    connect(PopMenu->addAction(QStringLiteral("삭 제")), &QAction::triggered, this,
            &TMenuTree::mi_DelClick);
    PopMenu->addSeparator();
    connect(PopMenu->addAction(QStringLiteral("메뉴그룹 만들기")), &QAction::triggered, this,
            &TMenuTree::mi_GroupClick);
    connect(PopMenu->addAction(QStringLiteral("이름 바꾸기")), &QAction::triggered, this,
            &TMenuTree::mi_RenameClick);
    PopMenu->addSeparator();
    connect(PopMenu->addAction(QStringLiteral("위로")), &QAction::triggered, this,
            &TMenuTree::mi_UpClick);
    connect(PopMenu->addAction(QStringLiteral("아래로")), &QAction::triggered, this,
            &TMenuTree::mi_DownClick);

    connect(TV, &QWidget::customContextMenuRequested, this, &TMenuTree::onCustomContextMenu);
    connect(TV, &QTreeWidget::itemDoubleClicked, this, [this] { TVDblClick(); });
    // Every change of the current tree node refills the list view.
    connect(TV, &QTreeWidget::currentItemChanged, this, [this] { wf_Make_ListView(); });
    connect(TV, &QTreeWidget::itemChanged, this, &TMenuTree::onItemChanged);
    connect(LV, &QTreeWidget::itemDoubleClicked, this, [this] { LVDblClick(); });
    // The filter turns Enter in the list into a double click.
    LV->installEventFilter(this);
}

TMenuTree::~TMenuTree() = default;

// Picture numbers come in pairs. 0/1 are a closed folder, 2 an open one, 4/5, 6/7 and 8/9 are
// program kinds, and 12 is the up arrow; any other number draws a plain file icon. A negative
// selectedIndex reuses index for the selected state.
QIcon TMenuTree::picture(int index, int selectedIndex) {
    const QStyle* style = QApplication::style();
    auto base = [style](int i) -> QIcon {
        switch (i) {
        case 0:
        case 1:
            return style->standardIcon(QStyle::SP_DirClosedIcon);
        case 2:
            return style->standardIcon(QStyle::SP_DirOpenIcon);
        case 4:
        case 5:
            return style->standardIcon(QStyle::SP_FileDialogDetailedView);
        case 6:
        case 7:
            return style->standardIcon(QStyle::SP_FileDialogContentsView);
        case 8:
        case 9:
            return style->standardIcon(QStyle::SP_BrowserReload);
        case 12:
            return style->standardIcon(QStyle::SP_FileDialogToParent);
        default:
            return style->standardIcon(QStyle::SP_FileIcon);
        }
    };
    // The odd pictures of a pair, and 22, stand for what may not be used: drawn greyed.
    auto drawn = [&](int i) {
        const QIcon icon = base(i);
        const bool greyed = i == 1 || i == 5 || i == 7 || i == 9 || i == 22;
        return icon.pixmap(16, 16, greyed ? QIcon::Disabled : QIcon::Normal);
    };
    QIcon icon;
    icon.addPixmap(drawn(index), QIcon::Normal);
    icon.addPixmap(drawn(selectedIndex < 0 ? index : selectedIndex), QIcon::Selected);
    return icon;
}

int TMenuTree::programPicture(const QString& code, bool usable) {
    const QChar kind = code.size() > 1 ? code[1] : QChar();
    // The second character picks the picture: 'R' gives 6, 'B' gives 8, 'E' gives 4, anything else
    // 21. An unusable program adds one, so "ER0101" gives 6 when usable and 7, greyed, when not.
    int picture = kind == 'R' ? 6 : kind == 'B' ? 8 : kind == 'E' ? 4 : 21;
    return usable ? picture : picture + 1;
}

TNodeData* TMenuTree::newData() {
    // Each record lives on the heap, so pointers handed out stay valid as the vector grows. They
    // stay valid until wf_Make_TreeView clears the vector.
    m_data.push_back(std::make_unique<TNodeData>());
    return m_data.back().get();
}

TNodeData* TMenuTree::wf_Rtn_NodeData(const QTreeWidgetItem* node) {
    // Reads back the pointer that addNode stored as a quintptr. A null item gives null.
    return node ? reinterpret_cast<TNodeData*>(node->data(0, DataRole).value<quintptr>()) : nullptr;
}

void TMenuTree::setPictures(QTreeWidgetItem* item, int picture, int selectedPicture) {
    item->setIcon(0, TMenuTree::picture(picture, selectedPicture));
    // The picture numbers are kept on the item, so the copies made by mi_AddClick and by drops
    // reuse the same pictures.
    item->setData(0, PictureRole, picture);
    item->setData(0, SelectedPictureRole, selectedPicture);
}

// Every node can be edited in place; the tree's edit triggers decide whether the user may, so
// that once the tree is editable it is so for every node, also those added later.
QTreeWidgetItem* TMenuTree::newTreeItem() {
    auto* item = new QTreeWidgetItem;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

QTreeWidgetItem* TMenuTree::addNode(QTreeWidgetItem* parent, const QString& text, TNodeData* data,
                                    int picture, int selectedPicture) {
    auto* item = newTreeItem();
    item->setText(0, text);
    item->setData(0, DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
    setPictures(item, picture, selectedPicture);
    if (parent)
        parent->addChild(item);
    else
        TV->addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* TMenuTree::ownMenuRoot() const {
    // wf_Make_TreeView inserts the own menu at index 0, and mi_UpClick never moves anything above
    // it.
    return TV->topLevelItemCount() > 0 ? TV->topLevelItem(0) : nullptr;
}

QTreeWidgetItem* TMenuTree::wf_Find_TVNode(const QString& levelCode) const {
    const qsizetype n = levelCode.size();
    // The parent code is the level code minus its last two characters; "010203" gives "0102". For
    // lengths other than 4, 6, 8 or 10 the search looks for an empty code. When no node matches,
    // addNode makes the row a top-level node.
    const QString parent =
        (n == 4 || n == 6 || n == 8 || n == 10) ? levelCode.left(n - 2) : QString();
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        if (wf_Rtn_NodeData(*it)->NODCDE == parent) return *it;
    return nullptr;
}

QTreeWidgetItem* TMenuTree::wf_Find_TVNode_self(const QString& code) const {
    // Returns the first match in tree order. Because the own menu comes first, a program copied
    // there is found there before its J130 node.
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        if (wf_Rtn_NodeData(*it)->PROIDD == code) return *it;
    return nullptr;
}

QTreeWidgetItem* TMenuTree::wf_Find_TVNode_self_N(const QString& code) const {
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        if (wf_Rtn_NodeData(*it)->NODCDE == code) return *it;
    return nullptr;
}

bool TMenuTree::wf_Make_TreeView() {
    RemoteDataset AdminSql(&fKDM->db);
    // Super users get every row in use. Everyone else gets only rows for which J131 holds an entry
    // with their user id; either way the rows come in DISSER order.
    if (gUserKind == UserKind::Super) {
        AdminSql.setSql(QStringLiteral("SELECT PRONUM, PROIDD, PRONME, PRODSC, USEGBN FROM J130 "
                                       "WHERE USEGBN = 'Y' ORDER BY DISSER"));
    } else {
        AdminSql.setSql(QStringLiteral(
            "SELECT A.PRONUM, A.PROIDD, A.PRONME, A.PRODSC, A.USEGBN FROM J130 A "
            "WHERE A.USEGBN = 'Y' AND EXISTS (SELECT 1 FROM J131 B WHERE B.PRDLVL = A.PRONUM "
            "AND B.USERID = ?) ORDER BY A.DISSER"));
        AdminSql.setParams({gUSERID});
    }
    AdminSql.open();
    if (AdminSql.eof()) return true; // the tree keeps what it held

    // m_building keeps onItemChanged from writing the registry while items are being created.
    m_building = true;
    TV->setUpdatesEnabled(false);
    TV->clear();
    // The records are freed only after the tree is cleared, so no item keeps a pointer to a freed
    // record.
    m_data.clear();
    for (AdminSql.first(); !AdminSql.eof(); AdminSql.next()) {
        TNodeData* data = newData();
        data->NODCDE = AdminSql.fieldByName(QStringLiteral("PRONUM")).asString();
        data->PROIDD = AdminSql.fieldByName(QStringLiteral("PROIDD")).asString();
        data->PRONME = AdminSql.fieldByName(QStringLiteral("PRONME")).asString();
        data->PRODSC = AdminSql.fieldByName(QStringLiteral("PRODSC")).asString();
        data->USECHK = AdminSql.fieldByName(QStringLiteral("USEGBN")).asString();
        // Two-character codes are top-level sections, drawn with folder pictures.
        if (data->NODCDE.size() == 2) {
            addNode(nullptr, data->PRONME, data, 0, 2);
            continue;
        }
        const bool folder = data->PROIDD.startsWith(kGroup);
        const int pic = folder ? 0 : programPicture(data->PROIDD, true);
        // A row's parent must already be in the tree, so DISSER order has to list parents before
        // their children.
        addNode(wf_Find_TVNode(data->NODCDE), data->PRONME, data, pic, folder ? 2 : pic);
    }

    // The own-menu record has no NODCDE, and it is inserted at index 0 after all J130 rows.
    TNodeData* rootData = newData();
    rootData->PROIDD = kGroup;
    rootData->PRONME = OwnMenuTitle;
    rootData->USECHK = rootData->MYMENU = QStringLiteral("Y");
    auto* root = newTreeItem();
    root->setText(0, OwnMenuTitle);
    root->setData(0, DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(rootData)));
    setPictures(root, 0, 2);
    TV->insertTopLevelItem(0, root);
    readOwnMenu(root);

    root->setExpanded(true);
    TV->setCurrentItem(root);
    TV->setUpdatesEnabled(true);
    m_building = false;
    TV->repaint();
    wf_Make_ListView();
    return true;
}

void TMenuTree::readOwnMenu(QTreeWidgetItem* root) {
    const RegistryKey key(QString::fromLatin1(RegistryKey::MyMenuKey));
    // Reads M01, M02 and so on until the first missing or empty value, up to 10000 values.
    for (int i = 1; i <= 10000; ++i) {
        const QString value = key.readString(valueName(i));
        if (value.isEmpty()) break;
        const QString first = GetNthToken(value, 0);
        QTreeWidgetItem* parent = root;
        // A value that starts with a program code puts that program directly under the own menu.
        // It is skipped if the tree does not hold the program.
        if (looksLikeProgramCode(first)) {
            if (QTreeWidgetItem* node = wf_Find_TVNode_self(first)) {
                TNodeData* data = wf_Rtn_NodeData(node);
                data->MYMENU = QStringLiteral("Y");
                const int pic = programPicture(data->PROIDD, true);
                addNode(root, data->PRONME, data, pic, pic);
            }
            continue; // further fields of a program value mean nothing
        }
        // Any other value is read as "name,code,code…", a group given the code of its value name.
        TNodeData* group = newData();
        group->NODCDE = valueName(i);
        group->PROIDD = kGroup;
        group->PRONME = first;
        group->USECHK = group->MYMENU = QStringLiteral("Y");
        parent = addNode(root, first, group, 0, 2);
        const int fields = TokenCount(value);
        for (int f = 1; f < fields; ++f) {
            const QString code = GetNthToken(value, f);
            // An empty field ends the group's list, and a code missing from the tree is skipped.
            // Pictures follow the row's usability here, while programs placed directly under the
            // root always draw as usable.
            if (code.isEmpty()) break;
            QTreeWidgetItem* node = wf_Find_TVNode_self(code);
            if (!node) continue;
            TNodeData* data = wf_Rtn_NodeData(node);
            data->MYMENU = QStringLiteral("Y");
            const int pic = programPicture(code, data->USECHK == QLatin1String("Y"));
            addNode(parent, data->PRONME, data, pic, pic);
        }
    }
}

void TMenuTree::wf_Write_Registry() {
    QTreeWidgetItem* root = ownMenuRoot();
    if (!root) return;
    RegistryKey key(QString::fromLatin1(RegistryKey::MyMenuKey));
    // The key is deleted and rewritten, so removed or reordered entries leave no stale values. The
    // numbering always restarts at M01 in the current order.
    key.deleteKey();
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* child = root->child(i);
        const TNodeData* data = wf_Rtn_NodeData(child);
        QString text;
        if (!data->isGroup()) {
            text = data->PROIDD;
        } else {
            text = data->PRONME;
            for (int j = 0; j < child->childCount(); ++j)
                text += ',' + wf_Rtn_NodeData(child->child(j))->PROIDD;
        }
        key.writeString(valueName(i + 1), text);
    }
}

void TMenuTree::wf_Make_ListView() {
    LV->setUpdatesEnabled(false);
    LV->clear();
    QTreeWidgetItem* node = TV->currentItem();
    if (node) {
        auto addItem = [this](TNodeData* data, const QString& caption, const QString& col1,
                              const QString& col2, int pic) {
            auto* item = new QTreeWidgetItem(LV);
            item->setText(0, caption);
            item->setText(1, col1);
            item->setText(2, col2);
            item->setData(0, DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
            item->setIcon(0, picture(pic));
            item->setData(0, PictureRole, pic);
        };
        // The up row carries the parent's record, so double-clicking it finds the parent again by
        // NODCDE.
        if (node->parent())
            addItem(wf_Rtn_NodeData(node->parent()), kUpItem, QString(),
                    QStringLiteral("한 단계 위로 이동합니다."), 12);
        for (int i = 0; i < node->childCount(); ++i) {
            TNodeData* d = wf_Rtn_NodeData(node->child(i));
            const bool usable = d->USECHK == QLatin1String("Y");
            // Groups use the folder pair 0/1; programs take their picture from programPicture.
            const int pic = d->isGroup() ? (usable ? 0 : 1) : programPicture(d->PROIDD, usable);
            // The description column falls back to the name when PRODSC is empty.
            addItem(d, d->PRONME, d->PROIDD, d->PRODSC.isEmpty() ? d->PRONME : d->PRODSC, pic);
        }
    }
    LV->setUpdatesEnabled(true);
}

void TMenuTree::TVDblClick() {
    const TNodeData* data = wf_Rtn_NodeData(TV->currentItem());
    // Double-clicking a group in the tree opens nothing.
    if (!data || data->isGroup()) return;
    if (data->USECHK == QLatin1String("Y")) {
        if (openProgram)
            openProgram(ScreenClassBinding::className(data->PROIDD), const_cast<TNodeData*>(data));
    } else {
        ShowMsgDlg(QStringLiteral("사용권한이 없습니다."), mkInformation, TMessageButtons(mbOK),
                   m_owner->windowTitle(), m_owner);
    }
}

void TMenuTree::LVDblClick() {
    const QTreeWidgetItem* item = LV->currentItem();
    TNodeData* data = wf_Rtn_NodeData(item);
    if (!data) return;
    if (data->isGroup()) {
        // For a group or the up row, the list selects the first tree node with the same NODCDE,
        // and the list then refills from it.
        if (QTreeWidgetItem* node = wf_Find_TVNode_self_N(data->NODCDE)) TV->setCurrentItem(node);
        return;
    }
    if (data->USECHK == QLatin1String("Y")) {
        if (openProgram) openProgram(ScreenClassBinding::className(data->PROIDD), data);
    } else {
        ShowMsgDlg(QStringLiteral("사용권한이 없습니다."), mkInformation, TMessageButtons(mbOK),
                   m_owner->windowTitle(), m_owner);
    }
}

bool TMenuTree::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list is consumed and acts like a double click.
    if (watched == LV && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LVDblClick();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TMenuTree::isInOwnMenu(const QTreeWidgetItem* node) const {
    const QTreeWidgetItem* root = ownMenuRoot();
    // Only strict ancestors count, so the own-menu root itself is not in the own menu.
    for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent())
        if (p == root) return true;
    return false;
}

void TMenuTree::mi_AddClick() {
    QTreeWidgetItem* node = TV->currentItem();
    TNodeData* data = wf_Rtn_NodeData(node);
    // Only usable programs can be added; groups and programs without rights are ignored.
    if (!data || data->isGroup() || data->USECHK != QLatin1String("Y")) return;
    // The first node carrying the program shows where it stands: the own menu comes first.
    if (isInOwnMenu(wf_Find_TVNode_self_N(data->NODCDE))) return;
    data->MYMENU = QStringLiteral("Y");
    // The copy shares the record and pictures of the selected node.
    addNode(ownMenuRoot(), data->PRONME, data, node->data(0, PictureRole).toInt(),
            node->data(0, SelectedPictureRole).toInt());
    wf_Write_Registry();
}

void TMenuTree::mi_DelClick() {
    QTreeWidgetItem* node = TV->currentItem();
    // Only what lies in the own menu is removed; menu nodes of J130 never are.
    if (!node || !isInOwnMenu(node)) return;
    // Deleting the item removes it from the tree; its record stays in m_data until the next
    // rebuild.
    delete node;
    wf_Write_Registry();
    wf_Make_ListView();
}

void TMenuTree::mi_GroupClick() {
    QTreeWidgetItem* root = ownMenuRoot();
    if (!root) return;
    // The number follows the current child count: with three children the new group is "M04", and
    // its name gets "04" appended.
    const QString n = ZeroPad(QString::number(root->childCount() + 1), 2);
    TNodeData* data = newData();
    data->NODCDE = QStringLiteral("M") + n;
    data->PROIDD = kGroup;
    data->USECHK = data->MYMENU = QStringLiteral("Y");
    data->PRONME = QStringLiteral("메뉴그룹") + n;
    QTreeWidgetItem* group = addNode(root, data->PRONME, data, 0, 2);
    root->setExpanded(true);
    TV->setCurrentItem(group);
    wf_Write_Registry();
    // The new group is opened for renaming at once; onItemChanged saves the chosen name.
    mi_RenameClick();
}

void TMenuTree::mi_RenameClick() {
    QTreeWidgetItem* node = TV->currentItem();
    if (!node) return;
    // From the first rename on the tree stays editable: F2 or a slow click edits any node.
    TV->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    TV->editItem(node, 0);
}

// A renamed own-menu group keeps its new name: the settings store it from now on.
void TMenuTree::onItemChanged(QTreeWidgetItem* item, int column) {
    // Changes made while building, and changes to columns other than 0, are ignored.
    if (m_building || column != 0) return;
    TNodeData* data = wf_Rtn_NodeData(item);
    // Only direct groups of the own menu are renamed in the record, and only when the text really
    // changed.
    if (!data || !data->isGroup() || item->parent() != ownMenuRoot() ||
        data->PRONME == item->text(0))
        return;
    data->PRONME = item->text(0);
    wf_Write_Registry();
}

void TMenuTree::moveTo(QTreeWidgetItem* node, QTreeWidgetItem* newParent, int index) {
    // The expanded state is saved before the move and restored once the node is reinserted.
    const bool expanded = node->isExpanded();
    if (QTreeWidgetItem* p = node->parent())
        p->takeChild(p->indexOfChild(node));
    else
        TV->takeTopLevelItem(TV->indexOfTopLevelItem(node));
    if (newParent)
        newParent->insertChild(index < 0 ? newParent->childCount() : index, node);
    else
        TV->insertTopLevelItem(index < 0 ? TV->topLevelItemCount() : index, node);
    node->setExpanded(expanded);
    TV->setCurrentItem(node);
}

void TMenuTree::mi_UpClick() {
    QTreeWidgetItem* node = TV->currentItem();
    if (!node || node == ownMenuRoot()) return;
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : TV->indexOfTopLevelItem(node);
    // The own menu stays the first node of the tree.
    if (index <= (parent ? 0 : 1)) return;
    moveTo(node, parent, index - 1);
    wf_Write_Registry();
}

void TMenuTree::mi_DownClick() {
    QTreeWidgetItem* node = TV->currentItem();
    if (!node || node == ownMenuRoot()) return;
    QTreeWidgetItem* parent = node->parent();
    const int count = parent ? parent->childCount() : TV->topLevelItemCount();
    const int index = parent ? parent->indexOfChild(node) : TV->indexOfTopLevelItem(node);
    // The last node of its level does not move down.
    if (index >= count - 1) return;
    moveTo(node, parent, index + 1);
    wf_Write_Registry();
}

bool TMenuTree::TVDragOver(QTreeWidgetItem* dragged, QTreeWidgetItem* target) const {
    const TNodeData* data = wf_Rtn_NodeData(dragged);
    // Groups are never dragged. The target must be the own-menu root or one of its direct
    // children.
    if (!data || data->isGroup() || !target) return false;
    return target == ownMenuRoot() || target->parent() == ownMenuRoot();
}

void TMenuTree::TVDragDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool onItem) {
    QTreeWidgetItem* root = ownMenuRoot();
    // The drag-over rule is checked again here, since the drop callback can be reached on its own.
    if (!dragged || !target || !root || (target != root && target->parent() != root)) return;
    TNodeData* data = wf_Rtn_NodeData(dragged);
    if (data->isGroup() || data->USECHK != QLatin1String("Y")) return;
    data->MYMENU = QStringLiteral("Y");
    // Programs hold no programs: a drop on one lands in the own menu itself.
    if (!wf_Rtn_NodeData(target)->isGroup()) target = root;

    // A program directly under the root moves to the end of the target group; dropping it on the
    // root itself does nothing.
    if (dragged->parent() == root) {
        if (target == root) return;
        moveTo(dragged, target, -1);
    } else if (dragged->parent() && dragged->parent()->parent() == root) {
        moveTo(dragged, target, -1);
    } else {
        // A program from the J130 part is copied, and its original stays. Nothing happens if it is
        // already in the own menu or the drop missed the target's rectangle.
        if (isInOwnMenu(wf_Find_TVNode_self_N(data->NODCDE)) || !onItem) return;
        addNode(target, data->PRONME, data, dragged->data(0, PictureRole).toInt(),
                dragged->data(0, SelectedPictureRole).toInt());
        target->setExpanded(true);
    }
    wf_Write_Registry();
}

void TMenuTree::onCustomContextMenu(const QPoint& pos) {
    // A right click selects the item under the cursor first, so the actions apply to it; on empty
    // space the current node is kept.
    if (QTreeWidgetItem* item = TV->itemAt(pos)) TV->setCurrentItem(item);
    PopMenu->popup(TV->viewport()->mapToGlobal(pos));
}
