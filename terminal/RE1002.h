#pragma once

// The Sagawa rates (R002), row by row under service, country and weight; the search is fixed to
// service "01" and Japan. Only the head-office departments edit, and a row is saved when the
// cursor leaves it: there is no Save button and no upload.

#include "terminal/RateMasterForm.h"

class TkcEdit;
class TkcPopEdit;

class TfRE1002 : public TfRateMaster {
    Q_OBJECT

public:
    explicit TfRE1002(QWidget* owner = nullptr);

    void wf_InitForm() override;

    TkcPopEdit* YOOGBN_SA;
    TkcEdit* YOOGBNDSC_SA;
    TkcPopEdit* GUKGAA_SA;
    TkcEdit* GUKNME_SA;

protected:
    void DeclareSearchArea() override;
    void DeclareColumns(TkcGridColAttrs& cols) override;
    std::pair<QString, QList<SqlValue>> SearchStatement() const override;
};
