/*
 * Carves up a free rectangle that starts as the whole container: each edge child placed takes its
 * strip, margins included, and later ones share what is left. Add and the container's resizes both
 * run Arrange over the recorded entries. The children are not watched, so one shown, hidden or
 * resized later takes effect at the next Arrange.
 */
#include "AlignLayout.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

TAlignLayout::TAlignLayout(QWidget *container) : QObject(container), m_container(container)
{
    container->installEventFilter(this);
}

void TAlignLayout::Add(QWidget *child, TAlign align, TMargins margins)
{
    m_entries.push_back({child, align, margins});
    Arrange();
}

void TAlignLayout::Arrange()
{
    int left = 0;
    int top = 0;
    int right = m_container->width();
    int bottom = m_container->height();
    // Margins can exceed the space left, so sizes stop at zero.
    const auto place = [](QWidget *child, int x, int y, int width, int height) {
        child->setGeometry(x, y, std::max(0, width), std::max(0, height));
    };
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (const Entry &entry : m_entries) {
            // A child counts before its window is shown, unless hidden itself; alNone matches no
            // pass.
            if (entry.Align != pass || !entry.Child->isVisibleTo(m_container))
                continue;
            const TMargins &m = entry.Margins;
            QWidget *child = entry.Child;
            const int spanWidth = right - left - m.Left - m.Right;
            const int spanHeight = bottom - top - m.Top - m.Bottom;
            switch (pass) {
            case alTop:
                place(child, left + m.Left, top + m.Top, spanWidth, child->height());
                // With margins of 3, a child 20 high moves top from 0 to 26, and the next one
                // starts at 29.
                top += m.Top + child->height() + m.Bottom;
                break;
            case alBottom:
                place(child, left + m.Left, bottom - m.Bottom - child->height(), spanWidth, child->height());
                bottom -= m.Top + child->height() + m.Bottom;
                break;
            case alLeft:
                place(child, left + m.Left, top + m.Top, child->width(), spanHeight);
                left += m.Left + child->width() + m.Right;
                break;
            case alRight:
                place(child, right - m.Right - child->width(), top + m.Top, child->width(), spanHeight);
                right -= m.Left + child->width() + m.Right;
                break;
            default:
                // The rectangle is not reduced here, so two client children would overlap.
                place(child, left + m.Left, top + m.Top, spanWidth, spanHeight);
                break;
            }
        }
    }
}

bool TAlignLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        Arrange();
    return QObject::eventFilter(watched, event);
}
