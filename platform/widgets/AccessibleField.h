#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// What assistive technology sees of a one-line text field (TEdit, TMaskEdit): editable text named
// by its caption, whose text reads as one run. Qt 6.4's own interface for a line edit gives every
// character a run of its own and no length, which Orca joins into one run a character short:
// it would speak "18.12.202" for 18.12.2026. The text is changed by keys only, through the
// field's own checks.
class TAccessibleField : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // Makes the fields created from now on known to assistive technology by this interface.
    static void Install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    explicit TAccessibleField(QLineEdit *field);
    static QAccessibleInterface *create(const QString &className, QObject *object);
    QLineEdit *field() const;
    // An offset of -2 is the cursor's, as Qt's interfaces take it.
    int resolved(int offset) const;
};
