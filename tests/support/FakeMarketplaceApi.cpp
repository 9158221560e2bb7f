/*
 * Imitates a web API and the marketplace behind it over a FakeHttpServer, and stages orders into
 * the test database through its own connection. For m_lazada accounts, getorders answers with a
 * link to the marketplace orders and getorders_result2 stages the posted orders into L111_LAZADA.
 * Each staged row carries a link to the items endpoint, and getitem_result2 stages the posted
 * items into L109_LAZADA. The m_ebay endpoint stages orders and their items at once. Every handler
 * goes through record, so requests() lists all calls in arrival order. m_mutex guards the
 * accounts, the items answer, the request list and m_closing; handlers run on the server's
 * threads.
 */
#include "tests/support/FakeMarketplaceApi.h"

#include "platform/RemoteConnection.h"
#include "tests/support/TestEnv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Plus becomes space before percent decoding, so an encoded plus survives: "a+b%2Bc" decodes to "a
// b+c".
QString decoded(QString value) {
    value.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(value.toUtf8());
}

// Each UTF-16 unit becomes four upper-case hex digits: "A" gives "0041", and a character outside
// the basic plane gives two groups.
QString hex(const QString& s) {
    QString out;
    for (const QChar c : s)
        out += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return out;
}

// The items endpoint finds orders by this key: source "85" and number "123" give "LZ-123", any
// other source gives "EB-123".
QString orderKey(const QString& source, const QString& number) {
    return (source == QLatin1String("85") ? QStringLiteral("LZ-") : QStringLiteral("EB-")) + number;
}

QJsonObject orderJson(const FakeMarketplaceApi::Order& o) {
    return {{"number", o.number},  {"name", o.name},         {"country", o.country},
            {"zip", o.zip},        {"address1", o.address1}, {"city", o.city},
            {"phone", o.phone},    {"memo", o.memo},         {"email", o.email},
            {"service", o.service}};
}

// Only these seven fields are read back, so memo, email, service and items of orders posted to
// getorders_result2 are staged empty.
FakeMarketplaceApi::Order orderOf(const QJsonObject& j) {
    FakeMarketplaceApi::Order o;
    o.number = j.value("number").toString();
    o.name = j.value("name").toString();
    o.country = j.value("country").toString();
    o.zip = j.value("zip").toString();
    o.address1 = j.value("address1").toString();
    o.city = j.value("city").toString();
    o.phone = j.value("phone").toString();
    return o;
}

} // namespace

