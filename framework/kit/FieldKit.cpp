/*
 * Builds bound edits from option records. recordOf copies the shared options into an edit's
 * attribute record. made creates, names and places the edit, adds a title label when needed and
 * calls Init. The public makers choose the edit and record types, and popEdit also links the code
 * edit to its name edit, taking that name edit's kit-made title away first. Labels made here carry
 * a property marking them as the kit's, and later calls check it before deleting or renaming a
 * label.
 */
#include "framework/kit/FieldKit.h"

#include "framework/edits/KcEdits.h"
#include "shell/KDM.h"

namespace {

// The record fields every edit's record has under the same names.
template <typename Attr>
Attr recordOf(const QString& field, const QString& title, const FieldOptions& options) {
    Attr attr;
    attr.FieldName = field;
    attr.Title = title;
    attr.FieldType = options.type;
    attr.TransactionType = options.transaction;
    attr.IsChkPilsoo = options.required;
    // Optional fields are written only when given, so an absent option keeps the record's own
    // default; length is cast to whatever type the record's Length has.
    if (options.validate) attr.IsChkValidation = *options.validate;
    if (options.length) attr.Length = static_cast<decltype(attr.Length)>(*options.length);
    if (options.dataType) attr.DataType = *options.dataType;
    attr.IsHandleKey = options.handleKey;
    attr.IsModeChange = options.modeChange;
    attr.Visible = options.visible;
    attr.LabelControl = options.label;
    return attr;
}

// Property set on the title labels this file creates; dropTitleOf deletes only such labels, and
// setFieldCaption clears it.
const char* const kKitTitle = "kitTitle";

// Named and placed before Init, which moves the title label beside the edit where it stands.
template <typename Edit, typename Attr>
Edit* made(QWidget* area, Attr attr, const FieldOptions& options) {
    auto* edit = new Edit(area);
    if (!options.name.isEmpty()) edit->setObjectName(options.name);
    if (!options.at.isNull()) edit->setGeometry(options.at);
    // A label is made only when the screen gave none, the option allows it and the title is not
    // blank; a title of only spaces gets no label.
    if (!attr.LabelControl && options.titleLabel && !attr.Title.trimmed().isEmpty()) {
        auto* label = new TkcLabel(area);
        if (!options.name.isEmpty()) label->setObjectName(QStringLiteral("lbl") + options.name);
        label->setProperty(kKitTitle, true);
        attr.LabelControl = label;
    }
    edit->Init(attr);
    return edit;
}

// The name box of a code shows no title of its own.
void dropTitleOf(QWidget* nameEdit) {
    auto* name = qobject_cast<TkcEdit*>(nameEdit);
    if (!name || !name->Attribute()) return;
    QWidget* label = name->Attribute()->LabelControl;
    // A label the screen supplied lacks the property and is left alone.
    if (!label || !label->property(kKitTitle).toBool()) return;
    name->Attribute()->LabelControl = nullptr;
    delete label;
}

} // namespace

void setFieldCaption(QWidget* edit, const QString& caption) {
    TkcBoundEdit* bound = BoundEditOf(edit);
    QWidget* label = bound ? bound->AttrLabel() : nullptr;
    if (!label) return;
    // Once given its own caption, the label is no longer treated as a kit title, so a later
    // dropTitleOf will not delete it.
    label->setProperty(kKitTitle, false);
    // Sized anew for the caption, not kept at the title's width.
    label->resize(0, label->height());
    PlaceTitleLabel(edit, label, caption);
}

TkcEdit* textEdit(QWidget* area, const QString& field, const QString& title,
                  const FieldOptions& options) {
    return made<TkcEdit>(area, recordOf<TkcEditAttr>(field, title, options), options);
}

TkcNumEdit* numEdit(QWidget* area, const QString& field, const QString& title,
                    const FieldOptions& options) {
    return made<TkcNumEdit>(area, recordOf<TkcNumEditAttr>(field, title, options), options);
}

TkcCalEdit* calEdit(QWidget* area, const QString& field, const QString& title,
                    const FieldOptions& options) {
    return made<TkcCalEdit>(area, recordOf<TkcCalEditAttr>(field, title, options), options);
}

TkcPopEdit* popEdit(QWidget* area, const QString& field, const QString& title,
                    const PopupLink& popup, const FieldOptions& options) {
    auto attr = recordOf<TkcPopEditAttr>(field, title, options);
    attr.PopupType = popup.type;
    attr.Query = popup.query;
    attr.JoinTable = popup.joinTable;
    attr.JoinField = popup.joinField;
    attr.JoinCritiriaValue = popup.category;
    attr.ChkReturnControl = popup.nameEdit;
    attr.DisplayControlList = popup.displayControls;
    // Runs before the code edit is made, so the name box loses its title label while the code edit
    // gets its own through made.
    dropTitleOf(popup.nameEdit);
    return made<TkcPopEdit>(area, attr, options);
}

CustomerFields customerFields(QWidget* area, const CustomerFieldsSpec& spec) {
    FieldOptions nameOptions = spec.name;
    if (nameOptions.name.isEmpty()) nameOptions.name = QStringLiteral("CUSNME_SA");
    FieldOptions codeOptions = spec.code;
    if (codeOptions.name.isEmpty()) codeOptions.name = QStringLiteral("CUSCDE_SA");
    CustomerFields fields;
    fields.name = textEdit(area, QStringLiteral("CUSNME"), QStringLiteral("거래처명"), nameOptions);
    // Without a data module (a screen built for a test of its layout) the popup lists nothing.
    const PopupQuery query =
        spec.query ? *spec.query : (fKDM ? fKDM->gm_cuscdeauthority_make(QString()) : PopupQuery());
    fields.code = popEdit(area, QStringLiteral("CUSCDE"), spec.title,
                          {.query = query,
                           .joinTable = QStringLiteral("L003"),
                           .joinField = QStringLiteral("CUSNME"),
                           .nameEdit = fields.name},
                          codeOptions);
    return fields;
}
