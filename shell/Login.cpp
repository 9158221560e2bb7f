/*
 * Runs the login dialog. Its first tab signs a user in and its second changes a password. A login
 * click goes through input checks, then KDM_Open, which needs the start word and connects the data
 * module. Next comes the server's version gate and then lookupUser, which verifies the password
 * and fills the session globals through ApplyUserKind, loadBranchStaff and loadCompanySettings.
 * The dialog shares that state through globals and the fKDM data module. FormCreate must run
 * before KDM_Open, which reads the lock server URI it sets. FormShow must run before a login,
 * because it loads gVersion, which goes into the client id and the version comparison.
 */
#include "shell/Login.h"

#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "shell/DialogCloseGuard.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/WindowDragHandle.h"
#include "shell/rules/PasswordHash.h"
#include "shell/rules/Version.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kAuthFailure = QStringLiteral("접속실패 - 관리자에게 문의하여 주세요..(인증실패)");
const QString kAuthCaption = QStringLiteral("택배시스템");
const QString kWrongLogin = QStringLiteral(" 아이디나 패스워드가 맞지 않습니다.");
const QString kChangeCaption = QStringLiteral("암호변경");

// Copies every column of the current record into a hash keyed by the upper-cased column name, so
// ApplyUserKind can read "DPTCDE" whatever case the server returns. A column that is absent reads
// as an empty string through QHash::value.
LoginRow currentRow(const RemoteDataset& ds) {
    LoginRow row;
    for (int i = 0; i < ds.fieldCount(); ++i)
        row.insert(ds.fieldName(i).toUpper(), ds.field(i).asString());
    return row;
}

// Empties each session field that ApplyUserKind can write, and also gSabunList, so a kind that
// sets only some of them leaves the rest empty rather than stale.
void clearKindFields() {
    for (QString* v : {&gUserKind, &gUserSubKind, &gCUSCDE, &gCUSNME, &gDPTCDE, &gDPTNME, &gDAESAB,
                       &gKORNM1, &gSABUNN, &gKORNME, &gGIIGBN, &gGIINME})
        v->clear();
    gSabunList.clear();
}

} // namespace

// The checks go in order of precedence: USERCK "Y" first, then a customer code, then the
// department. For example, USERCK "N", an empty CUSCDE, DPTCDE equal to kBranchDepartment and
// C_SABUNN "3012" give Branch with the sub kind BranchEmployee. Super and Customer return before
// the department fields are copied, so for them those fields stay cleared.
bool ApplyUserKind(const LoginRow& row) {
    // A refused attempt must not leave another user's scope behind for the next one.
    clearKindFields();
    const QString dptcde = row.value("DPTCDE");
    const QString giisaa = row.value("GIISAA");
    if (row.value("USERCK") == QLatin1String("Y")) {
        gUserKind = UserKind::Super;
        return true;
    }
    if (!row.value("CUSCDE").isEmpty()) {
        gUserKind = UserKind::Customer;
        gCUSCDE = row.value("CUSCDE");
        gCUSNME = row.value("CUSNME");
        return true;
    }
    // A staff row without a department is refused, and every kind field stays empty from the
    // clearing above.
    if (dptcde.isEmpty()) return false;
    if (dptcde == kBranchDepartment) {
        gUserKind = UserKind::Branch;
        if (row.value("C_SABUNN").startsWith('3')) gUserSubKind = UserKind::BranchEmployee;
    } else if (giisaa == QLatin1String("Y") || giisaa == QLatin1String("S")) {
        gUserKind = UserKind::Terminal;
    } else if (row.value("GIPCHK") == QLatin1String("Y")) {
        gUserKind = UserKind::PickupPoint;
    } else {
        gUserKind = UserKind::Employee;
    }
    gDPTCDE = dptcde;
    gDPTNME = row.value("DPTNME");
    gDAESAB = row.value("DAESAB");
    gKORNM1 = row.value("KORNM1");
    gSABUNN = row.value("C_SABUNN");
    gKORNME = row.value("KORNME");
    gGIIGBN = row.value("GIIGBN");
    gGIINME = row.value("GIINME");
    return true;
}

