#include "framework/edits/KcEdits.h"

#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/popups/PopCalendar.h"
#include "framework/popups/PopCodeCheck.h"
#include "framework/popups/PopupOpeners.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

// The framework's own code-search popups serve pop edits unless a caller installs others.
[[maybe_unused]] const bool kPopupOpenersInstalled = InstallPopupOpeners();

namespace {

// What a masked edit says when it keeps a text it refused.
const QString kRefusedText = QStringLiteral("적합한 값이 아닙니다.");

// The picture characters screens declare their masks in, and the input-mask characters that
// mean the same.
QChar QtMaskChar(QChar c) {
    switch (c.unicode()) {
    case '#':
        return u'#';
    case '0':
        return u'9';
    case '9':
        return u'0';
    case 'L':
        return u'A';
    case 'l':
        return u'a';
    case 'A':
        return u'N';
    case 'a':
        return u'n';
    case 'C':
        return u'X';
    case 'c':
        return u'x';
    default:
        return QChar();
    }
}

// The picture characters whose place must be filled: digit, letter, letter or digit, any.
bool IsRequiredMaskChar(QChar c) {
    return c == u'0' || c == u'L' || c == u'A' || c == u'C';
}

bool IsQtMaskMeta(QChar c) {
    static const QString meta = QStringLiteral("AaNnXx9 0Dd#HhBb><!\\{}[]");
    return meta.contains(c);
}

// The form a control sits on: its screen, or its window when it has none.
QWidget* FormOf(QWidget* w) {
    for (QWidget* p = w; p != nullptr; p = p->parentWidget())
        if (qobject_cast<TSuperForm*>(p) != nullptr) return p;
    return w->window();
}

// Ctrl+Tab or Ctrl+Shift+Tab where a tab widget of the edit's form would turn its page with it.
bool TurnsPage(const QWidget* edit, const QKeyEvent* event) {
    if ((event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) ||
        !(event->modifiers() & Qt::ControlModifier))
        return false;
    for (const QWidget* w = edit; !w->isWindow() && qobject_cast<const TSuperForm*>(w) == nullptr;
         w = w->parentWidget()) {
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w); tabs && tabs->count() > 1)
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TkcCustomMaskEdit::TkcCustomMaskEdit(QWidget* parent) : TkcLineEdit(parent) {
    FBtnControl = new QWidget(this);
    FBtnControl->resize(20, 17);
    FPopButton = new TkcPopButton(FBtnControl);
    FPopButton->setGeometry(0, 0, 20, 17);
    FPopButton->setCursor(Qt::ArrowCursor);
    connect(FPopButton, &QPushButton::clicked, this, [this] { DoPopBtnClick(); });
    PlaceButton();
}

void TkcCustomMaskEdit::SetEditMask(const QString& mask) {
    m_editMask = mask;
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString picture = parts.value(0);
    m_saveLiterals = parts.size() < 2 || parts.at(1) != QLatin1String("0");
    m_blank = parts.size() >= 3 && !parts.at(2).isEmpty() ? parts.at(2).front() : QChar(u'_');
    if (picture.isEmpty()) {
        m_literalPlaces.clear();
        setInputMask(QString());
        return;
    }
    QString qtMask;
    m_literalPlaces.clear();
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'>' || c == u'<') {
            qtMask += c;
            continue;
        }
        if (c == u'!') continue; // blank trimming has no equivalent and no screen uses it
        QChar literal = c;
        if (c == u'\\' && i + 1 < picture.size()) {
            literal = picture[++i];
        } else if (const QChar input = QtMaskChar(c); !input.isNull()) {
            qtMask += input;
            m_literalPlaces += IsRequiredMaskChar(c) ? u'R' : u'_';
            continue;
        }
        if (IsQtMaskMeta(literal)) qtMask += u'\\';
        qtMask += literal;
        m_literalPlaces += u'L';
    }
    setInputMask(qtMask + u';' + m_blank);
}

