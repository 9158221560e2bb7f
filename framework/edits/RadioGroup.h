#pragma once

// A titled group of radio buttons addressed by item index, as the lookups' search options are.

#include <QGroupBox>
#include <QList>
#include <QStringList>

#include <functional>

class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QStringList& items, QWidget* parent = nullptr);

    // -1 when no item is checked.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const { return m_items.value(index); }

    // After the checked item changed, by the user or by SetItemIndex.
    std::function<void()> OnChange;

private:
    QList<QRadioButton*> m_items;
};
