#pragma once

// The customs declaration output: per destination country the picked waybills of a period, and
// from the count row's pop-up menu the workbooks customs brokers and airlines read.

#include "customs/DeclarationSelection.h"
#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"

class QAction;
class QComboBox;
class QMenu;
class TkcCalEdit;
class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLR5132 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLR5132(QWidget* owner = nullptr);
    ~TfLR5132() override;

    TkcNavigator* CA;
    TkcPanel* SA;
    QComboBox* Combodat;
    TkcCalEdit* ADDDAT_SA;
    TkcCalEdit* ADDDA1_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcPopEdit* WUNTYP_SA;
    TkcEdit* WUNTYPDSC_SA;
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    TkcPopEdit* TAKCDE_SA;
    TkcEdit* TAKNME_SA;
    TkcEdit* REVNUM_SA;
    TkcPanel* DG;
    TktGrid* grd;
    QMenu* PopupMenu1;
    QAction* HS2;  // "EDI 리스트 자료"
    QAction* N1;   // "Mainfest"
    QAction* EDI1; // "수입자 EDI"
    QAction* N2;   // "목록신고자료"
    QAction* N3;   // "출고정보자료"
    RemoteDataset SA_QRY;

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_Country_Find(); }
    void wf_Country_Find();

    // The save dialog on the desktop; "" when given up. A name not ending in ".xlsx" gets
    // ".XLSX", and an existing file under the name so made is asked about.
    QString AskExcelFileName();
    // The folder with a trailing separator; 16 is the desktop. "" when there is none.
    static QString GetSpecialFolder(int folder);
    static QString WideStringtoHex(const QString& text);
    static QString HextoWideString(const QString& hex);
    static bool am_remove_SpecialChr(const QString& text);

    // The items that lead somewhere for the current row; the others are disabled.
    void UpdatePopupItems();
    void HS2Click();
    void N1Click();
    void EDI1Click();
    void N2Click();
    void N3Click();

    // The country and pick-up date of the current count row; "" without one.
    QString CurrentCountry() const;
    QString CurrentPickupDate() const;
    // The search area as the documents read it.
    DeclarationFilter CurrentFilter() const;
    const QString& LastFileName() const { return m_fileName; }

protected:
    void FormShow() override;
    // Only F2 of the function keys; Up, Down and Enter move the focus in every control, the
    // count grid included.
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QChar& Key) override;

private:
    // Asks for the file, runs the writer and tells how it ended: done after a written file
    // (read once the writer returned, so a writer may clear it), the error otherwise.
    void wf_Document(const std::function<void(const QString&)>& writer,
                     const QString& done = QStringLiteral("완료 되었습니다..\r"));

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    QString m_fileName;
};
