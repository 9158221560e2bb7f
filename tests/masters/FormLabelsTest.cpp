// The master screens' labels word their fields as the forms do, beside the fields they name,
// while the fields keep their titles for the framework's messages.

#include "framework/SuperForm.h"
#include "framework/edits/KcEdits.h"
#include "masters/GE5010.h"
#include "masters/LE5011.h"
#include "masters/LE5020.h"
#include "tests/support/ClientEnvironment.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Registers the shared client environment once for the whole binary.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// A field's label and title can differ. For example, BIZSAB_SA is labelled 대리점명 but named 집하사원 in
// messages.
struct Field {
    const char* control;
    const char* label; // as the form words it
    const char* title; // as messages name it
};

// The form is shown and exposed first, so the labels have laid-out geometry. Both geometries are
// in their parents' coordinates, so the position checks compare like with like only for a label
// and field under the same parent.
void expectLabels(TSuperForm& form, std::initializer_list<Field> fields) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const Field& f : fields) {
        SCOPED_TRACE(f.control);
        auto* control = form.findChild<QWidget*>(QString::fromLatin1(f.control));
        ASSERT_TRUE(control);
        // BoundEditOf maps the widget to its bound edit, which carries the message title and the
        // label it is attached to.
        const TkcBoundEdit* edit = BoundEditOf(control);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->AttrTitle(), QString::fromUtf8(f.title));
        const auto* label = qobject_cast<const QLabel*>(edit->AttrLabel());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QString::fromUtf8(f.label));
        EXPECT_TRUE(label->isVisible());
        // Beside the field, before it, on its row, its whole text shown.
        const QRect l = label->geometry();
        const QRect e = control->geometry();
        // The label's right edge must fall within 20 pixels before the field. A field starting at
        // x=100 allows a right edge from 81 to 99.
        EXPECT_LT(l.right(), e.left());
        EXPECT_GT(l.right(), e.left() - 20);
        // The vertical ranges must overlap, so the label sits on the field's row.
        EXPECT_TRUE(l.top() < e.bottom() && e.top() < l.bottom());
        // The label's content width must hold the full advance of its text, so no part is cut off.
        EXPECT_GE(label->contentsRect().width(),
                  label->fontMetrics().horizontalAdvance(label->text()));
    }
}

TEST(FormLabels, CustomerMasterWordsItsLabelsAsTheForm) {
    TfLE5020 form;
    expectLabels(form, {{"CUSCDE_SA", "거래처코드", "거래처코드"},
                        {"CUSNME_SA", "거래처명", "거래처명"},
                        {"BIZSAB_SA", "대리점명", "집하사원"},
                        {"CUSCDE_MR", "거래처코드", "거래처코드"},
                        {"CUSNME_MR", "상 호", "거래처명"},
                        {"CJADD1_MR", "담당SM", "담당SM"},
                        {"CUSADD_MR", "사업장주소", "거래처주소"},
                        {"TAXMAN_MR", "대표자", "대표자"},
                        {"CUSTEL_MR", "사업장전화", "거래처전화"},
                        {"CUSMOD_MR", "사업장핸드폰", "사업장핸드폰"},
                        {"CUSFAX_MR", "사업장팩스", "거래처팩스"},
                        {"OPNDAT_MR", "서비스 개시일", "개업일자"},
                        {"ENDDAT_MR", "서비스 종료일", "종료일자"},
                        {"EUBTAE_MR", "업태", "업태"},
                        {"JONMOK_MR", "종목", "종목"},
                        {"CUSMAL_MR", "이메일", "이메일"},
                        {"HALRAT_MR", "EMS 할인율", "할인율"},
                        {"HALRA2_MR", "EMS(PM)할인율", "할인율"},
                        {"WUNTYP_MR", "서비스구분", "서비스구분"},
                        {"SINGBN_MR", "신고목록구분", "신고구분"},
                        {"TAXNME_MR", "수출자대표자명", "수출자대표자명"},
                        {"CUSNUM_MR", "사업자번호", "사업자번호"},
                        {"TAXDAT_MR", "계산서일자", "계산서일자"},
                        {"JUPORT_MR", "적재항", "적재항"},
                        {"DEFADD_MR", "수출화주 주소", "세금계산서주소"},
                        {"TONCDE_MR", "수출화주통관부호", "수출화주통관부호"},
                        {"SINCUS_MR", "신고자 상호", "신고자 상호"},
                        {"SUUDAE_MR", "수출대행회사명", "수출대행회사명"},
                        {"TONNUM_MR", "수출대행통관부호", "수출대항통관부호"},
                        {"GULJAE_MR", "결재방법", "결재방법"},
                        {"BOOSAE_MR", "보세구역번호", "보세구역번호"},
                        {"HANGUP_MR", "환급신청인", "환급신청인"},
                        {"INNDOO_MR", "인도조건", "인도조건"},
                        {"MULADD_MR", "물품소재지 주소", "세금계산서주소"},
                        {"TAKCDE_MR", "EDI연동사", "택배사구분"},
                        {"BIZSAB_MR", "대리점명", "영업사원"},
                        {"REMARK_MR", "비 고", "비 고"}});
}

TEST(FormLabels, AgencyAndStaffScreensWordTheirLabelsAsTheForms) {
    {
        SCOPED_TRACE("영업대리점 등록");
        TfLE5011 form;
        expectLabels(form, {{"KORNME_MR", "대리점명", "사원명"},
                            {"SABTEL_MR", "전화번호", "전화번호"},
                            {"MODTEL_MR", "모바일", "모바일"},
                            {"SINGUU_MR", "마스터시작코드", "마스터코드"}});
    }
    {
        SCOPED_TRACE("지사 사원 등록");
        TfGE5010 form;
        expectLabels(form, {{"GIISAA_SA", "지사", "부서코드"},
                            {"KORNME_SA", "사원명", "사원명"},
                            {"SABUN1_MR", "사원코드", "지사사번"},
                            {"KORNME_MR", "사원명", "사원명"},
                            {"SABTEL_MR", "스캔폰", "스캔폰번호"},
                            {"MODTEL_MR", "모바일", "모바일"},
                            {"SABJUU_MR", "주민번호", "주민번호"}});
    }
}

} // namespace
