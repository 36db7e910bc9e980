#pragma once

#include <QObject>
#include <vector>

class QWidget;

enum TAlign
{
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient
};

// The space kept around an aligned control, in pixels.
struct TMargins
{
    int Left = 3;
    int Top = 3;
    int Right = 3;
    int Bottom = 3;
};

// Docks the child controls of a container to its edges as window tables describe them: top
// controls stack down from the top, bottom ones up from the bottom, then left and right ones
// share the height that is left, and a client control fills the rest. Each keeps its margins;
// controls of one kind are placed in the order they were added. Re-arranges on every resize.
class TAlignLayout : public QObject
{
public:
    explicit TAlignLayout(QWidget *container);

    void Add(QWidget *child, TAlign align, TMargins margins);
    void Arrange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QWidget *Child;
        TAlign Align;
        TMargins Margins;
    };

    QWidget *m_container;
    std::vector<Entry> m_entries;
};
