#pragma once

// Marketplace order collection: the forwarder's web API stages a customer's Lazada or eBay orders
// in L111_LAZADA and L109_LAZADA, and the collection hands the staged rows of the day to the
// order load. For Lazada the client takes part in the staging: per account it asks the web API
// for a signed request, has the marketplace answer it through the gateway, and posts the answer
// back; then it does the same for the items of every staged order. For eBay the web API stages
// on its own when asked. No widgets: messages, the busy panel and the waits go through hooks the
// screen sets.
//
// Keys, user ids, session ids and tokens go to the web API as it requires, but they are never
// logged or shown, and neither is an address that carries them.

#include "intake/OrderSheetLoad.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class MarketplaceGateway;
class RemoteConnection;

// Source codes of J104 'A-001'.
inline constexpr const char* kLazadaSource = "85";
inline constexpr const char* kEbaySource = "81";

// A query value for the web API. Blanks become "+"; the ten characters * # < > = " ! [ ] /, the
// characters that would add or change query parameters (% & + ?), control characters and every
// character from code 128 on become "%" and the code in upper-case hex, at least two digits
// (a UTF-16 code unit above 255 gives three or four: "가" is "%AC00").
QString UrlEncodeText(const QString& text);

// The web API of the forwarder under its configured base address (scheme and host).
class MarketplaceWebApi {
public:
    MarketplaceWebApi(QString baseUrl, int timeoutMs);

    using Query = QList<QPair<QString, QString>>;
    // The base, the path, and the query values in their order, each through UrlEncodeText.
    QUrl address(const QString& path, const Query& query) const;

    // Each returns the answer text and raises MarketplaceError for a failed request (a time-out
    // included).
    QString get(const QString& path, const Query& query) const;
    QString postForm(const QString& path, const QList<QPair<QString, QString>>& fields) const;

private:
    QString m_base;
    int m_timeoutMs;
};

// The staged orders of a customer, staging day and source that the web API has not yet marked
// taken (ORDCHK 'Y'): one row per order and item, the columns named as the order load reads them
// (qry_lazada).
StagedOrders SelectStagedOrders(RemoteConnection& db, const QString& customer,
                                const QString& stagingDate, const QString& source);

// The collection's input, from the API tab.
struct MarketplaceCollectionInput {
    QString customer;    // CUSCDE_SA
    QString fromDate;    // FRMDAT_SA, "YYYYMMDD"
    QString toDate;      // TOODAT_SA
    QString stagingDate; // ADDDAT_SA: the day whose staged rows are loaded
    QString shopId;      // cxcombo2 (eBay)
};

struct MarketplaceCollectionHooks {
    std::function<void(const QString&)> info;    // information box, OK
    std::function<void(const QString&)> confirm; // confirmation box, Yes, "확인"
    // Panel6 shown while a Lazada collection runs; hidden when it fails, left for the caller to
    // hide after the load when it succeeds.
    std::function<void(bool)> busyPanel;
    std::function<void(int ms)> wait; // the web API's staging needs its time
};

class MarketplaceCollection {
public:
    MarketplaceCollection(RemoteConnection& db, const MarketplaceWebApi& api,
                          const MarketplaceGateway& gateway, MarketplaceCollectionHooks hooks);

    // The staged rows to load, or nothing when a check or a request ended the collection (its
    // message shown).
    std::optional<StagedOrders> collectLazada(const MarketplaceCollectionInput& in);
    std::optional<StagedOrders> collectEbay(const MarketplaceCollectionInput& in);

    // One Lazada account: the orders request, the marketplace's answer, and its post. answer
    // becomes the post's answer; it stays as it was when a step failed or the marketplace refused
    // the account.
    void wf_FetchLazadaOrders(const QString& customer, const QString& fromDate,
                              const QString& toDate, const QString& apiKey, const QString& userId,
                              const QString& country, QString& answer);
    // The eBay staging request; answer becomes its answer, or stays when it failed.
    void wf_FetchEbayOrders(const QString& fromDate, const QString& toDate, const QString& customer,
                            const QString& shopId, QString& answer);

private:
    bool stageLazadaItems(const QString& customer, const QString& stagingDate);

    RemoteConnection& m_db;
    const MarketplaceWebApi& m_api;
    const MarketplaceGateway& m_gateway;
    MarketplaceCollectionHooks m_hooks;
};
