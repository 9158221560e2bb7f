#pragma once

// Single-waybill entry: staff and customers enter international shipments one waybill at a time
// into the single-entry batch 998, list a customer's single entries of a date range, edit,
// delete and tick them, and print them on the label sheet or the record's waybill on its EMS
// form.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "waybill/SingleWaybillSave.h"

#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class RemoteDataset;
class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;
struct PrintFormSettings;

class TfLE5103 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5103(QWidget* owner = nullptr);
    ~TfLE5103() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;
    void wf_Print_CA() override;
    void wf_Nick1_CA() override { wf_nick1_CA(); }
    void wf_nick1_CA();

    void wf_Display();
    void wf_Display_L109(const QString& duncde);
    // The printer settings the screen keeps from its start (the print mode among them).
    static void wf_PrintForm_Find();
    // Forgets what the program kept: the settings read at start and the print selection.
    static void ResetKeptState();

    int wf_DAAJNG_Index(const QString& text) const;
    int wf_GWANSE_Index(const QString& text) const;
    int wf_WONSAN_Index(const QString& text) const;

    // The grid's popup "전체선택" and "전체취소".
    void N4Click();
    void N5Click();

    TkcNavigator* CA;
    QLabel* Panel1;
    // Search area
    TkcPanel* SA;
    TkcCalEdit* ADDDAT_SA;
    TkcCalEdit* ADDDA1_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    QLabel* lblCUSCDE_SA;
    // Record area
    TkcPanel* MR;
    QLabel* lblCUSCDE_MR;
    TkcPopEdit* CUSCDE_MR;
    TkcEdit* CUSNME_MR;
    TkcCalEdit* ADDDAT_MR;
    TkcNumEdit* ADMCHH_MR;
    TkcNumEdit* ADMSER_MR;
    TkcEdit* DUNCDE_MR;
    TkcEdit* SNDNME_MR;
    TkcPopEdit* SNDZIP_MR;
    TkcEdit* SNDAD1_MR;
    TkcEdit* SNDAD2_MR;
    TkcEdit* SNDCTY_MR;
    TkcEdit* SNDADD_MR;
    TkcEdit* SNDTEL_MR;
    TkcEdit* MEMNME_MR;
    TkcEdit* OWNZIP_MR;
    TkcEdit* OWNAD1_MR;
    TkcEdit* OWNAD2_MR;
    TkcEdit* OWNAD3_MR;
    TkcEdit* OWNAD4_MR;
    TkcEdit* OWNAD5_MR;
    TkcEdit* OWNADD_MR;
    std::array<TkcEdit*, 4> OWNTE_MR{}; // OWNTE1_MR .. OWNTE4_MR
    TkcPopEdit* GUKGAA_MR;
    TkcEdit* GUKNME_MR;
    TkcPopEdit* SERGBN_MR;
    TkcEdit* SERNME_MR;
    TkcEdit* ADMEMO_MR;
    TkcEdit* GWANSE_MR;
    TkcPopEdit* ITMTYP_MR;
    TkcEdit* ITMTYPDSC_MR;
    TkcEdit* ITMGBN_MR;
    TkcEdit* DAAJNG_MR;
    TkcEdit* CHNCDE_MR;
    TkcEdit* ITMLST_MR;
    TkcNumEdit* ORDQTY_MR;
    TkcNumEdit* ORDAMT_MR;
    TkcNumEdit* AIRAMT_MR;
    TkcNumEdit* CHUAMT_MR;
    TkcNumEdit* HALRAT_MR;
    TkcNumEdit* WONAMT_MR;
    TkcEdit* GIPDAT_MR;
    TkcEdit* OWNEML_MR;
    TkcNumEdit* DOOAMT_MR;
    TkcNumEdit* CHUAM2_MR;
    TkcNumEdit* WONAM2_MR;
    TkcNumEdit* SGAROO_MR;
    TkcNumEdit* SSEROO_MR;
    TkcNumEdit* HEIGHT_MR;
    TkcNumEdit* BOOAMT_MR;
    TkcNumEdit* WEIGH2_MR;
    TkcNumEdit* ITMAMT_MR;
    TkcEdit* ENTCDE_MR;
    TkcEdit* ENTTME_MR;
    TkcEdit* PIKCHK_MR;
    TkcEdit* INNENDDSC_MR;
    std::array<TkcPopEdit*, 3> HSCOD_MR{}; // HSCOD1_MR .. HSCOD3_MR
    std::array<TkcEdit*, 3> HSCOM_MR{};    // HSCOM1_MR .. HSCOM3_MR
    TkcEdit* ORDCDE_MR;
    TkcNumEdit* WEIGHT_MR;
    // Controls of the record area that its statements do not carry; the save copies them.
    QCheckBox* cb2;
    QComboBox* ITMGBN_CM;
    QComboBox* DAAJNG_CM;
    QComboBox* GWANSE_CM;
    QComboBox* WONSAN_CM;
    QLineEdit* WEIGHT_M; // grams
    std::array<QLineEdit*, 3> ITMLS_M{};
    std::array<QLineEdit*, 3> ITMSI_M{};
    std::array<QLineEdit*, 3> ORDCD_M{};
    std::array<QSpinBox*, 3> ORDQT_M{};
    std::array<QLineEdit*, 3> ORDAM_M{};
    // Grid area
    TkcPanel* DG;
    TktGrid* grd;
    QMenu* PopupMenu1;

protected:
    void FormShow() override;
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;

private:
    bool IsCustomerUser() const;
    // A confirmation with a Yes button, captioned "확인", owned by the parent form.
    void Confirm(const QString& text);
    void ShowDataError(QWidget* focusTo);
    void ResetItemControls();
    void MarkEdited();
    void ImplicitNew();
    void RecallReceiver();
    void SenderDefaults();
    void CheckSenderPhone();
    // False when the postal code has no state (told to the user).
    bool UsStateLookup();
    void SenderZipSearch();
    void CountrySearch();
    void GridRowChanged(int newRow);
    // The grid's text of a field in a data row (from 0).
    QString Cell(const QString& field, int dataRow) const;
    void SetMark(int dataRow, const QString& mark);
    // A click or Space on the grid cell: the mark of the row's 출력 cell turned over in browse
    // state; false when the cell is no mark.
    bool ToggleMark(int gridRow, int col);
    // The record area and the item lines as typed, for the save.
    SingleWaybill::Waybill Collected() const;
    // What the save derived, back into the record area.
    void ShowDerived(const SingleWaybill::Waybill& w);
    QWidget* FocusOf(SingleWaybill::Focus focus) const;
    // The record area's edits and the fields of the save they carry.
    std::vector<std::pair<QLineEdit*, QString SingleWaybill::Waybill::*>> TextFields() const;
    std::vector<std::pair<TkcNumEdit*, Decimal SingleWaybill::Waybill::*>> NumberFields() const;
    bool PrintWaybills(const PrintFormSettings& settings, const QStringList& ticked);

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_mrAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    bool m_loading = false;
    std::unique_ptr<RemoteDataset> qry;
};
