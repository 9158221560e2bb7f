#pragma once

// The order-sheet matching master: per customer and layout, the header row of the customer's
// workbook (J119), which column feeds which order field (J118) and the layout's upload options
// (J117). Headers are dragged from the list on the left onto the fields on the right.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class LayoutMaster;
struct LayoutField;
class QCheckBox;
class QComboBox;
class QRect;
class QFrame;
class QProgressBar;
class QLabel;
class QLineEdit;
class QPushButton;
class TkcEdit;
class TkcNavigator;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLE1118 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE1118(QWidget* owner = nullptr);
    ~TfLE1118() override;

    TkcNavigator* CA = nullptr;
    QComboBox* cxCombo = nullptr;     // the standard layouts of SYS0001
    QPushButton* cxButton1 = nullptr; // "표준레이아웃자동생성"
    TkcPanel* SA = nullptr;
    TkcPopEdit* CUSSLN_SA = nullptr;
    TkcEdit* CUSSLNDSC_SA = nullptr;
    QPushButton* BitBtn1 = nullptr; // "레이아웃 추가"
    QPushButton* BitBtn2 = nullptr; // "레이아웃 삭제"
    QLabel* LayoutLabel = nullptr;  // "엑셀 레이아웃": the add dialog opens here
    QLabel* CustomerLabel = nullptr;
    TkcPopEdit* CUSCDE_SA = nullptr;
    TkcEdit* CUSNME_SA = nullptr;
    QComboBox* ComboBox2 = nullptr; // upload condition
    QLineEdit* SONOUT_MR = nullptr; // waybill column
    TkcPopEdit* GUKGAA_SA = nullptr;
    TkcEdit* GUKNME_SA = nullptr;
    QPushButton* BitBtn4 = nullptr; // "매칭조건 저장"
    QLineEdit* GUUMSK_SA = nullptr;
    QCheckBox* MUKGBN_SA = nullptr;
    QComboBox* ComboMUKFIL = nullptr;
    QComboBox* Combomuksrt = nullptr;
    QPushButton* cxButton2 = nullptr; // "양식다운로드"
    TkcPanel* DG = nullptr;
    TktGrid* grd = nullptr; // header list
    QFrame* Pln = nullptr;  // shown while the header list is saved
    QProgressBar* Gauge1 = nullptr;
    TkcPanel* DDG = nullptr;
    TktGrid* grd1 = nullptr; // matching

    // The browser, replaceable where no desktop is at hand.
    std::function<bool(const QUrl&)> OpenUrl;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;
    void wf_Nick1_CA() override;
    void wf_Nick2_CA() override;
    void wf_Nick3_CA() override;
    void CAClick(QObject* Sender, TNickName Button) override;

    void wf_Display();
    void wf_Grd1_Display();
    void wf_combox2();
    // Reads the header row of the workbook and saves it as the layout's header list.
    void wf_Grd_Display(const QString& fileName);
    // Matches the header in grd's data row headerRow (0-based) to grd1's data row fieldRow.
    void grd1DragDrop(int headerRow, int fieldRow);
    void MUKGBN_SAClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void cxButton1Click();
    void cxButton2Click();
    void wf_sampe_save();
    void wf_Template_Write(const QString& fileName);
    // The template file chosen last, ".XLSX" appended; kept until the next download.
    const QString& TemplateFile() const { return m_templateFile; }

    // The n-th part (from 0) of a text cut at "+", ",", ".", ":" and ";".
    static QString wf_Item_Part(const QString& text, int n);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildAreas();
    void BuildGrids();
    TktGrid* GridArea(TkcPanel*& area, TkcAreaAttr& areaAttr, TkcGridAttr& gridAttr,
                      const QString& name, const QRect& place, const QString& table, int index,
                      TkcGridColAttrs& columns);
    // The layout number of the search area when it is a whole number; otherwise tells the user
    // and gives nothing, so no statement carries the text.
    std::optional<int> LayoutNumber();
    bool RequireCustomer();
    bool RequireLayout();
    bool Confirm(const QString& text);
    void ShowError(const std::exception& e);
    // Runs one operation of the layout rules; a failure (rolled back by them) is shown and
    // answers false.
    bool Guarded(const std::function<void(LayoutMaster&)>& work);
    void SaveHeaders(const QStringList& names, const QStringList& letters);
    void ShowProgress();
    void HideProgress();
    // The matching grid's rows.
    QList<LayoutField> Fields() const;
    void FillStandardLayouts();
    QString GridText(TktGrid* g, const QString& field, int dataRow) const;
    int GridRows(TktGrid* g) const;
    void EndRowEdit(int dataRow, bool& cancel);

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcAreaAttr m_ddgAttr;
    TkcGridAttr m_grdAttr;
    TkcGridAttr m_grd1Attr;
    QString m_twoRow; // TWOROW as read with the layout
    QString m_templateFile;
};
