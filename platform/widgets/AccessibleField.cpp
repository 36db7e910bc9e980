/*
 * Presents a line edit to assistive technology as one text with a cursor and at most one
 * selection. Once Install has registered the factory, Qt calls create for objects that need an
 * interface. Nothing about the text is stored here: queries read the field at that moment, and
 * changes of cursor or selection go straight to it. Offsets count from 0 and an end offset lies
 * just past the last character.
 */
#include "AccessibleField.h"

#include <QFontMetrics>
#include <QLineEdit>

TAccessibleField::TAccessibleField(QLineEdit *field) : QAccessibleWidget(field, QAccessible::EditableText) {}

void TAccessibleField::Install()
{
    // The static makes repeated calls harmless: the factory is registered once.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&TAccessibleField::create);
        return true;
    }();
}

// Asked with the most derived class name first, before Qt's own interface for a line edit.
QAccessibleInterface *TAccessibleField::create(const QString &className, QObject *object)
{
    // Null passes the object on to Qt's next choice. The cast below is unchecked, so a class name
    // added here must belong to a QLineEdit.
    if (className != QLatin1String("TEdit") && className != QLatin1String("TMaskEdit"))
        return nullptr;
    // Qt's accessibility cache takes ownership of the interface.
    return new TAccessibleField(static_cast<QLineEdit *>(object));
}

QLineEdit *TAccessibleField::field() const
{
    return static_cast<QLineEdit *>(widget());
}

// With the cursor at 4, -2 becomes 4; other offsets go on to Qt unchanged.
int TAccessibleField::resolved(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}

QString TAccessibleField::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State TAccessibleField::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    state.selectableText = true;
    return state;
}

void *TAccessibleField::interface_cast(QAccessible::InterfaceType t)
{
    // The cast matters: the text interface is the second base, at another address than this, and
    // the caller gets only a void pointer.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TAccessibleField::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Without a selection, or for an index other than 0, both offsets stay 0.
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int TAccessibleField::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void TAccessibleField::addSelection(int startOffset, int endOffset)
{
    // A line edit holds one selection, so adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

void TAccessibleField::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void TAccessibleField::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length: offsets 3 to 7 become 3 and 4.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int TAccessibleField::cursorPosition() const
{
    return field()->cursorPosition();
}

void TAccessibleField::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString TAccessibleField::text(int startOffset, int endOffset) const
{
    // A reversed range must stop here: mid reads a length of -1 as "up to the end", so 5 to 4
    // would return the rest of the text.
    if (startOffset > endOffset)
        return {};
    return field()->text().mid(startOffset, endOffset - startOffset);
}

QString TAccessibleField::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const
{
    // Qt's implementation finds the boundaries through text and characterCount of this class.
    return QAccessibleTextInterface::textBeforeOffset(resolved(offset), boundaryType, startOffset, endOffset);
}

QString TAccessibleField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(resolved(offset), boundaryType, startOffset, endOffset);
}

QString TAccessibleField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int *startOffset, int *endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(resolved(offset), boundaryType, startOffset, endOffset);
}

int TAccessibleField::characterCount() const
{
    return int(field()->text().size());
}

// Where the character is drawn, measured as the field lays its text out from its left margin;
// a field shows its whole text, so nothing is scrolled away.
QRect TAccessibleField::characterRect(int offset) const
{
    // Empty at or past the end of the text, where there is no character to measure.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    const QFontMetrics metrics(field()->font());
    const QRect inside = field()->contentsRect().marginsRemoved(field()->textMargins());
    const int left = inside.left() + metrics.horizontalAdvance(field()->text().left(offset));
    // The line is centred vertically: a font 18 high in a space of 30 starts 6 below its top.
    const int top = inside.top() + (inside.height() - metrics.height()) / 2;
    return {field()->mapToGlobal(QPoint(left, top)),
            QSize(metrics.horizontalAdvance(character), metrics.height())};
}

int TAccessibleField::offsetAtPoint(const QPoint &point) const
{
    // The point comes in screen coordinates, the same that characterRect returns.
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void TAccessibleField::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to keep its cursor visible. Going to the end first and the start last
    // leaves the start in view, and the cursor there.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

// The field's text has one look throughout: one run without attributes.
QString TAccessibleField::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // For 18.12.2026 the run goes from 0 to 10, whichever offset was asked about.
    return {};
}