// Builds a frameless modal dialog. FormCreate runs only at the end, once PC1 and the other widgets
// exist.
TfLogin::TfLogin(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fLogin"));
    setModal(true);

    PC1 = new QTabWidget(this);
    ts1 = new QWidget;
    ts2 = new QWidget;
    PC1->addTab(ts1, QStringLiteral(" Login "));
    PC1->addTab(ts2, QStringLiteral(" Option "));

    Image2 = new QLabel(QStringLiteral("Sabel"), ts1);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setMinimumHeight(90);
    Image2->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e8c, stop:1 #6f9fd8);"
        "color: white; font-size: 28px; font-weight: bold;"));
    lblVer = new QLabel(QStringLiteral("Version : 1.01"), ts1);
    USERID_1 = new QLineEdit(ts1);
    PASSWD_1 = new QLineEdit(ts1);
    PASSWD_1->setEchoMode(QLineEdit::Password);
    btLogin = new QPushButton(QStringLiteral("Login"), ts1);
    USERID_1->setObjectName(QStringLiteral("USERID_1"));
    PASSWD_1->setObjectName(QStringLiteral("PASSWD_1"));
    btLogin->setObjectName(QStringLiteral("btLogin"));
    btLogin->setAutoDefault(false);

    auto* form1 = new QGridLayout;
    form1->addWidget(new QLabel(QStringLiteral("User ID")), 0, 0);
    form1->addWidget(USERID_1, 0, 1);
    form1->addWidget(new QLabel(QStringLiteral("Password")), 1, 0);
    form1->addWidget(PASSWD_1, 1, 1);
    // The login button spans both input rows.
    form1->addWidget(btLogin, 0, 2, 2, 1);
    auto* l1 = new QVBoxLayout(ts1);
    l1->addWidget(Image2);
    l1->addWidget(lblVer);
    l1->addLayout(form1);

    auto* passwordBox = new QGroupBox(QStringLiteral(" 비밀번호 변경 "), ts2);
    USERID_2 = new QLineEdit(passwordBox);
    PASSWD_2 = new QLineEdit(passwordBox);
    PASSWD_3 = new QLineEdit(passwordBox);
    PASSWD_2->setEchoMode(QLineEdit::Password);
    PASSWD_3->setEchoMode(QLineEdit::Password);
    btChange = new QPushButton(QStringLiteral("적용"), passwordBox);
    btChange->setAutoDefault(false);
    auto* form2 = new QGridLayout(passwordBox);
    form2->addWidget(new QLabel(QStringLiteral("User ID")), 0, 0);
    form2->addWidget(USERID_2, 0, 1);
    form2->addWidget(new QLabel(QStringLiteral("Password")), 1, 0);
    form2->addWidget(PASSWD_2, 1, 1);
    form2->addWidget(new QLabel(QStringLiteral("New Password")), 2, 0);
    form2->addWidget(PASSWD_3, 2, 1);
    form2->addWidget(btChange, 0, 2, 3, 1);
    auto* serverBox = new QGroupBox(QStringLiteral(" 서버 변경 "), ts2);
    SVRIPP_P3 = new QLineEdit(serverBox);
    auto* form3 = new QGridLayout(serverBox);
    form3->addWidget(new QLabel(QStringLiteral("Server addr.")), 0, 0);
    form3->addWidget(SVRIPP_P3, 0, 1);
    auto* l2 = new QVBoxLayout(ts2);
    l2->addWidget(passwordBox);
    l2->addWidget(serverBox);

    cxButton2 = new QPushButton(QStringLiteral("닫기"), this);
    cxButton2->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cxButton2);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 4, 4);
    main->addWidget(PC1);
    main->addLayout(bottom);
    resize(400, 300);

    connect(btLogin, &QPushButton::clicked, this, &TfLogin::btLoginClick);
    connect(btChange, &QPushButton::clicked, this, &TfLogin::btChangeClick);
    connect(cxButton2, &QPushButton::clicked, this, &TfLogin::cxButton2Click);
    // Enter in the password clicks the login button.
    connect(PASSWD_1, &QLineEdit::returnPressed, btLogin, &QPushButton::click);
    // The borderless dialog is dragged by its picture and its option tab.
    new WindowDragHandle(Image2, this);
    new WindowDragHandle(ts2, this);
    // It closes by a login, its close button, a refused connection or version, or a password
    // change; never by Esc.
    DialogCloseGuard::install(this);

    FormCreate();
}

