/*
 * Looks up state codes: the name typed in HANNME_SA is matched anywhere in the J104 'R-003' code
 * names, and the rows come back as 주코드 and 주명, sorted by name.
 */
#include "framework/lookups/LI5702.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/DBListGrid.h"
#include "shell/KDM.h"

#include <QLabel>

TfLI5702::TfLI5702(QWidget* owner)
    : TfLookupForm(owner, QStringLiteral("fLI5702"), QStringLiteral(" ◈ 주코드 검색"),
                   QSize(541, 381)) {
    kcLabel1 = AddLabel(QStringLiteral("주 명"), QRect(4, 20, 80, 21));
    HANNME_SA = AddControl<TkcEdit>(QStringLiteral("HANNME_SA"), QRect(86, 20, 200, 21));
    SetGuide(QStringLiteral("찾고자 하시는 주명을 입력하시고 조회(F2)하세요."));
    grd = CreateResultList();
    InitSearchArea(1, QString());
    SetSearchEdit(HANNME_SA, 14);
}

TfLI5702::~TfLI5702() = default;

// An empty name gives "%%", which lists every code name of 'R-003'.
void TfLI5702::wf_Find_CA() {
    RunSearch(QStringLiteral("select CDEKEY as `주코드`, CDENME as `주명` from J104 "
                             "where JOBCDE = 'R-003' and CDENME like ? order by CDENME"),
              {SqlValue(QLatin1Char('%') + HANNME_SA->Text() + QLatin1Char('%'))});
}
