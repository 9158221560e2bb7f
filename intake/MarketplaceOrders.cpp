/*
 * Collects a customer's marketplace orders through a web API and reads the staged result rows back
 * from the database. MarketplaceWebApi joins a base address, a path and escaped query values, and
 * turns a failed HTTP reply into MarketplaceError. MarketplaceCollection first checks the
 * credentials stored for the customer, then asks the web API to fetch and stage the orders. For
 * Lazada it also stages the items of each order through the gateway. After a wait it selects the
 * staged rows with SelectStagedOrders. Messages, waits and the busy panel all go through the
 * hooks, and a collection that stops early tells the user and returns nothing.
 */
#include "intake/MarketplaceOrders.h"

#include "platform/HttpGet.h"
#include "platform/MarketplaceGateway.h"
#include "platform/RemoteConnection.h"

#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcMarketplace, "vel.intake.marketplace")

namespace {

const QString kLazadaOrders = QStringLiteral("/api/lazada_api/getorders2.asp");
const QString kLazadaOrdersResult = QStringLiteral("/api/lazada_api/getorders_result2.asp");
const QString kLazadaItemsResult = QStringLiteral("/api/lazada_api/getitem_result2.asp");
const QString kEbayOrders = QStringLiteral("/api/ebay/GetOrders/GetOrders_ebay_new.asp");

const QString kNoApiKey = QStringLiteral("등록된  API키가 없습니다. DOV 담당자에게 말씀해 주세요.");
const QString kNoUserId =
    QStringLiteral("등록된  아이디가 없습니다. DOV 담당자에게 말씀해 주세요.");
const QString kNoSession =
    QStringLiteral("등록된  세션 아이디가 없습니다. DOV 담당자에게 말씀해 주세요.");
const QString kNoToken = QStringLiteral("등록된  토큰키가 없습니다. DOV 담당자에게 말씀해 주세요.");
const QString kNotStaged = QStringLiteral(" API 데이러 처리가  완료되지 못했습니다  .");
const QString kItemsFailed = QStringLiteral(" 처리중 에러 입니다. 다시 수집을 클릭해 주세요 ");
const QString kSignatureMismatch =
    QStringLiteral("Signature mismatch 입니다.(동록된 api 및 사용자 아이디가 맞지 않습니다.");
const QString kFetchFailed = QStringLiteral("다시 불러와주세요.");
const QString kNoShop = QStringLiteral(" 아이디를 등록해 주세요. .");
const QString kNothingStaged = QStringLiteral("생성된 데이터가 없습니다.");

// The characters that the encoding always escapes, beside blanks, controls and codes from 128.
bool escaped(char16_t c) {
    static const QString set = QStringLiteral("*#<>=\"![]/%&+?");
    // Example: '#' (0x23), '&' and a newline are escaped, while letters, digits, '-', '.' and '_'
    // pass through unchanged.
    return c < 0x20 || c == 0x7F || c >= 0x80 || set.contains(QChar(c));
}

// Every occurrence of each listed character is removed. For example, removed("a%b#c", "%#") gives
// "abc".
QString removed(QString text, const QString& characters) {
    for (const QChar c : characters)
        text.remove(c);
    return text;
}

// Column sets of the staged rows by source: the Lazada order keeps its country in OWNAD5 and
// has neither memo, e-mail, service nor quantity.
QString stagedSelect(const QString& source) {
    // Any source other than the eBay one gets the Lazada column set. Both read the same
    // L111_LAZADA and L109_LAZADA tables, told apart by GUUBUN.
    const bool ebay = source == QLatin1String(kEbaySource);
    QString columns = ebay ? QStringLiteral("A.GUKGAA") : QStringLiteral("A.OWNAD5 AS GUKGAA");
    columns += QStringLiteral(", A.OWNNME AS MEMNME, A.OWNZIP, A.OWNAD1, A.OWNAD2, A.OWNAD3, "
                              "A.OWNAD4, A.OWNTEL");
    if (ebay) columns += QStringLiteral(", A.ADMEMO, A.OWNEML, A.SERGBN");
    columns += QStringLiteral(", B.ITMLST, B.ITMSKU AS PRDCDE, B.ITMAMT AS ORDAMT");
    if (ebay) columns += QStringLiteral(", B.ITMCNT AS ORDQTY");
    columns += QStringLiteral(", A.ORDCDE, A.OWNNME_HEX AS HEXNME, A.OWNAD1_HEX, A.OWNAD2_HEX, "
                              "A.OWNAD3_HEX, A.OWNAD4_HEX");
    // The left join lets an order without item rows appear once with empty item columns. Rows
    // marked ORDCHK 'Y' are left out. The parameters are the customer, the staging date and the
    // source, in that order.
    return QStringLiteral("SELECT %1 FROM L111_LAZADA A LEFT JOIN L109_LAZADA B ON B.ORDKEY = "
                          "A.ORDKEY AND B.CUSCDE = A.CUSCDE WHERE A.CUSCDE = ? AND A.ADDDAT = ? "
                          "AND A.GUUBUN = ? AND A.ORDCHK <> 'Y' ORDER BY A.ORDCDE, B.ITMSER")
        .arg(columns);
}

// The rows of a statement's one result set; null when it returned none.
} // namespace

