#pragma once

// 사원 등록: the staff (L101) typed in an entry grid, beside the organisation chart of the
// company, its departments and each employee under its department.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

namespace LE5010 {
// A node's data: the department, and for an employee's node the staff code and name.
struct TRecDPT {
    QString DPTCDE;
    QString DPTNME;
    QString BUNRUU;
    QString SABUNN;
    QString KORNME;
};
} // namespace LE5010

class TfLE5010 : public TSuperForm {
    Q_OBJECT

public:
    static constexpr int DataRole = Qt::UserRole + 1;  // TRecDPT*, none on the root
    static constexpr int ImageRole = Qt::UserRole + 2; // 0 the root, 1 any other node

    explicit TfLE5010(QWidget* owner = nullptr);
    ~TfLE5010() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    bool wf_Make_TreeView();
    bool wf_Make_TreeView_sabunn();
    QTreeWidgetItem* wf_Find_TVNode_self_N(const QString& Nodcde) const;
    QTreeWidgetItem* wf_Find_TVNode_self_SABUNN_N(const QString& Nodcde) const;
    void wf_Display();
    void grdRowCountChanged(int OldCount, int NewCount);
    void grdEndRowEdit(int DataRow, bool& Cancel);
    void btn_ReMakeClick();

    static LE5010::TRecDPT* NodeData(const QTreeWidgetItem* node);

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcPopEdit* DPTCDE_SA;
    TkcEdit* DPTCDEDSC_SA;
    TkcEdit* USERNM_SA;
    QSplitter* Splitter1;
    TkcPanel* DG;
    TktGrid* grd;
    QWidget* Panel1;
    QLabel* Label1;          // 조직도
    QToolButton* btn_ReMake; // 재구성
    QTreeWidget* TV;

private:
    int Col(const char* field) const;
    QTreeWidgetItem* AddRoot();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const LE5010::TRecDPT& data,
                             const QString& text);
    void AddEmployeeNode(const QString& code, const QString& name, const QString& department,
                         const QString& departmentName);
    void ClearTree();

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    std::vector<std::unique_ptr<LE5010::TRecDPT>> m_data;
};
