#include "MaskEdit.h"

#include "AccessibleField.h"
#include "Cp1251.h"
#include "FieldFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace {

// Set while a field takes the focus back, so that the field it takes it from does not complain
// in turn and the two never pass the focus back and forth.
bool s_reclaiming = false;

bool isValidatingExit(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::OtherFocusReason;
}

} // namespace

TMaskEdit::TMaskEdit(std::string_view editMask, QWidget *parent) : QLineEdit(parent), m_engine(editMask)
{
    TAccessibleField::Install();
    TFieldFrame::Attach(*this);
    setMaxLength(m_engine.Length());
    // Every change goes through the mask: no input method, drops, context menu or middle-button paste.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    showEngine();
}

void TMaskEdit::SetText(std::string_view text)
{
    m_engine.SetText(text);
    showEngine();
    if (OnChange)
        OnChange(this);
}

void TMaskEdit::keyPressEvent(QKeyEvent *event)
{
    takeCursorFromWidget();
    const std::string before = m_engine.EditText();
    if (!editKey(event) && !moveKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    showEngine();
    if (m_engine.EditText() != before && OnChange)
        OnChange(this);
}

bool TMaskEdit::editKey(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        paste();
    } else if (event == QKeySequence::Copy) {
        copySelection();
    } else if (event == QKeySequence::Cut) {
        copySelection();
        if (m_engine.SelLength() > 0)
            m_engine.Delete();
    } else if (event == QKeySequence::SelectAll) {
        m_engine.SelectAll();
    } else if (event->key() == Qt::Key_Backspace) {
        m_engine.Backspace();
    } else if (event == QKeySequence::Delete) {
        m_engine.Delete();
    } else if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        // Taken and ignored: the field keeps no edit history.
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        typeText(event->text());
    } else {
        return false;
    }
    return true;
}

bool TMaskEdit::moveKey(QKeyEvent *event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    if (event == QKeySequence::MoveToPreviousChar || event == QKeySequence::SelectPreviousChar)
        m_engine.MoveLeft(extend);
    else if (event == QKeySequence::MoveToNextChar || event == QKeySequence::SelectNextChar)
        m_engine.MoveRight(extend);
    else if (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::SelectStartOfLine ||
             event == QKeySequence::MoveToStartOfDocument || event == QKeySequence::SelectStartOfDocument)
        m_engine.Home(extend);
    else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::SelectEndOfLine ||
             event == QKeySequence::MoveToEndOfDocument || event == QKeySequence::SelectEndOfDocument)
        m_engine.End(extend);
    else
        return false;
    return true;
}

void TMaskEdit::typeText(const QString &text)
{
    for (QChar character : text)
        if (const std::optional<unsigned char> byte = TCp1251::FromUnicode(character))
            m_engine.TypeChar(char(*byte));
}

void TMaskEdit::copySelection() const
{
    if (m_engine.SelLength() > 0)
        QApplication::clipboard()->setText(TCp1251::ToUnicode(m_engine.SelectedText()));
}

void TMaskEdit::paste()
{
    if (const std::optional<std::string> text = TCp1251::FromUnicode(QApplication::clipboard()->text()))
        m_engine.Paste(*text);
}

void TMaskEdit::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::MouseFocusReason) {
        QLineEdit::focusInEvent(event);
        showEngine();
        return;
    }
    // Qt tells screen readers of the focus only after this handler. A text or cursor change made
    // here would reach them first, and Orca takes it for the field's arrival and names nothing:
    // the field is shown anew once the focus is told, and Qt's selection of the whole text on a
    // Tab is left out (the field keeps its own cursor).
    QFocusEvent keyboardFocus(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&keyboardFocus);
    QMetaObject::invokeMethod(this, &TMaskEdit::showEngine, Qt::QueuedConnection);
}

void TMaskEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    showEngine();
    if (!s_reclaiming && isValidatingExit(event->reason()) && !m_engine.RequiredFilled())
        QMetaObject::invokeMethod(this, &TMaskEdit::validateAfterExit, Qt::QueuedConnection);
}

// Runs once the focus has arrived elsewhere, and only if it is still within this window.
void TMaskEdit::validateAfterExit()
{
    const QWidget *focus = QApplication::focusWidget();
    if (!isVisible() || m_engine.RequiredFilled() || !focus || focus == this || focus->window() != window())
        return;
    if (OnValidateError)
        OnValidateError(this);
    m_engine.SetCursor(m_engine.FirstUnfilledRequired());
    s_reclaiming = true;
    setFocus(Qt::OtherFocusReason);
    s_reclaiming = false;
    showEngine();
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TMaskEdit::takeCursorFromWidget()
{
    const int cursor = cursorPosition();
    if (hasSelectedText()) {
        const int start = selectionStart();
        m_engine.SetCursor(cursor == start ? selectionEnd() : start);
        m_engine.SetCursor(cursor, true);
    } else {
        m_engine.SetCursor(cursor);
    }
}

void TMaskEdit::showEngine()
{
    const bool editing = hasFocus();
    setText(TCp1251::ToUnicode(m_engine.DisplayText(editing ? m_engine.BlankChar() : ' ')));
    if (!editing)
        return;
    const int cursor = m_engine.Cursor();
    const int anchor = cursor == m_engine.SelStart() ? cursor + m_engine.SelLength() : m_engine.SelStart();
    if (anchor == cursor)
        setCursorPosition(cursor);
    else
        setSelection(anchor, cursor - anchor);
}