// A blank becomes '+', and an escaped character becomes '%' followed by its code in upper-case
// hex, padded to at least two digits. For example, "a b#" gives "a+b%23".
QString UrlEncodeText(const QString& text) {
    QString out;
    // Reserves room for the case where every character turns into three.
    out.reserve(text.size() * 3);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u' ')
            out += QLatin1Char('+');
        else if (escaped(c))
            out += QLatin1Char('%') +
                   QStringLiteral("%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += ch;
    }
    return out;
}

// ---- the web API ----

MarketplaceWebApi::MarketplaceWebApi(QString baseUrl, int timeoutMs)
    : m_base(std::move(baseUrl)), m_timeoutMs(timeoutMs) {
    // The paths start with '/', so dropping trailing slashes keeps the joined address from holding
    // a double slash.
    while (m_base.endsWith(QLatin1Char('/')))
        m_base.chop(1);
}

// The first pair is preceded by '?' and the rest by '&'. Only the values are escaped; the keys go
// out as written here.
QUrl MarketplaceWebApi::address(const QString& path, const Query& query) const {
    QString text = m_base + path;
    for (qsizetype i = 0; i < query.size(); ++i)
        text += (i == 0 ? QLatin1Char('?') : QLatin1Char('&')) + query[i].first + QLatin1Char('=') +
                UrlEncodeText(query[i].second);
    // Every value is escaped already: the text goes out as it stands.
    return QUrl::fromEncoded(text.toUtf8(), QUrl::TolerantMode);
}

namespace {
// Fails with the request's name and what went wrong, never with its address.
QString answerOf(const HttpGetReply& reply, const QString& path) {
    if (reply.ok) return QString::fromUtf8(reply.body);
    // A timeout is reported apart from an HTTP failure, which carries the status and the error
    // text.
    if (reply.timedOut)
        throw MarketplaceError(QStringLiteral("%1: no answer in time").arg(path).toStdString());
    throw MarketplaceError(QStringLiteral("%1: HTTP %2, %3")
                               .arg(path)
                               .arg(reply.status)
                               .arg(reply.error)
                               .toStdString());
}
} // namespace

QString MarketplaceWebApi::get(const QString& path, const Query& query) const {
    return answerOf(HttpGet(address(path, query), {}, m_timeoutMs), path);
}

QString MarketplaceWebApi::postForm(const QString& path,
                                    const QList<QPair<QString, QString>>& fields) const {
    // The fields go in the form body, so the address carries no query.
    return answerOf(HttpPostForm(address(path, {}), fields, m_timeoutMs), path);
}

// ---- staged rows ----

StagedOrders SelectStagedOrders(RemoteConnection& db, const QString& customer,
                                const QString& stagingDate, const QString& source) {
    StagedOrders out;
    const ExecResult r = db.execute(stagedSelect(source), {customer, stagingDate, source});
    const ResultSet* rs = r.firstSet();
    // A statement that returned no result set gives empty columns and no rows.
    if (!rs) return out;
    out.columns = rs->columnNames;
    for (int row = 0; row < rs->rowCount; ++row) {
        QStringList values;
        // Cells are copied in stagedSelect's column order, so the column list differs by source.
        for (int c = 0; c < rs->columnCount(); ++c)
            values << rs->cell(row, c);
        out.rows.append(values);
    }
    return out;
}

