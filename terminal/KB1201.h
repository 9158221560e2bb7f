#pragma once

// The monthly balance carry-forward job: the month box (the previous month by default), the run
// button with its progress bar, and the messages of a run. The run itself is
// BalanceCarryForward, without widgets. The navigator is hidden; its buttons keep the base
// actions (Close and Help, the others empty).

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QDate>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TkcCalEdit;
class TkcPanel;

class TfKB1201 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfKB1201(QWidget* owner = nullptr);

    // The month before today's: January gives December of the year before.
    static QString DefaultMonth(const QDate& today);

    void cxButton3Click();

    // Set while a run is going on anywhere in the program; a second start does nothing.
    static bool Running() { return s_running; }

    TkcNavigator* CA;
    TkcPanel* SA;
    QTabWidget* PageControl1;
    TkcCalEdit* MAAGAM_SA;
    QCheckBox* cb1; // "마감확정": shown, read by nothing
    QProgressBar* Gauge1;
    QPushButton* cxButton3;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;

private:
    TkcAreaAttr m_saAttr;
    static inline bool s_running = false;
};
