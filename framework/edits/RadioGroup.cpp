/*
 * Lays out one radio button per item in a row; m_items maps each index to its button, and the
 * button group reports changes to OnChange.
 */
#include "framework/edits/RadioGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QStringList& items, QWidget* parent) : QGroupBox(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    auto* group = new QButtonGroup(this);
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        group->addButton(button, static_cast<int>(m_items.size()));
        layout->addWidget(button);
        m_items << button;
    }
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // Unchecking the previous button also toggles, so only the newly checked button calls
        // OnChange, once per change.
        if (checked && OnChange) OnChange();
    });
}

int TRadioGroup::ItemIndex() const {
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i]->isChecked()) return i;
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    // An index out of range finds no button and leaves the choice as it is.
    if (QRadioButton* button = m_items.value(index)) button->setChecked(true);
}
