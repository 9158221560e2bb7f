#pragma once

// The lock dialog of an idle session: the user's password, then the main connection again.
// Hint "Start" tells the caller that the session goes on; anything else ends the program.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TfPasswdForm : public QDialog {
    Q_OBJECT

public:
    explicit TfPasswdForm(QWidget* owner = nullptr);

    QString Hint;

    QLabel* Title_CB;
    QLabel* Label1;
    QLineEdit* PASSWD_1;
    QPushButton* BitBtn1; // "OK"
    QPushButton* BitBtn2; // "종료"

    void BitBtn1Click();
    // Connects the main connection when it is down; false when that fails.
    bool KDM_Open();
};
