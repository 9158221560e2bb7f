#pragma once

// The outbound scan list: the scans of a range of days with their waybills, ticks kept in the
// list only, the deletion of ticked scans without a flight, the doors to the scan and flight
// dialogs (which write into this list through its public fields), and the two export
// declaration workbooks.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "terminal/OutboundListColumns.h"
#include "terminal/OutboundScans.h"

#include <QString>

class ListGrid;
class QPushButton;
class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;

class TfLE5224 : public TSuperForm, public OutboundListColumns {
    Q_OBJECT

public:
    explicit TfLE5224(QWidget* owner = nullptr);
    ~TfLE5224() override;

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_SearchList(); }

    void wf_SearchList();
    // The column of that name, -1 when the list has none.
    int grdcol(const QString& name) const;
    // True when a row of the list is ticked.
    bool wf_chk_grd() const;
    // "출고스캔등록": the scan dialog, counting on from the day's last number.
    void cxButton1Click();
    // "항공편 등록": the flight dialog, when a row is ticked.
    void cxButton2Click();
    // "출고스캔삭제".
    void cxButton4Click();
    // The e-commerce export sheet and the export list.
    void cxButton3Click();
    void cxButton6Click();
    // The file to write to, ".xlsx" added when the name lacks it; empty on cancel.
    // The name as the workbook is saved: ".xlsx" appended unless it ends so in any case.
    static QString WorkbookFileName(const QString& chosen);
    // The search as the boxes give it.
    OutboundFilter Filter() const;

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcCalEdit* FRMDAT_SA;
    TkcCalEdit* TOODAT_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcEdit* DUNCDE_SA;
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    TkcNumEdit* NumTotCount;
    TkcNumEdit* NumCurCount;
    QPushButton* cxButton1;
    QPushButton* cxButton2;
    QPushButton* cxButton3;
    QPushButton* cxButton4;
    QPushButton* cxButton6;
    TkcPanel* DG;

    // For the dialogs: the list; its column indexes are the OutboundListColumns fields.
    ListGrid* grd;

private:
    // False (and the message shown) when a date box is empty.
    bool DatesGiven();
    enum class Workbook { EcommerceExport, ExportList };
    void WriteWorkbook(Workbook which);
    template <typename Dialog> void OpenDialog();

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
};
