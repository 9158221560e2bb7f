#pragma once

// 거래처마스터입력: the customers (L003) with their export data, options and the customer's one
// login, searched by code, name, agency and whether their service ended.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QMap>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLE5020 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5020(QWidget* owner = nullptr);
    ~TfLE5020() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;

    void wf_Display(bool byFind = false);
    // The 0-based index of the first grid row of the code, 0 when none.
    int wf_find_cuscde_row(const QString& code) const;
    static QString wf_remove_garoCharacter(const QString& address);
    // The option boxes from the record, the login fields from the customer's login.
    void wf_opton_setting(const QString& code);
    void btn3Click();

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    QCheckBox* CUSEND;
    TkcPopEdit* BIZSAB_SA;
    TkcEdit* BIZSABDSC_SA;
    TkcPanel* MR;
    TkcEdit* CUSCDE_MR;
    TkcEdit* CUSNME_MR;
    TkcPopEdit* CUSZIP_MR;
    TkcEdit* CUSADD_MR;
    TkcEdit* CUSAD1_MR;
    TkcEdit* CUSCTY_MR;
    TkcPopEdit* DEFZIP_MR;
    TkcEdit* DEFADD_MR;
    TkcEdit* DEFAD1_MR;
    TkcPopEdit* MULZIP_MR;
    TkcEdit* MULADD_MR;
    TkcPopEdit* BIZSAB_MR;
    TkcEdit* BIZSABDSC_MR;
    QCheckBox* CTCBAE_CB; // " 송장업로드"
    QCheckBox* JPSANG_CB; // "선입금적용여부"
    QCheckBox* BISGBN_CB; // "데이터 수정/삭제 권한 추가"
    QGroupBox* LoginBox;  // "거래처 아이디/패스워드 입력"
    QLineEdit* IDENME_MG;
    QLineEdit* PASSWD_MG;
    QPushButton* btn3;
    TkcPanel* DG;
    TktGrid* grd;

private:
    // The record area's fields by column.
    QMap<QString, QString> Record() const;
    void SetOption(const QString& column, bool on);
    void OptionClick(QCheckBox* box, const QString& column);
    void PostalSearch(TkcPopEdit* zip, TkcEdit* address, TkcEdit* detail);
    // The list of the search, the cursor and the record area on the code's row (the first row
    // without a code); a code the search does not list has its row added.
    void LoadList(const QString& code);
    // The 1-based grid row of the code, 0 when none.
    int RowOf(const QString& code) const;
    void ShowRow(int row);
    bool IsBranch() const;

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_mrAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
};