void TfLogin::FormCreate() {
    PC1->setCurrentIndex(0);
    // Derived once from the saved curServer entry. KDM_Open later hands it to the lock connection.
    gLockServerUri = AppSettings::dataServerUri(
        RegistryKey::info().readString(QStringLiteral("curServer")), QStringLiteral("LockServer"));
}

// Runs on every show: the dialog is centred on the primary screen's available area, and FormShow
// then reloads its values from the registry.
void TfLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TfLogin::FormShow() {
    // Starting from 2 means any close other than a successful login reports no session.
    Tag = 2;
    const RegistryKey key = RegistryKey::info();
    USERID_1->setText(key.readString(QStringLiteral("LastID")));
    // gVersion is read here and nowhere else in this file, yet both the client id and the version
    // gate rely on it.
    gVersion = key.readString(QStringLiteral("version"));
    gCurServerReg = key.readString(QStringLiteral("curServer"));
    SVRIPP_P3->setText(gCurServerReg);
    lblVer->setText(QStringLiteral("Version : ") + gVersion);
    if (!USERID_1->text().isEmpty())
        PASSWD_1->setFocus();
    else
        USERID_1->setFocus();
}

bool TfLogin::KDM_Open() {
    // The first command-line argument must be START, in any case. Arguments 2 and 3 give the user
    // id and the data server URI. With user "u01" and version "2.3" the client id becomes
    // "u01(2.3)".
    if (ParamStr(1).toUpper() != QLatin1String("START")) {
        MessageBox(QStringLiteral("실행파일이 아닙니다. update "), QStringLiteral("Velmorant  "),
                   this);
        return false;
    }
    gUSERID = ParamStr(2);
    gCurServer = gCurServerReg;
    gServerUri = ParamStr(3);
    fKDM->db.setServerUri(gServerUri);
    const QString clientId = gUSERID + '(' + gVersion + ')';
    fKDM->db.setClientId(clientId);

    bool result = true;
    // The data module connects only when it is not already connected. A DataError turns into a
    // false result, but the lock client id and URI are still set.
    if (!fKDM->db.isConnected()) {
        try {
            fKDM->db.connect();
        } catch (const DataError&) {
            result = false;
        }
        fKDM->db_lock.setClientId(clientId);
        fKDM->db_lock.setServerUri(gLockServerUri);
    }
    // The lock service is only tried; its sessions start with the first locked section.
    fKDM->db_lock.disconnect();
    try {
        fKDM->db_lock.connect();
    } catch (const DataError&) {
    }
    fKDM->db_lock.disconnect();
    return result;
}

