#pragma once

// The zone of each country per service (R019), row by row. Every cell of a stored row may change,
// its service and country too, so a zone moves to another service or country by editing it.

#include "terminal/RateMasterForm.h"

class TfRE1009 : public TfRateMaster {
    Q_OBJECT

public:
    explicit TfRE1009(QWidget* owner = nullptr);

    void wf_InitForm() override;

    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;
    TkcPopEdit* SERGBN_SA;
    TkcEdit* SERGBNDSC_SA;

protected:
    void DeclareSearchArea() override;
    void DeclareColumns(TkcGridColAttrs& cols) override;
    std::pair<QString, QList<SqlValue>> SearchStatement() const override;
    bool CheckRow(int DataRow) override;
};
