#pragma once

#include "Qor_CustomControl.h"

// The skinned control base as windows use it: the same class with its click and mouse events
// open to the window that holds the control. All skinned controls derive from it.
class TQor_Control : public TQor_CustomControl
{
    Q_OBJECT
public:
    using TQor_CustomControl::TQor_CustomControl;

    using TQor_CustomControl::OnClick;
    using TQor_CustomControl::OnMouseDown;
    using TQor_CustomControl::OnMouseEnter;
    using TQor_CustomControl::OnMouseLeave;
    using TQor_CustomControl::OnMouseMove;
    using TQor_CustomControl::OnMouseUp;
};
