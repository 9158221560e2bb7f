#include "waybill/PrintDispatch.h"

#include "framework/ScreenRegistry.h"
#include "waybill/PrintForm.h"

#include <QPointer>

#include <exception>
#include <stdexcept>
#include <utility>

namespace {

// The accepted spelling of the class the settings name; "" when the caller handles none.
QString acceptedClass(const QString& fromSettings, const QStringList& accepted) {
    const QString wanted = fromSettings.trimmed().toUpper();
    if (wanted.isEmpty()) return {};
    for (const QString& name : accepted)
        if (name.toUpper() == wanted) return name;
    return {};
}

// Closes and frees the form whatever happens to the print. The form is the caller's child: if
// the caller went while the form ran, the form went with it.
class FormHandle {
public:
    explicit FormHandle(TPrintForm* form) : m_form(form) {}
    ~FormHandle() {
        if (m_form) m_form->close();
        delete m_form.data();
    }
    FormHandle(const FormHandle&) = delete;
    FormHandle& operator=(const FormHandle&) = delete;
    TPrintForm* get() const { return m_form.data(); }
    TPrintForm* operator->() const { return m_form.data(); }

private:
    QPointer<TPrintForm> m_form;
};

TPrintForm* createForm(const QString& className, QWidget* owner) {
    TSuperForm* created = ScreenRegistry::create(className, owner);
    if (!created) throw std::runtime_error("print form not registered: " + className.toStdString());
    auto* form = qobject_cast<TPrintForm*>(created);
    if (!form) {
        delete created;
        throw std::runtime_error("not a print form: " + className.toStdString());
    }
    return form;
}

// Sets the instance's fields and runs its entry once.
void run(TPrintForm& form, const PrintRequest& request, const QString& printer,
         const QStringList& numbers) {
    form.OwnForm = request.caller;
    form.fprintnme = printer;
    form.qry = request.qry;
    const QString joined = numbers.join(QLatin1Char('$'));
    if (auto* rave = qobject_cast<TRavePrintForm*>(&form)) {
        rave->fDUNCDEstr = joined;
        rave->wf_print_ca();
    } else if (auto* labels = qobject_cast<TFastReportPrintForm*>(&form)) {
        labels->fduncdestr = joined;
        labels->fwhere = request.where;
        labels->wf_PrintOfReport(request.option);
    } else {
        throw std::runtime_error("print form without an entry");
    }
}

} // namespace

QStringList StandardOrderSheetForms() {
    // The A4 label sheet only: the KSE partner's label opens from the menu alone.
    return {QStringLiteral("TfLR5369")};
}

QStringList StandardLabelForms(const QString& service) {
    const QString s = TwoDigitService(service);
    if (s == QLatin1String("04") || s == QLatin1String("05"))
        return {QStringLiteral("TfLR5370"), QStringLiteral("TfLR5371"), QStringLiteral("TfLR5372")};
    if (s == QLatin1String("06")) return {QStringLiteral("TfLR5375")};
    return {};
}

QStringList EmsLabelForms(const QString& service) {
    const QString s = TwoDigitService(service);
    if (s == QLatin1String("04") || s == QLatin1String("05"))
        return {QStringLiteral("TfLR5371"), QStringLiteral("TfLR5370"), QStringLiteral("TfLR5372")};
    return {};
}

PrintOutcome PrintThroughForm(const PrintRequest& request) {
    return PrintThroughForm(PrintFormSettings::read(), request);
}

PrintOutcome PrintThroughForm(const PrintFormSettings& settings, const PrintRequest& request) {
    const PrintFormChoice choice = settings.choose(request.service);
    PrintOutcome outcome;
    outcome.className = acceptedClass(
        choice.className, settings.orderSheetMode() ? request.orderSheetForms : request.labelForms);
    if (!outcome.handled()) return outcome;
    outcome.printer = choice.printer;
    // A Rave form prints one waybill per instance, a FastReport form all of them at once;
    // which family the class is shows once an instance exists.
    QStringList pending = request.numbers;
    const QPointer<QWidget> caller(request.caller);
    do {
        QStringList numbers;
        try {
            const FormHandle form(createForm(outcome.className, request.caller));
            if (qobject_cast<TRavePrintForm*>(form.get()) && !pending.isEmpty())
                numbers << pending.takeFirst();
            else
                numbers = std::exchange(pending, {});
            run(*form.get(), request, outcome.printer, numbers);
            if (!form.get()) throw std::runtime_error("print form gone with its caller");
            outcome.printed += form->PrintedNumbers;
            if (form->FailureShown) outcome.failed = outcome.failureShown = true;
        } catch (const std::exception& e) {
            outcome.failed = true;
            outcome.error = QString::fromUtf8(e.what());
            // A class that cannot be created fails the same way for every number.
            if (numbers.isEmpty()) pending.clear();
        } catch (...) {
            outcome.failed = true;
            if (numbers.isEmpty()) pending.clear();
        }
        // A caller that went while its form ran takes no more forms.
    } while (!pending.isEmpty() && (caller || !request.caller));
    return outcome;
}
