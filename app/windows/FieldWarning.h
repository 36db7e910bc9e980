#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

class TQor_Panel;

// A warning a window shows in its panel about what the user entered. It is shown anew each time,
// so that a screen reader hears a warning given again, as soon as it appears. The field it
// concerns carries it as its description while it shows: a user who comes back to the field
// hears what is wrong with it. (Qt's bridge to AT-SPI has no state for an invalid entry to send
// instead.)
class TFieldWarning
{
public:
    // field is none for a warning about no field of the window (its file, say).
    void Show(TQor_Panel &panel, const std::string &warning, QWidget *field);
    void Hide(TQor_Panel &panel);
    // Hides the warning when it concerns the field, as when the field changes.
    void Withdraw(TQor_Panel &panel, const QWidget &field);

private:
    // The field the warning shown concerns; none while no warning shows.
    QPointer<QWidget> m_field;
};
