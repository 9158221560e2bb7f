#pragma once

// The forwarder's web API and the marketplaces behind it, on 127.0.0.1 for the collection tests.
// The web API's four paths answer as the client expects them to; the requests it hands out point
// at the fake marketplace on the same server. Posting an orders or items result stages the rows
// in L111_LAZADA and L109_LAZADA through a connection of its own, and the eBay request stages its
// shop's orders directly. Each account or shop can instead answer "N" (nothing staged), a refused
// signature, an HTTP error, or nothing at all until the fake goes away (a time-out). Every request
// is recorded.

#include "tests/support/FakeHttpServer.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>

class RemoteConnection;

class FakeMarketplaceApi {
public:
    struct Item {
        QString text;
        QString sku;
        QString amount;
        int count = 1;
    };
    struct Order {
        QString number; // ORDCDE; the order key is derived from it
        QString name;
        QString country;
        QString zip;
        QString address1;
        QString city;
        QString phone;
        QString memo;    // eBay only
        QString email;   // eBay only
        QString service; // eBay only
        QList<Item> items;
    };
    enum class Answer { Staged, No, SignatureMismatch, Error, Timeout };
    struct Account {
        QList<Order> orders;
        QString stagingDate; // the day the orders are staged under
        Answer answer = Answer::Staged;
    };
    struct Request {
        QString method;
        QString path;
        QStringList queryKeys;         // in the order sent
        QMap<QString, QString> query;  // decoded values
        QMap<QString, QString> fields; // multipart fields
        QString contentType;
    };

    FakeMarketplaceApi();
    ~FakeMarketplaceApi(); // lets held requests go
    FakeMarketplaceApi(const FakeMarketplaceApi&) = delete;
    FakeMarketplaceApi& operator=(const FakeMarketplaceApi&) = delete;

    // "http://127.0.0.1:<port>": the web API's base address.
    QString baseUrl() const;
    // A Lazada account by its user id, an eBay shop by its id.
    void setLazadaAccount(const QString& userId, const Account& account);
    void setEbayShop(const QString& shopId, const Account& account);
    // How the marketplace answers item requests.
    void setItemsAnswer(Answer answer);

    QList<Request> requests() const;
    QStringList paths() const; // of every request, in order

private:
    Request record(const httplib::Request& req);
    void answer(httplib::Response& res, Answer how, const QString& body);
    void stage(const QString& source, const QString& customer, const Account& account);
    void stageItems(const QString& customer, const QString& orderKey, const QList<Item>& items);

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_closing = false;
    QMap<QString, Account> m_lazada;
    QMap<QString, Account> m_ebay;
    Answer m_itemsAnswer = Answer::Staged;
    QList<Request> m_requests;
    std::unique_ptr<RemoteConnection> m_db; // used under m_mutex only
    // Last, so it stops and lets go of its handlers before what they use goes.
    FakeHttpServer m_http;
};
