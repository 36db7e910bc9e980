/*
 * Draws a focus ring as a sibling of the field, since a child would be clipped to the field's own
 * rectangle. An event filter on the field leads to follow, which works out place and visibility
 * from the field's present state, so repeated or reordered events do no harm.
 */
#include "FieldFrame.h"

#include "FocusCues.h"

#include <QFocusEvent>
#include <QPainter>

namespace {

constexpr int Gap = 1;
constexpr int Width = 2;

} // namespace

// The parent is read once, here, and it owns the frame.
TFieldFrame::TFieldFrame(QWidget &field) : QWidget(field.parentWidget()), m_field(field)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    field.installEventFilter(this);
}

void TFieldFrame::Attach(QWidget &field)
{
    new TFieldFrame(field);
}

bool TFieldFrame::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus gained by a click leaves the window's cues as they are.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            TFocusCues::Show(*m_field.window());
        follow();
        break;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
        follow();
        break;
    default:
        break;
    }
    // The field still has to handle each event itself.
    return false;
}

// Shown around the field while it has the focus and its window shows the cues; a paint of the
// field (as when the cues come on) looks again, and changes nothing when nothing changed.
void TFieldFrame::follow()
{
    const bool shown = m_field.isVisible() && m_field.hasFocus() && TFocusCues::Shown(*m_field.window());
    // The margin is 3: a field at 10,10 sized 100 by 20 gets a frame at 7,7 sized 106 by 26.
    const int around = Gap + Width;
    const QRect place = m_field.geometry().adjusted(-around, -around, around, around);
    if (shown && geometry() != place)
        setGeometry(place);
    if (shown == isVisible())
        return;
    if (shown)
        raise();
    setVisible(shown);
}

void TFieldFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect ring = rect();
    painter.fillRect(ring.x(), ring.y(), ring.width(), Width, Qt::black);
    // QRect's bottom is its last row: for height 26 that is 25, so the bar fills rows 24 and 25.
    painter.fillRect(ring.x(), ring.bottom() - Width + 1, ring.width(), Width, Qt::black);
    painter.fillRect(ring.x(), ring.y(), Width, ring.height(), Qt::black);
    painter.fillRect(ring.right() - Width + 1, ring.y(), Width, ring.height(), Qt::black);
}
