/*
 * Shows one notice read by serial and lets its author change it. Fill loads the fields and keeps
 * the author and the attachment's folder month, which the rights checks and the download use.
 * Saving uploads a newly chosen file, updates the notice, rereads it, and reports the title,
 * attachment mark and date to the board through ownForm. Closing only hides the window.
 */
#include "masters/LE5401_1.h"

#include "framework/edits/KcEdits.h"
#include "framework/kit/FileChoice.h"
#include "masters/LE5401.h"
#include "masters/NoticeWindows.h"
#include "masters/Notices.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using NoticeWindows::button;
using NoticeWindows::edit;
using NoticeWindows::label;

// row is passed back unchanged to wf_Row_Changed, where the serial decides whether it still fits.
TfLE5401_1::TfLE5401_1(TfLE5401* owner, int serial, int row)
    : TSuperForm(owner), ownForm(owner), g_BASSER(serial), g_Row(row) {
    setObjectName(QStringLiteral("fLE5401_1"));
    setWindowTitle(QStringLiteral("게시판 조회"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(640, 500);

    USRTTL = edit("USRTTL", this, QRect(10, 10, 620, 26));
    LimitTypedLength(USRTTL, Notices::kTitleLength);
    QFont bold = USRTTL->font();
    bold.setBold(true);
    USRTTL->setFont(bold);
    label(QStringLiteral("작 성 일"), this, QRect(10, 44, 60, 24));
    REGDAT = edit("REGDAT", this, QRect(75, 44, 120, 24));
    label(QStringLiteral("작 성 자"), this, QRect(215, 44, 60, 24));
    KORNME = edit("KORNME", this, QRect(280, 44, 150, 24));
    CONTXT = new QPlainTextEdit(this);
    CONTXT->setObjectName(QStringLiteral("CONTXT"));
    CONTXT->setGeometry(10, 76, 620, 300);
    label(QStringLiteral("첨부파일"), this, QRect(10, 386, 60, 24));
    ADFILE = edit("ADFILE", this, QRect(75, 386, 440, 24));
    // The stored attachment name and NEWFILE are never typed; NEWFILE takes only the path that rb2
    // chooses.
    ADFILE->setReadOnly(true);
    cxButton1 = button(QStringLiteral("다운"), "cxButton1", this, QRect(520, 385, 110, 26));
    label(QStringLiteral("첨   부"), this, QRect(10, 418, 60, 24));
    NEWFILE = edit("NEWFILE", this, QRect(75, 418, 440, 24));
    NEWFILE->setReadOnly(true);
    rb2 = button(QStringLiteral("불러오기"), "rb2", this, QRect(520, 417, 110, 26));
    rb1 = button(QStringLiteral("수정"), "rb1", this, QRect(440, 458, 92, 30));
    rb3 = button(QStringLiteral("닫기"), "rb3", this, QRect(538, 458, 92, 30));
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(rb2, &QPushButton::clicked, this, [this] { rb2Click(); });
    connect(rb1, &QPushButton::clicked, this, [this] { rb1Click(); });
    connect(rb3, &QPushButton::clicked, this, [this] { close(); });
}

// The window stays alive when closed; the board deletes hidden windows before it opens another.
void TfLE5401_1::FormClose(TCloseAction& Action) {
    Action = caHide;
}

// The rights hold from this showing on.
void TfLE5401_1::wf_InitForm() {
    // Non-posting departments get the buttons and three fields disabled and the body read-only;
    // the title stays enabled, but rb1 still checks the author.
    const bool posts = Notices::postsNotices(gDPTCDE);
    for (QWidget* w :
         {static_cast<QWidget*>(rb1), static_cast<QWidget*>(rb2), static_cast<QWidget*>(REGDAT),
          static_cast<QWidget*>(KORNME), static_cast<QWidget*>(ADFILE)})
        w->setEnabled(posts);
    CONTXT->setReadOnly(!posts);
    Fill();
}

void TfLE5401_1::Fill() {
    const std::optional<Notices::Notice> n = Notices::read(fKDM->db, g_BASSER);
    // A notice deleted meanwhile leaves the window empty.
    if (!n) return;
    m_author = n->author;
    m_folderMonth = n->folderMonth;
    USRTTL->setText(n->title);
    CONTXT->setPlainText(n->body);
    REGDAT->setText(n->date);
    KORNME->setText(n->authorName);
    ADFILE->setText(n->file);
}

void TfLE5401_1::rb2Click() {
    // Only the author, compared with gDAESAB, may pick a new attachment.
    const Notices::Outcome allowed = Notices::mayChange(m_author, gDAESAB);
    if (!allowed.done) {
        ShowMessage(allowed.message, this);
        return;
    }
    NEWFILE->setText(NoticeWindows::choose(this));
}

Notices::Upload TfLE5401_1::wf_UpLoad_File(const QString& month) {
    return NoticeWindows::upload(NEWFILE->text(), month);
}

void TfLE5401_1::rb1Click() {
    const Notices::Outcome allowed = Notices::mayChange(m_author, gDAESAB);
    if (!allowed.done) {
        ShowMessage(allowed.message, this);
        return;
    }
    // The title is checked before the attachment goes out, so a refusal uploads nothing.
    const Notices::Outcome title = Notices::checkTitle(USRTTL->text(), false);
    if (!title.done) {
        ShowMessage(title.message, this);
        USRTTL->setFocus();
        return;
    }
    const QString date = NoticeWindows::today();
    Notices::Upload file;
    if (!NEWFILE->text().isEmpty()) {
        // The first six characters of today's date name the upload folder and become the
        // folderMonth stored below; a failed upload stops the save before any update.
        file = wf_UpLoad_File(date.left(6));
        if (!file.ok) {
            ShowMessage(Notices::kUploadFailed, this);
            return;
        }
    }
    // keep runs only after the update succeeds; a failed update returns without it.
    Notices::PendingAttachment attachment = NoticeWindows::pending(file, date.left(6));
    const Notices::Outcome changed =
        Notices::update(fKDM->db, g_BASSER, gDAESAB,
                        {.author = gDAESAB,
                         .title = USRTTL->text(),
                         .body = CONTXT->toPlainText(),
                         .file = file.name,
                         .folderMonth = file.ok ? date.left(6) : QString(),
                         .date = date});
    if (!changed.done) {
        ShowMessage(changed.message, this);
        return;
    }
    attachment.keep();
    NEWFILE->clear();
    // Fill rereads the notice, so the board receives the stored values rather than the typed ones.
    Fill();
    // Once the board is gone, the QPointer is null and only this window is refreshed.
    if (ownForm)
        ownForm->wf_Row_Changed(g_BASSER, g_Row, USRTTL->text(), !ADFILE->text().isEmpty(),
                                REGDAT->text());
    ShowMessage(Notices::kUpdated, this);
}

// Downloads the stored attachment from its month folder on the server; cancelling the save dialog
// does nothing.
void TfLE5401_1::cxButton1Click() {
    if (ADFILE->text().isEmpty()) {
        ShowMessage(Notices::kNoAttachment, this);
        return;
    }
    const QString target =
        ChooseFileName(this, {.save = true,
                              .caption = QStringLiteral("Save"),
                              .suggested = QFileInfo(ADFILE->text()).fileName()});
    if (target.isEmpty()) return;
    const bool done = Notices::download(NoticeWindows::server(), m_folderMonth, ADFILE->text(),
                                        target, AppSettings::fileTimeoutMs());
    ShowMessage(done ? Notices::kDownloaded : Notices::kDownloadFailed, this);
}
