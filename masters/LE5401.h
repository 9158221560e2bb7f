#pragma once

// The notice board: the notices the user may see, newest first, 25 to a page, with their read
// counts. Departments that post notices get New and Delete, by mouse only.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class TkcPanel;
class TktGrid;
class TfLE5401_1;
class TfLE5401_2;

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
    // A notice changed in its view: its row on this page (found by serial, else row) shows the
    // title, the attachment mark and the date 'YYYY-MM-DD'.
    void wf_Row_Changed(int serial, int row, const QString& title, bool attached,
                        const QString& date);
    void RbButton7Click(); // "<<"
    void RbButton5Click(); // ">>"
    void cxButton1Click(); // "재갱신"

    int CurrentPage() const { return m_page; }
    // The entry window New opened last, and the view the last double click opened.
    TfLE5401_2* EntryWindow() const;
    TfLE5401_1* LastView() const;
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
    void SetCell(const char* field, int row, const QString& text);
    // Windows closed meanwhile are only hidden: they go before another opens.
    void DropHiddenWindows();

    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    int m_page = 1;
    int m_pages = 0;
    QPointer<TfLE5401_2> m_entry;
    QList<QPointer<TfLE5401_1>> m_views;
};
