/*
 * Runs a postal-code search dialog against an outside address service. Enter in JUUSOO_SA calls
 * Search, which sends the keyword by HTTP GET, checks the answer's status member, parses the JSON
 * and fills the three-column list. A double-click on a row hands it to wf_SelectAddress, which
 * fills the hidden postal code and the road address, opens the detail tab and sets m_chosen.
 * Confirm accepts only after that. m_busy stops a second search while one is still waiting, and
 * m_columns maps the list's field names to column indexes for grdcol2.
 */
#include "framework/lookups/AS1000X.h"

#include "platform/HttpGet.h"
#include "platform/RegistryKey.h"
#include "shell/MsgDlg.h"
#include "shell/rules/TextRoutines.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <vector>

namespace {

// Shown to the user when the request does not succeed, or when the answer has no status member
// that can be read.
const QString kFailed = QStringLiteral("ERROR");
// Shown when the answer parses as JSON but its top level is not an object.
const QString kNoObject = QStringLiteral("json 타입변환 오류");
// Shown when the answer has no readable "result" array, or when one of its elements lacks a string
// zipcde, rAddr or jAddr.
const QString kUnreadable =
    QStringLiteral("레코드 타입 변환 중 오류 발생. 칼보 관리자에게 문의해 주세요.");

// Both the main Return key and the keypad Enter key count as Enter.
bool IsEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// One element of the answer's "result" array, trimmed, held until every element has been read.
struct FoundAddress {
    QString zipcde;
    QString rAddr;
    QString jAddr;
};

QLabel* AddLabel(const QString& text, QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

} // namespace

// A tool window kept above other windows. eventFilter watches both the search edit and the detail
// edit, so Enter in them runs Search and Confirm.
TfAS1000X::TfAS1000X(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("fAS1000X"));
    setWindowTitle(QStringLiteral("우편번호검색-[AS1000X]"));
    resize(598, 491);

    lbl_Title = AddLabel(QStringLiteral("우편번호검색 "), this, QRect(8, 6, 300, 24));
    lbl_Title->setObjectName(QStringLiteral("lbl_Title"));
    CUSTZP_MR = new QLineEdit(this);
    CUSTZP_MR->setObjectName(QStringLiteral("CUSTZP_MR"));
    // Hidden: it only carries the chosen postal code to the caller.
    CUSTZP_MR->hide();
    JUUSOO_SA = new QLineEdit(this);
    JUUSOO_SA->setObjectName(QStringLiteral("JUUSOO_SA"));
    JUUSOO_SA->setGeometry(8, 34, 582, 24);
    JUUSOO_SA->installEventFilter(this);
    cxLabel4 =
        AddLabel(QStringLiteral("예시 : 도로명(반포대로 58), 건물명(독립기념관), 지번(삼성동 25)"),
                 this, QRect(8, 62, 582, 18));

    page1 = new QTabWidget(this);
    page1->setObjectName(QStringLiteral("page1"));
    page1->setTabPosition(QTabWidget::South);
    page1->setGeometry(4, 84, 590, 403);

    // Created without a parent; addTab gives it to page1.
    cxGrid2 = new QTableWidget(0, 3);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid2->setWordWrap(true);
    cxGrid2->verticalHeader()->hide();
    // Rows are 50 pixels high so that the two-line address cell, road line above lot line, fits
    // with word wrap.
    cxGrid2->verticalHeader()->setDefaultSectionSize(50);
    cxGrid2->horizontalHeader()->setFixedHeight(30);
    // Columns as the list's fields: name, caption, width, header alignment.
    const struct {
        const char* name;
        QString caption;
        int width;
        Qt::Alignment header;
    } columns[] = {{"COLCNT", QStringLiteral("행번"), 40, Qt::AlignCenter},
                   {"ADDRES", QStringLiteral("주 소 "), 400, Qt::AlignCenter},
                   {"ZIPCDE", QStringLiteral("우편번호"), 70, Qt::AlignLeft | Qt::AlignVCenter}};
    // m_columns takes the names in column order, so grdcol2 returns the index that setItem and
    // item use. Example: "ZIPCDE" gives 2.
    for (int c = 0; c < 3; ++c) {
        m_columns << QString::fromLatin1(columns[c].name);
        auto* header = new QTableWidgetItem(columns[c].caption);
        header->setTextAlignment(columns[c].header);
        cxGrid2->setHorizontalHeaderItem(c, header);
        cxGrid2->setColumnWidth(c, columns[c].width);
    }
    connect(cxGrid2, &QTableWidget::cellDoubleClicked, this, [this] { wf_SelectAddress(); });
    page1->addTab(cxGrid2, QStringLiteral("주소 목록"));

