#pragma once

// The kc controls: the framed title label, the pop button, and the four bound edits a work area
// reads and writes (text, numeric, pop and date edits). Each bound edit carries its own copy of
// an attribute record, tracks whether the user changed it, marks its work area dirty and moves
// the area's state from browsing to editing.

#include "framework/AppEnv.h"
#include "framework/LibAttr.h"
#include "framework/LibType.h"
#include "platform/Decimal.h"
#include "shell/rules/PopupQuery.h"
#include "widgets/DelphiColor.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QFocusEvent;
class QKeyEvent;
class QObject;
class QPaintEvent;
class QResizeEvent;
class QWidget;
class RemoteConnection;
class TkcNavigator;
class TkcPanel;
class TkcPopEdit;
class TkcEdit;

// ---------------------------------------------------------------------------------------------
// The work area as the edits see it. TkcPanel (and the group-box and scroll-box areas) implement
// it with their own operations of the same names; an edit reaches it by casting its ParentArea.

enum class TkcAreaKind { Panel, GroupBox, ScrollBox };

class TkcAreaLink {
public:
    virtual ~TkcAreaLink() = default;

    // True only while the area empties its edits (FDeleBool): changes then do not mark it.
    virtual bool GetDeleBool() const = 0;
    virtual void SetDirty(bool Value) = 0;
    // Both go through the area's navigator when it has one.
    virtual TStateMode GetCurStateMode() = 0;
    virtual void SetCurStateMode(TStateMode smMode) = 0;
    // A key edit changed: the area may switch a browsing record to editing. Panels answer True.
    virtual bool SetAreaModeChange(QObject* Control) = 0;
    // The screen's navigator; its DataSource is the connection a pop edit checks codes on.
    virtual TkcNavigator* GetNavigator() const = 0;
    // Only a panel takes a key edit's change through SetAreaModeChange.
    virtual TkcAreaKind AreaKind() const { return TkcAreaKind::Panel; }
};

// The area an object names, or none.
TkcAreaLink* AreaLinkOf(QObject* area);

// ---------------------------------------------------------------------------------------------
// Framed label.

enum TVerticalAlign : std::uint8_t { vaTop, vaCenter, vaBottom };
enum TBorderStyle : std::uint8_t { bsNone, bsLight, bsMedium, bsHeavy, bsFrame, bsRaisedFrame };

class TkcLabel : public QLabel {
    Q_OBJECT

public:
    explicit TkcLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& value) { setText(value); }

    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool value);
    // Horizontal part only: Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void SetAlignment(Qt::Alignment value);

    TVerticalAlign VerticalAlign() const { return FVerticalAlign; }
    void SetVerticalAlign(TVerticalAlign value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool TabFillGradient() const { return FGradientFill; }
    void SetTabFillGradient(bool value);
    TGradientStyle CurGradientStyle() const { return FGradientStyle; }
    void SetCurGradientStyle(TGradientStyle value);
    TColor GradientMicColor() const { return FColor; }
    void SetGradientMicColor(TColor value);

    // Where the caption is drawn: the client rectangle less 3 pixels on every side.
    QRect TextRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Every property setter: a change is stored and repainted, the same value does nothing.
    template <typename T> void Repaint(T& field, T value);

    TVerticalAlign FVerticalAlign = vaCenter;
    TBorderStyle FBorderStyle = bsLight;
    bool FGradientFill = false;
    TGradientStyle FGradientStyle = gsHorizontal;
    TColor FColor = clWhite;
    TColor m_color = 0x414141;
    bool m_transparent = false;
    bool m_showAccelChar = true;
};

// The button a pop or date edit embeds at its right edge; never a tab stop.
class TkcPopButton : public QPushButton {
    Q_OBJECT

public:
    explicit TkcPopButton(QWidget* parent = nullptr);
};

// ---------------------------------------------------------------------------------------------
// Events of the bound edits, as screens hook them.

using TValidEvent = std::function<void(bool& valid)>;
using TKeyDownEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
// Setting Key to a null character discards the key.
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

// What the work areas and the grid read and write on any of the four bound edits, whatever its
// kind. Values travel as text: dates as "YYYYMMDD", numbers without group separators.
class TkcBoundEdit {
public:
    virtual ~TkcBoundEdit() = default;

    virtual QWidget* EditWidget() = 0;

