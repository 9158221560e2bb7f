#pragma once

// 부서마스터입력: the departments (I102) in a record area with their list, and at the left the
// organisation tree under the company's name (J101), rebuilt by "재구성".

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TkcEdit;
class TkcPanel;
class TktGrid;

// One department node's data.
struct TRecDPT {
    QString DPTCDE;
    QString DPTNME;
    QString BUNRUU;
};

class TfLE5022 : public TSuperForm {
    Q_OBJECT

public:
    static constexpr int DataRole = Qt::UserRole + 1;  // TRecDPT*, none on the root
    static constexpr int ImageRole = Qt::UserRole + 2; // 0 the root, 1 a department

    explicit TfLE5022(QWidget* owner = nullptr);
    ~TfLE5022() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    void wf_Display();
    void wf_Make_TreeView();
    void TVChange();
    void wf_DPTCDE_Find();

    static TRecDPT* NodeData(const QTreeWidgetItem* node);
    // The node of a department code, or none.
    QTreeWidgetItem* NodeOf(const QString& code) const;

    TkcNavigator* CA;
    QWidget* Panel1;
    QLabel* Label1;            // 조직도
    QToolButton* SpeedButton1; // 재구성
    QTreeWidget* TV;
    TkcPanel* MR;
    TkcEdit* DPTCDE_MR;
    TkcEdit* DPTNME_MR;
    TkcEdit* REMARK_MR;
    TkcPanel* DG;
    TktGrid* grd;

private:
    // The list loaded again, the cursor and the record area on the code's row (the first row
    // when the code is not listed).
    void LoadList(const QString& code);
    int RowOf(const QString& code) const;
    void ShowRow(int row);

    TkcAreaAttr m_mrAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    std::vector<std::unique_ptr<TRecDPT>> m_data;
};