FakeMarketplaceApi::FakeMarketplaceApi() : m_db(std::make_unique<RemoteConnection>()) {
    // A connection of its own under its own client id, apart from the one the test uses.
    TestEnv::configure(*m_db, QStringLiteral("Server1"), QStringLiteral("fake-marketplace"));
    httplib::Server& s = m_http.server();

    // The web API: a signed request for the account's orders.
    s.Get("/api/lazada_api/getorders2.asp", [this](const auto& req, auto& res) {
        // record takes m_mutex itself, so it runs before the lock is taken.
        const QString user = record(req).query.value(QStringLiteral("userid"));
        Account account;
        {
            std::lock_guard lock(m_mutex);
            // The copy lets the lock go before answer, which takes m_mutex itself to hold a
            // Timeout.
            account = m_lazada.value(user);
        }
        // A refused signature and "N" come later, from the marketplace and the result post.
        const bool later =
            account.answer == Answer::SignatureMismatch || account.answer == Answer::No;
        // SignatureMismatch and No still get the link; the refusal then comes from the marketplace
        // path and the "N" from the result post.
        answer(res, later ? Answer::Staged : account.answer,
               baseUrl() + QStringLiteral("/market/lazada/orders?account=") +
                   QString::fromUtf8(QUrl::toPercentEncoding(user)) +
                   QStringLiteral("&sign=0F3A9C"));
    });
    // The marketplace: the account's orders, or its refusal.
    s.Get("/market/lazada/orders", [this](const auto& req, auto& res) {
        const QString user = record(req).query.value(QStringLiteral("account"));
        std::lock_guard lock(m_mutex);
        const Account account = m_lazada.value(user);
        // The refusal is JSON with status 200, not an HTTP error.
        if (account.answer == Answer::SignatureMismatch) {
            res.set_content(R"({"code":"IncompleteSignature","message":"Signature mismatch"})",
                            "application/json");
            return;
        }
        QJsonArray orders;
        for (const Order& o : account.orders)
            orders.append(orderJson(o));
        // A note with a percent sign, which the client drops before posting the answer back.
        const QJsonObject body{{"account", user}, {"note", "10% off"}, {"orders", orders}};
        // Orders are answered directly, so items answer settings (Error, Timeout) do not apply
        // here.
        res.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
                        "application/json");
    });
    // The web API: the orders the marketplace answered, staged.
    s.Post("/api/lazada_api/getorders_result2.asp", [this](const auto& req, auto& res) {
        // Only the record is needed; the query plays no part.
        record(req);
        const QJsonObject data =
            QJsonDocument::fromJson(QByteArray::fromStdString(req.get_file_value("data").content))
                .object();
        const QString customer = text(req.get_file_value("cuscde").content);
        Account account;
        {
            std::lock_guard lock(m_mutex);
            // The account is found by the "account" inside the posted JSON, not by a query key.
            account = m_lazada.value(data.value("account").toString());
        }
        if (account.answer == Answer::No) {
            res.set_content("N,0,", "text/plain");
            return;
        }
        // Only the orders are replaced by the posted ones; the staging date and answer stay as
        // configured. Two orders answer "Y,2,<stagingDate>".
        account.orders.clear();
        for (const QJsonValue o : data.value("orders").toArray())
            account.orders.append(orderOf(o.toObject()));
        // stage takes m_mutex itself, so it is called outside the lock.
        stage(QStringLiteral("85"), customer, account);
        res.set_content(QStringLiteral("Y,%1,%2")
                            .arg(account.orders.size())
                            .arg(account.stagingDate)
                            .toStdString(),
                        "text/plain");
    });
    // The marketplace: the items of one order.
    s.Get("/market/lazada/items", [this](const auto& req, auto& res) {
        const QString key = record(req).query.value(QStringLiteral("order"));
        Answer how;
        QList<Item> items;
        {
            std::lock_guard lock(m_mutex);
            // One setting governs the items of every order.
            how = m_itemsAnswer;
            for (const Account& a : std::as_const(m_lazada))
                for (const Order& o : a.orders)
                    if (orderKey(QStringLiteral("85"), o.number) == key) items = o.items;
        }
        QJsonArray list;
        for (const Item& i : items)
            list.append(QJsonObject{{"text", i.text},
                                    {"sku", i.sku},
                                    {"amount", i.amount},
                                    {"count", i.count},
                                    {"tag", "#1 seller, 100%"}});
        // Error gives 500 and Timeout holds the request; anything else sends the JSON as plain
        // text.
        answer(res, how,
               QString::fromUtf8(QJsonDocument(QJsonObject{{"order", key}, {"items", list}})
                                     .toJson(QJsonDocument::Compact)));
    });
    // The web API: the items the marketplace answered, staged.
    s.Post("/api/lazada_api/getitem_result2.asp", [this](const auto& req, auto& res) {
        record(req);
        const QJsonObject data =
            QJsonDocument::fromJson(QByteArray::fromStdString(req.get_file_value("data").content))
                .object();
        QList<Item> items;
        for (const QJsonValue v : data.value("items").toArray()) {
            const QJsonObject i = v.toObject();
            // Fields in the order of Item: text, sku, amount, count.
            items.append({i.value("text").toString(), i.value("sku").toString(),
                          i.value("amount").toString(), i.value("count").toInt()});
        }
        // stageItems takes no lock of its own, so it runs under this one, as it does inside stage.
        std::lock_guard lock(m_mutex);
        stageItems(text(req.get_file_value("cuscde").content), data.value("order").toString(),
                   items);
        res.set_content("Y", "text/plain");
    });
    // The web API: an eBay shop's orders, staged on request.
    s.Get("/api/ebay/GetOrders/GetOrders_ebay_new.asp", [this](const auto& req, auto& res) {
        const Request r = record(req);
        const QString shop = r.query.value(QStringLiteral("shopid"));
        Account account;
        {
            std::lock_guard lock(m_mutex);
            account = m_ebay.value(shop);
        }
        // Only Staged writes rows; No answers "no_order" as a normal body, and Error and Timeout
        // pass through to answer.
        if (account.answer == Answer::Staged)
            stage(QStringLiteral("81"), r.query.value(QStringLiteral("cuscde")), account);
        answer(res, account.answer == Answer::No ? Answer::Staged : account.answer,
               account.answer == Answer::No ? QStringLiteral("no_order")
                                            : QStringLiteral("complete_ok"));
    });
    // Handlers must be in place before start.
    m_http.start();
}

FakeMarketplaceApi::~FakeMarketplaceApi() {
    {
        std::lock_guard lock(m_mutex);
        // The destructor body runs before the members are destroyed, so held Timeout requests are
        // released before the HTTP server stops and joins its thread.
        m_closing = true;
    }
    m_released.notify_all();
}

QString FakeMarketplaceApi::baseUrl() const {
    QString base = m_http.baseUrl();
    // The trailing slash goes, so paths that start with "/" join cleanly.
    base.chop(1);
    return base;
}

