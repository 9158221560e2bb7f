#pragma once

// The settlement data inquiry: the waybills taken in over at most 31 days with their sizes,
// chargeable weight, service, country, zone and charge, the number of rows and the total amount,
// and the list saved as a workbook of the texts shown, which is then opened. A branch user's
// search is his agency's, a customer user's his own.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/Decimal.h"
#include "terminal/SettlementList.h"

#include <QString>
#include <QUrl>

#include <functional>

class ListGrid;
class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;

class TfLI5136 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLI5136(QWidget* owner = nullptr);
    ~TfLI5136() override;

    void wf_InitForm() override;
    // The range check, then the search.
    void wf_Find_CA() override;
    void wf_Nick1_CA() override { wf_nick1_ca(); }
    void wf_Display();
    // The workbook save.
    void wf_nick1_ca();
    // The file chosen in the save dialog, ".xlsx" added; empty when cancelled.
    QString wf_Open_Dialog();
    // The column of that name, -1 when there is none.
    int grdcol(const QString& name) const;
    // The search as the boxes and the session give it.
    SettlementList::Filter Filter() const;
    // The exact sum of the rows' TOTAMT shown in totamt_mr.
    const Decimal& TotalAmount() const { return m_total; }

    // Seam: the opening of the saved file (the desktop's handler).
    std::function<bool(const QUrl&)> OpenUrl;

    static inline const QString kSaved = QStringLiteral("완료되었습니다 .");
    static inline const QString kSearchFirst = QStringLiteral(" 조회를 한 다음 작업해 주세요 .");
    static inline const QString kTooLong =
        QStringLiteral("조회일자 기간은 31일 범위 이내여야 합니다. ");
    static inline const QString kNoDate = QStringLiteral("조회일자를 입력하여 주세요");
    static inline const QString kNotFound = QStringLiteral("조건에 맞는 자료가 없습니다.");

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcCalEdit* FRMDAT_SA;
    TkcCalEdit* TOODAT_SA;
    TkcPopEdit* BIZSAB_SA;
    TkcEdit* BIZSABDSC_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcPanel* dg;
    ListGrid* grd;
    TkcNumEdit* NumTotCount;
    TkcNumEdit* totamt_mr;

protected:
    void FormShow() override;

private:
    void WriteWorkbook(const QString& path) const;

    Decimal m_total;
    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
};
