#pragma once

// The messages of the terminal weighing, written out as the operator reads them, so that a typo
// in the weighing's own texts fails the tests.

#include <QString>

namespace WeighingMessages {

inline const QString kNoRate = QStringLiteral("해당 중량값에 대한 요금내역이 없습니다.");
inline const QString kBalanceExceeded =
    QStringLiteral("잔액이 초과 되었습니다. 수금을 등록해 주세요. ");
inline const QString kMisscan = QStringLiteral("운송장 오스캔 오류 입니다..");
inline const QString kNoItemText = QStringLiteral("해당 송장의 상품명 또는 HS코드가 없습니다.");
inline const QString kNoReceipt =
    QStringLiteral("해당 운송장 번호에 대한 접수 내역이 없으므로 다음 작업을 진행할 수 없습니다.");
inline const QString kNoService = QStringLiteral(" 서비스 구분을 등록해 주세요.. ");
inline const QString kNumberFailed =
    QStringLiteral(" 현지송장 체번중 오류가 발생하였습니다. 전산 담당자에게 문의 주세요. ");
inline const QString kSaveFailed = QStringLiteral("등록중 에러가 발생했습니다..");
inline const QString kScanFirst = QStringLiteral("송장번호 입력후 엔터를 등록해 주세요. ");
inline const QString kServiceStopped =
    QStringLiteral(" 해당 국가에 대한 서비스는 발송중지 상태입니다.. ");
inline const QString kSharedLocalNumber = QStringLiteral(" 중복된 현지 송장번호가 존재 합니다.. ");

} // namespace WeighingMessages