void FakeMarketplaceApi::setLazadaAccount(const QString& userId, const Account& account) {
    std::lock_guard lock(m_mutex);
    // A second call for the same id replaces the account.
    m_lazada.insert(userId, account);
}

void FakeMarketplaceApi::setEbayShop(const QString& shopId, const Account& account) {
    std::lock_guard lock(m_mutex);
    m_ebay.insert(shopId, account);
}

void FakeMarketplaceApi::setItemsAnswer(Answer answer) {
    std::lock_guard lock(m_mutex);
    m_itemsAnswer = answer;
}

QList<FakeMarketplaceApi::Request> FakeMarketplaceApi::requests() const {
    std::lock_guard lock(m_mutex);
    // A copy made under the lock, so the caller can read it while handlers keep appending.
    return m_requests;
}

QStringList FakeMarketplaceApi::paths() const {
    QStringList out;
    for (const Request& r : requests())
        out << r.path;
    return out;
}

FakeMarketplaceApi::Request FakeMarketplaceApi::record(const httplib::Request& req) {
    Request r;
    r.method = text(req.method);
    r.path = text(req.path);
    r.contentType = text(req.get_header_value("Content-Type"));
    // The raw target keeps the keys in the order they were sent.
    const QString target = text(req.target);
    const qsizetype mark = target.indexOf(QLatin1Char('?'));
    if (mark >= 0) {
        // A pair without "=" gives the whole pair as key with an empty value; a key sent twice
        // appears twice in queryKeys.
        for (const QString& pair : target.mid(mark + 1).split(QLatin1Char('&'))) {
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            r.queryKeys << key;
            r.query.insert(key, decoded(pair.section(QLatin1Char('='), 1)));
        }
    }
    // Multipart fields, such as data and cuscde, keyed by their names.
    for (const auto& [name, part] : req.files)
        r.fields.insert(text(name), text(part.content));
    // Only the append is locked; parsing needs no shared state.
    std::lock_guard lock(m_mutex);
    m_requests.append(r);
    return r;
}

void FakeMarketplaceApi::answer(httplib::Response& res, Answer how, const QString& body) {
    if (how == Answer::Error) {
        res.status = 500;
        res.set_content("internal error", "text/plain");
        return;
    }
    if (how == Answer::Timeout) {
        // Held until the fake goes away; the client gives up long before.
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, [this] { return m_closing; });
        return;
    }
    // Staged and any other answer send the body as plain text with status 200.
    res.set_content(body.toStdString(), "text/plain");
}

void FakeMarketplaceApi::stage(const QString& source, const QString& customer,
                               const Account& account) {
    std::lock_guard lock(m_mutex);
    for (const Order& o : account.orders) {
        const QString key = orderKey(source, o.number);
        // The source decides the columns: for "85" the row gets the items link and the country
        // goes to OWNAD5; otherwise the country goes to GUKGAA and GETURL stays empty.
        const bool lazada = source == QLatin1String("85");
        m_db->execute(
            QStringLiteral(
                "INSERT INTO L111_LAZADA (ADDDAT, CUSCDE, GUUBUN, ORDKEY, ORDCDE, GETURL, GUKGAA, "
                "OWNNME, OWNZIP, OWNAD1, OWNAD4, OWNAD5, OWNTEL, ADMEMO, OWNEML, SERGBN, "
                "OWNNME_HEX, OWNAD1_HEX, OWNAD4_HEX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?)"),
            {account.stagingDate, customer, source, key, o.number,
             lazada ? baseUrl() + QStringLiteral("/market/lazada/items?order=") + key +
                          QStringLiteral("&sign=7B21")
                    : QString(),
             lazada ? QString() : o.country, o.name, o.zip, o.address1, o.city,
             lazada ? o.country : QString(), o.phone, o.memo, o.email, o.service, hex(o.name),
             hex(o.address1), hex(o.city)});
        // eBay's items come with the order.
        if (!lazada) stageItems(customer, key, o.items);
    }
}

void FakeMarketplaceApi::stageItems(const QString& customer, const QString& orderKey,
                                    const QList<Item>& items) {
    // ITMSER counts from 1 in list order, and an empty amount is staged as "0".
    for (int k = 0; k < items.size(); ++k)
        m_db->execute(QStringLiteral("INSERT INTO L109_LAZADA (ORDKEY, CUSCDE, ITMSER, ITMLST, "
                                     "ITMSKU, ITMAMT, ITMCNT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {orderKey, customer, k + 1, items[k].text, items[k].sku,
                       items[k].amount.isEmpty() ? QStringLiteral("0") : items[k].amount,
                       items[k].count});
}
