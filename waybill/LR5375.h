#pragma once

// TfLR5375: Korea Post's K-Packet label, one per shipment, in the top left of an 11 x 8.5 inch
// sheet.

#include "waybill/FormSheet.h"
#include "waybill/RaveWaybillForm.h"

#include <QList>

class TfLR5375 : public TRaveWaybillForm {
    Q_OBJECT

public:
    struct TRec {
        QString CHNCDE_1, ADDDAT_1, OWNTEL_1, MODTEL_1, OWNNME_1, OWNADD_1, REMARK_1, OWNZIP_1,
            CONTRY_1, CONTCD_1, WEIGHT_1, AIRAMT_1, ORDCDE_1, ITMNME_1, ITMQTY_1, ITMAMT_1,
            DUNCDE_1, SNDADD_1, SNDZIP_1, SNDTEL_1, HSCODE_1, SNDNME_1, ITMGBN_1, BOOHUM_1,
            BOOAMT_1, POSTGK_1, SNDEML_1, WONSAN_1, UNTAMT_1;
    };

    explicit TfLR5375(QWidget* owner = nullptr);

    QList<TRec> PrintList;
    int wf_PrintCount() const override { return static_cast<int>(PrintList.size()); }

    // REMARK_1 of a record: the weight in grams, the date "YYYY.MM.DD" and the postage.
    static QString Remark(const QString& grams, const QString& ymd, const Decimal& postage);
    static ReportParameters Parameters(const TRec& rec);
    static FormLayout Layout();

protected:
    void wf_ClearList() override { PrintList.clear(); }
    void wf_BeforeList() override;
    void wf_AddRecord(const RavePrintRow& row) override;
    QString wf_NumberOf(int index) const override { return PrintList.at(index).DUNCDE_1; }
    Job wf_JobOf(int index, int copy) const override;

private:
    QString m_serverDate; // "YYYYMMDD", read once per run
};
