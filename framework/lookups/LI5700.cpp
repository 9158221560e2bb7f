/*
 * Runs a Korean address lookup on the shared lookup form. The province box chk_doo and the
 * district box chk_goo narrow the search, cxRadio chooses between the lot-based and the road-name
 * tables, and wf_Find_CA hands a parameterised query to RunSearch. Choosing a province refills
 * chk_goo from the table that matches the current radio choice, and the radio choice sets the
 * search edit's label.
 */
#include "framework/lookups/LI5700.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
#include "framework/grid/DBListGrid.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"

#include <QComboBox>
#include <QLabel>

namespace {

// The province choices, with "전체" first for no narrowing.
const QStringList kProvinces = {
    QStringLiteral("전체"), QStringLiteral("강원"), QStringLiteral("경기"), QStringLiteral("경남"),
    QStringLiteral("경북"), QStringLiteral("광주"), QStringLiteral("대구"), QStringLiteral("대전"),
    QStringLiteral("부산"), QStringLiteral("서울"), QStringLiteral("세종"), QStringLiteral("울산"),
    QStringLiteral("인천"), QStringLiteral("전남"), QStringLiteral("전북"), QStringLiteral("제주"),
    QStringLiteral("충남"), QStringLiteral("충북")};

// Index of "지번" in cxRadio; any other index means the road-name tables.
constexpr int kLotBased = 0;

// The box's text as a filter, or "" when it shows kAll, which Anywhere then turns into "%%".
QString Narrowing(const QComboBox* box) {
    return box->currentText() == TfLookupForm::kAll ? QString() : box->currentText();
}

// Example: "강남" becomes "%강남%", which matches the text anywhere in the column.
QString Anywhere(const QString& text) {
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace

TfLI5700::TfLI5700(QWidget* owner)
    : TfLookupForm(owner, QStringLiteral("fLI5700"), QStringLiteral(" ◈ 주소 검색"),
                   QSize(546, 398)),
      inc_qry(fKDM ? &fKDM->db : nullptr) {
    kcLabel2 = AddLabel(QStringLiteral("시"), QRect(4, 6, 40, 21));
    chk_doo = AddControl<QComboBox>(QStringLiteral("chk_doo"), QRect(46, 6, 80, 21));
    chk_doo->addItems(kProvinces);
    kcLabel3 = AddLabel(QStringLiteral("구"), QRect(134, 6, 40, 21));
    chk_goo = AddControl<QComboBox>(QStringLiteral("chk_goo"), QRect(176, 6, 130, 21));
    chk_goo->addItem(kAll);
    cxRadio =
        AddControl<TRadioGroup>(QStringLiteral("cxRadio"), QRect(314, 0, 220, 30),
                                QStringList{QStringLiteral("지번"), QStringLiteral("도로명")});
    // Created without a caption; cxRadioPropertiesChange gives it one for each search kind.
    kcLabel1 = AddLabel(QString(), QRect(4, 34, 100, 21));
    DONGNM_SA = AddControl<TkcEdit>(QStringLiteral("DONGNM_SA"), QRect(106, 34, 200, 21));
    SetGuide(QStringLiteral("찾고자 하시는 주소의 동(읍/면)을 입력하시고 조회(F2)하세요."));
    grd = CreateResultList();

    cxRadio->OnChange = [this] { cxRadioPropertiesChange(); };
    // Road-name search is the starting choice.
    cxRadio->SetItemIndex(1);
    connect(chk_doo, &QComboBox::currentTextChanged, this, [this] { chk_dooPropertiesChange(); });

    InitSearchArea(1, QString());
    SetSearchEdit(DONGNM_SA, 14);
}

TfLI5700::~TfLI5700() = default;

void TfLI5700::cxRadioPropertiesChange() {
    kcLabel1->SetCaption(cxRadio->ItemIndex() == kLotBased ? QStringLiteral("동(읍,면)명")
                                                           : QStringLiteral("도로명"));
}

void TfLI5700::chk_dooPropertiesChange() {
    // Going back to "전체" keeps the districts of the province chosen before.
    if (chk_doo->currentText() == kAll) return;
    // Districts come from J701 for lot-based search and from J831 for road-name search; group by
    // lists each district once, in name order.
    FillChoices(chk_goo, inc_qry,
                cxRadio->ItemIndex() == kLotBased
                    ? QStringLiteral("select GUNNME from J701 where DOONME = ? "
                                     "group by GUNNME order by GUNNME")
                    : QStringLiteral("select GUNNME from J831 where DOONME = ? "
                                     "group by GUNNME order by GUNNME"),
                {SqlValue(chk_doo->currentText())});
}

void TfLI5700::wf_Find_CA() {
    const QString text = DONGNM_SA->Text();
    // The search counts as narrowed only when both a province and a district are chosen.
    const bool narrowed = chk_doo->currentText() != kAll && chk_goo->currentText() != kAll;
    // Example: "역" alone, with 서울 chosen but the district left at "전체", is refused. "역삼" runs with
    // any narrowing.
    if (text.size() < 2 && !narrowed) {
        ShowMsgDlg(QStringLiteral("시. 구에 해당되는 검색조건이 지정되 있거나 (동)검색명이 "
                                  "2글자 이상이여야 합니다. ."),
                   mkInformation, mbOK, Caption(), this);
        return;
    }
    // Both queries return ADDRES and BUNJI1; for J832 they are built from ZIPADD and GIICDE. Every
    // filter goes in as a bound value, so typed text never becomes part of the SQL.
    RunSearch(cxRadio->ItemIndex() == kLotBased
                  ? QStringLiteral("select ZIPCDE, ZIPADD as ADDRES, BUNJI1, ZIPADD, DONGNM, "
                                   "DOONME, GUNNME, ADDRTL from J701 where DOONME like ? and "
                                   "GUNNME like ? and ZIPADD like ? order by ZIPADD")
                  : QStringLiteral("select ZIPCDE, ZIPADD, ZIPADD as ADDRES, GIICDE as BUNJI1 "
                                   "from J832 where DOONME like ? and GUNNME like ? and "
                                   "DORNME like ? order by ZIPADD"),
              {SqlValue(Anywhere(Narrowing(chk_doo))), SqlValue(Anywhere(Narrowing(chk_goo))),
               SqlValue(Anywhere(text))});
}
