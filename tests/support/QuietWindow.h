#pragma once

#include "editing/FileCommands.h"

// A window for the file commands that shows nothing: for fixtures that only look at the editor,
// the document, the settings and the disk.
class QuietWindow : public DocumentWindow {
public:
    void showTitleTextOf(const QString&) override {}
    void showCaption(const QString&) override {}
    void showCurrentFile(const QString&) override {}
    void showCodingPage() override {}
    void scanOutline() override {}
    void endApplication() override {}
};
