#pragma once

#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "editing/SourceEditor.h"
#include "support/TestDrive.h"

#include <QStringList>

// A window started over a test drive with its three settings in place, so that start-up asks
// nothing. Suites derive their sessions from it and add what they need.
struct StartedWindow {
    TestDrive drive;
    TForm1* form = nullptr;
    Form1Layout* ui = nullptr;

    explicit StartedWindow(const QStringList& arguments = {})
    {
        drive.writeSettings("py", "vi", "pr");
        form = &drive.startForm(arguments);
        ui = &form->ui();
    }
    SourceEditor& editor() { return *ui->SynEdit1; }
};
