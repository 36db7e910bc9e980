#pragma once

#include "Object.h"

#include <QLineEdit>
#include <string>
#include <string_view>

// A single-line text box holding Windows-1251 text: input the code page cannot hold is refused
// and reported by OnRefuse.
class TEdit : public QLineEdit, public TObject
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    std::string Text() const;
    // Sets the text as given; reports OnChange when it differs.
    void SetText(std::string_view text);

    TNotifyEvent OnChange;
    // Typed or pasted text was refused: the code page cannot hold it.
    TNotifyEvent OnRefuse;
};
