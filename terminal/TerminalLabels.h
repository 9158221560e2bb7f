#pragma once

// The label of a parcel weighed at the terminal, free of widgets: which label entry a service
// takes, the order-send exchange that numbers a Sagawa parcel and names its label PDF, and the
// download of that PDF. The weight screen (TfLE5113W) runs them and shows what they answer.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

class RemoteConnection;

namespace TerminalLabels {

inline const QString kNoLabelSettings = QStringLiteral("기표지 프린터 설정을 해주세요..");
inline const QString kJapanOnly = QStringLiteral("해당 택배사는일본만 가능합니다..");
inline const QString kApiError = QStringLiteral(" api 오류 입니다. 전산 담당자에게 문의 주세요. ");
inline const QString kApiRefused =
    QStringLiteral(" api 결과실패 응답입니다. 전산 담당자에게 문의 주세요. ");
inline const QString kNumberingFailed =
    QStringLiteral(" 현지송장 체번중 오류가 발생하였습니다. 전산 담당자에게 문의 주세요. ");
inline const QString kOrderSendFailed = QStringLiteral("국제 운송장 생성중 발생하였습니다.");
inline const QString kPrintFailed = QStringLiteral("출력중 에러가 발생하였습니다.");
inline const QString kPdfFailed = QStringLiteral("오류 발생: ");

// A label PDF larger than this is no label.
inline constexpr qsizetype kMaxPdfBytes = 20 * 1024 * 1024;

// The label form and printer kept between parcels: a parcel whose service matches an entry sets
// both; one that matches none leaves those of the last match.
struct LabelChoice {
    QString formClass; // "Tf" + form code
    QString printer;
};

// Applies the settings' first entry for the service ("05" reads the "04" entry). False, choice
// unchanged, when none matches.
bool MatchLabelEntry(const QString& settings, const QString& service, LabelChoice& choice);

// The request of the order-send service for a waybill: blanks of the number become "+", which
// the service relies on, and every other reserved character is percent-encoded.
QUrl OrderSendRequest(const QString& serviceUrl, const QString& duncde);

// The reply's pieces: split at ",", blank pieces left out, so an empty field moves the later
// ones forward.
QStringList ReplyPieces(const QByteArray& body);

// The order-send reply as the screen acts on it.
struct OrderSendAnswer {
    bool accepted = false; // first piece "TRUE"
    QString message;       // a refusal's message box text
    QString localNumber;   // accepted: second piece, trimmed
    QString pdfUrl;        // accepted: third piece, trimmed
};
// Throws std::out_of_range when the reply lacks the third piece its first piece calls for.
OrderSendAnswer ReadOrderSendAnswer(const QByteArray& body);

// Writes the parcel's weights, charges and dimensions as the screen holds them, so that the
// order-send service finds them: one statement.
struct OrderSendParcel {
    QString duncde;
    QString service;
    QString fee, volumeFee, weight, weight2, width, length, height; // as exact decimal texts
};
void WriteOrderSendParcel(RemoteConnection& db, const OrderSendParcel& parcel);
// L111.CHNCDE of the waybill, as the service stored it.
QString StoredLocalNumber(RemoteConnection& db, const QString& duncde);

// Where the label PDF is saved: "downloaded_file.pdf" in the temp folder of the home folder.
QString LabelPdfPath();
// Downloads the PDF into the path. "" when saved, else why not: an address other than http or
// https, no answer in time, an answer other than 2xx, a body that is no PDF or too large, a file
// that cannot be written.
QString DownloadLabelPdf(const QString& url, const QString& path, int timeoutMs);

} // namespace TerminalLabels
