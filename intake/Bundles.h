#pragma once

// Bundles and duplicate numbers of the order grid: which rows make one parcel in a bundling
// layout and must share a service code, and which waybill or EMS numbers are stored in L111
// already or occur twice in the sheet. Plain rules over the IntakeGrid; the screen owns one
// OrderGroups and shows what the rows' error columns say.

#include "intake/IntakeGrid.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

class RemoteConnection;

// The layout's bundle settings (J117): MUKGBN = "Y", the key kind MUKFIL, and whether the
// layout is the LAZADA one, which gets no service marks at the end of a load.
struct BundleSettings {
    bool bundling = false;
    int mukfil = 0;
    bool lazada = false;
};

// One group of rows: a bundle (TReca: key MUKCDE, SERGBN of its first row) or a number group
// (TRece by DUNCDE, TRecf by CHNCDE; SERGBN unused). JUNCNT 1 marks the group.
struct RowGroup {
    QString key;
    QString sergbn;
    QList<int> rows; // COLROW numbers in grid order
    int juncnt = 0;
    // SUNSER: the row numbers joined by ",".
    QString sunser() const;
};

// Groups by key with a hashed lookup; each row sits in one group at most, so a re-check can
// move one row without walking the others.
class GroupList {
public:
    void clear();
    int size() const { return static_cast<int>(m_groups.size()); }
    const RowGroup& at(int i) const { return m_groups[static_cast<size_t>(i)]; }
    RowGroup& at(int i) { return m_groups[static_cast<size_t>(i)]; }
    // The group of that key, compared exactly; -1 when there is none.
    int find(const QString& key) const { return m_index.value(key, -1); }
    // Adds the row at the end of its group (a new group when the key has none); the group's
    // index. A row already in a group leaves that one first.
    int join(const QString& key, int rowNumber);
    // The group the row left, -1 when it was in none.
    int leave(int rowNumber);
    int groupOf(int rowNumber) const;

private:
    std::vector<RowGroup> m_groups;
    QHash<QString, int> m_index;
    QHash<int, int> m_groupOfRow;
};

// The bundle key of a row by the key kind (MUKFIL 0 to 4).
QString wf_bundle_key(const IntakeGrid& grid, GridRow row, int mukfil);

// The number as the database checks and the load group it: quotes removed, upper-cased.
QString cleanedNumber(const QString& cell);

// Removes every mark with that word (a row list in brackets, with its separator, in each form
// the marks are written in) from the error text.
QString removeMark(const QString& errors, const QString& word);

// Adds a message to the row's error column: the first form into an empty column, the appended
// form otherwise.
void addRowMessage(IntakeGrid& grid, GridRow row, const QString& first, const QString& appended);

// The L111 checks of one row. They raise DataError when the query fails.
// Load: a non-empty waybill number is cleaned in its cell, then looked up.
void wf_check_stored_duncde_load(RemoteConnection& db, IntakeGrid& grid, GridRow row);
// Re-check: the cleaned number is looked up, empty included, and the cell left as it is.
void wf_check_stored_duncde_recheck(RemoteConnection& db, IntakeGrid& grid, GridRow row);
// Both passes look up the EMS number cleaned, empty included; only the texts differ.
void wf_check_stored_chncde(RemoteConnection& db, IntakeGrid& grid, GridRow row, bool load);

// The three group lists of the order-creation screen.
class OrderGroups {
public:
    explicit OrderGroups(BundleSettings settings = {}) : m_settings(settings) {}
    void setSettings(BundleSettings settings) { m_settings = settings; }
    const BundleSettings& settings() const { return m_settings; }

    // At the start of every load.
    void clear();

    // Load pass, per row: a row with a known service code joins its bundle (bundling layouts).
    void loadBundleRow(const IntakeGrid& grid, GridRow row);
    // Load pass, per row after its database checks: the row joins its waybill group (only a
    // non-empty number) and its EMS group (always), for the matched fields.
    void loadNumberRow(const IntakeGrid& grid, GridRow row);
    // After the load's last row: the service marks and the duplicate marks.
    void markAtLoadEnd(IntakeGrid& grid) const;

    // Re-check: rebuilds the bundle list from every row in grid order; only empties it in a
    // layout that does not bundle.
    void wf_brec_make(const IntakeGrid& grid);
    // Re-check of a row with a known service code in a bundling layout: renews the service
    // marks of every row of its bundle, and of the bundle it left when its key changed.
    void recheckBundle(IntakeGrid& grid, GridRow row);
    // Re-check: regroup every row by its number and renew every row's duplicate mark.
    void wf_duplicate_duncde(IntakeGrid& grid);
    void wf_duplicate_chncde(IntakeGrid& grid);
    // Re-check of one row in a layout that does not bundle: the same result as the full
    // regrouping when only this row changed since the last one, at the cost of its groups. The
    // first re-check after a load regroups every row, as the load groups numbers differently.
    void recheckDuncde(IntakeGrid& grid, GridRow row);
    void recheckChncde(IntakeGrid& grid, GridRow row);

    int wf_find_Mukstring(const QString& key) const { return m_bundles.find(key); }
    int wf_find_duncde(const QString& number) const { return m_duncde.find(number); }
    int wf_find_chncde(const QString& number) const { return m_chncde.find(number); }
    const GroupList& bundles() const { return m_bundles; }
    const GroupList& waybillGroups() const { return m_duncde; }
    const GroupList& emsGroups() const { return m_chncde; }

private:
    struct NumberKind;
    void joinBundle(const IntakeGrid& grid, GridRow row, const QString& key);
    void renewBundle(IntakeGrid& grid, int group);
    void fullNumbers(IntakeGrid& grid, const NumberKind& kind);
    void recheckNumber(IntakeGrid& grid, GridRow row, const NumberKind& kind);
    void renewNumberGroup(IntakeGrid& grid, const NumberKind& kind, int group);

    BundleSettings m_settings;
    GroupList m_bundles;
    GroupList m_duncde;
    GroupList m_chncde;
    // The lists hold the re-check's grouping (rather than the load's), so one row can be moved.
    bool m_bundlesRechecked = false;
    bool m_duncdeRechecked = false;
    bool m_chncdeRechecked = false;
};

// Order of the item-line records of a bundle: ITMIDX compared as text by code units.
int wf_cmp_itmidx(const QString& a, const QString& b);
