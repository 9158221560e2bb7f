#pragma once

// Shipper titles: a customer's further sender names and addresses (L008), each under a code
// "AA" to "ZZ", edited row by row in a grid. Order creation offers them for a batch.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QString>

class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLE1120 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE1120(QWidget* owner = nullptr);
    ~TfLE1120() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    void wf_LoadShippers();
    void grdEnter();
    void grdExit();
    void grdEndRowEdit(int DataRow, bool& Cancel);
    void grdEllipsClick(int ACol, int ARow, QString& Value);
    void grdKeyDown(int& Key, Qt::KeyboardModifiers Shift);

    static QString wf_remove_garoCharacter(const QString& text);
    static QString wf_NextSndcde(const QString& highest);

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcPanel* DG;
    TktGrid* grd;

private:
    // The postal-code search for the cell's row; the chosen address goes into the row as typed.
    void LookupPostalCode(int ACol, int ARow);
    int Col(const char* field) const;

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