void TfLogin::btLoginClick() {
    const QString userId = USERID_1->text().trimmed();
    if (userId.isEmpty() || PASSWD_1->text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("아이디나 패스워드가 맞지 않습니다."), QStringLiteral(" "), this);
        return;
    }
    // An empty server field stops the login before any connection is tried.
    if (SVRIPP_P3->text().isEmpty()) {
        MessageBox(QStringLiteral("서버IP를 입력하여 주세요..."), QString(), this);
        PC1->setCurrentWidget(ts1);
        return;
    }
    gLoginServer = SVRIPP_P3->text();

    // A false result (wrong start word or failed connection) rejects the dialog with Tag 2, which
    // means no session.
    if (!KDM_Open()) {
        Tag = 2;
        reject();
        return;
    }

    const QString latest =
        fKDM->gm_Rtn_ResultString(QStringLiteral("SELECT LSTVER FROM S100 WHERE FIXKEY = '1'  "));
    // An empty LSTVER skips the gate. Otherwise the client is refused when CompareVersions ranks
    // gVersion below the server's version.
    if (!latest.isEmpty() && CompareVersions(gVersion, latest) < 0) {
        MessageBox(QStringLiteral("현재 고객님의 ") + gVersion +
                       QStringLiteral("는 최신 버젼의 프로그램이 아닙니다. 관리자에게 문의하여 "
                                      "주세요..\r프로그램을 종료합니다."),
                   QStringLiteral("칼보물류택배"), this);
        Tag = 2;
        reject();
        return;
    }

    try {
        // A false result and a DataError both leave the dialog open, each with its own message
        // already shown, so the user can try again.
        if (!lookupUser(userId, PASSWD_1->text())) return;
    } catch (const DataError&) {
        MessageBox(kAuthFailure, kAuthCaption, this);
        return;
    }

    // LastID is written only after a full login, so FormShow prefills it on the next start.
    RegistryKey::info().writeString(QStringLiteral("LastID"), userId);
    Tag = 1;
    repaint();
    accept();
}

// Steps of a login after the connection: false when the dialog stays open (its message shown).
bool TfLogin::lookupUser(const QString& userId, const QString& typedPassword) {
    // A missing row and a wrong password give the same message, so the dialog does not reveal
    // which one failed.
    RemoteDataset SQL(&fKDM->db);
    SQL.setSql(QString::fromLatin1(kLoginLookupSql));
    SQL.setParams({userId});
    SQL.open();
    if (SQL.eof() || !VerifyPassword(typedPassword, SQL.fieldByName("PASSWD").asString())) {
        ShowMessage(kWrongLogin, this);
        return false;
    }
    const LoginRow row = currentRow(SQL);
    // gPASSWD holds the stored value until step 385 replaces it with what StoreLegacyPasswordHash
    // returns.
    gPASSWD = row.value("PASSWD");
    gUSERID = row.value("USERID");
    gUSERNM = row.value("USERNM");
    if (!ApplyUserKind(row)) {
        MessageBox(kAuthFailure, kAuthCaption, this);
        return false;
    }
    // Only the BranchEmployee sub kind loads a staff list. It relies on gSABUNN, which
    // ApplyUserKind has just set.
    if (gUserSubKind == UserKind::BranchEmployee) loadBranchStaff(row.value("SABGRP"));

    gLVLCDE = row.value("LVLCDE");
    gLoginState = 1;
    loadCompanySettings();
    gSysDate = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
    gLoginFlag1 = gLoginFlag2 = QStringLiteral("Y");
    gPASSWD = StoreLegacyPasswordHash(fKDM->db, gUSERID, typedPassword, gPASSWD);
    return true;
}

// Group "0" stands for the user's own number alone. Any other group collects every G101 staff
// number in that group whose ENDDAT is empty.
void TfLogin::loadBranchStaff(const QString& group) {
    gSabunList.clear();
    if (group == QLatin1String("0")) {
        gSabunList << gSABUNN;
        return;
    }
    RemoteDataset sql_1(&fKDM->db);
    sql_1.setSql(QStringLiteral(
        "SELECT SABUN1 FROM G101 WHERE SABGRP = ? AND SABGRP <> '0' AND ENDDAT = ''"));
    sql_1.setParams({group});
    sql_1.open();
    for (sql_1.first(); !sql_1.eof(); sql_1.next())
        gSabunList << sql_1.field(0).asString();
}

