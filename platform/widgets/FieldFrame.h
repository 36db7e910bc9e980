#pragma once

#include <QWidget>

// The focus frame of a text field: black, two pixels wide, one pixel around the field, shown
// while the field has the focus in a window that shows its focus cues (TFocusCues). It lies
// over the field's surroundings, so that it hides none of the text, and lets clicks through.
class TFieldFrame : public QWidget
{
    Q_OBJECT

public:
    // The field's frame from now on; a field reached by Tab shows the cues of its window.
    static void Attach(QWidget &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit TFieldFrame(QWidget &field);
    void follow();

    QWidget &m_field;
};
