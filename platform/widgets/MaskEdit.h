#pragma once

#include "MaskEngine.h"
#include "Object.h"

#include <QLineEdit>
#include <string>
#include <string_view>

// A single-line field that takes only what its edit mask allows (see TMaskEngine). Unfilled
// positions show the mask's blank character while the field has the focus and blanks otherwise.
// When the focus moves to another control of the window while a required position is unfilled,
// the field reports it through OnValidateError and takes the focus back.
class TMaskEdit : public QLineEdit, public TObject
{
    Q_OBJECT
public:
    explicit TMaskEdit(std::string_view editMask, QWidget *parent = nullptr);

    // The field's text as the program takes it (Windows-1251, one character per position).
    std::string Text() const { return m_engine.Text(); }
    // Sets the field from a text; always reports OnChange, as the platform's edit does.
    void SetText(std::string_view text);
    std::string EditText() const { return m_engine.EditText(); }

    TNotifyEvent OnChange;
    TNotifyEvent OnValidateError;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool editKey(QKeyEvent *event);
    bool moveKey(QKeyEvent *event);
    void typeText(const QString &text);
    void copySelection() const;
    void paste();
    void takeCursorFromWidget();
    void showEngine();
    void validateAfterExit();

    TMaskEngine m_engine;
};
