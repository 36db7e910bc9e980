#pragma once

#include <QWidget>
#include <string>

// Tells screen readers the outcome of what the user did, such as a snooze or a delete, where
// nothing with the focus shows it. It is a notification that appears with its words without
// taking the focus, which Orca speaks at once; Qt 6.4's bridge has no announcement to send. It
// lies on a window that stays shown, takes up no pixels and lets clicks through.
class TAnnouncer : public QWidget
{
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget &window);
    // Words are Windows-1251 text, as every text of the program; the same words said again are
    // spoken again.
    void Say(const std::string &words);
};
