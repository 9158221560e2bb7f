#pragma once

// The waybill print list: one customer's shipments of one receipt date, batch by batch, ticked
// and printed as waybills and labels. The upper grid lists the day's intake batches under a
// totals row, the lower one the shipments of the chosen batch (or of all of them on the totals
// row). The print run checks the customer's account and the client version, prices a new issue,
// prints through the forms of the user's printer settings and marks what printed.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/PrintListLink.h"
#include "waybill/PrintSelection.h"

#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLR5112 : public TSuperForm, public PrintListLink {
    Q_OBJECT

public:
    explicit TfLR5112(QWidget* owner = nullptr);
    ~TfLR5112() override;

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcCalEdit* FRMDAT_SA;
    TkcPopEdit* CUSCDE_SAEdit; // CUSCDE_SA; the link's reader carries the plain name
    TkcEdit* CUSNME_SA;
    TkcEdit* ADMCHH_SA; // hidden: the batch to land on after a search
    QLabel* lblCUSCDE_SA;
    QRadioButton* RBS1; // "신규발행"
    QRadioButton* RBS2; // "재발행"
    QRadioButton* radio1;
    QRadioButton* radio2;
    QRadioButton* radio3;
    QRadioButton* radio4;
    QRadioButton* radio5;
    QComboBox* Combo1;      // hidden carrier filter
    QPushButton* cxButton1; // "여백조정"
    QFrame* Panel1;
    TkcNumEdit* Topmar;
    TkcNumEdit* leftmar;
    QPushButton* cxButton2; // "저장"
    QPushButton* cxButton3; // "닫기"
    QLabel* Label1;
    TkcPanel* DG;
    TktGrid* grd;
    TkcPanel* MG;
    TktGrid* grd1;
    QMenu* PopupMenu1;
    QTimer* Timer1;
    RemoteDataset SA_QRY;
    RemoteDataset qry;

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_Search_Batch(); }
    void wf_Print_CA() override;
    void wf_Nick1_CA() override;
    void wf_Search_Batch();
    void wf_Load_Detail();
    void wf_Refresh_Batch();
    void wf_grid_rowcoloor_add(TktGrid* grid);
    // Pop-up menu items.
    void MarkSelected(bool mark);
    void MarkAll(bool mark);
    void OpenFindNumber();
    void OpenGiftRegistration();
    // The check column's click.
    void ToggleMark(int dataRow);
    // The margin panel.
    void cxButton1Click();
    void cxButton2Click();
    // The checked sort button's name, "radio1" .. "radio5".
    QString SortButton() const;
    bool Busy() const { return m_busy; }

    // PrintListLink
    void SetFRMDAT_SA(const QString& date) override;
    void SetCUSCDE_SA(const QString& code) override;
    void SetCUSNME_SA(const QString& name) override;
    void SetADMCHH_SA(const QString& batch) override;
    void CheckRBS1() override;
    void CheckRBS2() override;
    QString CUSCDE_SA() const override;
    QString Caption() const override { return windowTitle(); }
    int WaybillRowCount() const override;
    QString WaybillCell(const QString& field, int row) const override;
    void SetWaybillCell(const QString& field, int row, const QString& value) override;
    void RepaintWaybills() override;
    void WaybillRowToTop(int row) override;
    void SelectWaybillRow(int row) override;
    void FocusWaybills() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildSearchArea();
    void BuildGrids();
    TktGrid* ListGrid(TkcPanel*& area, TkcAreaAttr& attr, TAreaMode mode, const QString& name,
                      const QRect& at);
    void InitListGrid(TktGrid* grid, TkcPanel* area, TkcGridAttr& attr, TkcGridColAttrs& cols);
    void grdRowChanged();
    void sortClicked(QRadioButton* button);
    bool IsCustomerUser() const;
    void Confirm(const QString& text);
    // An error no step of the run names, told as the data layer gave it.
    void ShowError(const QString& text);
    // The conditions every list shares: print state and carrier, after "A.".
    QString StateAndCarrierSql(QList<SqlValue>& params) const;
    // The batch rows of the search (exclude994Only false) or the refresh, with the totals row.
    int FillBatches(bool refresh);
    // The run's steps after the checks; false when it stopped with a message.
    bool PriceTicked();
    void PrintTicked(const PrintFormSettings& settings);
    void MarkPrinted(const QString& number);
    QString Cell(const char* field, int dataRow) const;
    void SetCell(const char* field, int dataRow, const QString& value);

    TkcAreaAttr m_saAttr, m_dgAttr, m_mgAttr;
    TkcGridAttr m_grdAttr, m_grd1Attr;
    TkcGridColAttrs m_grdCols, m_grd1Cols;

    // Per screen: the carrier code of Combo1's choice and whether one is chosen ("전체" is
    // none), the carrier list, the selection handed to the order-sheet form, the batch row to
    // come back to, the busy mark.
    QString m_carrier;
    bool m_carrierChosen = false;
    QStringList m_carrierNames, m_carrierCodes;
    PrintSelection m_selection;
    int m_bookmark = 2;
    bool m_busy = false;
};
