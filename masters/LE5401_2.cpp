/*
 * Takes a new notice from a title edit, a plain-text body and a read-only attachment path that
 * only the file chooser fills. On the input button the title is checked first, then the chosen
 * file is uploaded into the folder of the current month. The uploaded file is held as a pending
 * attachment while the S105 row is inserted, and it is kept only after the insert returns. The
 * owning board then reinitialises its list, and the window closes; FormClose turns that close into
 * a hide, so the instance outlives each use.
 */
#include "masters/LE5401_2.h"

#include "framework/edits/KcEdits.h"
#include "masters/LE5401.h"
#include "masters/NoticeWindows.h"
#include "masters/Notices.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using NoticeWindows::button;
using NoticeWindows::edit;
using NoticeWindows::label;

// ownForm is a QPointer, so the check before refreshing the board sees null once the board has
// been destroyed.
TfLE5401_2::TfLE5401_2(TfLE5401* owner) : TSuperForm(owner), ownForm(owner) {
    setObjectName(QStringLiteral("fLE5401_2"));
    setWindowTitle(QStringLiteral("공지사항 입력"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(640, 462);

    label(QStringLiteral("제   목"), this, QRect(10, 12, 60, 24));
    USRTTL = edit("USRTTL", this, QRect(75, 12, 555, 24));
    // Typing is capped here, but rb1Click still runs checkTitle, which counts characters rather
    // than UTF-16 units.
    LimitTypedLength(USRTTL, Notices::kTitleLength);
    label(QStringLiteral("내   용"), this, QRect(10, 44, 60, 24));
    CONTXT = new QPlainTextEdit(this);
    CONTXT->setObjectName(QStringLiteral("CONTXT"));
    CONTXT->setGeometry(75, 44, 555, 330);
    label(QStringLiteral("첨   부"), this, QRect(10, 384, 60, 24));
    ADFILE = edit("ADFILE", this, QRect(75, 384, 450, 24));
    // Read-only so the path can only come from rb2Click's chooser.
    ADFILE->setReadOnly(true);
    rb2 = button(QStringLiteral("불러오기"), "rb2", this, QRect(530, 383, 100, 26));
    rb1 = button(QStringLiteral("입력"), "rb1", this, QRect(440, 422, 92, 30));
    rb3 = button(QStringLiteral("닫기"), "rb3", this, QRect(538, 422, 92, 30));
    connect(rb2, &QPushButton::clicked, this, [this] { rb2Click(); });
    connect(rb1, &QPushButton::clicked, this, [this] { rb1Click(); });
    connect(rb3, &QPushButton::clicked, this, [this] { close(); });
}

void TfLE5401_2::wf_InitForm() {
    USRTTL->setFocus();
}

void TfLE5401_2::FormClose(TCloseAction& Action) {
    Action = caHide;
}

void TfLE5401_2::rb2Click() {
    const QString path = NoticeWindows::choose(this);
    // A cancelled chooser returns an empty string, which leaves the earlier choice in place.
    if (!path.isEmpty()) ADFILE->setText(path);
}

Notices::Upload TfLE5401_2::wf_UpLoad_File(const QString& month) {
    return NoticeWindows::upload(ADFILE->text(), month);
}

void TfLE5401_2::rb1Click() {
    // The title is checked before the attachment goes out, so a refusal uploads nothing.
    const Notices::Outcome title = Notices::checkTitle(USRTTL->text(), true);
    if (!title.done) {
        ShowMessage(title.message, this);
        USRTTL->setFocus();
        return;
    }
    // today() gives 'yyyyMMdd', so left(6) below is the 'yyyyMM' folder month used for both the
    // upload and the pending attachment.
    const QString date = NoticeWindows::today();
    // Stays default (ok false) when no file is chosen, so the row is stored with an empty folder
    // month.
    Notices::Upload file;
    if (!ADFILE->text().isEmpty()) {
        file = wf_UpLoad_File(date.left(6));
        if (!file.ok) {
            ShowMessage(Notices::kUploadFailed, this);
            return;
        }
    }
    // keep() below is reached only when insert returns without throwing.
    Notices::PendingAttachment attachment = NoticeWindows::pending(file, date.left(6));
    Notices::insert(fKDM->db, {.author = gDAESAB,
                               .title = USRTTL->text(),
                               .body = CONTXT->toPlainText(),
                               .file = file.name,
                               .folderMonth = file.ok ? date.left(6) : QString(),
                               .date = date});
    attachment.keep();
    // The board reloads so the new notice appears in its list.
    if (ownForm) ownForm->wf_InitForm();
    close();
}