// ---- the collection ----

MarketplaceCollection::MarketplaceCollection(RemoteConnection& db, const MarketplaceWebApi& api,
                                             const MarketplaceGateway& gateway,
                                             MarketplaceCollectionHooks hooks)
    : m_db(db), m_api(api), m_gateway(gateway), m_hooks(std::move(hooks)) {}

std::optional<StagedOrders>
MarketplaceCollection::collectLazada(const MarketplaceCollectionInput& in) {
    const QString source = QString::fromLatin1(kLazadaSource);
    const ExecResult accounts =
        m_db.execute(QStringLiteral("SELECT APIKEY, USERID, GUKGAA FROM S100_LAZADA WHERE CUSCDE "
                                    "= ? AND GUUBUN = ? ORDER BY ACCSER"),
                     {in.customer, source});
    const ResultSet* rs = accounts.firstSet();
    // With no result set the count is 0, which leads to the missing-key message below.
    const int count = rs ? rs->rowCount : 0;
    // Only the first account is checked; the web API refuses a later one with an empty key.
    if (count == 0 || rs->cell(0, 0).isEmpty()) {
        m_hooks.confirm(kNoApiKey);
        return std::nullopt;
    }
    if (rs->cell(0, 1).isEmpty()) {
        m_hooks.confirm(kNoUserId);
        return std::nullopt;
    }

    // The panel stays up through the load that follows a collection; any other end takes it down.
    m_hooks.busyPanel(true);
    // The destructor hides the panel on every return and on any exception. keep is set only after
    // the rows are selected, so the panel then stays up for the caller.
    struct HidePanel {
        const MarketplaceCollectionHooks& hooks;
        bool keep = false;
        ~HidePanel() {
            if (!keep) hooks.busyPanel(false);
        }
    } hidePanel{m_hooks};

    // The answer of an account that failed leaves the one before it standing.
    QString answer;
    // Each account is fetched in turn with its own key, user and country. A later account's answer
    // replaces the earlier one in answer.
    for (int row = 0; row < count; ++row) {
        wf_FetchLazadaOrders(in.customer, in.fromDate, in.toDate, rs->cell(row, 0),
                             rs->cell(row, 1), rs->cell(row, 2), answer);
        // The answer must start with the field "Y". If the first account fails, answer is still
        // empty, so the message shown is that nothing was staged.
        if (answer.split(QLatin1Char(',')).value(0) != QLatin1String("Y")) {
            m_hooks.confirm(kNotStaged);
            return std::nullopt;
        }
    }
    // The web API names the day it staged the orders under in its third field.
    const QString stagedOn = answer.split(QLatin1Char(',')).value(2);
    // The items are staged under the day the web API named. The rows are then selected under
    // in.stagingDate.
    if (!stageLazadaItems(in.customer, stagedOn)) return std::nullopt;
    m_hooks.wait(2000);
    StagedOrders rows = SelectStagedOrders(m_db, in.customer, in.stagingDate, source);
    hidePanel.keep = true;
    return rows;
}

// For each unchecked staged order, the URL in GETURL is fetched through the gateway, and the reply
// is posted with '%' and '#' removed. The first exception stops the loop, logs it and tells the
// user, and any items already posted stay staged.
bool MarketplaceCollection::stageLazadaItems(const QString& customer, const QString& stagingDate) {
    try {
        const ExecResult staged = m_db.execute(
            QStringLiteral("SELECT GETURL FROM L111_LAZADA WHERE ADDDAT = ? AND CUSCDE = ? AND "
                           "ORDCHK <> 'Y' AND GUUBUN = ? ORDER BY ORDCDE"),
            {stagingDate, customer, QString::fromLatin1(kLazadaSource)});
        m_hooks.wait(1000);
        const ResultSet* rs = staged.firstSet();
        // A statement without a result set skips the loop and counts as success.
        for (int row = 0; rs && row < rs->rowCount; ++row) {
            const QString items = m_gateway.GetResponse(rs->cell(row, 0));
            m_hooks.wait(100);
            m_api.postForm(kLazadaItemsResult,
                           {{QStringLiteral("data"), removed(items, QStringLiteral("%#"))},
                            {QStringLiteral("cuscde"), customer}});
        }
    } catch (const std::exception& e) {
        qCWarning(lcMarketplace) << "Lazada items not staged:" << e.what();
        m_hooks.info(kItemsFailed);
        return false;
    }
    return true;
}

