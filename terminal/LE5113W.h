#pragma once

// The terminal weight screen: one parcel after another is weighed, scanned, priced by its actual
// and its volume weight, saved as received and added on top of the owner list. The rules live
// in TerminalWeighing; this screen reads its edits, drives the focus path and shows messages.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/Decimal.h"
#include "platform/RemoteDataset.h"
#include "platform/ScaleLineAssembler.h"
#include "terminal/TerminalLabels.h"
#include "terminal/TerminalWeighing.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScalePort;
class TfLE5127;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;

class TfLE5113W : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5113W(QWidget* owner = nullptr);
    ~TfLE5113W() override;

    // The list that receives each registered parcel; none leaves the list out.
    QPointer<TfLE5127> OwnForm;

    // Fills the boxes from a listed parcel (field name to its text), to weigh it again.
    void FillFrom(const std::function<QString(const QString& field)>& value);

    // ---- handlers ----
    void WEIGHT_SAKeydown(int& Key);
    void text(int& Key); // DUNCDE_SA
    void SGAROO_SAKeyDown(int& Key);
    void SSEROO_SAKeyDown(int& Key);
    void HEIGHT_SAKeyDown(int& Key);
    void WEIGH2_SAKeyDown(int& Key);
    void buuchkClick();
    // The scale: a chunk received, "통신설정", "통신끊기".
    void comportRxChar(const QByteArray& chunk);
    void cxButton3Click();
    void cxButton2Click();

    // ---- steps ----
    void wf_Scan();
    void wf_ChargeByWeight();
    void wf_ChargeByVolume();
    void wf_print();
    void wf_addBarCode();
    // Takes the weight in WEIGHT_SA as if Enter was pressed there: cut, then on to the number.
    void wf_TakeWeight();

    // ---- the label (steps 3 and 7 of the save) ----
    bool wf_LabelPrepare();
    bool wf_LabelStep();
    bool wf_kuje_PrtReady();
    bool wf_prf_print(const QString& aulrImg);

    // ---- controls ----
    TkcNavigator* CA;
    TkcPanel* SA;
    TkcNumEdit* WEIGHT_SA;
    TkcEdit* DUNCDE_SA;
    QCheckBox* ch_chn;
    TkcNumEdit* AIRAMT_SA;
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    TkcEdit* CHNCDE_SA;
    TkcPopEdit* SERGBN_SA;
    TkcEdit* SERNME_SA;
    QCheckBox* cxCheckBox1;
    TkcNumEdit* SGAROO_SA;
    TkcNumEdit* SSEROO_SA;
    TkcNumEdit* HEIGHT_SA;
    QCheckBox* cxCheckBox2;
    TkcNumEdit* WEIGH2_SA;
    QCheckBox* buuchk;
    TkcNumEdit* DOOAMT_SA;
    QCheckBox* chk_mii;
    QLabel* label3;
    QLabel* cxLabel1;
    QPushButton* cxButton1;
    QPushButton* Exit_SA;
    QPushButton* cxButton2; // "통신끊기"
    QPushButton* cxButton3; // "통신설정"
    ScalePort* comport;

    // ---- the state of the parcel on the screen ----
    bool gScanEntered = false; // Enter loaded the number now in the box
    bool gWasReceived = false; // the loaded shipment had a terminal receipt date
    QString gReceiptDate;
    QString gReceiptTime;
    QString gReceiverCode;
    QString gShipmentCustomer;
    QString gLoadedLocalNumber;
    // The saved parcel's list row, read with its save, for the list to take.
    std::shared_ptr<const ExecResult> m_listedRow;
    Decimal gWeightWonamt, gWeightChuamt, gWeightHalrat;
    Decimal gVolumeWonamt, gVolumeChuamt;
    int gAddedCount = 0;

    // ---- the label settings, kept for the program run and shared by every instance ----
    static inline QString gLabelSettings;  // dajunprn, read at each showing
    static inline QString gLabelFormClass; // of the last entry that matched a parcel's service
    static inline QString gLabelPrinter;
    static inline QString gLabelPdfUrl; // of the last order-send reply

    const ScaleLineAssembler& scaleLines() const { return m_scaleLines; }

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;

private:
    Decimal Number(const TkcNumEdit* edit) const;
    void SetNumber(TkcNumEdit* edit, const Decimal& value);
    void ShowText(QLineEdit* edit, const QString& text);
    QWidget* FieldWidget(WeighingField field) const;
    void Refuse(const WeighingRefusal& refusal);
    bool ServiceRefused();
    WeighedParcel Collected() const;
    void ClearAfterSave();
    void wf_OpenScale();
    void ScaleFailed();
    bool PrintLabelForm(const QString& className);

    TerminalWeighing& Weighing();

    TkcAreaAttr m_saAttr;
    std::unique_ptr<TerminalWeighing> m_weighing;
    Decimal m_scannedWeight; // the weight the loaded parcel was priced with
    // What the scan read for the save, while the Enter that scanned is still being handled.
    std::optional<ReceiptState> m_scanState;
    ScaleLineAssembler m_scaleLines;
    RemoteDataset qry; // the print forms run their queries on it
};