    virtual bool HasAttribute() const = 0;
    virtual QString AttrFieldName() const = 0;
    virtual QString AttrTitle() const = 0;
    // The label that shows the title (LabelControl), nullptr when none.
    virtual QWidget* AttrLabel() const = 0;
    virtual TFieldType AttrFieldType() const = 0;
    virtual TTransactionType AttrTransactionType() const = 0;
    virtual TDataType AttrDataType() const = 0;
    virtual double AttrLength() const = 0;
    virtual bool AttrIsHandleKey() const = 0;
    virtual bool AttrIsChkPilsoo() const = 0;
    virtual bool AttrIsChkValidation() const = 0;
    virtual bool AttrIsModeChange() const = 0;
    // Only text edits carry the flag; the others answer True.
    virtual bool AttrIsValueClearCheck() const { return true; }

    // A key control of its area: bound as ftPrimaryKey or ftMasterForeignKey.
    bool IsKeyControl() const {
        return HasAttribute() &&
               (AttrFieldType() == ftPrimaryKey || AttrFieldType() == ftMasterForeignKey);
    }

    // The value statements carry, and the way a loaded value is shown.
    virtual QString StoredValue() const = 0;
    virtual void SetStoredValue(const QString& value) = 0;
    // PriviousValue in the same form.
    virtual QString PriviousStoredValue() const = 0;
    virtual void SetPriviousStoredValue(const QString& value) = 0;
    // The value differs from PriviousValue (texts as texts, numbers as numbers).
    virtual bool DiffersFromPrivious() const = 0;
    // Empties the shown value and PriviousValue (a numeric edit: Value 0, PriviousValue 0).
    virtual void ClearValue() = 0;

    virtual bool Dirty() const = 0;
    virtual void SetDirty(bool value) = 0;
    virtual bool ChangeParentDirty() const = 0;
    virtual void SetChangeParentDirty(bool value) = 0;
    virtual QObject* ParentArea() const = 0;
};

// One of the four bound edits, or none.
TkcBoundEdit* BoundEditOf(QObject* object);
// A bound edit with an attribute whose FieldType is ftPrimaryKey or ftMasterForeignKey.
bool IsKeyControl(QObject* object);

// The state and steps both edit bases share: entry and exit colouring, the validation hook, the
// area's part of a tracked change.
class TkcEditState {
public:
    bool fDirty = false;
    QPointer<QObject> fParentArea;
    bool fEnterToTab = true;
    bool fChangeParentDirty = false;
    TValidEvent fValidEvent;
    bool fCheckValidation = false;
    bool FIsLoading = true;
    // Entered and not yet left; a window switch neither leaves nor re-enters.
    bool m_entered = false;
    TColor m_color = clWindow;

    // Whether a focus change is an entry or an exit of the edit at all.
    bool TakesFocusIn(const QFocusEvent* event);
    bool TakesFocusOut(const QFocusEvent* event);
    void EnterSteps(QLineEdit& edit, const TNotifyEvent& onEnter);
    void ExitSteps(QLineEdit& edit, const TNotifyEvent& onExit);
    void SetColor(QLineEdit& edit, TColor color);
    // Marks the area dirty and moves browsing to editing, unless the area is emptying itself.
    void MarkAreaChanged();
    // The key-down hook; true when it consumed the key.
    static bool RunKeyDown(QObject* sender, QKeyEvent* event, const TKeyDownEvent& hook);
    // The key-press hook; the key it leaves, null when discarded.
    static QChar RunKeyPress(QObject* sender, QChar key, const TKeyPressEvent& hook);
};

// The title label of an edit: the trimmed title as caption, wide enough for it in the label's
// font, centred on the edit's height, 10 pixels to its left, behind the other controls. From then
// on the label is shown and hidden with its edit.
void PlaceTitleLabel(QWidget* edit, QWidget* label, const QString& title);

// Limits what the user types or pastes into the edit to length characters. Unlike
// QLineEdit::setMaxLength, a text the program sets is never cut: a longer one stays whole, and
// typing in it is let through until it is within the limit again (the line edit takes back only
// an edit that leaves valid input), so whoever saves it checks its column.
void LimitTypedLength(QLineEdit* edit, int length);

// ---------------------------------------------------------------------------------------------
// Edit bases.

