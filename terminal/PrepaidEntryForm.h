#pragma once

// The two books of the prepaid accounts entered on one screen shape: deposits (TfKE1101, K110)
// and other charges (TfKE1131, K113). A search by date range and customer, a grid edited in
// place, and a row save that checks the amount as whole won and lets the INSERT draw the serial.
// The grid skeleton is the masters' one (TfRateMaster): search, New, Save moving the cursor,
// Cancel and the save messages behave alike on every grid-entry screen of the terminal.

#include "terminal/PrepaidEntries.h"
#include "terminal/RateMasterForm.h"

class TkcCalEdit;

class TfPrepaidEntry : public TfRateMaster {
    Q_OBJECT

public:
    void wf_InitForm() override;
    // Asks first: a money row has no history once it is gone.
    void wf_Delete_CA() override;

    TkcCalEdit* STRDAT_SA;
    TkcCalEdit* TOODAT_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;

protected:
    struct Shape {
        QString code;      // "KE1101"
        QString title;     // caption before "-[code]"
        QString dateTitle; // "입금일자"
        QString amountTitle;
        int amountWidth = 100;
        const PrepaidEntries::Book* book = nullptr;
    };
    TfPrepaidEntry(QWidget* owner, const Shape& shape);

    void DeclareSearchArea() override;
    void DeclareColumns(TkcGridColAttrs& cols) override;
    std::pair<QString, QList<SqlValue>> SearchStatement() const override;
    bool CheckRow(int DataRow) override;
    bool SaveRow(int DataRow, bool& Cancel) override;

private:
    QString Cell(const QString& field, int DataRow) const;

    Shape m_shape;
};