    auto* detail = new QWidget;
    cxLabel1 = AddLabel(QStringLiteral("상세주소 입력"), detail, QRect(12, 12, 300, 24));
    cxLabel2 = AddLabel(QStringLiteral("도로명 주소"), detail, QRect(12, 56, 100, 24));
    CUSTAD_MR = new QLineEdit(detail);
    CUSTAD_MR->setObjectName(QStringLiteral("CUSTAD_MR"));
    CUSTAD_MR->setGeometry(116, 56, 450, 24);
    // Disabled: the road address comes only from the chosen row, never from typing.
    CUSTAD_MR->setEnabled(false);
    lbl_etcadd = AddLabel(QString(), detail, QRect(116, 84, 450, 20));
    lbl_etcadd->setObjectName(QStringLiteral("lbl_etcadd"));
    cxLabel3 = AddLabel(QStringLiteral("상세주소 입력"), detail, QRect(12, 112, 100, 24));
    CUSTA2_MR = new QLineEdit(detail);
    CUSTA2_MR->setObjectName(QStringLiteral("CUSTA2_MR"));
    CUSTA2_MR->setGeometry(116, 112, 450, 24);
    CUSTA2_MR->installEventFilter(this);
    cxButton1 = new QPushButton(QStringLiteral("주소 입력"), detail);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setGeometry(466, 150, 100, 30);
    // No default button: Enter must never confirm what was not chosen.
    cxButton1->setAutoDefault(false);
    connect(cxButton1, &QPushButton::clicked, this, [this] { Confirm(); });
    page1->addTab(detail, QStringLiteral("상세주소 입력"));
}

TfAS1000X::~TfAS1000X() = default;

void TfAS1000X::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show the program asks for goes back to the list tab and centres the dialog. A
    // spontaneous show sent by the window system keeps the current tab and position.
    if (event->spontaneous()) return;
    page1->setCurrentIndex(0);
    if (QWidget* owner = parentWidget()) {
        const QWidget* form = owner->window();
        // Puts the dialog's centre on the centre of the owner's top-level window, in global
        // coordinates.
        move(form->mapToGlobal(form->rect().center()) - rect().center());
    }
}

bool TfAS1000X::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; every other event goes on unchanged.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == JUUSOO_SA) {
        // Any key typed in the search edit brings the list tab forward, so the results of the
        // coming search are in view.
        page1->setCurrentIndex(0);
        if (IsEnter(key)) {
            Search();
            // Returning true keeps this Enter from reaching the edit and the dialog.
            return true;
        }
    } else if (watched == CUSTA2_MR && IsEnter(key)) {
        Confirm();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfAS1000X::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button: Esc leaves it open, as the form it stands for did; the
    // window's close button is the only way out without an address.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfAS1000X::Search() {
    // A search already waiting for its answer takes no second one.
    if (m_busy) return;
    const QString keyword = JUUSOO_SA->text().trimmed();
    if (keyword.isEmpty()) {
        // An empty or blank keyword clears the list and sends no request.
        cxGrid2->setRowCount(0);
        return;
    }
    QString error;
    QString answer;
    m_busy = true;
    // m_busy is set before the call, so a second Enter during the wait returns at once. The
    // guarded pointer tells whether the dialog still exists afterwards; if it was destroyed during
    // the call, no member may be touched.
    const QPointer<TfAS1000X> self(this);
    wf_CallJusoApi(keyword, error, answer);
    if (!self) return;
    m_busy = false;
    // Closed while waiting: nobody is left to read the answer.
    if (!isVisible()) return;
    const QString caption = windowTitle();
    // A failed request, or a status other than "정상", is shown as wf_CallJusoApi gave it, and the
    // list keeps its earlier rows.
    if (!error.isEmpty()) {
        ShowMsgDlg(error, mkInformation, mbOK, caption, this);
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8(), &parseError);
    // Only valid JSON that is not an object stops here. Text that does not parse gives a null
    // document, which wf_FillGridFromJson rejects, so the user sees kUnreadable and an empty list
    // instead.
    if (parseError.error == QJsonParseError::NoError && !doc.isObject()) {
        ShowMsgDlg(kNoObject, mkInformation, mbOK, caption, this);
        return;
    }
    if (!wf_FillGridFromJson(doc)) ShowMsgDlg(kUnreadable, mkInformation, mbOK, caption, this);
}

