#include "app/PictureButton.h"

#include "app/KeyboardAccess.h"

// The toolkit moves the focus on through this call when it disables the focused button; every
// other move along the Tab order starts from an enabled control.
bool PictureButton::focusNextPrevChild(bool next)
{
    if (!isEnabled()) {
        if (QWidget* neighbour = KeyboardAccess::neighbourOnPage(*this)) {
            neighbour->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QPushButton::focusNextPrevChild(next);
}
