#pragma once

// The login dialog: checks the start word, connects the data module, refuses an out-of-date
// client, checks the user against L001, fills the session and remembers the last user id. Its
// second tab changes a password. Tag 1 = logged in, 2 = no session (the program ends).

#include "shell/rules/LoginLookup.h"

#include <QDialog>
#include <QHash>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class RemoteDataset;

// One row of the login lookup, by upper-case column name.
using LoginRow = QHash<QString, QString>;

// Decides the user kind from the lookup row and writes the kind and its fields into the session.
// Returns false for a staff user without a department (the login is refused).
bool ApplyUserKind(const LoginRow& row);

class TfLogin : public QDialog {
    Q_OBJECT

public:
    explicit TfLogin(QWidget* owner = nullptr);

    int Tag = 2;

    QTabWidget* PC1;
    QWidget* ts1;
    QWidget* ts2;
    QLabel* Image2;
    QLabel* lblVer;
    QLineEdit* USERID_1;
    QLineEdit* PASSWD_1;
    QPushButton* btLogin;
    QLineEdit* USERID_2;
    QLineEdit* PASSWD_2;
    QLineEdit* PASSWD_3;
    QPushButton* btChange;
    QLineEdit* SVRIPP_P3;
    QPushButton* cxButton2;

    void FormShow();
    bool KDM_Open();
    void btLoginClick();
    void btChangeClick();
    void cxButton2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    bool lookupUser(const QString& userId, const QString& typedPassword);
    void loadBranchStaff(const QString& group);
    void loadCompanySettings();
};
