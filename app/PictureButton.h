#pragma once

#include <QPushButton>

// A push button of the window. Disabled while it has the focus (Next on the last match, say),
// it hands the focus to the next control on its page: the toolkit would pass it along the
// window's whole Tab order, off the page the user is working on.
//
// It has no signals or properties of its own, and is seen as the push button it is.
class PictureButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool focusNextPrevChild(bool next) override;
};
