#pragma once

#include "Object.h"

#include <QLabel>
#include <string>
#include <string_view>

// A caption on a window: Windows-1251 text shown as it is, never read as markup, on a
// transparent background.
class TLabel : public QLabel, public TObject
{
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

    const std::string &Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);

private:
    std::string m_caption;
};