QString TkcCustomMaskEdit::Text() const {
    if (m_literalPlaces.isEmpty()) return text();
    const QString shown = displayText();
    QString out;
    for (qsizetype i = 0; i < shown.size() && i < m_literalPlaces.size(); ++i) {
        if (m_literalPlaces[i] == u'L') {
            if (m_saveLiterals) out += shown[i];
        } else {
            out += shown[i] == m_blank ? QChar(u' ') : shown[i];
        }
    }
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

void TkcCustomMaskEdit::SetText(const QString& value) {
    setText(value);
}

QPixmap TkcCustomMaskEdit::Glyph() const {
    return m_glyph;
}

void TkcCustomMaskEdit::SetGlyph(const QPixmap& glyph) {
    m_glyph = glyph;
    FPopButton->setIcon(glyph.isNull() ? QIcon() : QIcon(glyph));
}

void TkcCustomMaskEdit::SetButtonWidth(int v) {
    if (v == m_buttonWidth) return;
    m_buttonWidth = v;
    FBtnControl->setVisible(v > 1);
    FBtnControl->resize(std::max(v, 0), FBtnControl->height());
    FPopButton->resize(std::max(v, 0), FPopButton->height());
    PlaceButton();
}

TShortCut TkcCustomMaskEdit::PopKey() const {
    return AppEnv != nullptr && AppEnv->EditEnv ? AppEnv->EditEnv->PopKey : FPopKey;
}

void TkcCustomMaskEdit::LoadGlyphFile(const QString& fileName) {
    SetGlyph(QPixmap());
    FPopButton->setText(QString());
    if (gHomeDir.isEmpty()) return;
    const QString path = QDir(gHomeDir).filePath(QStringLiteral("_Res/") + fileName);
    if (QFileInfo::exists(path)) SetGlyph(QPixmap(path));
}

void TkcCustomMaskEdit::PlaceButton() {
    const int bw = std::max(m_buttonWidth, 0);
    // Qt places children over the frame, so a framed edit keeps its 2-pixel border clear.
    if (hasFrame())
        FBtnControl->setGeometry(width() - bw - 2, 2, bw, std::max(height() - 4, 0));
    else
        FBtnControl->setGeometry(width() - bw, 0, bw, height());
    FPopButton->setGeometry(0, 0, bw, FBtnControl->height());
    SetEditRect();
}

void TkcCustomMaskEdit::SetEditRect() {
    // Typed text never runs under the button.
    const QMargins m = textMargins();
    setTextMargins(m.left(), m.top(), FBtnControl->isVisibleTo(this) ? m_buttonWidth + 2 : 0,
                   m.bottom());
}

void TkcCustomMaskEdit::resizeEvent(QResizeEvent* event) {
    PlaceButton();
    TkcLineEdit::resizeEvent(event);
}

void TkcCustomMaskEdit::DoPopBtnClick() {
    if (!isEnabled()) return;
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    if (PopBtnClick) PopBtnClick(this);
}

void TkcCustomMaskEdit::DoExit() {
    // A screen's exit handler must not stop the focus from moving on.
    try {
        TkcLineEdit::DoExit();
    } catch (...) {
    }
}

int TkcCustomMaskEdit::RefusedPlace() const {
    if (!isModified()) return -1;
    return BlankPlace(true);
}

int TkcCustomMaskEdit::BlankPlace(bool requiredOnly) const {
    const QString shown = displayText();
    int refused = -1;
    bool anyInput = false;
    for (qsizetype i = 0; i < m_literalPlaces.size(); ++i) {
        if (m_literalPlaces[i] == u'L') continue;
        const bool blank = i >= shown.size() || shown[i] == m_blank || shown[i] == u' ';
        if (!blank) anyInput = true;
        if (blank && refused < 0 && (!requiredOnly || m_literalPlaces[i] == u'R'))
            refused = static_cast<int>(i);
    }
    return anyInput ? refused : -1;
}

bool TkcCustomMaskEdit::InReach() const {
    // Up to its form (its screen, or its window when it has none).
    const QWidget* w = this;
    for (; !w->isWindow() && qobject_cast<const TSuperForm*>(w) == nullptr; w = w->parentWidget()) {
        if (w->isHidden() && qobject_cast<const QStackedWidget*>(w->parentWidget()) == nullptr)
            return false;
    }
    return w->isVisible();
}

void TkcCustomMaskEdit::ShowItsPages() {
    for (QWidget* page = this; !page->isWindow() && qobject_cast<TSuperForm*>(page) == nullptr;
         page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (stack == nullptr || stack->currentWidget() == page) continue;
        // A tab widget's own stack: the tab widget turns it, so its tabs follow.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
            tabs != nullptr && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
}

void TkcCustomMaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (FormOpening(this) || FocusLeftForm(this) || !m_core.TakesFocusOut(event)) return;
    // An edit going out of sight with its screen lets the focus go whatever it holds; one whose
    // page of the screen was turned away (Ctrl+Tab) holds its refusal all the same.
    const int refused = InReach() ? RefusedPlace() : -1;
    if (refused < 0) {
        DoExit();
        return;
    }
    // A text the mask refuses keeps the edit: the focus comes back to the place to fill, with a
    // beep and no exit steps. Taking the focus back is no new entry.
    m_core.m_entered = true;
    if (!isVisible()) {
        // Within the turn of the page: the page comes back, and the refusal is told, after it.
        QApplication::beep();
        TellRefusal(true);
        return;
    }
    setFocus(Qt::OtherFocusReason);
    setCursorPosition(refused);
    QApplication::beep();
    // Within a key this edit handles, the key's end tells the user; otherwise the beep is all,
    // but for a refusal told in any case, shown once the focus is back.
    if (m_keyDepth > 0) {
        m_refusedInKey = true;
    } else if (RefusalTold()) {
        TellRefusal(true);
    }
}

TkcCustomMaskEdit* TkcCustomMaskEdit::RefusingIn(const QWidget* form) {
    const auto refusing = [form](TkcCustomMaskEdit* edit) {
        return edit != nullptr && edit->window() == form->window() && edit->InReach() &&
               edit->isEnabled() && edit->RefusedPlace() >= 0;
    };
    if (auto* focused = qobject_cast<TkcCustomMaskEdit*>(form->focusWidget()); refusing(focused))
        return focused;
    const QList<TkcCustomMaskEdit*> edits = form->findChildren<TkcCustomMaskEdit*>();
    const auto found = std::find_if(edits.begin(), edits.end(), refusing);
    return found == edits.end() ? nullptr : *found;
}

void TkcCustomMaskEdit::TellRefusal(bool later) {
    if (later && !isVisible()) {
        // Out of sight on a page turned away, maybe by the events under way: the edit comes
        // back, and tells, once they are done, unless its text was taken meanwhile.
        if (m_tellWaiting) return;
        m_tellWaiting = true;
        QTimer::singleShot(0, this, [this] {
            m_tellWaiting = false;
            if (InReach() && isEnabled() && RefusedPlace() >= 0) TellRefusal(false);
        });
        return;
    }
    // Its page shown again, wherever it sits on the screen.
    ShowItsPages();
    if (!hasFocus()) {
        // Back to the edit that was left with its text: no new entry.
        m_core.m_entered = true;
        setFocus(Qt::OtherFocusReason);
    }
    if (const int place = RefusedPlace(); place >= 0) setCursorPosition(place);
    if (m_tellWaiting) return;
    if (!later) {
        ShowMessage(kRefusedText, this);
        return;
    }
    m_tellWaiting = true;
    QTimer::singleShot(0, this, [this] {
        m_tellWaiting = false;
        ShowMessage(kRefusedText, this);
    });
}

void TkcCustomMaskEdit::keyPressEvent(QKeyEvent* event) {
    const QPointer<TkcCustomMaskEdit> self(this);
    if (m_keyDepth++ == 0) m_refusedInKey = false;
    if (const int refused = TurnsPage(this, event) ? RefusedPlace() : -1; refused >= 0) {
        // The page stays with a text refused on it, as the focus does against Tab.
        event->accept();
        setCursorPosition(refused);
        QApplication::beep();
        m_refusedInKey = true;
    } else if (TypeKey(event)) {
        // The pop key works only where the key reached the edit as typed.
        const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier,
                                      static_cast<Qt::Key>(event->key()));
        if (m_buttonWidth > 0 && pressed == ShortCutToKey(PopKey())) {
            event->accept();
            DoPopBtnClick();
        }
    }
    // A screen's key handler may have closed the screen, and this edit with it.
    if (!self) return;
    if (--m_keyDepth > 0 || !m_refusedInKey) return;
    m_refusedInKey = false;
    ShowMessage(kRefusedText, this);
}

