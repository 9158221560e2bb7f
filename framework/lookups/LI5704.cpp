/*
 * Looks up US ZIP codes on the shared lookup form. FormShow fills the state box from the J104
 * 'R-003' names. wf_Find_CA matches the typed city anywhere and the chosen state whole, and
 * returns ZIP code, city and state code sorted by city.
 */
#include "framework/lookups/LI5704.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/DBListGrid.h"
#include "shell/KDM.h"

#include <QComboBox>
#include <QLabel>

TfLI5704::TfLI5704(QWidget* owner)
    : TfLookupForm(owner, QStringLiteral("fLI5704"), QStringLiteral(" ◈ 우편번호코드 검색"),
                   QSize(541, 381)),
      INC_QRY(fKDM ? &fKDM->db : nullptr) {
    kcLabel2 = AddLabel(QStringLiteral("주명"), QRect(4, 6, 60, 21));
    chk_doo = AddControl<QComboBox>(QStringLiteral("chk_doo"), QRect(66, 6, 160, 21));
    chk_doo->addItem(kAll);
    kcLabel1 = AddLabel(QStringLiteral("도시명"), QRect(4, 34, 60, 21));
    CITYNM_SA = AddControl<TkcEdit>(QStringLiteral("CITYNM_SA"), QRect(66, 34, 200, 21));
    SetGuide(QStringLiteral("찾고자 하시는  도시명을 입력하시고 조회(F2)하세요."));
    grd = CreateResultList();
    InitSearchArea(1, QString());
    SetSearchEdit(CITYNM_SA, 14);
}

TfLI5704::~TfLI5704() = default;

void TfLI5704::FormShow() {
    // The state list is loaded before the base FormShow runs, so it is in place when the form
    // appears; the query sets no order, so the names come as the database returns them.
    FillChoices(chk_doo, INC_QRY, QStringLiteral("select CDENME from J104 where JOBCDE = 'R-003'"));
    TfLookupForm::FormShow();
}

void TfLI5704::wf_Find_CA() {
    // A chosen state is matched whole: "Virginia" must not bring West Virginia's ZIP codes.
    // "전체" matches every state that has a name, so ZIP codes of unknown states stay out.
    const QString state =
        chk_doo->currentText() == kAll ? QStringLiteral("%") : chk_doo->currentText();
    RunSearch(QStringLiteral(
                  "select A.ZIPCDE as `우편번호`, A.CITY as `도시명`, A.STATE as `주코드` "
                  "from J771 A left outer join J104 B on B.JOBCDE = 'R-003' and "
                  "B.CDEKEY = A.STATE where A.CITY like ? and B.CDENME like ? order by A.CITY"),
              {SqlValue(QLatin1Char('%') + CITYNM_SA->Text() + QLatin1Char('%')), SqlValue(state)});
}
