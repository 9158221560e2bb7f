#pragma once

// The delivery data inquiry: the shipments of up to 31 days by registration or receipt date,
// narrowed by customer, service, layout, agency, direction, country, master and waybill number;
// a detail list read 5000 rows at a time, or the daily totals; and the whole result written to a
// tab-separated text file. A double-click opens a shipment on the tracking screen.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"
#include "tracking/DeliveryQuery.h"

#include <QList>
#include <QString>

class DeliveryFilterModel;
class DeliveryListModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLI5135 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLI5135(QWidget* owner = nullptr);
    ~TfLI5135() override;

    TkcNavigator* CA;
    TkcPanel* SA;
    QComboBox* Combodat; // 0 registration date, 1 receipt date
    TkcCalEdit* FRMDAT_SA;
    TkcCalEdit* TOODAT_SA;
    QLabel* CUSCDE_Label;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcPopEdit* WUNTYP_SA;
    TkcEdit* WUNTYPDSC_SA;
    TkcPopEdit* CUSSLN_SA;
    TkcEdit* CUSSLNDSC_SA;
    TkcEdit* LAYNME_SA; // hidden, never filled
    QCheckBox* cb3;     // not yet registered
    QCheckBox* cb4;     // registered
    QLabel* BIZSAB_Label;
    TkcPopEdit* BIZSAB_SA;
    TkcEdit* BIZSABDSC_SA;
    QLabel* Combo_Label;
    QComboBox* Combo;      // the carriers
    QRadioButton* baegbn1; // outbound
    QRadioButton* baegbn2; // inbound
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    TkcEdit* DUNCDE_SA;
    TkcEdit* REVNUM_SA;
    QRadioButton* cxradio1; // master number on the waybill
    QRadioButton* cxradio2; // pouch master number (M010)
    TkcNumEdit* NumTotCount;
    TkcNumEdit* NumCurCount;
    QToolButton* SpeedButton2;
    QFrame* pln;
    QLabel* Label8;
    QTabWidget* pc1;
    QTableView* cxGridTableView1;
    DeliveryListModel* detail;
    DeliveryFilterModel* detailFilter;
    TkcPanel* DDG;
    TktGrid* grd2;
    RemoteDataset sa_qry;
    RemoteDataset qry_J104;

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_Display(); }
    void wf_Nick2_CA() override;
    void wf_Display();
    void wf_AddDisplay_Grd();
    // The chosen file with ".xls" added when missing; empty when cancelled.
    QString wf_Open_Dialog();
    void wf_Save_Exl3(const QString& fileName);
    int grdcol2(const QString& name) const;
    void CUSSLN_SAEnter();
    void cxGridTableView1DblClick();
    void SpeedButton2Click();

    // The search as the controls and the session give it.
    DeliveryFilter Filter() const;
    bool Exporting() const { return m_exporting; }
    const QString& ExportFile() const { return m_exportFile; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSearchArea();
    void BuildDetail();
    void BuildDaily();
    void DisplayDaily(const DeliveryFilter& filter);
    int LoadPage(int offset);
    void CheckLastRecord();

    // The detail statement kept for its following pages, and where the next page starts.
    QString m_listSql;
    QList<SqlValue> m_listParams;
    int m_offset = 0;
    bool m_loading = false;
    bool m_exporting = false;
    QString m_exportFile;
    int m_colDuncde = -1;

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcAreaAttr m_ddgAttr;
    TkcGridAttr m_dailyAttr;
    TkcGridColAttrs m_dailyCols;
};
