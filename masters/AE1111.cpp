/*
 * Builds the gift master screen: a customer search area, a read-only record count, and a grid of
 * A111 items, each row with a tick box. wf_InitForm fixes the customer for a customer user.
 * wf_Find_CA fills the grid from GiftItems::find. wf_Nick1_CA opens the registration dialog
 * modally, and the dialog calls AppendItem for each item it saves. wf_Nick2_CA deletes the ticked
 * rows through GiftItems::remove. Cells are reached by field name through grdcol, so the order of
 * kColumns sets only the layout.
 */
#include "masters/AE1111.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/ListGrid.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/ListColumns.h"
#include "masters/AE1110W.h"
#include "masters/GiftItems.h"
#include "masters/MasterForm.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

namespace {

// CUSCDE and ADMSLN are hidden (their visibility is false), but they hold the key the delete reads
// back from each ticked row.
const ListColumn kColumns[] = {
    {"행번", "COLCNT", 40, alRight, true, "#,#", dttNumeric},
    {"선택", "CHKBOX", 40, alLeft, true, "", dttBool},
    {"업체코드", "CUSCDE", 90, alLeft, false},
    {"연번", "ADMSLN", 40, alLeft, false},
    {"타이틀", "TITLES", 150},
    {"현지상품명", "LOCITM", 190},
    {"영문상품명", "ENGITM", 200},
    {"상품URL", "ITMURL", 200},
    {"통화", "TONGFA", 60},
    {"가격", "ITMAMT", 70, alRight, true, "#,#0.##", dttNumeric},
    {"사용구분", "USEGBN", 50},
};

} // namespace

TfAE1111::TfAE1111(QWidget* owner) : TSuperForm(owner) {
    CA = SetUpMasterForm(this, QStringLiteral("AE1111"),
                         QStringLiteral("사은품 마스터등록-[AE1111]"), 1030, 640);
    CA->SetBtnCaption(Nick1B, QStringLiteral("등 록"));
    CA->SetBtnCaption(Nick2B, QStringLiteral("삭 제"));
    // Only find, register and delete are shown.
    CA->SetVisibleButtons(TButtonSet{FindB, Nick1B, Nick2B});

    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 44, 1030, 36);
    const CustomerFields customer =
        customerFields(SA, {.code = UnboundField("CUSCDE_SA", QRect(100, 8, 100, 21), 13),
                            .name = UnboundField("CUSNME_SA", QRect(204, 8, 200, 21), 100)});
    CUSCDE_SA = customer.code;
    CUSNME_SA = customer.name;
    CUSNME_SA->setReadOnly(true);
    NumTotCount = numEdit(SA, QStringLiteral("NUMTOT"), QStringLiteral("전체레코드 :"),
                          UnboundField("NumTotCount", QRect(520, 8, 90, 21), 9));
    NumTotCount->setReadOnly(true);
    // The count is for display only: it cannot be edited or reached by tab.
    NumTotCount->setFocusPolicy(Qt::NoFocus);
    InitSearchArea(SA, m_saAttr, CA, QStringLiteral("A111"));

    DG = new TkcPanel(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setGeometry(0, 84, 1030, 556);
    m_dgAttr.AreaMode = amDG;
    m_dgAttr.AreaType = atGridOnly;
    m_dgAttr.AreaModeIndex = 3;
    m_dgAttr.Navigator = CA;
    m_dgAttr.TableName = QStringLiteral("A111");
    DG->init(m_dgAttr);
    grd = new ListGrid(DG);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(0, 0, 1030, 556);
    // Each column is added in table order and hidden when its entry is not visible.
    for (const ListColumn& c : kColumns) {
        const int col = addListColumn(grd, c);
        grd->setColumnHidden(col, !c.visible);
    }
    addTickMenu(grd, grdcol(QStringLiteral("CHKBOX")));
}

TfAE1111::~TfAE1111() = default;

int TfAE1111::grdcol(const QString& name) const {
    return grd->column(name);
}

void TfAE1111::wf_InitForm() {
    CA->SetCurAreaMode(amSA);
    SA->clearData();
    // A customer user works on its own items only.
    const QString fixed = GiftItems::fixedCustomer(CurrentUserSession());
    // A fixed customer fills code and name and disables the code box; otherwise the box is enabled
    // and focused for typing.
    if (!fixed.isEmpty()) {
        CUSCDE_SA->setText(fixed);
        CUSNME_SA->setText(gCUSNME);
    }
    CUSCDE_SA->setEnabled(fixed.isEmpty());
    if (fixed.isEmpty()) CUSCDE_SA->setFocus();
}