// ---------------------------------------------------------------------------------------------

TkcPopEdit::TkcPopEdit(QWidget* parent) : TkcPopEditBase(parent) {
    LoadGlyphFile(QStringLiteral("PopBtn.bmp"));
}

TkcPopEdit::~TkcPopEdit() = default;

bool TkcPopEdit::Init(const TkcPopEditAttr& attr) {
    return Bind(std::make_unique<TkcPopEditAttr>(attr), [this] { return CheckAttribute(); });
}

bool TkcPopEdit::CheckAttribute() {
    const TkcPopEditAttr& a = *m_attr;
    QString fault;
    if (a.DataType == dttDate)
        fault = QStringLiteral("데이터 타입에러-TkcPopEdit에서는 dttDate는 유효하지 않음");
    else if (!(a.Length > 0))
        fault = QStringLiteral("Length는 최소 0보다 커야합니다.");
    else if (a.PopupType == ptCalendar)
        fault = QStringLiteral("PopupType에러");
    else if (a.PopupType != ptNone && a.Query.isEmpty())
        fault = QStringLiteral("Query문장 에러");
    if (fault.isEmpty()) return true;
    ShowMsgDlg(fault, mkWarning, mbOK, QStringLiteral("개발자Error"), FormOf(this));
    return false;
}

