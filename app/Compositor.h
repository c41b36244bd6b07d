#pragma once

#include "Canvas.h"
#include "Form.h"

namespace app {

// Draws a window's client area: its BackColor, then every shown control in creation order,
// each clipped to its container's client area; a hidden container hides all it holds.
class Compositor {
public:
    // Redraws only the pixels inside `area`; the canvas has the form's client size.
    static void compose(const Form& form, Canvas& canvas, const Rect& area);
    static void compose(const Form& form, Canvas& canvas) { compose(form, canvas, form.clientRect()); }
};

} // namespace app
