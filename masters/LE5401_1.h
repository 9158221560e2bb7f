#pragma once

// One notice as the board's double click opens it: its author may change the title, the body and
// the attachment; anyone downloads the attachment. A window of the notice board, beside it and on
// top; closing hides it.

#include "framework/SuperForm.h"
#include "masters/Notices.h"

#include <QPointer>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TfLE5401;

class TfLE5401_1 : public TSuperForm {
    Q_OBJECT

public:
    // serial: the notice (BBSSER); row: its 0-based row in the board's list.
    TfLE5401_1(TfLE5401* owner, int serial, int row);

    void wf_InitForm() override;
    void rb1Click(); // "수정"
    void rb2Click(); // "불러오기"
    // The chosen file into the month's folder ('YYYYMM').
    Notices::Upload wf_UpLoad_File(const QString& month);
    void cxButton1Click(); // "다운"

    QPointer<TfLE5401> ownForm;
    int g_BASSER;
    int g_Row;
    QLineEdit* USRTTL;
    QPlainTextEdit* CONTXT;
    QLineEdit* REGDAT; // 'YYYY-MM-DD'
    QLineEdit* KORNME;
    QLineEdit* ADFILE;  // the stored attachment's name
    QLineEdit* NEWFILE; // a newly chosen file's full path
    QPushButton* rb2;
    QPushButton* rb1;
    QPushButton* cxButton1;
    QPushButton* rb3; // "닫기"

protected:
    void FormClose(TCloseAction& Action) override;

private:
    void Fill();

    QString m_author;      // SABUNN of the notice shown
    QString m_folderMonth; // where its attachment lies on the data server
};
