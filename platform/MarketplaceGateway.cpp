/*
 * Checks that the prepared address is absolute http or https, fetches it with HttpGet and returns
 * the body as text, turning each failure into a MarketplaceError.
 */
#include "platform/MarketplaceGateway.h"

#include "platform/HttpGet.h"

#include <QUrl>

MarketplaceGateway::MarketplaceGateway(int timeoutMs) : m_timeoutMs(timeoutMs) {}

QString MarketplaceGateway::GetResponse(const QString& request) const {
    // The web API hands over the address already encoded and signed: it goes out as it is.
    const QUrl url = QUrl::fromEncoded(request.trimmed().toUtf8(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw MarketplaceError("the marketplace request is no http or https address");
    const HttpGetReply reply = HttpGet(url, {}, m_timeoutMs);
    if (!reply.ok) {
        if (reply.timedOut) throw MarketplaceError("the marketplace did not answer in time");
        throw MarketplaceError(QStringLiteral("the marketplace request failed (HTTP %1): %2")
                                   .arg(reply.status)
                                   .arg(reply.error)
                                   .toStdString());
    }
    return QString::fromUtf8(reply.body);
}