// What both edit bases share on top of the line edit: the tracked state, the hooks, entering
// and leaving. No Q_OBJECT: the bases keep QLineEdit as their meta-object parent.
class TkcLineEdit : public QLineEdit {
public:
    explicit TkcLineEdit(QWidget* parent = nullptr);

    bool Dirty() const { return m_core.fDirty; }
    void SetDirty(bool value) { m_core.fDirty = value; }
    QObject* ParentArea() const { return m_core.fParentArea; }
    void SetParentArea(QObject* area) { m_core.fParentArea = area; }
    bool EnterToTab() const { return m_core.fEnterToTab; }
    void SetEnterToTab(bool value) { m_core.fEnterToTab = value; }
    bool ChangeParentDirty() const { return m_core.fChangeParentDirty; }
    void SetChangeParentDirty(bool value) { m_core.fChangeParentDirty = value; }
    bool CheckValidation() const { return m_core.fCheckValidation; }
    void SetCheckValidation(bool value) { m_core.fCheckValidation = value; }
    const TValidEvent& Validation() const { return m_core.fValidEvent; }
    void SetValidation(TValidEvent hook) { m_core.fValidEvent = std::move(hook); }

    // Still loading: not yet entered, so changes are not tracked.
    bool IsLoading() const { return m_core.FIsLoading; }
    // Off while a program fills the edit, so the fill is not tracked as typed.
    void SetLoading(bool value) { m_core.FIsLoading = value; }
    TColor Color() const { return m_core.m_color; }
    void SetColor(TColor color) { m_core.SetColor(*this, color); }

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyDownEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    // Every text change; the bound subclasses track it.
    virtual void Change();
    virtual void DoEnter();
    virtual void DoExit();
    void RaiseChange();
    // The key-down and key-press hooks, then the line edit; true when the key went in as typed.
    bool TypeKey(QKeyEvent* event);
    // The change rule of the bound numeric and masked edits, past their attribute test:
    // unchanged raises the change event only; a key change goes to a panel area; any other
    // marks the area.
    void TrackChange(bool unchanged, TFieldType fieldType);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    TkcEditState m_core;
};

// Single-line edit base.
class TkcCustomEdit : public TkcLineEdit {
    Q_OBJECT

public:
    explicit TkcCustomEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
};

// ---------------------------------------------------------------------------------------------
// Bound edits over an edit base.

// What a bound edit does with its attribute record, whatever the record's type: it owns the copy
// Init made and answers the attribute reads from it. NoAttrType is the data type it reports
// without a record.
template <typename Base, typename Attr, TDataType NoAttrType>
class TkcAttrEdit : public Base, public TkcBoundEdit {
public:
    using Base::Base;

    Attr* Attribute() const { return m_attr; }
    // Replaces the reference; the copy Init made stays owned by the edit.
    void SetAttribute(Attr* attr) { m_attr = attr; }

    // TkcBoundEdit
    QWidget* EditWidget() override { return this; }
    bool HasAttribute() const override { return m_attr != nullptr; }
    QString AttrFieldName() const override { return m_attr ? m_attr->FieldName : QString(); }
    QString AttrTitle() const override { return m_attr ? m_attr->Title : QString(); }
    QWidget* AttrLabel() const override { return m_attr ? m_attr->LabelControl : nullptr; }
    TFieldType AttrFieldType() const override { return m_attr ? m_attr->FieldType : ftNone; }
    TTransactionType AttrTransactionType() const override {
        return m_attr ? m_attr->TransactionType : ttNone;
    }
    TDataType AttrDataType() const override { return m_attr ? m_attr->DataType : NoAttrType; }
    double AttrLength() const override { return m_attr ? m_attr->Length : 0.0; }
    bool AttrIsHandleKey() const override { return m_attr && m_attr->IsHandleKey; }
    bool AttrIsChkPilsoo() const override { return m_attr && m_attr->IsChkPilsoo; }
    bool AttrIsChkValidation() const override { return m_attr && m_attr->IsChkValidation; }
    bool AttrIsModeChange() const override { return m_attr && m_attr->IsModeChange; }
    bool Dirty() const override { return Base::Dirty(); }
    void SetDirty(bool value) override { Base::SetDirty(value); }
    bool ChangeParentDirty() const override { return Base::ChangeParentDirty(); }
    void SetChangeParentDirty(bool value) override { Base::SetChangeParentDirty(value); }
    QObject* ParentArea() const override { return Base::ParentArea(); }

protected:
    // The Init steps after the copy: enabled unless select-only, bound to its area (the parent
    // widget when that is one), checked, titled, and shown or hidden.
    template <typename Check> bool Bind(std::unique_ptr<Attr> copy, Check check) {
        m_ownAttr = std::move(copy);
        m_attr = m_ownAttr.get();
        this->setEnabled(m_attr->TransactionType != ttSelectOnly);
        if (m_attr->ParentArea != nullptr) Base::SetParentArea(m_attr->ParentArea);
        if (AreaLinkOf(this->parentWidget()) != nullptr) {
            Base::SetParentArea(this->parentWidget());
            m_attr->ParentArea = this->parentWidget();
        }
        const bool ok = check();
        PlaceTitleLabel(this, m_attr->LabelControl, m_attr->Title);
        if (!m_attr->Visible)
            this->hide();
        else if (this->parentWidget() != nullptr)
            this->show();
        return ok;
    }

