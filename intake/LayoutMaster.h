#pragma once

// The statements of the order-sheet matching master: the header list (J119), the matching
// (J118) and the layout rows (J117) of one customer's layout. Every operation that writes more
// than one statement runs them in one transaction of the main connection: a failure leaves the
// layout as it was and reaches the caller as DataError. Refusals come back as values; the
// screen asks its questions before it calls.

#include "shell/rules/PopupQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

class RemoteConnection;

// One layout: the customer (or "SYS0001" for a standard layout) and its number.
struct LayoutKey {
    QString customer;
    int number = 0;
};

// A field of the matching grid: its code (MATCDE), its title (the catalogue's CDENME) and the
// column letter matched to it.
struct LayoutField {
    QString code;
    QString title;
    QString letter;
};

// What the option save writes, as the screen's controls hold it.
struct LayoutOptions {
    QList<LayoutField> fields; // the matching grid's rows, for the type columns
    int condition = -1;        // the upload condition, -1 when none is chosen
    QString waybillColumn;     // TYPE01
    QString country;           // GUKGAA
    QString separator;         // GUUMSK
    bool bundle = false;       // MUKGBN "Y"
    int bundleKey = -1;        // MUKFIL's index, -1 when none is chosen
    bool unsorted = false;     // MUKSRT "1": the workbook's row order is kept
    QString twoRow;            // TWOROW as read with the layout
};

// A layout's options as stored, for the screen's controls: the fields are left empty, the
// condition is the one the filled type columns stand for.
struct StoredLayout {
    LayoutOptions options;
    QString countryName; // R001.GUKNME of the country
};

// A workbook's header row as the header list stores it.
struct HeaderRow {
    QStringList names;   // EXLNME: the cell text without double quotes, "공란" when blank
    QStringList letters; // EXLCDE: the column letters
};

struct LayoutOptionsOutcome {
    enum class Kind {
        Saved,
        Refused,     // nothing written
        SortRefused, // the type columns written, the rest refused; the sort goes back to sorted
    };
    Kind kind = Kind::Saved;
    QString message; // the refusal, or "완료 하였습니다.." when saved
};

// What the matching grid offers a customer: the own waybill number when it uploads its own
// numbers (L003.CTCBAE "Y"), the sender fields when its options take the shipper from the order
// rows (L004.SONPRN "1"; without options they stay hidden).
struct CustomerFieldOptions {
    QString ctcbae;
    QString sonprn;
};

struct StandardCopy {
    int number = 0;      // the layout the copy went to
    bool copied = false; // the standard layout existed and its matching came along
};

class LayoutMaster {
public:
    explicit LayoutMaster(RemoteConnection& db) : m_db(db) {}

    // The header row (row 1) of the workbook's active sheet, one entry per column from A to the
    // last used one. WorkbookError when the file is no workbook.
    static HeaderRow readHeaderRow(const QString& fileName);
    // The header list written whole: the old rows go, one row per header comes (EXLSER from 1).
    void saveHeaders(const LayoutKey& layout, const QStringList& names, const QStringList& letters);
    // The automatic matching: the old matching and header list go; each field's header
    // (matched[i] the header index of fields[i], -1 for none) and the waybill column (-1 for
    // none) come with the list written again.
    void rematch(const LayoutKey& layout, const QList<LayoutField>& fields,
                 const std::vector<int>& matched, int waybill, const QStringList& names,
                 const QStringList& letters);
    // The refusal of a drop onto the field, before anything is written; nothing when it may go.
    static std::optional<QString> dropRefusal(const LayoutField& field, bool bundle);
    // A header dropped onto a field: its row, and the companion row "10-10" for "국가코드" or
    // "10-17" for "주코드", replacing earlier matchings of those codes.
    void match(const LayoutKey& layout, const LayoutField& field, const QString& header,
               const QString& letter);
    // F5: the field's row, and the catalogue's companion "10-3" for "국가코드" or "10-41" for
    // "주코드".
    void unmatch(const LayoutKey& layout, const LayoutField& field);
    // F6: every matching and the header list of the layout.
    void removeAll(const LayoutKey& layout);
    // The text to remove and the column of one matching row, as edited in the grid; a field
    // without a row stays without one.
    void saveRowEdit(const LayoutKey& layout, const QString& code, const QString& header,
                     const QString& letter, const QString& removeText);
    // The standard layouts offered for copying: "number:NAME", the name in upper case, in the
    // order the server returns them.
    QStringList standardLayouts();
    // The layout's header list in its order, for the header grid.
    static SqlFragment headerList(const LayoutKey& layout);

    CustomerFieldOptions customerFieldOptions(const QString& customer);
    // The matching grid's rows before a layout is chosen: the catalogue alone, every "C-031"
    // field for department "103", the offered ones below "45" for the others.
    static SqlFragment startFields(const QString& department, const CustomerFieldOptions& customer);
    // The matching grid's rows of a layout: every offered field with its matching, if any.
    static SqlFragment layoutFields(const LayoutKey& layout, const CustomerFieldOptions& customer);

    // The layout row with its country's name; nothing without a row.
    std::optional<StoredLayout> readOptions(const LayoutKey& layout);
    // The upload condition the filled type columns (TYPE02, TYPE03, TYPE04, TYPE05, TYPE07)
    // stand for; -1 when they fit none.
    static int uploadCondition(bool type02, bool type03, bool type04, bool type05, bool type07);
    // The option save's checks that need no statement, in their order; nothing when they pass.
    static std::optional<QString> optionsRefusal(const LayoutOptions& options);
    // The option save, its checks first.
    LayoutOptionsOutcome saveOptions(const LayoutKey& layout, const LayoutOptions& options);

    // A new layout of the customer under the next number; that number.
    int addLayout(const QString& customer, const QString& name);
    // The layout row, its matching and its header list.
    void deleteLayout(const LayoutKey& layout);
    bool exists(const LayoutKey& layout);
    // A standard layout copied to the customer: onto `replace` (its rows removed first) or,
    // without it, under the next number.
    StandardCopy copyStandard(const QString& customer, std::optional<int> replace, int standard,
                              const QString& name);

private:
    void deleteRows(std::initializer_list<const char*> tables, const LayoutKey& layout);
    void writeHeaders(const LayoutKey& layout, const QStringList& names,
                      const QStringList& letters);
    void replaceMatch(const LayoutKey& layout, const QString& code, const QString& header,
                      const QString& letter);

    RemoteConnection& m_db;
};