QString TkcPopEdit::PopupCaption() const {
    if (m_attr == nullptr) return QString();
    if (m_attr->JoinTable == QLatin1String("J104"))
        return QStringLiteral("J104-") + m_attr->JoinCritiriaValue;
    return m_attr->JoinTable;
}

RemoteConnection* TkcPopEdit::AreaConnection() const {
    TkcAreaLink* area = AreaLinkOf(ParentArea());
    if (area == nullptr || area->GetNavigator() == nullptr) return nullptr;
    return area->GetNavigator()->DataSource();
}

void TkcPopEdit::DoPopBtnClick() {
    if (m_attr != nullptr) {
        const TkcPopEditAttr& a = *m_attr;
        const QString caption = PopupCaption();
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        RemoteConnection* db = AreaConnection();
        // The default popup writes the name too, so it wants a plain text edit for it.
        QWidget* nameControl = a.ChkReturnControl;
        if (a.PopupType == ptDefault && !a.Query.isEmpty() && nameControl != nullptr &&
            qstrcmp(nameControl->metaObject()->className(), "TkcEdit") == 0 && DefaultPopupOpener)
            DefaultPopupOpener(db, a.Query, this, static_cast<TkcEdit*>(nameControl), caption);
        if (a.PopupType == ptCustom && !a.Query.isEmpty() && CustomPopupOpener)
            CustomPopupOpener(db, a.Query, this, caption);
    }
    TkcCustomMaskEdit::DoPopBtnClick();
}

bool TkcPopEdit::ChkValidation() {
    if (m_attr == nullptr || !m_attr->IsChkValidation) return true;
    if (Text().isEmpty()) return true;
    const TkcPopEditAttr& a = *m_attr;
    const bool exists = CodeCheck ? CodeCheck(AreaConnection(), a.Query, this, a.ChkReturnControl)
                                  : ValidatePopCode(AreaConnection(), PopupQuery(a.Query), this,
                                                    a.ChkReturnControl);
    if (exists) return true;
    setFocus(Qt::OtherFocusReason);
    return false;
}