    Attr* m_attr = nullptr;
    std::unique_ptr<Attr> m_ownAttr;
};

// A bound edit whose value is its text.
template <typename Base, typename Attr, TDataType NoAttrType>
class TkcTextAttrEdit : public TkcAttrEdit<Base, Attr, NoAttrType> {
public:
    using TkcAttrEdit<Base, Attr, NoAttrType>::TkcAttrEdit;

    QString PriviousValue() const { return FPriviousValue; }
    void SetPriviousValue(const QString& value) { FPriviousValue = value; }

    QString StoredValue() const override { return this->Text(); }
    void SetStoredValue(const QString& value) override { this->SetText(value); }
    QString PriviousStoredValue() const override { return FPriviousValue; }
    void SetPriviousStoredValue(const QString& value) override { FPriviousValue = value; }
    bool DiffersFromPrivious() const override { return this->Text() != FPriviousValue; }
    void ClearValue() override {
        this->SetText(QString());
        FPriviousValue.clear();
    }

protected:
    QString FPriviousValue;
};

// The text edit.
using TkcEditBase = TkcTextAttrEdit<TkcCustomEdit, TkcEditAttr, dttCharacter>;

class TkcEdit : public TkcEditBase {
    Q_OBJECT

public:
    explicit TkcEdit(QWidget* parent = nullptr);
    ~TkcEdit() override;

    bool Init(const TkcEditAttr& attr);
    bool CheckAttribute() { return true; }

    // A free slot for screens.
    QString Value() const { return fValue; }
    void SetValue(const QString& value) { fValue = value; }

    bool AttrIsValueClearCheck() const override;

protected:
    void Change() override;

private:
    QString fValue;
};

// ---------------------------------------------------------------------------------------------
// Numbers: read and written with "." and "," whatever the system locale.

// Keeps digits, "-" and "."; skips "," and blanks; any other character, or a text that does not
// convert, gives 0.
double ParseNumber(const QString& text);
// value in a "#,##0.####"-style pattern; an empty pattern gives the general format.
QString FormatNumber(const QString& format, double value);
// value without group separators, as statements carry it ("1234.5", "-3", "0").
QString PlainNumber(double value);

using TkcNumEditBase = TkcAttrEdit<TkcCustomEdit, TkcNumEditAttr, dttNumeric>;

class TkcNumEdit : public TkcNumEditBase {
    Q_OBJECT

public:
    static constexpr double kDefaultMax = 999999999999.0;
    static inline const QString kNoText = QStringLiteral("[No Text]");

    explicit TkcNumEdit(QWidget* parent = nullptr);
    ~TkcNumEdit() override;

    bool Init(const TkcNumEditAttr& attr);
    bool CheckAttribute() { return true; }

    double PriviousValue() const { return FPriviousValue; }
    void SetPriviousValue(double value) { FPriviousValue = value; }

    // The text read as a number, clamped to Min..Max without a message.
    double Value() const;
    // The text read as an exact number, for amounts, weights and sizes; 0 for a text that is no
    // number. The key filter keeps the text within Min..Max.
    Decimal DecimalValue() const;
    // Clamped with ErrorMessage, shown in the display format.
    void SetValue(double x);