// FIXIPP comes from the first S103 row. When J100 has no row with BONKEY '1', the option globals
// keep whatever they held before.
void TfLogin::loadCompanySettings() {
    RemoteDataset SQL(&fKDM->db);
    SQL.setSql(QStringLiteral("SELECT FIXIPP FROM S103  "));
    SQL.open();
    if (!SQL.eof()) gFIXIPP = SQL.field(0).asString();

    SQL.setSql(QStringLiteral("SELECT * FROM J100 where BONKEY = '1'   "));
    SQL.open();
    if (SQL.eof()) return;
    const std::pair<const char*, QString*> options[] = {
        {"PIKPST", &gPIKPST}, {"DUNPST", &gDUNPST}, {"DAEUSE", &gDAEUSE},
        {"PSTUSE", &gPSTUSE}, {"HANUSE", &gHANUSE}, {"AIRDOO", &gAIRDOO},
        {"DEFTAK", &gDEFTAK}, {"CJJUSE", &gCJJUSE}, {"ROOUSE", &gROOUSE}};
    // Each option column is read by name into its global, so a new option needs only one more pair
    // in the table above.
    for (const auto& [name, global] : options)
        *global = SQL.fieldByName(QString::fromLatin1(name)).asString();
}

// The length check comes first, so an empty new password gets the six-character message. The blank
// check further down catches only input such as six spaces.
void TfLogin::btChangeClick() {
    const QString newPassword = PASSWD_3->text();
    if (newPassword.size() < 6) {
        MessageBox(QStringLiteral("암호는 6자 이상이어야 합니다."), kChangeCaption, this);
        return;
    }
    if (USERID_2->text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("사용자 id는 필수 입력사항입니다."), kChangeCaption, this);
        return;
    }
    if (PASSWD_2->text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("변경전 암호는 필수 입력사항입니다."), kChangeCaption, this);
        return;
    }
    if (newPassword.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("변경 암호는 필수 입력사항입니다."), kChangeCaption, this);
        return;
    }
    // A password change also needs the start word and a data connection. Without them the dialog
    // ends with Tag 2.
    if (!KDM_Open()) {
        Tag = 2;
        reject();
        return;
    }

    try {
        RemoteDataset SQL(&fKDM->db);
        SQL.setSql(QStringLiteral("SELECT * FROM L001 WHERE USERID = ?"));
        SQL.setParams({USERID_2->text()});
        SQL.open();
        // An unknown id and a wrong old password get separate messages here, unlike at login.
        if (SQL.eof()) {
            MessageBox(QStringLiteral("등록되어 있지 않은 ID 입니다."), kChangeCaption, this);
        } else if (!VerifyPassword(PASSWD_2->text(), SQL.fieldByName("PASSWD").asString())) {
            MessageBox(QStringLiteral("비밀번호가 일치하지 않습니다."), kChangeCaption, this);
        } else {
            RemoteDataset inc_qry(&fKDM->db);
            inc_qry.setSql(QStringLiteral("UPDATE L001 SET PASSWD = ? WHERE USERID = ?"));
            // Only the hash from MakePasswordHash is written, keyed by the id as typed.
            inc_qry.setParams({MakePasswordHash(newPassword), USERID_2->text()});
            inc_qry.execSql();
            MessageBox(QStringLiteral("암호가 변경되었습니다. \r  다시 로그인 해 주세요."),
                       kChangeCaption, this);
        }
    } catch (const DataError& e) {
        // A DataError from the lookup or the update is shown as an error dialog with a single OK
        // button.
        ShowMsgDlg(e.message(), mkError, TMessageButtons(mbOK), kChangeCaption, this);
    }

    // Whatever the outcome, the user starts the client again to log in.
    fKDM->db.disconnect();
    Tag = 2;
    reject();
}

// The close button ends the dialog as no session.
void TfLogin::cxButton2Click() {
    Tag = 2;
    reject();
}
