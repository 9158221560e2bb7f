#pragma once

// The daily pickup statement: a sales agency's customers' credit parcels taken in over a range
// of dates, per day and customer or per customer, under one totals row. A double click on a row
// opens the waybills behind it (TfLW5134).

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "tracking/PickupStatement.h"

class QRadioButton;
class TkcCalEdit;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLI5145 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLI5145(QWidget* owner = nullptr);
    ~TfLI5145() override;

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcCalEdit* FRMDAT_SA;
    TkcCalEdit* TOODAT_SA;
    QRadioButton* RB1;
    QRadioButton* RB2;
    TkcPopEdit* GIPSAB_SA;
    TkcEdit* GIPNME_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcPanel* DG;
    TktGrid* grd;

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_SearchDaily(); }
    void wf_SearchDaily();
    void GIPSAB_SAExit();
    void RB1Click();
    void RB2Click();
    // The detail of the current row; none on the totals row or an empty list.
    void grdDblClick();

    // The current row's cell of a field, "" when there is none.
    QString CurrentCell(const QString& field) const;
    // The intake days the current row counts, as the list on screen was searched.
    PickupStatement::Days CurrentDays() const;

protected:
    void FormShow() override;

private:
    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    PickupStatement::Filter m_listed;
};