    int Digits() const { return FDigits; }
    void SetDigits(int v);
    int DigFormatStyle() const { return FDigFormatStyle; }
    void SetDigFormatStyle(int s);
    double Min() const { return FMin; }
    void SetMin(double x);
    double Max() const { return FMax; }
    void SetMax(double x);
    QString ErrorMessage() const { return Fertext; }
    void SetErrorMessage(const QString& text) { Fertext = text; }
    QString FormatStr() const { return FFormatString; }
    void SetFormatStr(const QString& text) { FFormatString = text; }
    // The display format in use.
    QString DisplayFormat() const { return FformatValue; }

    // TkcBoundEdit
    QString StoredValue() const override { return PlainNumber(Value()); }
    void SetStoredValue(const QString& value) override { SetValue(ParseNumber(value)); }
    QString PriviousStoredValue() const override { return PlainNumber(FPriviousValue); }
    void SetPriviousStoredValue(const QString& value) override {
        FPriviousValue = ParseNumber(value);
    }
    bool DiffersFromPrivious() const override { return Value() != FPriviousValue; }
    void ClearValue() override;

protected:
    void Change() override;
    void DoEnter() override;
    void DoExit() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The key filter; false discards the key.
    bool FilterKey(QChar key);
    void ShowRangeError() const;
    void ShowFormatted(double value);

    QString FformatValue;
    int FDigits = 4;
    int FDigFormatStyle = 0;
    QString FFormatString;
    double FMin = 0.0;
    double FMax = kDefaultMax;
    QChar fdec = QLatin1Char('.');
    QString Fertext;
    double FPriviousValue = 0.0;
    QString FOriginValue;
};

// ---------------------------------------------------------------------------------------------
// Masked edit with the embedded pop button.

class TkcCustomMaskEdit : public TkcLineEdit {
    Q_OBJECT

public:
    explicit TkcCustomMaskEdit(QWidget* parent = nullptr);

    // The mask as screens declare it: picture ";" save-literals ";" blank ("####-##-##;0;_").
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString& mask);
    // The value: with save-literals 0 the mask's literals are left out; unfilled places at the
    // end are dropped. EditText is what the edit shows.
    QString Text() const;
    void SetText(const QString& value);
    QString EditText() const { return displayText(); }

    QPixmap Glyph() const;
    void SetGlyph(const QPixmap& glyph);
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int v);
    TShortCut ButtonKey() const { return FPopKey; }
    void SetButtonKey(TShortCut key) { FPopKey = key; }
    // AppEnv's PopKey when AppEnv exists, else ButtonKey.
    TShortCut PopKey() const;

    TkcPopButton* PopButton() const { return FPopButton; }
    QWidget* ButtonControl() const { return FBtnControl; }

    // The pop request, run by the button and the pop key.
    virtual void DoPopBtnClick();

    // The first input place the mask requires but the typed text leaves blank; -1 when the mask
    // takes the text. Only text the user changed is checked, and an edit emptied of every input
    // counts as taken, so the user can always leave it blank.
    virtual int RefusedPlace() const;
    // A refusal told whatever way the edit was left, not only within its own key: one the
    // mask's places alone do not show.
    virtual bool RefusalTold() const { return false; }

    // The masked edit of form's window inside form that holds a text it refuses, the focused
    // one first; none when every one takes its text. An edit on a page not shown counts (InReach).
    static TkcCustomMaskEdit* RefusingIn(const QWidget* form);
    // The refusal told: the edit's page shown, the focus back at the place to fill and
    // "적합한 값이 아닙니다." shown, now or, with later, once the events under way are done. A
    // tell already waiting is not repeated, so one attempt is told once whichever ways it met
    // the refusal.
    void TellRefusal(bool later);
    // Whether the user can be brought back to the edit: its screen is shown, and the edit with
    // it but for pages of a page control not shown. An edit hidden by its screen is not.
    bool InReach() const;

    TNotifyEvent PopBtnClick;

protected:
    void DoExit() override;
    // Loads a glyph file from the resource folder, when there.
    void LoadGlyphFile(const QString& fileName);
    void PlaceButton();
    void SetEditRect();

    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The first input place left blank (only the places the mask requires, with requiredOnly);
    // -1 when none is, or when no place holds input at all.
    int BlankPlace(bool requiredOnly) const;

