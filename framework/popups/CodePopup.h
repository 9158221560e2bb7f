#pragma once

// The code-search popups: a list of codes and names (or of several marked columns) loaded from a
// popup statement, searched again by code or by name, and the chosen row handed to the opener.

#include "framework/LibAttr.h"
#include "framework/SuperForm.h"
#include "shell/rules/PopupQuery.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RemoteConnection;
class RemoteDataset;
class TRadioGroup;
class TkcPanel;
class TktGrid;

// ---- text helpers shared with the openers ----

// Every occurrence of from replaced by to; a text of two characters or fewer comes back as is.
QString ReplaceCharOf(const QString& text, QChar from, QChar to);
int CountCharOf(const QString& text, QChar ch);
// The texts between "[" and the next "]", in order.
QStringList PopupTitleList(const QString& text);
// The n-th (from 0) comma-separated item; the last one past the end; empty below 0.
QString CommaItem(const QString& text, int n);

// ---- statements ----

// A popup statement taken apart: its bracket titles, the expression in front of each bracket,
// the statement of the first load and the base statement of the re-searches.
struct PopupStatement {
    QStringList titles;
    QStringList expressions;
    PopupQuery run;
    PopupQuery base;
};

// alias(j) gives the alias of the j-th bracketed column (from 1); marks removes the "*" marks.
PopupStatement PreparePopupStatement(const PopupQuery& query,
                                     const std::function<QString(int)>& alias, bool marks);

// The base statement narrowed to rows whose expression starts with (by code) or contains (by
// name) text. The search text travels as a parameter placed in step with the '?' marks.
PopupQuery ReSearchStatement(const PopupQuery& base, const QString& expression, bool byCode,
                             const QString& text);

// ---- the popup forms ----

class TfPopCode : public TSuperForm {
    Q_OBJECT

public:
    explicit TfPopCode(QWidget* owner, bool custom);
    ~TfPopCode() override;

    TkcPanel* Title_CB;
    QLabel* Label1;
    TRadioGroup* opt_Select; // 0 by code, 1 by name
    QRadioButton* opt_ByCode;
    QRadioButton* opt_ByName;
    QLineEdit* CDENME_SA;
    QPushButton* search_AB;
    QPushButton* edt_Exit;
    TkcPanel* DG;
    TktGrid* grd;
    TkcNavigator* CA;
    RemoteConnection* PopDB = nullptr;
    std::unique_ptr<RemoteDataset> popQR7x;

    // 0: by code, 1: by name.
    int OptIndex() const;
    void SetOptIndex(int index);
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }

    // True when the last load or re-search brought rows.
    bool HoldsRows() const;
    // Cell k of the current row: 1 the code, 2 the name, k the k-th bracketed column.
    QString CurrentCell(int k) const;
    // The statement that ran last, as sent.
    const PopupQuery& LastStatement() const { return m_last; }
    const PopupStatement& Statement() const { return m_stmt; }

    // Enter in the search edit.
    void wf_ReSearch();
    // The select button, a double click or Enter in the list.
    void Choose();

protected:
    void BuildAndLoad(const PopupQuery& strSQL, int aInx, const TkcGridColAttrs& attrs, int aRtnC,
                      int aDisC);
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void FormShow() override;
    void FormActivate() override;
    bool event(QEvent* e) override;

private:
    bool DisplayGrid(int aInx, const TkcGridColAttrs& attrs, int aRtnC, int aDisC);
    void RunStatement(const PopupQuery& stmt);
    void PlacePopup();

    bool m_custom;
    QString m_caption;
    PopupStatement m_stmt;
    PopupQuery m_last;
    TkcGridColAttrs m_cols;
};

// Returns a code and its name.
class TfPopDefault_xe : public TfPopCode {
    Q_OBJECT

public:
    explicit TfPopDefault_xe(QWidget* owner);
    void wf_search_MG(const PopupQuery& strSQL, int aInx, const TkcGridColAttrs& aGridColAttrs);
};

// Returns the first Tag (n) marked columns.
class TfPopCustom_xe : public TfPopCode {
    Q_OBJECT

public:
    explicit TfPopCustom_xe(QWidget* owner);
    void wf_search_MG(const PopupQuery& strSQL, int aInx, const TkcGridColAttrs& aGridColAttrs,
                      int aRtnC, int aDisC);
};

// The popup of each kind now open, if any.
TfPopDefault_xe* CurrentDefaultPopup();
TfPopCustom_xe* CurrentCustomPopup();
