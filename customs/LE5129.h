#pragma once

// The cargo information correction: staff, customers and branches mend a waybill's order number
// and recipient and its item lines' texts before the export documents are written. The list is
// read 5000 rows at a time; a line save keeps the waybill's quantity and value equal to its
// lines.

#include "customs/CargoCorrection.h"
#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"

#include <QList>
#include <QString>

class QComboBox;
class QToolButton;
class TRadioGroup;
class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLE5129 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5129(QWidget* owner = nullptr);
    ~TfLE5129() override;

    TkcNavigator* CA;
    TkcPanel* SA;
    QComboBox* Combodat;
    TkcCalEdit* ADDDAT_SA;
    TkcCalEdit* ADDDA1_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcPopEdit* BIZSAB_SA;
    TkcEdit* BIZSABDSC_SA;
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    TkcEdit* DUNCDE_SA;
    TRadioGroup* Radio1; // the sort; none chosen at first
    TkcNumEdit* NumTotCount;
    TkcNumEdit* NumCurCount;
    QToolButton* SpeedButton2; // the next page
    TkcPanel* DG;
    TktGrid* grd;
    TkcPanel* MG;
    TktGrid* GRD2;
    RemoteDataset qry;  // the list and its pages
    RemoteDataset qry2; // the lines

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;

    // The next page of the kept statement; nothing while a page loads or when the list is done.
    void wf_AddDisplay_Grd();
    // The lines of the current waybill row.
    void wf_Display_Lines();
    void grdEndRowEdit(int DataRow, bool& Cancel);
    void GRD2EndRowEdit(int DataRow, bool& Cancel);
    void grdExit();
    bool MorePages() const;

private:
    void BuildSearchArea();
    void BuildWaybillGrid();
    void BuildLinesGrid();
    CargoSearch Search() const;
    int LoadPage(bool first);
    void CheckLastRowShown();
    QString Cell(TktGrid* grid, const char* field, int row) const; // row 1-based
    bool EditingGrid(TktGrid* grid) const;
    // The cursor after a save: down, or up on the last row.
    static void MoveAfterSave(TktGrid* grid, int row);

    QString m_listSql;
    QList<SqlValue> m_listParams;
    int m_offset = 0;
    bool m_loading = false;
    bool m_exhausted = false;
    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcAreaAttr m_mgAttr;
    TkcGridAttr m_grdAttr;
    TkcGridColAttrs m_grdCols;
    TkcGridAttr m_linesAttr;
    TkcGridColAttrs m_linesCols;
};
