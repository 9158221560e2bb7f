#pragma once

// The printer settings dialog: the user registers either one order-sheet form with its printer,
// or one label form with its printer per service. Each registration or deletion is written to
// the user's settings at once (PrintFormSettings); every printing screen reads them when it
// prints. Opened non-modally, on top and centred, by the printing screens' Nick1 command, one at a
// time.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;
class TkcPanel;
class TktGrid;

class TfPR000W : public TSuperForm {
    Q_OBJECT

public:
    explicit TfPR000W(QWidget* owner = nullptr);
    ~TfPR000W() override;

    // Owned by the calling screen, shown non-modally, staying on top, centred on the owner; one at
    // a time: while the screen has it open, opening again brings that one forward. Each opening
    // reads the installed printers afresh. Closing it frees it.
    static TfPR000W* Open(QWidget* owner);

    QPointer<QWidget> OwnForm;

    TkcNavigator* CA;
    // Order sheet: form, printer and its refresh, registration, deletion.
    QComboBox* Combo2;
    QComboBox* ComboBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn5;
    QPushButton* BitBtn4;
    // Labels per service: service, form, printer, registration, deletion, the entries.
    QComboBox* sercombo2;
    QComboBox* soncombo2;
    QComboBox* prncombo2;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    TkcPanel* MR;
    TktGrid* grd;

    void BitBtn5Click();
    void BitBtn4Click();
    void BitBtn1Click();
    void sercombo2Change();
    void BitBtn2Click();
    void BitBtn3Click();
    void wf_Save_CA() override;
    void wf_Nick1_CA() override;
    // Nothing closes the dialog from a key.
    void wf_Close_CA() override {}
    // Fills the order sheet's printer list and chooses the stored printer.
    virtual void wf_PrintForm_Find();
    int wf_finnd_combo(const QString& formCode) const;

    // The stored entries, in the grid's order.
    QStringList LabelEntries() const { return m_entries; }

protected:
    void FormShow() override;

private:
    // The entries into the grid, the cursor on a row from 1 (none for 0).
    void FillGrid(int focusRow);
    void WriteEntries();
    // A refusal or notice of the order sheet and the exclusion between the two kinds.
    void Notice(const QString& text);

    TkcAreaAttr m_mrAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    QStringList m_entries;
    QHash<QString, QString> m_serviceNames; // W-001 code to name
    QHash<QString, QString> m_formNames;    // P-002 form code to name
};
