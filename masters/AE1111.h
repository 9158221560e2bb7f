#pragma once

// 사은품 마스터등록: a customer's gift items (A111) in a list with a mark per row, the
// registration dialog opened for the customer, and the marked items deleted all together.
// "등 록" and "삭 제" act by mouse only.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"

#include <QList>
#include <QPair>

class ListGrid;
class TkcEdit;
class TkcNumEdit;
class TkcPanel;
class TkcPopEdit;

namespace GiftItems {
struct Item;
}

class TfAE1111 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfAE1111(QWidget* owner = nullptr);
    ~TfAE1111() override;

    void wf_InitForm() override;
    void wf_Find_CA() override;
    // "등 록": the registration dialog for the customer given.
    void wf_Nick1_CA() override;
    // "삭 제": the marked items, after the question.
    void wf_Nick2_CA() override;

    // A registered item at the end of the list, as typed, its mark cleared.
    void AppendItem(const GiftItems::Item& item);
    // The column of that field, -1 when the list has none.
    int grdcol(const QString& name) const;

    TkcNavigator* CA;
    TkcPanel* SA;
    TkcPopEdit* CUSCDE_SA;
    TkcEdit* CUSNME_SA;
    TkcNumEdit* NumTotCount;
    TkcPanel* DG;
    ListGrid* grd;

protected:
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;

private:
    void ShowItem(int row, const GiftItems::Item& item);

    TkcAreaAttr m_saAttr;
    TkcAreaAttr m_dgAttr;
};
