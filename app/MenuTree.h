#pragma once

// The program menu of the main window: the J130 rows the user holds rights to, with the user's
// own menu "나의 프로그램" above them (kept in the MyMenu settings key), and the list of the
// selected node's children.

#include "framework/MenuNode.h"

#include <QObject>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QAction;

// The tree widget: keeps Qt from moving items itself on a drop; the menu decides.
class TMenuTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit TMenuTreeWidget(QWidget* parent = nullptr);

    std::function<bool(QTreeWidgetItem* dragged, QTreeWidgetItem* target)> canDrop;
    std::function<void(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool onItem)> drop;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class TMenuTree : public QObject {
    Q_OBJECT

public:
    static constexpr int DataRole = Qt::UserRole + 1;            // TNodeData*
    static constexpr int PictureRole = Qt::UserRole + 2;         // ImageList index
    static constexpr int SelectedPictureRole = Qt::UserRole + 3; // ImageList index when selected
    static inline const QString OwnMenuTitle = QStringLiteral("나의 프로그램");

    // owner: the window whose caption and self the messages use.
    TMenuTree(TMenuTreeWidget* tv, QTreeWidget* lv, QWidget* owner);
    ~TMenuTree() override;

    // Opens a program: class name ("Tf" + code) and its node data.
    std::function<void(const QString& className, TNodeData* data)> openProgram;

    bool wf_Make_TreeView();
    void wf_Write_Registry();
    void wf_Make_ListView();
    QTreeWidgetItem* wf_Find_TVNode(const QString& levelCode) const;
    QTreeWidgetItem* wf_Find_TVNode_self(const QString& code) const;
    QTreeWidgetItem* wf_Find_TVNode_self_N(const QString& code) const;
    static TNodeData* wf_Rtn_NodeData(const QTreeWidgetItem* node);

    void TVDblClick();
    void LVDblClick();
    void mi_AddClick();
    void mi_DelClick();
    void mi_GroupClick();
    void mi_RenameClick();
    void mi_UpClick();
    void mi_DownClick();
    bool TVDragOver(QTreeWidgetItem* dragged, QTreeWidgetItem* target) const;
    void TVDragDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool onItem);

    QTreeWidgetItem* ownMenuRoot() const; // the first node
    bool isInOwnMenu(const QTreeWidgetItem* node) const;
    QMenu* popupMenu() const { return PopMenu; }

    // ImageList pictures by the menu's numbering.
    static QIcon picture(int index, int selectedIndex = -1);
    // Program picture by the code's second character: "R" 6, "B" 8, "E" 4, else 21; the
    // not-usable pictures are one higher.
    static int programPicture(const QString& code, bool usable);

private:
    static QTreeWidgetItem* newTreeItem();
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, TNodeData* data,
                             int picture, int selectedPicture);
    TNodeData* newData();
    void setPictures(QTreeWidgetItem* item, int picture, int selectedPicture);
    void readOwnMenu(QTreeWidgetItem* root);
    void moveTo(QTreeWidgetItem* node, QTreeWidgetItem* newParent, int index);
    void onItemChanged(QTreeWidgetItem* item, int column);
    void onCustomContextMenu(const QPoint& pos);

    bool eventFilter(QObject* watched, QEvent* event) override;

    TMenuTreeWidget* TV;
    QTreeWidget* LV;
    QWidget* m_owner;
    QMenu* PopMenu;
    std::vector<std::unique_ptr<TNodeData>> m_data; // live as long as the tree's nodes
    bool m_building = false;
};
