#pragma once

// The sender/receiver data search: shipments found by the beginning of the receiver's name, part
// of a receiver phone or the customer's order code, in one read-only list; a double-click opens
// the shipment on the tracking screen.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"
#include "tracking/DeliveryQuery.h"

class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;
class QLabel;

class TfLI5127 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLI5127(QWidget* owner = nullptr);
    ~TfLI5127() override;

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcCalEdit* FRMDAT_SA;
    TkcCalEdit* TOODAT_SA;
    QLabel* CUSCDE_Label;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcEdit* MEMNME_SA;
    TkcEdit* OWNTEL_SA;
    TkcEdit* ORDCDE_SA;
    TkcNumEdit* NumTotCount;
    TkcPanel* DG;
    TktGrid* grd;
    RemoteDataset SA_QRY;

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_Display(); }
    void wf_Display();
    void grdDblClick();

    // The search as the fields and the session give it.
    ReceiverSearch Search() const;

private:
    void BuildSearchArea();
    void BuildGrid();

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
