#include "waybill/PrintForm.h"

TPrintForm::TPrintForm(QWidget* owner) : TSuperForm(owner) {
    // A print form is never a screen of its own: closing it asks nothing.
    Tag = 1;
}

TPrintForm::~TPrintForm() = default;

QStringList TPrintForm::wf_Rtn_StringList(const QString& text) {
    return SplitPrintList(text, QLatin1Char('$'));
}