void TfAE1111::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // "등 록" and "삭 제" are for the mouse: their keys do nothing here.
    if (Key == Qt::Key_F6 || Key == Qt::Key_F7) return;
    TSuperForm::FormKeyDown(Key, Shift);
}

void TfAE1111::ShowItem(int row, const GiftItems::Item& item) {
    // The row number is the index plus one, so row 0 shows 1.
    grd->setNumber(row, grdcol(QStringLiteral("COLCNT")), Decimal(row + 1));
    grd->setChecked(row, grdcol(QStringLiteral("CHKBOX")), false);
    const std::pair<const char*, QString> texts[] = {
        {"CUSCDE", item.customer},    {"ADMSLN", QString::number(item.serial)},
        {"TITLES", item.title},       {"LOCITM", item.localName},
        {"ENGITM", item.englishName}, {"ITMURL", item.url},
        {"TONGFA", item.currency},    {"USEGBN", item.inUse}};
    for (const auto& [field, text] : texts)
        grd->setText(row, grdcol(QString::fromLatin1(field)), text);
    grd->setNumber(row, grdcol(QStringLiteral("ITMAMT")), item.price);
}

void TfAE1111::wf_Find_CA() {
    // The count and the grid are cleared before the query, so a find that returns nothing leaves
    // an empty list and a count of 0.
    NumTotCount->SetValue(0);
    ListBatch batch(grd);
    grd->clearRows();
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    const GiftItems::Found found =
        GiftItems::find(fKDM->db, CurrentUserSession(), CUSCDE_SA->text());
    NumTotCount->SetValue(found.count);
    if (found.items.isEmpty()) {
        Notice(GiftItems::kNothingFound);
        return;
    }
    // The rows exist before ShowItem writes into them.
    grd->setRowCount(int(found.items.size()));
    for (int r = 0; r < found.items.size(); ++r)
        ShowItem(r, found.items[r]);
}

void TfAE1111::AppendItem(const GiftItems::Item& item) {
    // appendRow gives the new row's index, so its number goes on from the last one (after 4 rows
    // the new one shows 5).
    ShowItem(grd->appendRow(), item);
}

void TfAE1111::wf_Nick1_CA() {
    const QString fixed = GiftItems::fixedCustomer(CurrentUserSession());
    // A button pressed by the mouse takes no focus, so the code is checked here as on leaving
    // the box: a code outside the user's customers is emptied.
    if (fixed.isEmpty() && !CUSCDE_SA->text().trimmed().isEmpty()) CUSCDE_SA->ChkValidation();
    // A fixed customer wins over whatever is typed in the box.
    const QString customer = fixed.isEmpty() ? CUSCDE_SA->text().trimmed() : fixed;
    if (customer.isEmpty()) {
        Notice(GiftItems::kNoCustomer, CUSCDE_SA);
        return;
    }
    // Freed by its own close once the modal call returns.
    auto* dialog = new TfAE1110W(this);
    // Both must be set before ShowModal, since the dialog's click reads them to save and to
    // append.
    dialog->OwnForm = this;
    dialog->CUSCDE = customer;
    dialog->ShowModal();
}

void TfAE1111::wf_Nick2_CA() {
    // Any answer but Yes leaves the list and the store untouched.
    if (ShowMsgDlg(GiftItems::kDeleteQuestion, mkConfirmation, mbYes | mbNo, QStringLiteral("삭제"),
                   this) != mrYes)
        return;
    const int mark = grdcol(QStringLiteral("CHKBOX"));
    QList<int> rows;
    QList<QPair<QString, int>> keys;
    // Rows are gathered from the bottom up, so removing them in that order keeps the other indices
    // valid: with rows 2 and 5 ticked, 5 goes first and row 2 is still row 2.
    for (int r = grd->rowCount() - 1; r >= 0; --r) {
        if (!grd->isChecked(r, mark)) continue;
        rows << r;
        // The key is the customer code and the serial, the ADMSLN text read as an int.
        keys << qMakePair(grd->text(r, QStringLiteral("CUSCDE")),
                          grd->text(r, QStringLiteral("ADMSLN")).toInt());
    }
    const GiftItems::Outcome outcome = GiftItems::remove(fKDM->db, CurrentUserSession(), keys);
    // A failed delete kept every row, so the list stays as it was.
    if (outcome.done) {
        ListBatch batch(grd);
        for (int r : rows)
            grd->removeRow(r);
    }
    // The outcome's message is shown both on success and on failure.
    Notice(outcome.message);
}
