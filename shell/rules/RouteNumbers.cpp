#include "shell/rules/RouteNumbers.h"

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "shell/rules/NumberRules.h"
#include "shell/rules/RuleQueries.h"
#include "shell/rules/TableColumns.h"
#include "shell/rules/TextRoutines.h"
#include "shell/rules/WaybillNumbers.h"

#include <optional>

using namespace WaybillNumbers;
using RuleQueries::OpenedQuery;

namespace RouteNumbers {

namespace {

QString one(RemoteConnection& lock, const char* series) {
    return NumberRules::reserveNumber(lock, QString::fromLatin1(series), QStringLiteral("3"), 1);
}

bool isTwoDigits(const QString& s) {
    return s.size() == 2 && s[0] >= u'0' && s[0] <= u'9' && s[1] >= u'0' && s[1] <= u'9';
}

// "SERG" / "CHKP" + a service: only a two-digit service that R001_BA really has a column for.
QString serviceColumn(RemoteConnection& db, const char* stem, const QString& service) {
    if (!isTwoDigits(service)) return {};
    const QString column = QString::fromLatin1(stem) + service;
    return TableColumns::hasColumn(db, QStringLiteral("R001_BA"), column) ? column : QString();
}

// prefix + the first eight characters of the reserved number + their S10 digit + suffix.
QString s10Form(const QString& reserved, const QString& prefix, const QString& suffix) {
    if (reserved.isEmpty()) return {};
    const QString eight = reserved.left(8);
    return prefix + eight + QString::number(S10CheckDigit(eight)) + suffix;
}

// The first column of the first row, nothing without a row; a failed statement is an error of
// its own (the outer optional).
std::optional<std::optional<QString>> tryFirstText(RemoteConnection& db, const QString& sql,
                                                   const QList<SqlValue>& params) {
    try {
        return RuleQueries::firstText(db, sql, params);
    } catch (const DataError&) {
        return std::nullopt;
    }
}

} // namespace

QString kPacketNumber(RemoteConnection& db, RemoteConnection& lock, const QString& service,
                      const QString& country) {
    const QString serg = serviceColumn(db, "SERG", service);
    if (serg.isEmpty()) return {};
    // The prefix is read before the number is drawn, so a failed read wastes no number.
    const auto prefix = tryFirstText(db,
                                     QStringLiteral("select CHKP14 from R001_BA where GUKGAA = ? "
                                                    "and IFNULL(UPPER(%1), '') <> 'X'")
                                         .arg(serg),
                                     {country.toUpper()});
    if (!prefix) return {};
    const QString number =
        NumberRules::reserveNumber(lock, QStringLiteral("06"), QStringLiteral("3"), 1);
    // Without a number there is no K-Packet number: the caller must see the failure.
    if (number.isEmpty()) return {};
    return prefix->value_or(QString()) + number + QStringLiteral("KR");
}

bool kPacketOffered(RemoteConnection& db, const QString& service, const QString& country) {
    const QString serg = serviceColumn(db, "SERG", service);
    const QString chkp = serviceColumn(db, "CHKP", service);
    if (serg.isEmpty() || chkp.isEmpty()) return false;
    const auto found = tryFirstText(db,
                                    QStringLiteral("select 1 from R001_BA where GUKGAA = ? and "
                                                   "IFNULL(UPPER(%1), '') <> 'X' and "
                                                   "IFNULL(%2, '') <> ''")
                                        .arg(serg, chkp),
                                    {country});
    return found && found->has_value();
}

QString kPacketService(RemoteConnection& db, const QString& country) {
    static const QStringList own = {"US", "JP", "SG", "MY"};
    if (own.contains(country.toUpper())) return QStringLiteral("0");
    try {
        OpenedQuery q(db, QStringLiteral("select SERG14, SERG13 from R001_BA where GUKGAA = ?"),
                      {country});
        if (!q.hasRow()) return QStringLiteral("1");
        if (q.field(0).asString().toUpper() != QLatin1String("X")) return QStringLiteral("1");
        if (q.field(1).asString().toUpper() != QLatin1String("X")) return QStringLiteral("2");
        return QStringLiteral("0");
    } catch (const DataError&) {
        return QStringLiteral("0");
    }
}

QString emsNumber(RemoteConnection& lock, const QString& carrier) {
    if (carrier != QLatin1String("04") && carrier != QLatin1String("05")) return {};
    return NumberRules::reserveNumber(lock, carrier, QStringLiteral("3"), 1);
}

QString rgNumber(RemoteConnection& lock) {
    return s10Form(one(lock, "RG"), QStringLiteral("RG"), QStringLiteral("MY"));
}

QString laNumber(RemoteConnection& lock) {
    return s10Form(one(lock, "LA"), QStringLiteral("LA"), QStringLiteral("MY"));
}

QString japanNumber(RemoteConnection& db, RemoteConnection& lock, const QString& duncde) {
    const auto kix = tryFirstText(db,
                                  QStringLiteral("select C.JP_KIX from L111 A inner join L003 C "
                                                 "on C.CUSCDE = A.CUSCDE where A.DUNCDE = ?"),
                                  {duncde});
    if (!kix) return {};
    return one(lock, kix->value_or(QString()) == QLatin1String("Y") ? "JR" : "JP");
}

QString singaporeNumber(RemoteConnection& db, RemoteConnection& lock, const QString& ownTel,
                        const QString& service) {
    if (service == QLatin1String("01") || service == QLatin1String("81")) {
        const QString n = one(lock, "SP");
        return n.isEmpty() ? QString() : QStringLiteral("CJ") + n;
    }

    if (service == QLatin1String("04")) {
        const QString account = Settings::sgPostAccount();
        if (account.isEmpty()) return {};
        const auto top = tryFirstText(db,
                                      QStringLiteral("select max(CHNCDE) from L111 where "
                                                     "RIGHT(OWNTEL, 8) = ?"),
                                      {ownTel});
        if (!top) return {};
        const QString last = top->value_or(QString()).mid(17, 4);
        QString running = QStringLiteral("0001");
        if (top->value_or(QString()).left(8) == account.left(8) && last.size() == 4 &&
            IsAllDigits(last))
            running = ZeroPad(QString::number(last.toInt() + 1), 4);
        return account + ZeroPad(ownTel, 8) + running;
    }

    if (service == QLatin1String("02")) {
        // The SG series is formed as the month "YYYYMM" and a five-digit running number (see
        // SgMonthNumber). A new month moves the active block to that month once: only a block
        // of an earlier month is reset, so a second client's reset changes nothing, and a month
        // already used keeps its row, whose key makes a repeated reset fail instead of handing
        // out that month's numbers again.
        const QString courier = Settings::sgCourierAccount();
        const QString month = RuleQueries::serverDateTime(db, QStringLiteral("YYYYMM"));
        if (courier.isEmpty() || month.size() != 6) return {};
        QString n = one(lock, "SG");
        if (n.isEmpty()) return {};
        if (n.left(6) != month) {
            try {
                db.execute(QStringLiteral("update J110 set FIXNUM = ?, FRMNUM = 1, CURNUM = 1 "
                                          "where TAKCDE = 'SG' and TAKCD1 = '3' and "
                                          "USECHK = 'Y' and FIXNUM < ?"),
                           {month.toLongLong(), month.toLongLong()});
            } catch (const DataError&) {
                return {};
            }
            n = one(lock, "SG");
            if (n.left(6) != month) return {};
        }
        return courier + month + n.mid(6, 5);
    }

    return s10Form(one(lock, "SR"), QStringLiteral("RX"), QStringLiteral("SG"));
}

QString uspsNumber(RemoteConnection& lock, double weightKg, const QString& zip,
                   const QString& mailerId) {
    if (mailerId.isEmpty()) return {};
    const QString serviceType = UspsServiceType(weightKg, zip);
    const QString reserved = one(lock, "59");
    if (reserved.isEmpty()) return {};
    return UspsBarcodeNumber(serviceType, mailerId, reserved, zip);
}

} // namespace RouteNumbers
