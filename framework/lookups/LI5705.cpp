/*
 * Runs a country-code lookup whose result list is a TktGrid built here on its own TkcPanel.
 * wf_Find_CA searches R001 by code or by name. LoadRows fills the grid and rewrites the two shown
 * EMS columns with what ShownServiceZone picks. TakeRow copies the chosen row's code and name into
 * the hidden GUKGAA_MR and GUKNME_MR for the caller.
 */
#include "framework/lookups/LI5705.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"

#include <QLabel>

// An "X" in the service column, in either case, is shown as it is; otherwise the zone is shown, or
// the country code when the zone is empty. Example: "Y", "", "JP" gives "JP", while "x", "3", "JP"
// gives "x".
QString ShownServiceZone(const QString& served, const QString& zone, const QString& country) {
    if (served.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) return served;
    return zone.isEmpty() ? country : zone;
}

namespace {

// Index of "국가코드" in cxRadio; name search is the starting choice.
constexpr int kByCode = 0;

} // namespace

TfLI5705::TfLI5705(QWidget* owner)
    : TfLookupForm(owner, QStringLiteral("fLI5705"), QStringLiteral(" ◈ 국가코드 검색"),
                   QSize(541, 381)) {
    cxRadio =
        AddControl<TRadioGroup>(QStringLiteral("cxRadio"), QRect(4, 0, 220, 30),
                                QStringList{QStringLiteral("국가코드"), QStringLiteral("국가명")});
    cxRadio->SetItemIndex(1);
    kcLabel1 = AddLabel(QStringLiteral("코드/코드명"), QRect(4, 34, 80, 21));
    GUKNME_SA = AddControl<TkcEdit>(QStringLiteral("GUKNME_SA"), QRect(86, 34, 200, 21));
    // Hidden edits with no geometry; they only carry the chosen row to the caller.
    GUKGAA_MR = AddControl<TkcEdit>(QStringLiteral("GUKGAA_MR"), QRect());
    GUKGAA_MR->hide();
    GUKNME_MR = AddControl<TkcEdit>(QStringLiteral("GUKNME_MR"), QRect());
    GUKNME_MR->hide();
    SetGuide(QStringLiteral("찾고자 하시는 국가명을 입력하시고 조회(F2)하세요."));
    InitSearchArea(1, QStringLiteral("L222"));
    SetSearchEdit(GUKNME_SA, 14);

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    // The panel fills the form below Label1, with a 4-pixel margin on each side.
    const int top = Label1->geometry().bottom() + 4;
    DG->setGeometry(4, top, width() - 8, height() - top - 4);
    grd = new TktGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, DG->width(), DG->height());

    // COLCNT numbers the rows itself (itAutoRowCount), so the query does not supply it.
    m_cols.add(gridColumn(QStringLiteral("행번"), QStringLiteral("COLCNT"), 35,
                          {.align = alCenter,
                           .readOnly = true,
                           .input = itAutoRowCount,
                           .dataType = dttNumeric,
                           .length = 3,
                           .backColor = 0xFFF4F0}));
    // The list only shows its columns.
    m_cols.add(gridColumn(QStringLiteral("국가코드"), QStringLiteral("GUKGAA"), 40,
                          {.align = alCenter, .input = itNone, .length = 100}));
    m_cols.add(gridColumn(QStringLiteral("국가명"), QStringLiteral("GUKNME"), 130,
                          {.input = itNone, .length = 100}));
    m_cols.add(gridColumn(QStringLiteral("EMS권역"), QStringLiteral("SERG04"), 60,
                          {.input = itNone, .length = 100}));
    m_cols.add(gridColumn(QStringLiteral("EMS(PM)"), QStringLiteral("SERG05"), 60,
                          {.align = alCenter, .input = itNone, .length = 100}));
    // The zone columns stay hidden; LoadRows reads them to fill the shown SERG04 and SERG05
    // columns.
    m_cols.add(gridColumn(QStringLiteral("EMS권역"), QStringLiteral("SERG04G"), 100,
                          {.align = alCenter, .visible = false, .input = itNone, .length = 100}));
    m_cols.add(gridColumn(QStringLiteral("EMS(PM)"), QStringLiteral("SERG05G"), 100,
                          {.visible = false, .input = itNone, .length = 100}));

    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("R001_BA");
    DG->init(m_dgAttr);
    m_gridAttr.ParentArea = DG;
    m_gridAttr.GridType = gtListBox;
    m_gridAttr.EntryType = etNone;
    m_gridAttr.FocusBackColor = clYellow;
    m_gridAttr.FocusForeColor = clBlack;
    grd->init(&m_gridAttr, &m_cols);
    // The grid built here is handed to the form as its result list.
    SetResultList(grd);
}

TfLI5705::~TfLI5705() = default;

void TfLI5705::FormShow() {
    // Centres the form on the owner's top-level window before the base FormShow runs.
    if (QWidget* owner = parentWidget()) {
        const QWidget* form = owner->window();
        move(form->mapToGlobal(form->rect().center()) - rect().center());
    }
    TfLookupForm::FormShow();
}

void TfLI5705::wf_Find_CA() {
    // The column comes from this fixed pair, never from the user.
    const QString column =
        cxRadio->ItemIndex() == kByCode ? QStringLiteral("A.GUKGAA") : QStringLiteral("A.GUKNME");
    // Only countries with an R001_BA row are found, and never KR. The R019 zones are optional for
    // each service, so SERG04G or SERG05G may be empty. %1 fills both the filter and the sort.
    RunSearch(QStringLiteral("select A.GUKGAA, A.GUKNME, A.ENGNME, B.SERG04, B.SERG05, "
                             "C.GUNYOK as SERG04G, D.GUNYOK as SERG05G from R001 A "
                             "join R001_BA B on B.GUKGAA = A.GUKGAA "
                             "left join R019 C on C.GUKGAA = A.GUKGAA and C.SERGBN = '04' "
                             "left join R019 D on D.GUKGAA = A.GUKGAA and D.SERGBN = '05' "
                             "where %1 like ? and A.GUKGAA <> 'KR' order by %1")
                  .arg(column),
              {SqlValue(QLatin1Char('%') + GUKNME_SA->Text() + QLatin1Char('%'))});
}

void TfLI5705::LoadRows() {
    // Runs after the rows are loaded. Each shown EMS cell is replaced in place, so its raw value
    // is gone from the grid afterwards.
    grd->SelectFromDB2(&qry);
    const int code = grd->FindCi(QStringLiteral("GUKGAA"));
    const auto shown = [&](const QString& served, const QString& zone) {
        const int s = grd->FindCi(served);
        const int z = grd->FindCi(zone);
        for (int r = 0; r < grd->RecordCount(); ++r)
            grd->SetCellOfTextArray(ShownServiceZone(grd->GetCellOfTextArray(s, r).toString(),
                                                     grd->GetCellOfTextArray(z, r).toString(),
                                                     grd->GetCellOfTextArray(code, r).toString()),
                                    s, r);
    };
    shown(QStringLiteral("SERG04"), QStringLiteral("SERG04G"));
    shown(QStringLiteral("SERG05"), QStringLiteral("SERG05G"));
}

void TfLI5705::TakeRow() {
    // The data row is one less than CursorRow.
    const int r = grd->CursorRow() - 1;
    GUKGAA_MR->SetText(
        grd->GetCellOfTextArray(grd->FindCi(QStringLiteral("GUKGAA")), r).toString());
    GUKNME_MR->SetText(
        grd->GetCellOfTextArray(grd->FindCi(QStringLiteral("GUKNME")), r).toString());
}