// answer is assigned only when the post succeeds. On a signature mismatch or an exception it keeps
// its earlier value.
void MarketplaceCollection::wf_FetchLazadaOrders(const QString& customer, const QString& fromDate,
                                                 const QString& toDate, const QString& apiKey,
                                                 const QString& userId, const QString& country,
                                                 QString& answer) {
    try {
        const QString request = m_api.get(kLazadaOrders, {{QStringLiteral("strdat"), fromDate},
                                                          {QStringLiteral("enddat"), toDate},
                                                          {QStringLiteral("apikey"), apiKey},
                                                          {QStringLiteral("userid"), userId},
                                                          {QStringLiteral("gukgaa"), country}});
        // The web API's answer is itself handed to the gateway, whose response holds the orders.
        const QString orders = m_gateway.GetResponse(request);
        if (orders.contains(QLatin1String("Signature mismatch"))) {
            m_hooks.info(kSignatureMismatch);
            return;
        }
        // Only '%' is removed from the orders before posting, whereas stageLazadaItems also
        // removes '#'.
        answer = m_api.postForm(kLazadaOrdersResult,
                                {{QStringLiteral("data"), removed(orders, QStringLiteral("%"))},
                                 {QStringLiteral("cuscde"), customer},
                                 {QStringLiteral("gukgaa"), country}});
    } catch (const std::exception& e) {
        qCWarning(lcMarketplace) << "Lazada orders not fetched:" << e.what();
        m_hooks.info(kFetchFailed);
    }
}

std::optional<StagedOrders>
MarketplaceCollection::collectEbay(const MarketplaceCollectionInput& in) {
    if (in.shopId.isEmpty()) {
        m_hooks.info(kNoShop);
        return std::nullopt;
    }
    const ExecResult shops = m_db.execute(
        QStringLiteral("SELECT CUSCDE, SHOPID, SESSID, TONKEY FROM W203 WHERE CUSCDE = ? AND "
                       "SHOPID = ?"),
        {in.customer, in.shopId});
    const ResultSet* rs = shops.firstSet();
    const bool found = rs && rs->rowCount > 0;
    // CUSCDE, SHOPID, SESSID, TONKEY of the shop's row; empty without one.
    const auto value = [&](int column) { return found ? rs->cell(0, column) : QString(); };
    // An empty SHOPID also covers the case where the shop has no row, because value then returns
    // empty for every column.
    if (value(1).isEmpty()) {
        m_hooks.confirm(kNoUserId);
        return std::nullopt;
    }
    if (value(2).isEmpty()) {
        m_hooks.confirm(kNoSession);
        return std::nullopt;
    }
    if (value(3).isEmpty()) {
        m_hooks.confirm(kNoToken);
        return std::nullopt;
    }
    QString answer;
    // The row's CUSCDE and SHOPID are sent. The session and token are only checked for presence.
    wf_FetchEbayOrders(in.fromDate, in.toDate, value(0), value(1), answer);
    // Only the exact answer "complete_ok" counts. A failed fetch leaves answer empty.
    if (answer != QLatin1String("complete_ok")) {
        m_hooks.info(kNothingStaged);
        return std::nullopt;
    }
    m_hooks.wait(2000);
    // This path shows no busy panel.
    return SelectStagedOrders(m_db, in.customer, in.stagingDate, QString::fromLatin1(kEbaySource));
}

void MarketplaceCollection::wf_FetchEbayOrders(const QString& fromDate, const QString& toDate,
                                               const QString& customer, const QString& shopId,
                                               QString& answer) {
    try {
        // answer is assigned only on success. After an exception it stays as the caller passed it.
        answer = m_api.get(kEbayOrders, {{QStringLiteral("strdat"), fromDate},
                                         {QStringLiteral("enddat"), toDate},
                                         {QStringLiteral("cuscde"), customer},
                                         {QStringLiteral("shopid"), shopId}});
    } catch (const std::exception& e) {
        qCWarning(lcMarketplace) << "eBay orders not fetched:" << e.what();
        m_hooks.info(kFetchFailed);
    }
}
