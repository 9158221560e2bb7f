#pragma once

// The postal-code search over the outside address service: the user searches by road name,
// building or lot address, picks one address, adds the detail line and confirms. The caller
// reads CUSTZP_MR (postal code), CUSTAD_MR (road-name address) and CUSTA2_MR (detail) once the
// dialog closes with OK; it never closes with OK before an address was chosen.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

class QJsonDocument;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

class TfAS1000X : public QDialog {
    Q_OBJECT

public:
    explicit TfAS1000X(QWidget* owner = nullptr);
    ~TfAS1000X() override;

    // How long a search waits for the service before it counts as failed.
    static constexpr int kRequestTimeoutMs = 5000;
    void SetRequestTimeout(int ms) { m_timeoutMs = ms; }

    QLabel* lbl_Title;
    QLineEdit* CUSTZP_MR; // hidden
    QLineEdit* JUUSOO_SA;
    QLabel* cxLabel4;
    QTabWidget* page1;
    QTableWidget* cxGrid2;
    QLabel* cxLabel1;
    QLabel* cxLabel2;
    QLabel* cxLabel3;
    QLineEdit* CUSTAD_MR;
    QLineEdit* CUSTA2_MR;
    QLabel* lbl_etcadd;
    QPushButton* cxButton1;

    // Enter in the search edit.
    void Search();
    // The request; error is "" when answer holds an answer whose status is "정상".
    void wf_CallJusoApi(const QString& keyword, QString& error, QString& answer);
    // Fills the list from a parsed answer; false when it has no readable "result" list.
    bool wf_FillGridFromJson(const QJsonDocument& answer);
    // The focused row to the detail page; a double-click in the list runs it, Enter there does not.
    void wf_SelectAddress();
    // The list column of that name, -1 when there is none.
    int grdcol2(const QString& columnName) const;
    // Enter in the detail edit and "주소 입력".
    void Confirm();

    // The parts of text between separators, blank parts left out.
    static QStringList wf_SplitText(const QString& text, const QString& separator);
    // The bracketed note of an address line: its one round-bracket group, else "".
    static QString wf_ExtractNote(const QString& line);
    static int CountOpenBrackets(const QString& text);
    // The service's address for a keyword, blanks sent as "+".
    static QUrl JusoRequestUrl(const QString& serviceUrl, const QString& keyword);
    // "" when the answer's first member says "정상"; else what the user is shown.
    static QString EnvelopeError(const QString& answer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int m_timeoutMs = kRequestTimeoutMs;
    bool m_busy = false;
    bool m_chosen = false; // only a chosen row may close the dialog with OK
    QStringList m_columns;
};
