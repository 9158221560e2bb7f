#pragma once

// The marketplaces' side of order collection. The forwarder's web API prepares each request to a
// marketplace, signed with the customer's account, as one absolute http or https address; the
// gateway fetches it and hands the marketplace's answer back as text. Signing and the formats of
// the answers stay with the web API.

#include <QString>

#include <stdexcept>

// A request the gateway could not carry out. Its text names what went wrong, never the address,
// which carries the account's keys.
class MarketplaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MarketplaceGateway {
public:
    explicit MarketplaceGateway(int timeoutMs);

    // Fetches the request address with a GET and returns the answer body (UTF-8). Raises
    // MarketplaceError for an address that is not absolute http or https, and for a request
    // that failed or timed out.
    QString GetResponse(const QString& request) const;

private:
    int m_timeoutMs;
};
