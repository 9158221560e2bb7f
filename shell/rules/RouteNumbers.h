#pragma once

// Numbers of the postal and foreign routes built on the reservations (NumberRules): K-Packet,
// EMS, the S10 routes, Japan, Singapore and USPS. Each answers "" when nothing was reserved or the
// number has no valid form. `db` is the screens' connection, `lock` the lock connection.

#include <QString>

class RemoteConnection;

namespace RouteNumbers {

// K-Packet: the country's CHKP14 prefix + a number of the EMS block + "KR"; only for a two-digit
// service that R001_BA has SERG and CHKP columns for.
QString kPacketNumber(RemoteConnection& db, RemoteConnection& lock, const QString& service,
                      const QString& country);
bool kPacketOffered(RemoteConnection& db, const QString& service, const QString& country);
// "0" for the own routes and when the lookup fails, "1" K-Packet, "2" its second service.
QString kPacketService(RemoteConnection& db, const QString& country);

QString emsNumber(RemoteConnection& lock, const QString& carrier);
QString rgNumber(RemoteConnection& lock);
QString laNumber(RemoteConnection& lock);
QString japanNumber(RemoteConnection& db, RemoteConnection& lock, const QString& duncde);
QString singaporeNumber(RemoteConnection& db, RemoteConnection& lock, const QString& ownTel,
                        const QString& service);
// mailerId is the setting's USPS mailer identifier; "" gives no number.
QString uspsNumber(RemoteConnection& lock, double weightKg, const QString& zip,
                   const QString& mailerId);

} // namespace RouteNumbers
