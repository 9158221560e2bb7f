#pragma once

// The waybill number stock monitor: every number block in use with its range, current number,
// numbers left, next block and warning limit; blocks running out with nothing prepared are
// coloured. It only reads.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "waybill/NumberStock.h"

#include <QList>

class QLabel;
class TkcPanel;
class TktGrid;

class TfTE1010 : public TSuperForm {
    Q_OBJECT

public:
    explicit TfTE1010(QWidget* owner = nullptr);
    ~TfTE1010() override;

    TkcNavigator* CA;
    TkcPanel* MG;
    TktGrid* cxGrid2;
    QLabel* Label1;

    void wf_Find_CA() override;
    // The blocks as last loaded, in the list's order.
    const QList<NumberStock::Block>& Blocks() const { return m_blocks; }
    // Whether a list row (from 1) is coloured.
    bool RowHighlighted(int row) const;

protected:
    void FormShow() override;

private:
    TkcAreaAttr m_mgAttr;
    TkcGridAttr m_gridAttr;
    TkcGridColAttrs m_cols;
    QList<NumberStock::Block> m_blocks;
};
