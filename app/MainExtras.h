#pragma once

// The main window's smaller pieces: the about box, the hidden test launcher's prompts, and the
// settings they read. The main window's handlers for them live in MainExtras.cpp.

#include "shell/PrinterSetup.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* owner = nullptr);

    QLabel* ProductName;
    QLabel* lbl_TM;
    QLabel* lbl_Ver;
    QLabel* lbl_Morvex;
    QPushButton* OKButton;

    void FormShow();
    void lbl_MorvexClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The key the about box reads its version from; nothing in the client writes it.
inline const QString kAboutInfoKey = QStringLiteral("\\SOFTWARE\\KALVO\\tarnesk\\info");

// Settings of the installation: the hidden test launcher's two-character code (default "kq") and
// the maker's web address shown in the about box.
QString TestLauncherCode();
QString MakerWebAddress();

// Asks for one line of text; false when cancelled. Tests replace it to answer without a window.
using InputQueryFn = std::function<bool(QWidget* owner, const QString& caption,
                                        const QString& prompt, QString& value)>;
extern InputQueryFn InputQuery;

// Starts a program that lies outside the client; tests replace it to see what would start.
using StartProgramFn = std::function<bool(const QString& program)>;
extern StartProgramFn StartProgram;
