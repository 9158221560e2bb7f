#pragma once

// The terminal weight list: the parcels received at the terminal in a date range, page by
// page, and the door to the weight screen, either for a run of parcels (listed newest first
// as they are weighed) or to weigh a listed parcel again.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/ResultSet.h"
#include "platform/SqlValue.h"
#include "shell/rules/PopupQuery.h"

#include <QMap>
#include <QString>

#include <memory>

class QPushButton;
class TRadioGroup;
class TkcCalEdit;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;
class TktGrid;

class TfLE5127 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfLE5127(QWidget* owner = nullptr);
    ~TfLE5127() override;

    void wf_InitForm() override;
    void wf_Find_CA() override { wf_SearchWeighed(); }
    void wf_Nick1_CA() override { wf_nick1_ca(); }

    // Counts the matching parcels and loads the first page.
    void wf_SearchWeighed();
    // The next page, when the grid holds rows.
    void wf_AddDisplay_Grd();
    // "등 록": an emptied list and the weight screen for a run of parcels.
    void wf_nick1_ca();
    // Weighs the current row again.
    void grdDblClick();

    // ---- the weight screen's hold on the list ----
    // The data row (0-based) of the waybill, -1 when not listed.
    int ParcelRow(const QString& duncde) const;
    // Overwrites the named columns of a listed row.
    void UpdateParcelRow(int row, const QMap<QString, QString>& values);
    // Puts the parcel on top under the next row number, from `listed` (its list row read with its
    // save) or read here; false when it is gone.
    bool AddParcelOnTop(const QString& duncde, std::shared_ptr<const ExecResult> listed = {});

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcCalEdit* ADDDAT_SA;
    TkcCalEdit* ADDDA1_SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcEdit* DUNCDE_SA;
    TkcPopEdit* WUNTYP_SA;
    TkcEdit* WUNTYPDSC_SA;
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    TRadioGroup* Radio1;
    TkcNumEdit* NumTotCount;
    TkcNumEdit* NumCurCount;
    QPushButton* SpeedButton2;
    TkcPanel* DG;
    TktGrid* grd;

    // The row statement of the last search, without its page limit, and the next page's offset.
    SqlFragment gSearchSql;
    int gNextPageStart = 0;

private:
    void grdRowChanged(int newRow);
    int Col(const char* field) const;
    // True when the first rows stand in descending row numbers.
    bool NewestFirst(int rows) const;
    void Renumber();

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    bool m_loading = false;
};
