#pragma once

// The intake options master: a customer's shipper and declared-item rules, its further
// options, its own words for the services (J108) and its phone (L003.CUSTEL).

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCaptionPanel;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;
struct IntakeOptions;

class TfLB5201 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLB5201(QWidget* owner = nullptr);
    ~TfLB5201() override;

    // The bar's "조회" and "저장"; the other buttons are not shown. Only the bar reaches them:
    // the function keys run the framework's own operations, which do nothing here.
    void CAClick(QObject* Sender, TNickName Button) override;

    void wf_find_CA();
    void wf_BatchJob1();
    void cxButton3Click();
    void cxButton1Click();
    void cxComboClick();

    // Search area
    TkcPanel* SA;
    TCaptionPanel* pln1;
    QLabel* kcPanel1;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcPopEdit* LAYTYP_SA;
    TkcEdit* LAYTYPDSC_SA;
    TkcNavigator* CA;
    QLabel* cxLabel1;
    // Record area
    TkcPanel* MR;
    QLineEdit* CUSTEL_SA;
    QComboBox* ComboMultii;
    QComboBox* SIN_COMBO;
    TkcPopEdit* HSCODE_MR;
    TkcEdit* KORITM_MR;
    TkcEdit* ITMSIN_MR;
    QComboBox* cxCombo;
    QLineEdit* edit1;
    QPushButton* cxButton3;
    QPushButton* cxButton1;
    TktGrid* cxGrid2;
    QComboBox* ComboSonprn;
    QComboBox* ComboOrdprn;
    QComboBox* comopnbat;
    QComboBox* Comspncde;
    QComboBox* Comkpacket;

protected:
    void FormShow() override;

private:
    void ShowOptions(const IntakeOptions& options);
    void LoadAliases();
    QString Customer() const;
    // The alias grid's cell of a field in a data row (from 0), "" outside the rows.
    QString AliasCell(const QString& field, int dataRow) const;
    // The data row holding the service, -1 when none does.
    int AliasRowOf(const QString& service) const;

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_mrAttr;
    TkcGridAttr m_aliasAttr;
    TkcGridColAttrs m_aliasCols;
    QStringList m_serviceCodes; // W-001, as the service list was filled
    // The customer whose hidden choices the combos hold; a save for any other keeps the stored.
    QString m_loadedFor;
};
