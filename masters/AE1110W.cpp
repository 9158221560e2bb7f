/*
 * Builds the gift-item registration dialog: a hidden navigator on the shared database, edits for
 * title, names, URL and price, and lists for currency and use. The master sets OwnForm and CUSCDE
 * before it shows the dialog. On "등 록" the typed values and CUSCDE go to GiftItems::add. A refusal
 * puts its message up with the focus on the field it names. A success stamps the returned serial
 * on the item, appends it to the master's list, and clears the fields for the next item. m_busy
 * stops a second click while one is running.
 */
#include "masters/AE1110W.h"

#include "framework/Navigator.h"
#include "framework/ScreenRegistry.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/kit/FieldKit.h"
#include "framework/kit/ListColumns.h"
#include "masters/AE1111.h"
#include "masters/GiftItems.h"
#include "masters/MasterForm.h"
#include "shell/KDM.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The most characters a price may have, used both for the field and for the typing limit below.
constexpr int kPriceCharacters = 9;

QComboBox* listBox(QWidget* parent, const char* name, const QStringList& items, QRect at) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setGeometry(at);
    // Index -1 leaves nothing chosen, so currentText() is empty until the user picks an entry.
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

TfAE1110W::TfAE1110W(QWidget* owner) : TSuperForm(owner) {
    setObjectName(QStringLiteral("fAE1110W"));
    setWindowTitle(QStringLiteral("사은품등록-[AE1110W]"));
    Tag = 1; // closes without asking
    SA = new TkcPanel(this);
    SA->setObjectName(QStringLiteral("SA"));
    SA->setGeometry(0, 0, 520, 250);
    CA = new TkcNavigator(SA);
    CA->setObjectName(QStringLiteral("CA"));
    // With no fKDM the navigator gets no data source.
    CA->SetDataSource(fKDM ? &fKDM->db : nullptr);
    CA->SetVisibleButtons(TButtonSet{});
    CA->hide();
    kcNavi = CA;

    // Titles stand left of the edits at x 120; each edit takes what its column holds.
    const auto itemEdit = [this](const char* field, const char* title, int y, int length) {
        // The field name gets "_SA" added, so "TITLES" becomes "TITLES_SA", the name the member
        // also carries.
        const QByteArray name = QByteArray(field) + "_SA";
        TkcEdit* edit = textEdit(SA, QString::fromLatin1(field), QString::fromUtf8(title),
                                 UnboundField(name.constData(), QRect(120, y, 390, 21), length));
        LimitTypedLength(edit, length);
        return edit;
    };
    // Rows step by 28 pixels from y 12: 12, 40, 68 and 96 for the text edits, then 124 for price
    // and currency and 152 for the use flag.
    TITLES_SA = itemEdit("TITLES", "타이틀", 12, 100);
    LOCITM_SA = itemEdit("LOCITM", "현지상품명", 40, 200);
    ENGITM_SA = itemEdit("ENGITM", "영문상품명", 68, 200);
    ITMURL_SA = itemEdit("ITMURL", "상품URL", 96, 500);
    ITMAMT_SA = numEdit(SA, QStringLiteral("ITMAMT"), QStringLiteral("1개당 상품가격"),
                        UnboundField("ITMAMT_SA", QRect(120, 124, 120, 21), kPriceCharacters));
    // The currency list starts with nothing chosen, so an item saved without a pick carries an
    // empty currency.
    TONGFA_SA = listBox(SA, "TONGFA_SA",
                        {QStringLiteral("AUD"), QStringLiteral("BRL"), QStringLiteral("CAD"),
                         QStringLiteral("CHF"), QStringLiteral("CNY"), QStringLiteral("EUR"),
                         QStringLiteral("GBP"), QStringLiteral("JPY"), QStringLiteral("KRW"),
                         QStringLiteral("USD")},
                        QRect(246, 124, 80, 21));
    // Here the use flag starts empty; ReadyForNext sets it to "Y" for each later item.
    USEGBN_SA = listBox(SA, "USEGBN_SA", {QStringLiteral("Y"), QStringLiteral("N")},
                        QRect(120, 152, 60, 21));
    auto* inUse = new TkcLabel(SA);
    inUse->setObjectName(QStringLiteral("lblUSEGBN_SA"));
    PlaceTitleLabel(USEGBN_SA, inUse, QStringLiteral("사용여부"));
    // The limit is on typing, so that a price shown with its thousands marks stays whole.
    LimitTypedLength(ITMAMT_SA, kPriceCharacters);
    ITMAMT_SA->SetValue(0);

    cxButton1 = new QPushButton(QStringLiteral("등 록"), SA);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(340, 210, 80, 25);
    Exit_SA = new QPushButton(QStringLiteral("닫기"), SA);
    Exit_SA->setObjectName(QStringLiteral("Exit_SA"));
    Exit_SA->setGeometry(430, 210, 80, 25);
    // The area uses the same table name, A111, as the gift master's list.
    InitSearchArea(SA, m_saAttr, CA, QStringLiteral("A111"));
    resize(SA->size());

    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(Exit_SA, &QPushButton::clicked, this, [this] { close(); });
}

TfAE1110W::~TfAE1110W() = default;

void TfAE1110W::cxButton1Click() {
    // A message of the first registration lets a second click through: it does nothing.
    if (m_busy) return;
    BusyMark busy(m_busy);
    // serial stays unset here and is filled only after a successful add.
    GiftItems::Item item{.customer = CUSCDE,
                         .title = TITLES_SA->text(),
                         .localName = LOCITM_SA->text(),
                         .englishName = ENGITM_SA->text(),
                         .url = ITMURL_SA->text(),
                         .currency = TONGFA_SA->currentText(),
                         .price = ITMAMT_SA->DecimalValue(),
                         .inUse = USEGBN_SA->currentText()};
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    const GiftItems::Outcome outcome = GiftItems::add(fKDM->db, CurrentUserSession(), item);
    if (!outcome.done) {
        QWidget* focus = nullptr;
        // Only a refusal about the title, local name or English name moves the focus; Field::None
        // shows the message and leaves the focus where it is.
        switch (outcome.focus) {
        case GiftItems::Field::Title:
            focus = TITLES_SA;
            break;
        case GiftItems::Field::LocalName:
            focus = LOCITM_SA;
            break;
        case GiftItems::Field::EnglishName:
            focus = ENGITM_SA;
            break;
        case GiftItems::Field::None:
            break;
        }
        Notice(outcome.message, focus);
        return;
    }
    // The list row then shows the serial the store gave, which the master's delete later reads
    // back as ADMSLN.
    item.serial = outcome.serial;
    // If the master has closed, the QPointer is null: the item stays saved but nothing is
    // appended.
    if (OwnForm) OwnForm->AppendItem(item);
    ReadyForNext();
}

// Price goes back to 0 and currency to no choice, as at construction.
void TfAE1110W::ReadyForNext() {
    for (TkcEdit* edit : {TITLES_SA, LOCITM_SA, ENGITM_SA, ITMURL_SA})
        edit->clear();
    TONGFA_SA->setCurrentIndex(-1);
    ITMAMT_SA->SetValue(0);
    USEGBN_SA->setCurrentText(QStringLiteral("Y"));
    TITLES_SA->setFocus();
}