// Both out strings are cleared first, so that only one of them ends up filled. error gets kFailed
// when the request does not succeed, or the status text from EnvelopeError when it is not "정상".
// Otherwise answer gets the whole body.
void TfAS1000X::wf_CallJusoApi(const QString& keyword, QString& error, QString& answer) {
    error.clear();
    answer.clear();
    const HttpGetReply reply = HttpGet(
        JusoRequestUrl(AppSettings::addressServiceUrl(), keyword),
        {{"Content-Type", "application/x-www-form-urlencoded;charset=euc-kr"}}, m_timeoutMs);
    if (!reply.ok) {
        error = kFailed;
        return;
    }
    // The body is read as UTF-8, and its status is checked before any JSON parsing.
    const QString text = QString::fromUtf8(reply.body);
    error = EnvelopeError(text);
    if (error.isEmpty()) answer = text;
}

bool TfAS1000X::wf_FillGridFromJson(const QJsonDocument& answer) {
    // Read every element first, so an unreadable one leaves no half-filled list behind.
    std::vector<FoundAddress> found;
    // readable stays true only if the document is an object with a "result" array whose every
    // element is an object with string zipcde, rAddr and jAddr. An empty array is readable and
    // gives an empty list.
    bool readable = answer.isObject() && answer.object().value(QLatin1String("result")).isArray();
    if (readable) {
        for (const QJsonValue& element : answer.object().value(QLatin1String("result")).toArray()) {
            const QJsonObject o = element.toObject();
            const QJsonValue zip = o.value(QLatin1String("zipcde"));
            const QJsonValue road = o.value(QLatin1String("rAddr"));
            const QJsonValue lot = o.value(QLatin1String("jAddr"));
            // toObject on a non-object gives an empty object, so the values are read first and the
            // element's kind is checked here together with them.
            if (!element.isObject() || !zip.isString() || !road.isString() || !lot.isString()) {
                readable = false;
                break;
            }
            found.push_back(
                {zip.toString().trimmed(), road.toString().trimmed(), lot.toString().trimmed()});
        }
    }
    // The list is emptied even when the answer is unreadable, so no rows of an earlier search stay
    // beside the error.
    cxGrid2->setUpdatesEnabled(false);
    cxGrid2->setRowCount(0);
    if (readable) {
        // Row numbers start at 1 and use English grouping: the thousandth row shows "1,000".
        const QLocale numbers(QLocale::English);
        cxGrid2->setRowCount(static_cast<int>(found.size()));
        for (int i = 0; i < cxGrid2->rowCount(); ++i) {
            const FoundAddress& a = found[static_cast<size_t>(i)];
            auto* number = new QTableWidgetItem(numbers.toString(i + 1));
            number->setTextAlignment(Qt::AlignCenter);
            cxGrid2->setItem(i, grdcol2(QStringLiteral("COLCNT")), number);
            // The road address and the lot address share one cell on two lines; wf_SelectAddress
            // later keeps only the first line.
            cxGrid2->setItem(i, grdcol2(QStringLiteral("ADDRES")),
                             new QTableWidgetItem(a.rAddr + QLatin1Char('\n') + a.jAddr));
            cxGrid2->setItem(i, grdcol2(QStringLiteral("ZIPCDE")), new QTableWidgetItem(a.zipcde));
        }
    }
    cxGrid2->setUpdatesEnabled(true);
    return readable;
}

int TfAS1000X::grdcol2(const QString& columnName) const {
    // indexOf gives -1 for a name that is not in m_columns.
    return static_cast<int>(m_columns.indexOf(columnName));
}

