/*
 * Lets the user register one gift master's details on every waybill ticked in the owning print
 * list. The constructor lays out a fixed-size panel and wires the title combo and two buttons.
 * Open sets the customer and shows the form, FormShow fills the title list from A111, and each
 * title change loads that master's details into the fields. The register button checks the
 * entries, gathers the ticked rows through PrintListLink, writes them with
 * PrintList::RegisterGift, refreshes each row's TITLES cell and closes.
 */
#include "waybill/AE1120W.h"

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "platform/DataError.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/rules/OutdatedDatabase.h"
#include "waybill/OwnedDialog.h"
#include "waybill/PrintListLink.h"
#include "waybill/PrintListRules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <exception>

TfAE1120W::TfAE1120W(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fAE1120W"));
    setWindowTitle(QStringLiteral("사은품일괄등록-[AE1112W]"));
    Tag = 1; // closes without asking
    OwnForm = owner;
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 0, 520, 230);
    CA = new TkcNavigator(SA);
    CA->setObjectName(QStringLiteral("CA"));
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->SetVisibleButtons(TButtonSet{HelpB});
    // Hidden and limited to the help button; it serves only as the area's navigator set below.
    CA->hide();
    kcNavi = CA;
    auto* group = new QLabel(QStringLiteral("사은품일괄등록"), SA);
    group->setGeometry(8, 4, 200, 20);
    // Captions go in the left column at x 8 and inputs at x 120, in rows 28 px apart as the calls
    // below pass. The latin flag limits the input method to Latin text, which is used for the
    // English name and the URL.
    const auto label = [this](const char* text, int y) {
        auto* l = new TkcLabel(SA);
        l->SetCaption(QString::fromUtf8(text));
        l->setGeometry(8, y, 102, 21);
    };
    const auto line = [this](const char* name, int y, int length, bool latin) {
        auto* e = new QLineEdit(SA);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(120, y, 390, 21);
        e->setMaxLength(length);
        if (latin) e->setInputMethodHints(Qt::ImhLatinOnly);
        return e;
    };
    label("타이틀", 28);
    TITLES_SA = new QComboBox(SA);
    TITLES_SA->setObjectName(QStringLiteral("TITLES_SA"));
    // Editable, so a title that has no master yet can be typed.
    TITLES_SA->setEditable(true);
    TITLES_SA->setGeometry(120, 28, 390, 21);
    label("현지상품명", 56);
    LOCITM_SA = line("LOCITM_SA", 56, 200, false);
    label("영문상품명", 84);
    ENGITM_SA = line("ENGITM_SA", 84, 200, true);
    label("상품URL", 112);
    ITMURL_SA = line("ITMURL_SA", 112, 300, true);
    label("통화", 140);
    TONGFA_SA = new QComboBox(SA);
    TONGFA_SA->setObjectName(QStringLiteral("TONGFA_SA"));
    TONGFA_SA->setEditable(true);
    TONGFA_SA->addItems({"AUD", "BRL", "CAD", "CHF", "CNY", "EUR", "GBP", "JPY", "KRW", "USD"});
    TONGFA_SA->setGeometry(120, 140, 100, 21);
    label("1개당 상품가격", 168);
    ITMAMT_SA = new TkcNumEdit(SA);
    ITMAMT_SA->setObjectName(QStringLiteral("ITMAMT_SA"));
    ITMAMT_SA->setGeometry(120, 168, 120, 21);
    ITMAMT_SA->setMaxLength(9);
    cxButton1 = new QPushButton(QStringLiteral("등 록"), SA);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(340, 196, 80, 25);
    Exit_SA = new QPushButton(QStringLiteral("닫기"), SA);
    Exit_SA->setObjectName(QStringLiteral("Exit_SA"));
    Exit_SA->setGeometry(430, 196, 80, 25);
    // Binds the panel to A112 as a read-only work area driven by the hidden navigator; the form
    // then takes the panel's size.
    m_saAttr.AreaMode = amSA;
    m_saAttr.AreaType = atWorkROnly;
    m_saAttr.Navigator = CA;
    m_saAttr.TableName = QStringLiteral("A112");
    SA->init(m_saAttr);
    resize(SA->size());

    // Fires on every edit, typed characters included, so each keystroke looks the master up again.
    connect(TITLES_SA, &QComboBox::currentTextChanged, this,
            [this] { TITLES_SAPropertiesEditValueChanged(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(Exit_SA, &QPushButton::clicked, this, [this] { close(); });
}

TfAE1120W::~TfAE1120W() = default;

TfAE1120W* TfAE1120W::Open(QWidget* printList, const QString& customer) {
    auto* form = new TfAE1120W(printList);
    form->OwnForm = printList;
    form->gCUSCDE = customer;
    form->show();
    return form;
}

void TfAE1120W::FormShow() {
    TSuperForm::FormShow();
    // The blocker lasts to the end of the method, so clearing, refilling and resetting the combo
    // never trigger the master look-up, and the detail fields keep their contents.
    const QSignalBlocker quiet(TITLES_SA);
    TITLES_SA->clear();
    try {
        const ExecResult r = fKDM->db.execute(
            QStringLiteral("SELECT DISTINCT TITLES FROM A111 WHERE CUSCDE = ? AND USEGBN = 'Y' "
                           "ORDER BY TITLES"),
            {gCUSCDE});
        if (!r.resultSets.empty())
            for (int i = 0; i < r.resultSets.front().rowCount; ++i)
                TITLES_SA->addItem(r.resultSets.front().cell(i, 0));
    } catch (const std::exception& e) {
        Notice(QString::fromUtf8(e.what()));
    }
    TITLES_SA->setCurrentIndex(-1);
    TITLES_SA->setEditText(QString());
}

void TfAE1120W::TITLES_SAPropertiesEditValueChanged() {
    try {
        // When several masters share a title, the one with the lowest ADMSLN fills the fields.
        const ExecResult r = fKDM->db.execute(
            QStringLiteral("SELECT LOCITM, ENGITM, ITMURL, TONGFA, ITMAMT FROM A111 "
                           "WHERE CUSCDE = ? AND TITLES = ? ORDER BY ADMSLN"),
            {gCUSCDE, TITLES_SA->currentText()});
        if (!r.resultSets.empty() && r.resultSets.front().rowCount > 0) {
            const ResultSet& rs = r.resultSets.front();
            LOCITM_SA->setText(rs.cell(0, 0));
            ENGITM_SA->setText(rs.cell(0, 1));
            ITMURL_SA->setText(rs.cell(0, 2));
            TONGFA_SA->setEditText(rs.cell(0, 3));
            ITMAMT_SA->SetStoredValue(rs.cell(0, 4));
            return;
        }
    } catch (const DataError& e) {
        // A database without the items' serials names the upgrade; an unreadable master
        // otherwise counts as none.
        if (const auto why = DatabaseUpgrade::outdatedBy(fKDM->db, e, QStringLiteral("A111"),
                                                         {QStringLiteral("ADMSLN")}))
            Notice(*why);
    } catch (const std::exception&) {
        // An unreadable master counts as none.
    }
    // Reached when no row matched or the look-up failed: all five details are reset, and the price
    // is set to 0.
    LOCITM_SA->clear();
    ENGITM_SA->clear();
    ITMURL_SA->clear();
    TONGFA_SA->setEditText(QString());
    ITMAMT_SA->SetValue(0);
}

void TfAE1120W::cxButton1Click() {
    // A click that arrives while another is still being handled is ignored; the scope guard clears
    // the flag on every way out of the method.
    if (m_busy) return;
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    // Only the title is registered trimmed; the names are checked trimmed but sent as typed.
    const QString title = TITLES_SA->currentText().trimmed();
    if (title.isEmpty()) {
        Notice(QStringLiteral("타이틀을 등록해 주세요."), TITLES_SA);
        return;
    }
    if (LOCITM_SA->text().trimmed().isEmpty()) {
        Notice(QStringLiteral("현지 상품명을  등록해 주세요."), LOCITM_SA);
        return;
    }
    if (ENGITM_SA->text().trimmed().isEmpty()) {
        Notice(QStringLiteral("영문 상품명을  등록해 주세요."), ENGITM_SA);
        return;
    }
    auto* list = dynamic_cast<PrintListLink*>(OwnForm.data());
    // When the list is gone or is not a PrintListLink, nothing is registered and no message shows.
    if (!list) return;
    QList<int> ticked;
    QStringList numbers;
    // Grid rows are counted from 1 to WaybillRowCount inclusive; a row counts as ticked only when
    // CHKBOX reads exactly "Y".
    for (int row = 1; row <= list->WaybillRowCount(); ++row) {
        if (list->WaybillCell(QStringLiteral("CHKBOX"), row) != QLatin1String("Y")) continue;
        ticked << row;
        numbers << list->WaybillCell(QStringLiteral("DUNCDE"), row);
    }
    try {
        // The ticked waybill numbers go in one call, together with the title, the names, the URL,
        // the trimmed currency and the price as a decimal.
        PrintList::RegisterGift(fKDM->db, numbers,
                                {title, LOCITM_SA->text(), ENGITM_SA->text(), ITMURL_SA->text(),
                                 TONGFA_SA->currentText().trimmed(), ITMAMT_SA->DecimalValue()});
    } catch (const std::exception&) {
        // The form stays open with its entries, and the grid's TITLES cells are left unchanged, so
        // the user can try again.
        Notice(QStringLiteral("등록도중 에러가 발생하였습니다. 다시 등록해주세요. "));
        return;
    }
    // The row shows every title of its waybill, as the list reads them.
    for (int row : ticked) {
        // Starts from the new title, which is the value kept when the re-read fails.
        QString titles = title;
        try {
            titles =
                PrintList::GiftTitles(fKDM->db, list->WaybillCell(QStringLiteral("DUNCDE"), row));
        } catch (const std::exception&) {
            // Registered all the same: the row shows the new title alone until the next search.
        }
        list->SetWaybillCell(QStringLiteral("TITLES"), row, titles);
    }
    // The grid is repainted once after all TITLES cells are set, and then the form closes.
    Notice(QStringLiteral("완료 되었습니다. "));
    list->RepaintWaybills();
    close();
}
