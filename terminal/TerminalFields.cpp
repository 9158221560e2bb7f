/*
 * Builds the widgets that the weight list and the weight screen share, on top of the framework's
 * edit factories. Every edit made here takes its options from unbound, so no column is bound to
 * it. Code edits fill the name edit they are given. The name edits are set read-only only after
 * the factory has built them. initSearchArea fills the caller's area attributes before it calls
 * the panel's init.
 */
#include "terminal/TerminalFields.h"

#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "shell/KDM.h"

#include <QLabel>

namespace TerminalFields {

FieldOptions unbound(const char* name, QRect at) {
    return FieldOptions{.name = QString::fromLatin1(name),
                        .at = at,
                        .type = ftNone,
                        .transaction = ttNone,
                        .length = 1,
                        .modeChange = false};
}

TkcEdit* nameEdit(QWidget* area, const char* field, const char* name, QRect at) {
    // Read-only is set after creation, so the factory's defaults apply first. The text then comes
    // from the popup edit that receives this edit as its nameEdit.
    TkcEdit* edit = textEdit(area, QString::fromLatin1(field), QString(), unbound(name, at));
    edit->setReadOnly(true);
    return edit;
}

TkcPopEdit* countryEdit(QWidget* area, const QString& title, const PopupQuery& query,
                        const char* name, QRect at, TkcEdit* nameEdit) {
    // The field is fixed at GUKGAA, so a pick is matched on R001.GUKGAA. Unlike serviceEdit, no
    // category narrows the join table.
    return popEdit(area, QStringLiteral("GUKGAA"), title,
                   {.query = query,
                    .joinTable = QStringLiteral("R001"),
                    .joinField = QStringLiteral("GUKGAA"),
                    .nameEdit = nameEdit},
                   unbound(name, at));
}

TkcPopEdit* serviceEdit(QWidget* area, const char* field, const QString& title,
                        const PopupQuery& query, const char* name, QRect at, TkcEdit* nameEdit) {
    // J104 holds several code categories. Category W-001 limits the join on CDEKEY to service
    // codes, the same rows the weighing scan joins with JOBCDE = 'W-001'.
    return popEdit(area, QString::fromLatin1(field), title,
                   {.query = query,
                    .joinTable = QStringLiteral("J104"),
                    .joinField = QStringLiteral("CDEKEY"),
                    .category = QStringLiteral("W-001"),
                    .nameEdit = nameEdit},
                   unbound(name, at));
}

CustomerFields customerEdits(QWidget* area, QRect codeAt, QRect nameAt) {
    const CustomerFields fields = customerFields(
        area, {.code = unbound("CUSCDE_SA", codeAt), .name = unbound("CUSNME_SA", nameAt)});
    // Only the name is made read-only. The code edit stays writable, so a customer can be typed or
    // picked.
    fields.name->setReadOnly(true);
    return fields;
}

QLabel* rangeMark(QWidget* area, const char* name) {
    auto* mark = new QLabel(area);
    mark->setObjectName(QString::fromLatin1(name));
    mark->setAlignment(Qt::AlignCenter);
    // Only a fixed 14 by 21 px size is set here. The caller decides where the mark stands.
    mark->resize(14, 21);
    return mark;
}

TkcLabel* areaTitle(QWidget* area, const QString& text, QRect at) {
    auto* title = new TkcLabel(area);
    title->SetCaption(text);
    title->setGeometry(at);
    return title;
}

// Only these five attributes are overwritten, and any others the caller set in attr reach init
// unchanged. The area becomes a read-only search area with mode index 1 over table A102.
void initSearchArea(TkcPanel* area, TkcAreaAttr& attr, TkcNavigator* navigator) {
    attr.AreaMode = amSA;
    attr.AreaType = atWorkROnly;
    attr.AreaModeIndex = 1;
    attr.Navigator = navigator;
    attr.TableName = QStringLiteral("A102");
    area->init(attr);
}

} // namespace TerminalFields
