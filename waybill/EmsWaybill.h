#pragma once

// The EMS waybill as the three EMS forms print it: one waybill's print data, the report
// parameters made from it, the sender's telephone as the forms print it, and the blocks of the
// label (sender, receiver, posting data, the CN23 declaration with its ticks) that every EMS
// layout draws.

#include "platform/report/ReportValues.h"
#include "waybill/FormSheet.h"
#include "waybill/RaveWaybillForm.h"

#include <QList>
#include <QString>

// One EMS waybill's print data, all texts.
struct EmsRec {
    QString CHNCDE_1, ADDDAT_1, OWNTEL_1, OWNNME_1, OWNADD_1, OWNZIP_1, CONTRY_1, CONTCD_1,
        WEIGHT_1, AIRAMT_1, ITMNME_1, ITMQTY_1, ITMAMT_1, DUNCDE_1, SNDADD_1, SNDZIP_1, SNDTEL_1,
        HSCODE_1, SNDNME_1, ITMGBN_1, BOOHUM_1, BOOAMT_1, POSTGK_1, SNDEML_1, WONSAN_1, UNTAMT_1;

    // From a row of the print query; ADDDAT_1 keeps dateChars characters of the server's date
    // and time ("YYYY-MM-DD HH:MM:SS"), all of them for -1.
    static EmsRec fromRow(const RavePrintRow& row, int dateChars);
};

// The EMS forms that print one job per waybill from a list of EmsRec.
class TEmsWaybillForm : public TRaveWaybillForm {
    Q_OBJECT

public:
    using TRec = EmsRec;

    // dateChars: how much of the server's date and time ADDDAT_1 keeps (EmsRec::fromRow).
    TEmsWaybillForm(QWidget* owner, int dateChars);

    QList<TRec> PrintList;
    int wf_PrintCount() const override { return static_cast<int>(PrintList.size()); }

protected:
    void wf_ClearList() override { PrintList.clear(); }
    void wf_AddRecord(const RavePrintRow& row) override;
    QString wf_NumberOf(int index) const override { return PrintList.at(index).DUNCDE_1; }

private:
    int m_dateChars;
};

// The parameters every EMS layout reads, with ADDDAT and SNDTEL as the form passes them.
ReportParameters EmsParameters(const EmsRec& rec, const QString& addDat, const QString& sndTel);

// The sender's telephone with dashes; one that cannot be read as a number prints as stored.
QString EmsSenderPhone(const QString& stored);

// How a form ticks the insurance: "Y" YES and "N" NO, any other value leaving both as drawn;
// or "Y" YES and any other value NO.
enum class InsuranceTicks { ThreeWay, YesOrNo };

namespace EmsBlocks {

// The sender: name, telephone, address, e-mail, city, country and the six postal-code boxes.
void sender(FormSheet& sheet, QRectF boxMm, const QString& country);
// The receiver: name, telephone, address, postal code, country; with the e-mail when asked.
void receiver(FormSheet& sheet, QRectF boxMm, bool withEmail);
// Date posted, posting office, destination code box, weight and postage.
void posting(FormSheet& sheet, QRectF boxMm);
// The CN23 declaration: goods, quantity, weight, value, HS code, origin, the four content-kind
// ticks, the insurance ticks and the insured value.
void declaration(FormSheet& sheet, QRectF boxMm, InsuranceTicks insurance);

} // namespace EmsBlocks
