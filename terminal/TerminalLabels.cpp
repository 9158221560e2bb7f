/*
 * Carries the steps of a terminal label that need no widgets. Each function is free and keeps
 * nothing between calls; the only state that lasts is the LabelChoice the caller holds. The
 * parcel's figures are written to L111 so the order-send service finds them. The request URL is
 * built from the waybill number, and the comma-separated reply is cut into pieces and read as
 * acceptance or refusal. The stored local number is read back, and the label PDF is downloaded
 * into one fixed file under the home folder.
 */
#include "terminal/TerminalLabels.h"

#include "platform/Decimal.h"
#include "platform/HttpGet.h"
#include "platform/RemoteConnection.h"
#include "shell/Session.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/SingleWaybillRules.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace TerminalLabels {

bool MatchLabelEntry(const QString& settings, const QString& service, LabelChoice& choice) {
    // A PrintFormSettings is built on each call from the raw setting text. Only its dajunprn
    // member is filled, and labelFor does the matching.
    PrintFormSettings s;
    s.dajunprn = settings;
    const std::optional<LabelEntry> entry = s.labelFor(service);
    if (!entry) return false;
    choice = LabelChoice{entry->className(), entry->printer};
    return true;
}

QUrl OrderSendRequest(const QString& serviceUrl, const QString& duncde) {
    // toPercentEncoding escapes everything except unreserved characters, so a blank first becomes
    // %20 and is then turned into +. For example, "AB 12/3" gives AB+12%2F3. A literal + in the
    // number becomes %2B, so it stays distinct from a blank.
    QByteArray number = QUrl::toPercentEncoding(duncde);
    number.replace("%20", "+");
    QString base = serviceUrl.trimmed();
    // Trailing slashes are cut, so a base with or without a final "/" gives exactly one slash
    // before "api".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // fromEncoded takes the bytes as already encoded, so the + and %XX go out as built. In
    // StrictMode a malformed base yields an invalid URL rather than a repaired one.
    return QUrl::fromEncoded(base.toUtf8() + "/api/kse/kseordersend.asp?duncde=" + number,
                             QUrl::StrictMode);
}

QStringList ReplyPieces(const QByteArray& body) {
    QStringList pieces =
        SingleWaybill::wf_Rtn_StringList(QString::fromUtf8(body), QStringLiteral(","));
    pieces.removeIf([](const QString& p) { return p.trimmed().isEmpty(); });
    return pieces;
}

OrderSendAnswer ReadOrderSendAnswer(const QByteArray& body) {
    const QStringList pieces = ReplyPieces(body);
    OrderSendAnswer answer;
    // A reply with no non-blank piece counts as a refusal, carrying only the fixed message.
    if (pieces.isEmpty()) {
        answer.message = kApiRefused;
        return answer;
    }
    // The length is checked before the first piece is read. So a short "TRUE,123" throws rather
    // than being accepted without its URL, and a refusal with only two pieces throws too.
    if (pieces.size() < 3) throw std::out_of_range("order-send reply without its third piece");
    // Blanks and case are ignored, so " true " is accepted.
    if (pieces.at(0).trimmed().toUpper() != QLatin1String("TRUE")) {
        // The refusal's third piece is used untrimmed, ahead of the fixed message.
        answer.message = pieces.at(2) + QLatin1Char(':') + kApiRefused;
        return answer;
    }
    answer.accepted = true;
    answer.localNumber = pieces.at(1).trimmed();
    answer.pdfUrl = pieces.at(2).trimmed();
    return answer;
}

void WriteOrderSendParcel(RemoteConnection& db, const OrderSendParcel& p) {
    // Blank or unparsable text becomes zero rather than failing the statement. Money is kept to 2
    // decimals and weights to 3, so a weight of "1.2344" is written as 1.234.
    auto exact = [](const QString& text, int decimals) {
        return Decimal::parse(text.trimmed()).value_or(Decimal()).round(decimals).toSqlValue();
    };
    // Each value goes to the same column wf_SaveCharges writes it to: fee to AIRAMT, volumeFee to
    // DOOAMT, width to SGAROO and length to SSEROO.
    db.execute(QStringLiteral("UPDATE L111 SET AIRAMT = ?, DOOAMT = ?, SERGBN = ?, WEIGH2 = ?, "
                              "WEIGHT = ?, HEIGHT = ?, SGAROO = ?, SSEROO = ? WHERE DUNCDE = ?"),
               {exact(p.fee, 2), exact(p.volumeFee, 2), p.service, exact(p.weight2, 3),
                exact(p.weight, 3), exact(p.height, 2), exact(p.width, 2), exact(p.length, 2),
                p.duncde});
}

QString StoredLocalNumber(RemoteConnection& db, const QString& duncde) {
    const ExecResult r =
        db.execute(QStringLiteral("SELECT CHNCDE FROM L111 WHERE DUNCDE = ?"), {duncde});
    // A missing row gives an empty string, the same as an empty stored number, so the caller
    // cannot tell the two apart.
    if (r.resultSets.empty() || r.resultSets.at(0).rowCount == 0) return {};
    return r.resultSets.at(0).cell(0, 0).trimmed();
}

QString LabelPdfPath() {
    // gHomeDir, when set, is used instead of the user's home folder. The path is the same for
    // every parcel, so each download replaces the previous one.
    const QDir home(gHomeDir.isEmpty() ? QDir::homePath() : gHomeDir);
    return home.filePath(QStringLiteral("temp/downloaded_file.pdf"));
}

QString DownloadLabelPdf(const QString& url, const QString& path, int timeoutMs) {
    // StrictMode makes a malformed address invalid, so it is refused below instead of being fixed
    // up.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // At most 200 characters of the refused address are echoed into the message.
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("not an http address: ") + url.trimmed().left(200);
    const HttpGetReply reply = HttpGet(address, {}, timeoutMs);
    if (!reply.ok)
        return reply.timedOut ? QStringLiteral("the label did not arrive in time")
                              : QStringLiteral("the label could not be fetched: ") + reply.error;
    // The PDF signature is checked before the size, so an oversized body that is no PDF reports
    // "no PDF".
    if (!reply.body.startsWith("%PDF-")) return QStringLiteral("the label is no PDF");
    if (reply.body.size() > kMaxPdfBytes) return QStringLiteral("the label is too large");
    // mkpath also succeeds when the folder already exists. On first use it creates the temp
    // folder.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("no folder for ") + path;
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed or short
    // write leaves any earlier label at the path intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reply.body) != reply.body.size() ||
        !file.commit())
        return QStringLiteral("the label could not be saved: ") + file.errorString();
    return {};
}

} // namespace TerminalLabels
