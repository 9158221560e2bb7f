#pragma once

// The notice board: the notices the user may see, newest first, 25 to a page, with their read
// counts. Departments that post notices get New and Delete, by mouse only.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QString>

class QLabel;
class QPushButton;
class TkcPanel;
class TktGrid;

class TfLE5401 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5401(QWidget* owner = nullptr);
    ~TfLE5401() override;

    void wf_InitForm() override;
    void wf_New_CA() override;
    void wf_Delete_CA() override;

    // Loads the current page; a page below 1 is page 1.
    void wf_grd4_show();
    // Opens the current row's notice and counts the read.
    void grd4DblClick();
    void RbButton7Click(); // "<<"
    void RbButton5Click(); // ">>"
    void cxButton1Click(); // "재갱신"

    int CurrentPage() const { return m_page; }
    int PageCount() const { return m_pages; }

    TkcNavigator* CA;
    QLabel* Label1; // the totals
    QPushButton* RbButton7;
    QPushButton* RbButton5;
    QPushButton* cxButton1;
    TkcPanel* DG;
    TktGrid* grd4;

private:
    QString CellText(const char* field, int row) const;

    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    int m_page = 1;
    int m_pages = 0;
};