void TfAS1000X::wf_SelectAddress() {
    const int row = cxGrid2->currentRow();
    // Nothing happens without a current row, for example on an empty list.
    if (row < 0 || row >= cxGrid2->rowCount()) return;
    page1->setCurrentIndex(1);
    lbl_etcadd->clear();
    const auto cell = [&](const QString& column) {
        const QTableWidgetItem* item = cxGrid2->item(row, grdcol2(column));
        return item ? item->text() : QString();
    };
    CUSTZP_MR->setText(cell(QStringLiteral("ZIPCDE")));
    // The first non-blank line of the address cell, which is the road address. value(0) gives ""
    // when there is no such line.
    const QString line =
        wf_SplitText(cell(QStringLiteral("ADDRES")), QStringLiteral("\n")).value(0);
    // Example: "A로 1 (B동)" puts "(B동)" in lbl_etcadd, and CUSTAD_MR gets the line after
    // RemoveBracketGroup, trimmed.
    lbl_etcadd->setText(wf_ExtractNote(line));
    CUSTAD_MR->setText(RemoveBracketGroup(line).trimmed());
    // From here on Confirm may accept. Focus moves to the detail edit, so the user types the
    // detail line and presses Enter.
    m_chosen = true;
    CUSTA2_MR->setFocus(Qt::OtherFocusReason);
}

void TfAS1000X::Confirm() {
    // Without a chosen address the caller would take empty texts for an address.
    if (m_chosen) accept();
}

// Example: "a,,b, " split on "," gives "a" and "b". Blank parts are dropped, but kept parts are
// not trimmed. An empty separator returns the text whole, or nothing if the text is blank.
QStringList TfAS1000X::wf_SplitText(const QString& text, const QString& separator) {
    QStringList parts;
    QString rest = text;
    for (qsizetype at = rest.indexOf(separator); !separator.isEmpty() && at >= 0;
         at = rest.indexOf(separator)) {
        const QString part = rest.left(at);
        if (!part.trimmed().isEmpty()) parts << part;
        rest.remove(0, at + separator.size());
    }
    if (!rest.trimmed().isEmpty()) parts << rest;
    return parts;
}

int TfAS1000X::CountOpenBrackets(const QString& text) {
    // Counts round and square opening brackets together.
    return static_cast<int>(text.count(QLatin1Char('(')) + text.count(QLatin1Char('[')));
}

QString TfAS1000X::wf_ExtractNote(const QString& line) {
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype close = line.indexOf(QLatin1Char(')'));
    // Returns "" when there are two or more opening brackets of either kind, when there is no "(",
    // or when the first ")" comes before the first "(". Example: "A길 1 (B동)" has one "(" and
    // returns "(B동)", brackets included.
    if (CountOpenBrackets(line) >= 2 || open < 0 || close < open) return QString();
    return line.mid(open, close - open + 1);
}

QUrl TfAS1000X::JusoRequestUrl(const QString& serviceUrl, const QString& keyword) {
    // Every character but the blank travels percent-encoded, so a "+" typed by the user stays
    // a "+" at the service.
    QByteArray encoded = QUrl::toPercentEncoding(keyword);
    encoded.replace("%20", "+");
    // The keyword is appended already encoded, so fromEncoded does not encode it a second time.
    return QUrl::fromEncoded(serviceUrl.toUtf8() + "/apijuso/jusoApi_eng.asp?keyword=" + encoded);
}

// Reads only the first non-blank member after the first "{", and takes its text after ":" as the
// status. Example: {"status":"정상",...} splits into "status" and "정상", both with their quotes; that
// matches and gives "". Any other status is returned as it stands, quotes included. No "{", or no
// ":", gives kFailed.
QString TfAS1000X::EnvelopeError(const QString& answer) {
    const qsizetype brace = answer.indexOf(QLatin1Char('{'));
    if (brace < 0) return kFailed;
    const QStringList members = wf_SplitText(answer.mid(brace + 1), QStringLiteral(","));
    const QStringList status = wf_SplitText(members.value(0), QStringLiteral(":"));
    if (status.size() < 2) return kFailed;
    if (status[1].trimmed().toUpper() == QStringLiteral("\"정상\"")) return QString();
    return status[1];
}
