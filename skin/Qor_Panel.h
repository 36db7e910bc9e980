#pragma once

#include "Qor_Control.h"

#include <optional>

// A skinned panel: a container that paints its ClientStyle and one line of caption, shortened
// with "..." when it does not fit. With MoveForm a press of any mouse button on it drags the
// window that holds it, which is how the borderless windows are moved by their caption bars.
class TQor_CustomPanel : public TQor_Control
{
    Q_OBJECT
public:
    explicit TQor_CustomPanel(QWidget *parent = nullptr);

    bool MoveForm() const { return m_moveForm; }
    void SetMoveForm(bool moveForm);

protected:
    void paintEvent(QPaintEvent *event) override;
    void Click() override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The panel's own OnMouseDown handler; a handler the window assigns replaces it.
    void PanelMouseDown(TObject *Sender, TMouseButton Button, int X, int Y);

    bool m_moveForm = false;
    // Where the window was grabbed, while the panel moves it itself because the window manager
    // offers no move of its own.
    std::optional<QPoint> m_grabOffset;
};

// The panel as windows place it; it adds nothing.
class TQor_Panel : public TQor_CustomPanel
{
    Q_OBJECT
public:
    using TQor_CustomPanel::TQor_CustomPanel;
};