private:
    // Turns each page control around the edit to the page that holds it.
    void ShowItsPages();

    int m_keyDepth = 0;          // keys being handled by this edit
    bool m_refusedInKey = false; // the mask refused a leaving while a key was handled
    bool m_tellWaiting = false;  // a refusal's message waits for the events under way
    QWidget* FBtnControl = nullptr;
    TkcPopButton* FPopButton = nullptr;
    TShortCut FPopKey = VK_F1;
    int m_buttonWidth = 20;
    QString m_editMask;
    // Per shown place: 'L' a literal of the mask, 'R' a required input place, '_' an optional one.
    QString m_literalPlaces;
    QChar m_blank = QLatin1Char('_');
    bool m_saveLiterals = true;
    QPixmap m_glyph;
};

// ---------------------------------------------------------------------------------------------
// Code edit with a popup and a code check.

using TkcPopEditBase = TkcTextAttrEdit<TkcCustomMaskEdit, TkcPopEditAttr, dttCharacter>;

class TkcPopEdit : public TkcPopEditBase {
    Q_OBJECT

public:
    // Popup openers (code-search popups); none installed means a pop request opens nothing.
    using TDefaultPopupOpener =
        std::function<void(RemoteConnection* db, const PopupQuery& query, TkcPopEdit* edit,
                           TkcEdit* nameEdit, const QString& caption)>;
    using TCustomPopupOpener = std::function<void(RemoteConnection* db, const PopupQuery& query,
                                                  TkcPopEdit* edit, const QString& caption)>;
    // Stands in for ValidatePopCode when set (tests); unset, the edit runs ValidatePopCode.
    using TCodeCheck = std::function<bool(RemoteConnection* db, const PopupQuery& query,
                                          TkcPopEdit* edit, QWidget* nameControl)>;
    static inline TDefaultPopupOpener DefaultPopupOpener;
    static inline TCustomPopupOpener CustomPopupOpener;
    static inline TCodeCheck CodeCheck;

    explicit TkcPopEdit(QWidget* parent = nullptr);
    ~TkcPopEdit() override;

    bool Init(const TkcPopEditAttr& attr);
    // Reports the first fault of the attribute copy to the developer; false when there is one.
    bool CheckAttribute();

    QString Value() const { return fValue; }
    void SetValue(const QString& value) { fValue = value; }
    QString FieldName() const { return fFieldName; }
    void SetFieldName(const QString& value) { fFieldName = value; }
    bool UseDefaultPopup() const { return fUseDefaultPopup; }
    void SetUseDefaultPopup(bool value) { fUseDefaultPopup = value; }

    // The code check of the exit and of the area's validation.
    bool ChkValidation();
    void DoPopBtnClick() override;
    // JoinTable, or "J104-" + the common-code group for the common-code table.
    QString PopupCaption() const;
    // The connection of the area's navigator, or none.
    RemoteConnection* AreaConnection() const;

protected:
    void Change() override;
    void DoExit() override;

private:
    void ClearDisplayControls();

    QString fValue;
    bool fUseDefaultPopup = false;
    QString fFieldName;
};

// ---------------------------------------------------------------------------------------------
// Date edit: shows "YYYY-MM-DD", holds "YYYYMMDD".

using TkcCalEditBase = TkcTextAttrEdit<TkcCustomMaskEdit, TkcCalEditAttr, dttDate>;

class TkcCalEdit : public TkcCalEditBase {
    Q_OBJECT

public:
    // The calendar popup; none installed means a pop request opens nothing. It gets the edit's
    // date (invalid when the edit holds none that reads, so the calendar shows today) and
    // answers true with the chosen date when closed with OK.
    using TCalendarOpener = std::function<bool(TkcCalEdit* edit, QDate& date)>;
    static inline TCalendarOpener CalendarOpener;

    explicit TkcCalEdit(QWidget* parent = nullptr);
    ~TkcCalEdit() override;

    bool Init(const TkcCalEditAttr& attr);
    bool CheckAttribute() { return true; }
    bool ChkValidation() { return true; }

    void DoPopBtnClick() override;
    // A part date ("2024-1_-__") is refused at its first blank place, and a whole date the
    // calendar does not have ("3000-50-00") at its first place; an emptied edit is free.
    int RefusedPlace() const override;
    bool RefusalTold() const override;

protected:
    void Change() override;
};
