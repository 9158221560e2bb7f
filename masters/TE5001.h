#pragma once

// 사용자등록: the login users (L001) in an entry grid and, right of a splitter, the rights tree
// of the menu (J130) with the current user's items marked; its pop-up menu grants and revokes an
// item, the two bulk buttons of super users a level code for every listed user in a scope.

#include "framework/LibAttr.h"
#include "framework/MenuNode.h"
#include "framework/SuperForm.h"
#include "masters/ProgramRights.h"

#include <QString>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfTE5001 : public TSuperForm {
    Q_OBJECT

public:
    static constexpr int DataRole = Qt::UserRole + 1;  // TNodeData*
    static constexpr int ImageRole = Qt::UserRole + 2; // 0 held, 1 not held
    static constexpr int IndexRole = Qt::UserRole + 3; // the node's place in the rights tree

    explicit TfTE5001(QWidget* owner = nullptr);
    ~TfTE5001() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    void wf_TreeView_Make();
    QTreeWidgetItem* wf_Find_TVNode(const QString& Nodcde) const;
    void wf_ReLoad_TV(const QString& aUserID);
    void wf_tree_surak(const QString& aUserID);
    void wf_tree_jamgum(const QString& aUserID);
    void grdEndRowEdit(int DataRow, bool& Cancel);
    void Button1Click();
    void Button2Click();

    // The user of the grid's current row; empty without rows.
    QString CurrentUser() const;
    static TNodeData* NodeData(const QTreeWidgetItem* node);
    static int NodeImage(const QTreeWidgetItem* node);

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcEdit* USERNM_SA;
    TkcPopEdit* DPTCDE_SA;
    TkcEdit* DPTNME_SA;
    QCheckBox* CUSCHK_SA;
    QSplitter* Splitter1;
    TkcPanel* DG;
    TktGrid* grd;
    QWidget* Panel3;
    QLabel* Label1;
    QPushButton* Button1; // 허용
    QPushButton* Button2; // 잠금
    QTreeWidget* TV;
    QMenu* PopupMenu1;
    QAction* N1; // 프로그램사용잠금
    QAction* N2; // 프로그램사용허용

private:
    void SetImage(QTreeWidgetItem* node, int image);
    void PopupMenu1Popup();
    // The two answers of the bulk operations; false when the level code is empty.
    bool AskBulk(QString& level, QString& scope);
    void ShowOutcome(const ProgramRights::Outcome& outcome);
    // Every row of the grid as the bulk operations choose users.
    QList<ProgramRights::ListedUser> ListedUsers() const;
    int Col(const QString& field) const;

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    ProgramRights::Tree m_tree;
    std::vector<QTreeWidgetItem*> m_items; // the tree's nodes in tree order
    std::vector<std::unique_ptr<TNodeData>> m_data;
};
