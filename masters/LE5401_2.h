#pragma once

// A new notice: title, body and an optional attachment, which goes to the data server before the
// notice is stored. A window of the notice board, beside it and on top; closing hides it.

#include "framework/SuperForm.h"
#include "masters/Notices.h"

#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TfLE5401;

class TfLE5401_2 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5401_2(TfLE5401* owner);

    void wf_InitForm() override;
    void rb1Click(); // "입력"
    void rb2Click(); // "불러오기"
    // The chosen file into the month's folder ('YYYYMM').
    Notices::Upload wf_UpLoad_File(const QString& month);

    QPointer<TfLE5401> ownForm;
    QLineEdit* USRTTL;
    QPlainTextEdit* CONTXT;
    QLineEdit* ADFILE; // the chosen file's full path
    QPushButton* rb2;
    QPushButton* rb1;
    QPushButton* rb3; // "닫기"

protected:
    void FormClose(TCloseAction& Action) override;
};
