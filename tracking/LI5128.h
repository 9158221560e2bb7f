#pragma once

// The C/S progress inquiry, the customer-service desk's worklist: the waybills with CS lines in
// a range of CS dates, one row per waybill, read 5000 at a time; below, the lines of the chosen
// waybill, where staff other than branches add and change lines. Saving the latest line as
// completed carries its type into the waybill's claim state. The older read-only form of the
// same inquiry (TfGI5128) is this screen with its older statements and no editing.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"
#include "tracking/CsProgressQuery.h"

#include <QList>
#include <QString>

class QFrame;
class QRadioButton;
class QToolButton;
class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLI5128 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLI5128(QWidget* owner = nullptr);
    ~TfLI5128() override;

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcCalEdit* FRMDAT_SA;
    TkcCalEdit* TOODAT_SA;
    TkcPopEdit* SABUNN_SA;
    TkcEdit* SABUNNDSC_SA;
    TkcPopEdit* CUSCDE_SA = nullptr; // none on the older form
    TkcEdit* CUSNME_SA = nullptr;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    TkcPopEdit* CSSCDE_SA;
    TkcEdit* CSSCDEDSC_SA;
    TkcNumEdit* NumTotCount;
    TkcNumEdit* NumCurCount;
    QToolButton* SpeedButton2; // the next page
    TkcPanel* DG;
    TktGrid* grd;
    QFrame* CA1Panel;
    TkcNavigator* CA1;
    TkcPanel* MG;
    TktGrid* grd1;
    RemoteDataset qry;  // the list and its pages
    RemoteDataset qry1; // the lines

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_Display(); }
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    // The count and the first page.
    void wf_Display();
    // The next page of the kept statement; nothing while a page loads or when the list is done.
    void wf_AddDisplay_Grd();
    // The lines of the current list row's waybill.
    void wf_Display1();
    // Odd rows white, even rows light grey.
    static void wf_grid_rowcoloor_add(TktGrid* grid);
    void grdDblClick();
    void grd1RowCountChanged(int oldCount, int newCount);
    // The line save; Cancel keeps the line in edit.
    void grd1EndRowEdit(int DataRow, bool& Cancel);

    // Whether the list has more rows to read.
    bool MorePages() const;

protected:
    TfLI5128(QWidget* owner, bool older);
    const bool m_older;

private:
    void BuildSearchArea();
    void BuildListGrid();
    void BuildLinesGrid();
    CsProgressFilter Filter() const;
    // Branch users (and branch staff on the older form) search their own agency, customer
    // users their own customer.
    bool FixedAgency() const;
    void ApplyFixedFilters();
    QString ListText(const char* field) const; // of the current list row
    int LoadPage(bool first);
    // A page is read when the last loaded row comes into view or is selected.
    void CheckLastRowShown();

    // The list statement without its page clause, its values and the next page's offset.
    QString m_listSql;
    QList<SqlValue> m_listParams;
    int m_offset = 0;
    bool m_loading = false;
    bool m_exhausted = false; // a page added nothing: the count promised rows the list lacks

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcAreaAttr m_mgAttr;
    TkcGridAttr m_listAttr;
    TkcGridColAttrs m_listCols;
    TkcGridAttr m_linesAttr;
    TkcGridColAttrs m_linesCols;
};
