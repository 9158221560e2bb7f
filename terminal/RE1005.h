#pragma once

// Per country, whether EMS and EMS premium deliver there (R001_BA.SERG04, SERG05) and its zones
// for both (R019). A served country without a zone is marked, since the fee lookup finds no rate
// for it. Saving a row writes the flags and any changed zone in one transaction.

#include "terminal/RateMasterForm.h"

#include <QSet>

#include <vector>

class TfRE1005 : public TfRateMaster {
    Q_OBJECT

public:
    explicit TfRE1005(QWidget* owner = nullptr);

    void wf_InitForm() override;
    void wf_New_CA() override {}
    void wf_Delete_CA() override {}

    void grdRowChanged(int OldRow, int NewRow);
    // Marks the grid row again from its current cells.
    void wf_err_chk(int Row);
    // The row is marked as a served country without a zone.
    bool RowMarked(int Row) const;

    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;

    // The light red of a marked row.
    static constexpr TColor kMarkColor = 0x00E1E1FF;

protected:
    void FormShow() override;
    void DeclareSearchArea() override;
    void DeclareColumns(TkcGridColAttrs& cols) override;
    std::pair<QString, QList<SqlValue>> SearchStatement() const override;
    void AfterLoad() override;
    bool CheckRow(int DataRow) override;
    bool SaveRow(int DataRow, bool& Cancel) override;

private:
    QString Cell(const char* field, int DataRow) const;

    QSet<QString> m_ownColumnCountries; // code list R-102, read when the screen shows
    std::vector<bool> m_marked;         // by data row
};
