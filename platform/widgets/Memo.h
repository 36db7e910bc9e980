#pragma once

#include "Object.h"

#include <QPlainTextEdit>
#include <string>
#include <string_view>

// A multi-line text box holding Windows-1251 text. Text has its line breaks as CR LF, as the
// program stores them, and MaxLength counts each as two characters. Input the code page cannot
// hold is refused and reported by OnRefuse; input beyond MaxLength is cut off. Enter starts a
// new line, Tab leaves the box.
class TMemo : public QPlainTextEdit, public TObject
{
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);

    std::string Text() const;
    // Sets the text as given, even beyond MaxLength; a lone CR or LF also breaks the line.
    void SetText(std::string_view text);
    // The most characters the user may enter; 0 for no limit.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int maxLength) { m_maxLength = maxLength; }

    TNotifyEvent OnChange;
    // Typed or pasted text was refused: the code page cannot hold it.
    TNotifyEvent OnRefuse;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void insert(QString text);

    int m_maxLength = 0;
};
