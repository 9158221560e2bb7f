#pragma once

// The waybill tracking screen: one shipment by its waybill, linked or order number, with the
// masters' names, and the carrier's tracking page. Every screen that shows shipments opens it
// for a waybill through the main window (ScreenHost::ShowTrackingScreen). Each number looked up
// lands in the day's history file, which the number field's popup lists.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"
#include "tracking/ClaimBookkeeping.h"

#include <QMap>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class TkcEdit;
class TkcPanel;
class TktGrid;
class TrackingPageView;
class QLayout;
struct PrintFormSettings;
struct PrintOutcome;

class TfLI5126 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLI5126(QWidget* owner = nullptr);
    ~TfLI5126() override;

    // The screen navigator; Find and Print are the only buttons shown.
    TkcNavigator* CA;
    TkcPanel* SA;
    TkcEdit* DUNCDE_SA;
    TkcEdit* CHNCDE_SA;
    QLabel* DUNCDE_SALabel;
    // The display-only record area; its edits are named after their fields with "_MR".
    TkcPanel* MR;
    // The customer-service lines' panel, its navigator (the screen's key navigator), the grid
    // area and the bar that sizes it.
    QFrame* CAPanel;
    TkcNavigator* CA1;
    QPushButton* DeliveryButton; // "배송완료등록", staff only
    // A line's attached file: "업로드", "다운로드", "삭제".
    QPushButton* UploadButton;
    QPushButton* DownloadButton;
    QPushButton* FileDeleteButton;
    TkcPanel* MG;
    TktGrid* grd1;
    QFrame* Splitter1;
    TrackingPageView* WebBrowser1;
    RemoteDataset main_qry;
    RemoteDataset SA_QRY;

    // Kept from the last display for the reprint.
    QString PIKCHK, PIKPRN, WIPGBN, OWNZIP, INNENDNME;
    // Set: the next Enter or arrow key in the record area does not move the focus.
    bool nonMoveNext = false;

    // The record area's edit of a field ("MEMNME" is MEMNME_MR), none when absent.
    TkcEdit* RecordEdit(const QString& field) const;

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_Display(); }
    // The shipment history report of the number field, in the preview.
    void wf_Nick3_CA() override;
    // Shows the waybill of the number field; the protocol of the main window calls it.
    Q_INVOKABLE void wf_Display();
    // The customer-service lines of the waybill, oldest first.
    void wf_Display1();
    // The carrier's page for the number field; any failure leaves the panel blank.
    void wf_Display3();

    // The day's history file of looked-up numbers.
    static QString wf_HistoryFile(const QDate& day);
    void wf_AddDuncde(const QString& number);
    bool wf_find_duncde(const QString& number) const;
    // The popup of the day's numbers under the number field.
    void DUNCDE_SADblClick();
    // The delivery dialog for the waybill shown.
    void wf_OpenDelivery();

    // ---- reprint of the shown waybill ----
    void wf_Print_CA() override { wf_print_ca(); }
    void wf_print_ca();
    // One waybill through the service's EMS label form; other services print nothing.
    PrintOutcome wf_PrintByForm(const PrintFormSettings& settings, const QString& service,
                                const QString& number);

    // ---- customer-service lines ----
    void grd1Enter();
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;
    // The defaults of a new line.
    void grd1RowCountChanged(int oldRow, int newRow);
    // The row save: the checks, then the line, L111.CSSDAT and the claim state in one
    // transaction. Cancel keeps the row in edit.
    void grd1EndRowEdit(int DataRow, bool& Cancel);
    void wf_UploadFile();
    void wf_DownloadFile();
    void wf_DeleteFile();

protected:
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRecordArea();
    void BuildLinesGrid(QLayout* buttons);
    QString LineText(const char* field, int dataRow) const;
    CsLine LineAt(int dataRow) const;
    CsLine LineBeforeEdit() const;
    bool SaveLine(int DataRow, TStateMode state);
    // The current line for the file buttons: its 0-based data row, -1 when there is none.
    int FileLine() const;
    QString StoredFileName(int dataRow);
    // The file dialogs of the file buttons; empty when given up.
    QString ChooseFile(bool save, const QString& suggested);
    QString m_lastFolder;
    bool IsCustomer() const;
    // The record-area keys: true when the key was one of them (it is then consumed).
    bool RecordAreaKey(int key);
    void FocusNumber();
    void AddToQuickSearch(const QString& number);

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_mrAttr;
    TkcAreaAttr m_mgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_gridCols;
    QMap<QString, TkcEdit*> m_record;
};
