#pragma once

// The order-creation screen: a customer's order workbook (or its staged marketplace orders) is
// loaded through the customer's layout into the intake grid and every row checked; the user
// corrects or deletes the rows in error; the create command makes the shipments and hands
// customer users on to the waybill print list. The load, the row checks and creation are rules
// of their own (OrderSheetLoad, OrderRowChecks, ShipmentCreation); the screen holds their state
// between the steps and wires them to the controls.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "intake/IntakeGrid.h"
#include "intake/OpenMarketSheet.h"
#include "intake/ShipmentCreation.h"

#include <QString>

#include <functional>
#include <memory>

class IntakeGridView;
class OrderSheetLoad;
class ScreenNotices;
struct OrderSheetLoadInput;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class TRadioGroup;
class TkcCalEdit;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;

class TfLB5101 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLB5101(QWidget* owner = nullptr);
    ~TfLB5101() override;

    // The three lookups behind the grid's ellipsis buttons.
    enum Lookup { CountryLookup = 0, StateLookup = 1, ZipLookup = 2 };

    // Commands. They are the screen's own methods, not the navigator's Nick actions, so F6 and
    // F7 do nothing here; the buttons start them.
    void wf_nick1_CA(); // load
    void wf_nick2_CA(); // create
    void wf_nick3_CA() { wf_Close_CA(); }

    void cxButton2Click(); // load button
    void cxButton3Click(); // create button
    void CUSCDE_SAExit();
    void CheckBox1Click();
    void N1Click(); // 개별삭제
    void N2Click(); // 선택삭제
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Button2Click(); // hex -> text
    void Button3Click(); // text -> hex
    void LookupButtonClick(int lookup, int row);

    void wf_error_count();
    bool wf_OpenDialog_Find();
    void wf_dir1_find();
    void wf_cussln_Find();
    void wf_LR5112_call();
    // The API tab's load: the marketplace orders of the source in cxcombo collected and loaded.
    void wf_CollectApiOrders();
    // The focus left the source list: the shop ids of an eBay source fill cxcombo2.
    void cxcomboExit();

    // A load or a creation is running: the commands do nothing meanwhile.
    bool Busy() const;

    // Search area
    TkcPanel* SA;
    QPushButton* cxButton2;
    QPushButton* cxButton3;
    TkcNavigator* CA;
    QFrame* Panel2;
    QLabel* kcPanel1;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TRadioGroup* baegbn;
    QTabWidget* cxpage2;
    QWidget* cxTabSheet1;
    QLabel* lbladmchh;
    QProgressBar* Gauge1;
    QLabel* kcPanel4;
    TkcCalEdit* ADDDAT_SA;
    QLabel* kcPanel6;
    TkcPopEdit* CUSSLN_SA;
    TkcEdit* CUSSLNDSC_SA;
    QLabel* kcPanel8;
    QLabel* kcPanel9;
    QCheckBox* CheckBox1;
    TkcPopEdit* SNDCDE_SA;
    TkcEdit* SNDCDEDSC_SA;
    QLineEdit* EdFilePath;
    QWidget* cxTabSheet2;
    QLabel* lbladmch2;
    QLabel* kcPanel13;
    TkcCalEdit* FRMDAT_SA;
    TkcCalEdit* TOODAT_SA;
    QComboBox* cxcombo;
    QLabel* kcPanel14;
    TkcPopEdit* CUSSL2_SA;
    TkcEdit* CUSSLNDS2_SA;
    QLabel* kcPanel16;
    QComboBox* cxcombo2;
    QFrame* Panel8;
    QPushButton* Button2;
    QPushButton* Button3;
    QLineEdit* TntEdit1;
    QLineEdit* TntEdit2;
    // Data area
    TkcPanel* DG;
    IntakeGridView* cxgrd;
    QFrame* pln2;
    QProgressBar* Gauge2;
    QLabel* Label2;
    QFrame* Panel6;
    QLabel* Label4;
    // Bottom strip
    QFrame* Panel3;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QLabel* LblErrLine;
    // The open-market sheet
    QTableView* cxgrd2;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QTimer* Timer2;

    IntakeGrid& grid() { return m_grid; }
    OpenMarketSheet& openMarketSheet() { return m_mirror; }

    // Screen state shared by the steps.
    bool gCreateBusy = false;
    bool gLoadFailed = false;
    int gLoadFailedRow = 0;
    int gLoadRowCount = 0;
    int gLoadLastRow = 0;
    bool gFocusCheckArmed = false;
    QString gLayoutCountry;
    bool gCreateFailed = false;
    int gOpenMarketNumCol = 1;
    QString gCreateCustomer;
    QString gBatchNo;
    QString gLastFolder;
    bool gCountryAliasOn = false;

    // Runs after every row a load read, once the pending input ran (tests act in the middle of
    // a load through it).
    std::function<void()> OnLoadRowDone;

protected:
    void FormShow() override;
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QChar& Key) override;
    void wf_Help_CA() override;

private:
    void BuildSearchArea();
    void BuildFileTab();
    void BuildApiTab();
    void BuildDataArea();
    void Confirm(const QString& text, QWidget* focusTo = nullptr);
    QString Customer() const;
    bool IsCustomerUser() const;
    bool FileTab() const;
    // The customer's L004.MULTII shows or hides the shipper change.
    void ShowShipperControls();
    // The chosen layout's J117 row (GUKGAA, MUKGBN, MUKFIL, TYPE01) into the screen state.
    QStringList ReadLayout();
    void RunLoad(const OrderSheetLoadInput& in);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Waits in a loop that paints but takes no input.
    static void Pause(int ms);
    void DeleteRange(const QString& answer);
    void ApplyLoadedColumns();
    void Create();
    void ClearAfterCreation();
    // The row checked again; an error of the check reaches the caller.
    void RecheckRow(int row);
    // Enter and the create button: an error of the check is shown as the program shows any
    // escaped error, and false ends the handler.
    bool RecheckRowShowingError(int row);
    void FocusedRowChanged(int previous, int current);
    void MoveToErrorRow(int step);
    void RebuildLayoutPopup(TkcPopEdit* edit);
    void RebuildShipperPopup();

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    IntakeGrid m_grid;
    OpenMarketSheet m_mirror;
    std::unique_ptr<ScreenNotices> m_notices;
    std::unique_ptr<OrderSheetLoad> m_load;
    bool m_loadRunning = false;
    bool m_collecting = false;
    bool m_removingRows = false;
    // The layout row (J117) and the customer's options (L004) of the last load command: creation
    // works with what the rows were loaded and checked under.
    QString m_mukgbn;
    QString m_type01;
    CreationLayout m_creationLayout;
    CreationOptions m_creationOptions;
};
