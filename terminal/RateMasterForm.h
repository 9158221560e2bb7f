#pragma once

// The skeleton shared by the rate and zone masters: a navigator, a search area and one grid over
// one table. Editing rights are settled when the screen is created (an entry grid, or a read-only
// list with Find alone); the search, New, the key cells, the row save with its messages, Save
// moving the cursor, Cancel, Delete and the workbook upload are the same for every member, which
// states only its table, columns, rights, buttons and upload layout.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/SqlValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class TkcEdit;
class TkcPanel;
class TkcPopEdit;
class PopupQuery;
class TktGrid;

namespace RateUpload {
struct Layout;
}

class TfRateMaster : public TSuperForm {
    Q_OBJECT

public:
    ~TfRateMaster() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    void wf_New_CA() override;
    void wf_Save_CA() override;
    void wf_Cancel_CA() override;
    void wf_Delete_CA() override;
    void wf_Print_CA() override {}
    void wf_Nick1_CA() override;

    virtual void wf_Display();
    // The upload of one workbook file into the member's table.
    void wf_Grd_Display(const QString& fileName);
    void grdCanEditCell(int ARow, int ACol, bool& CanEdit);
    void grdEndRowEdit(int DataRow, bool& Cancel);

    // Settled at creation.
    bool MayEdit() const { return m_member.mayEdit; }

    TkcNavigator* CA;
    QWidget* Panel2;
    TkcPanel* SA;
    TkcPanel* DG;
    TktGrid* grd;

protected:
    struct Member {
        QString code;  // "RE1006"
        QString title; // the caption before "-[code]"
        QString table;
        bool mayEdit = false;
        TGridType editGridType = gtEntry;
        TButtonSet editorButtons;
        const RateUpload::Layout* upload = nullptr;
        QStringList keyFields;   // fixed once a row is stored
        QString cursorField;     // where the search leaves the cursor
        QString failCursorField; // where a refused save puts it; empty: it stays
        bool newSearchesFirst = true;
    };

    TfRateMaster(QWidget* owner, Member member);

    // A weight-keyed master of its upload's table: employees edit and upload, the weight is
    // the key, the search and a refused save leave the cursor on it.
    static Member WeightMatrix(const QString& code, const QString& title,
                               const RateUpload::Layout& upload);

    // Declares the areas and the grid; each member calls it at the end of its constructor.
    void Build();
    virtual void DeclareSearchArea() {}
    virtual void DeclareColumns(TkcGridColAttrs& cols) = 0;
    // The grid query and its parameters.
    virtual std::pair<QString, QList<SqlValue>> SearchStatement() const;
    // After the rows are in the grid.
    virtual void AfterLoad() {}
    // Checks beyond the framework's validation; false after showing the failure.
    virtual bool CheckRow(int /*DataRow*/) { return true; }
    // The row transaction; false when the server refused it.
    virtual bool SaveRow(int DataRow, bool& Cancel);

    // COLCNT and WEIGHT, then one column per code of the list that the table has (code + "YOGM",
    // titled CDENME, in JOBNME order), then the zone columns (field, title).
    void DeclareWeightColumns(TkcGridColAttrs& cols, const QString& codeList,
                              const QList<std::pair<QString, QString>>& zones);
    // The EMS zone columns 1 to 4 ("01YOGM", "1지역" ...).
    static QList<std::pair<QString, QString>> EmsZoneColumns();
    static TkcGridColAttr RowNumberColumn();
    // The key columns of a service (J104 'W-001') and of a country (R001), checked as codes.
    static TkcGridColAttr ServiceColumn(int width);
    static TkcGridColAttr CountryColumn(int width);
    // A name shown beside a code, never saved.
    static TkcGridColAttr NameColumn(const QString& title, const QString& field, int width);
    // " AND column = ?" with the edit's code, when it holds one.
    static void AndWhenGiven(QString& sql, QList<SqlValue>& params, const QString& column,
                             const TkcPopEdit* edit);
    static TkcGridColAttr WeightColumn(bool required);

    // A code edit of the search area with its name edit beside it; a fixed one is required and
    // read-only.
    TkcPopEdit* SearchCodeEdit(const QString& field, const QString& title, const PopupQuery& query,
                               const QString& joinTable, TkcEdit*& nameEdit, int left, bool fixed);

    int Col(const QString& field) const;
    // The framework's message for a code that is not valid, with the cursor on its cell.
    void CodeError(int DataRow, const QString& field);

    Member m_member;
    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    // The rows stored in the table: rows the search loaded and rows inserted since.
    int m_loadedRows = 0;
    // Code-list columns the table lacks, named once when the screen first shows.
    QStringList m_missingColumns;
};
