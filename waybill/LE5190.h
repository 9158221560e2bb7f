#pragma once

// The cover-sheet waybill print: picked-up shipments listed by date, customer, service, country
// and fee state. The first pass registers the fees of the ticked EMS shipments (fare, EMS number
// and volume fare), the second prints their EMS waybills through the user's EMS print form on
// the chosen printer and marks them printed.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"

#include <QString>

class QComboBox;
class QMenu;
class QProgressBar;
class QRadioButton;
class TkcCalEdit;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLE5190 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5190(QWidget* owner = nullptr);
    ~TfLE5190() override;

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcCalEdit* ADDDAT_SA;
    TkcCalEdit* ADDDA1_SA;
    QComboBox* Combodat; // "등록일자" or "접수일자"
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcPopEdit* WUNTYP_SA;
    TkcEdit* WUNTYPDSC_SA;
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    QRadioButton* cxRadio0; // "미등록"
    QRadioButton* cxRadio1; // "등록"
    QComboBox* cxComboBox1; // the printer
    QProgressBar* Gauge2;
    TkcPanel* DG;
    TktGrid* grd;
    QMenu* PopupMenu1;
    RemoteDataset QRY;

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_SearchList(); }
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override {}
    void wf_Print_CA() override {}
    void wf_Nick1_CA() override { wf_RegisterFees(); }
    void wf_Nick2_CA() override { wf_PrintCovers(); }
    void wf_Nick3_CA() override {}

    void wf_SearchList();
    void wf_RegisterFees();
    void wf_PrintCovers();
    // Prints one waybill through the user's EMS form; False when nothing printed it.
    bool wf_PrintByForm(const QString& service, const QString& number);

    // The tick of a data row (from 0) flipped; every row ticked; every tick taken off.
    void ToggleTick(int dataRow);
    void N4Click();
    void N5Click();
    // The printer combo's choice, stored as CurPrintName when it differs.
    void cxComboBox1PropertiesChange();

    bool Registered() const; // the fee state "등록"
    bool Busy() const { return m_busy; }
    QString Cell(const char* field, int dataRow) const;

    static QString SettingsText();

protected:
    // Entering the grid makes it the navigator's area; leaving it while a row is in edit ends
    // the edit as the save does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSearchArea();
    void BuildGrid();
    void SetCell(const char* field, int dataRow, const QString& value);

    TkcAreaAttr m_saAttr, m_dgAttr;
    TkcGridAttr m_grdAttr;
    TkcGridColAttrs m_grdCols;
    QString m_printerName; // CurPrintName as last stored
    bool m_busy = false;
    // Set while the grid handles a key: the cursor reaching a tick cell by keyboard flips it.
    bool m_keyMove = false;
};