void TkcPopEdit::ClearDisplayControls() {
    if (auto* name = qobject_cast<QLineEdit*>(m_attr->ChkReturnControl)) name->clear();
    if (m_attr->DisplayControlList.isEmpty()) return;
    QWidget* form = FormOf(this);
    const QStringList names = m_attr->DisplayControlList.split(QLatin1Char(','));
    for (const QString& name : names) {
        QObject* found = form->findChild<QObject*>(name);
        if (found == nullptr) continue;
        const char* kind = found->metaObject()->className();
        if (qstrcmp(kind, "TkcPopEdit") == 0)
            static_cast<TkcPopEdit*>(found)->SetText(QString());
        else if (qstrcmp(kind, "TkcEdit") == 0)
            static_cast<TkcEdit*>(found)->setText(QString());
        else if (qstrcmp(kind, "TkcNumEdit") == 0)
            static_cast<TkcNumEdit*>(found)->SetValue(0.0);
    }
}

void TkcPopEdit::DoExit() {
    if (m_attr == nullptr) {
        TkcCustomMaskEdit::DoExit();
        return;
    }
    if (Text().trimmed().isEmpty()) {
        ClearDisplayControls();
        TkcCustomMaskEdit::DoExit();
        return;
    }
    if (m_attr->Query.isEmpty()) {
        TkcCustomMaskEdit::DoExit();
        return;
    }
    // An unknown code keeps the edit entered: taking the focus back is no new entry.
    m_core.m_entered = true;
    if (ChkValidation()) {
        m_core.m_entered = false;
        TkcCustomMaskEdit::DoExit();
    }
}

void TkcPopEdit::Change() {
    if (m_attr != nullptr)
        TrackChange(Text() == FPriviousValue || !m_attr->IsModeChange, m_attr->FieldType);
}

// ---------------------------------------------------------------------------------------------

TkcCalEdit::TkcCalEdit(QWidget* parent) : TkcCalEditBase(parent) {
    LoadGlyphFile(QStringLiteral("PopBtn1.bmp"));
    SetEditMask(QStringLiteral("####-##-##;0;_"));
}

TkcCalEdit::~TkcCalEdit() = default;

bool TkcCalEdit::Init(const TkcCalEditAttr& attr) {
    return Bind(std::make_unique<TkcCalEditAttr>(attr), [this] { return CheckAttribute(); });
}

void TkcCalEdit::DoPopBtnClick() {
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    // The shown text reads in the system date format; anything else opens on today.
    QDate date;
    if (!Text().isEmpty()) date = QDate::fromString(EditText(), QStringLiteral("yyyy-MM-dd"));
    if (!CalendarOpener || !CalendarOpener(this, date) || !date.isValid()) return;
    SetText(date.toString(QStringLiteral("yyyyMMdd")));
}

int TkcCalEdit::RefusedPlace() const {
    if (!isModified()) return -1;
    // Some digits typed and some not: a part date is no day, and no range either. An edit
    // emptied of every digit is free.
    if (const int blank = BlankPlace(false); blank >= 0) return blank;
    // Eight digits are a day, six (the year-and-month mask) a month.
    const QString digits = Text();
    QDate date;
    if (digits.size() == 8)
        date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    else if (digits.size() == 6 && !EditMask().startsWith(QLatin1String("####-##-##")))
        date = QDate::fromString(digits + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    else
        return -1;
    return date.isValid() ? -1 : 0;
}

bool TkcCalEdit::RefusalTold() const {
    return TkcCalEditBase::RefusedPlace() < 0 && RefusedPlace() >= 0;
}

void TkcCalEdit::Change() {
    if (m_attr != nullptr)
        TrackChange(Text() == FPriviousValue || !m_attr->IsModeChange, m_attr->FieldType);
}

// A pop request on a date edit opens the calendar unless a caller installs another opener.
[[maybe_unused]] static const bool kCalendarOpenerSet =
    (TkcCalEdit::CalendarOpener = &TfPopCalendar::OpenForEdit, true);
