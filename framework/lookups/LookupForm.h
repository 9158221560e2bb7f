#pragma once

// What the address, state, ZIP and country lookups share: a tool window of the base form with
// its own navigator (find, select, close), a search area and a result list. Enter in the search
// edit searches and Esc cancels; the select button or a double-click takes the current row,
// and only when the last search brought rows.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "platform/RemoteDataset.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <utility>

class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class TDBListGrid;
class TkcLabel;
class TkcPanel;

class TfLookupForm : public TSuperForm {
    Q_OBJECT

public:
    // formName is "f" + the code; the caption is also the title of the form's messages.
    TfLookupForm(QWidget* owner, const QString& formName, const QString& caption, QSize clientSize);
    ~TfLookupForm() override;

    TkcNavigator* CA;
    TkcPanel* SA;
    QLabel* Label1;
    // The result of the last search, on the data module's connection.
    RemoteDataset qry;

    QString Caption() const { return windowTitle(); }

    // The first choice of the province, district and state lists: no narrowing.
    static const QString kAll;

    void wf_Nick1_CA() override;
    void wf_Close_CA() override;
    void grdDblClick() { wf_Nick1_CA(); }

protected:
    // A label of the search area.
    TkcLabel* AddLabel(const QString& caption, const QRect& at);
    // A control of the search area under the name the screen gives it; args go before the
    // parent to its constructor.
    template <typename T, typename... Args>
    T* AddControl(const QString& name, const QRect& at, Args&&... args) {
        auto* control = new T(std::forward<Args>(args)..., SearchBody());
        control->setObjectName(name);
        control->setGeometry(at);
        return control;
    }
    // box becomes "전체" followed by the first column of the statement's rows, read with ds.
    static void FillChoices(QComboBox* box, RemoteDataset& ds, const QString& sql,
                            const QList<SqlValue>& params = {});
    // The search area as a read-only work area of the given mode index and table.
    void InitSearchArea(int areaModeIndex, const QString& tableName);
    // The edit whose Enter searches and whose Esc cancels; it has the focus when the form shows.
    void SetSearchEdit(QLineEdit* edit, int maxLength);
    // The list whose double-click selects; arrows move through its rows.
    void SetResultList(QAbstractItemView* list);
    // The guiding text below the search area.
    void SetGuide(const QString& text);
    // A list of qry's rows filling the form below the guide.
    TDBListGrid* CreateResultList();

    bool HoldsRows() const;
    // Runs the search in qry and shows its rows. With rows every button is offered and the
    // list takes the focus; without, the search edit does.
    void RunSearch(const QString& sql, const QList<SqlValue>& params);
    // Shows qry's rows in the list.
    virtual void LoadRows();
    // The select action's step before OK, on the current row.
    virtual void TakeRow() {}

    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void FormShow() override;

private:
    QWidget* SearchBody() const;

    TkcAreaAttr m_areaAttr;
    QLineEdit* m_search = nullptr;
    QAbstractItemView* m_list = nullptr;
    TDBListGrid* m_dbList = nullptr;
};
