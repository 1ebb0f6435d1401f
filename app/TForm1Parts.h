#pragma once

// The window's two halves, for its own files alone (app/TForm1.cpp, app/TForm1Events.cpp).

#include "app/FailureReporter.h"
#include "app/Form1Layout.h"
#include "app/OptionPage.h"
#include "app/Recovery.h"
#include "app/Startup.h"
#include "app/TForm1.h"
#include "app/UserFileList.h"
#include "app/WindowTitles.h"
#include "editing/EditorStatus.h"
#include "editing/FileCommands.h"
#include "editing/Outline.h"
#include "editing/SearchReplace.h"
#include "organizer/Organizer.h"
#include "platform/Platform.h"
#include "projects/ProjectBrowser.h"
#include "projects/ProjectCreator.h"
#include "run/RunCommands.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QCoreApplication>

#include <memory>

// What the window needs from its start: the workspace state, the title, failure reports,
// start-up and what keeps unsaved work, with what the file commands change in the window.
struct TForm1::Core final : DocumentWindow {
    Core(TForm1& form, Platform& platform, Form1Layout& controls);

    // DocumentWindow
    void showTitleTextOf(const QString& path) override { titles.showTitleTextOf(path); }
    void showCaption(const QString& caption) override { titles.setCaption(caption); }
    void showCurrentFile(const QString& path) override { ui.statusPanel[2]->setText(path); }
    // The editor now holds the document the command gave it: the keyboard goes there.
    void showCodingPage() override;
    void scanOutline() override;
    void endApplication() override
    {
        window.m_ended = true;
        window.close();
        QCoreApplication::quit();
    }
    void replacingText(bool agreed) override
    {
        if (recovery)
            recovery->replacingText(agreed);
    }
    void textReplaced() override
    {
        if (recovery)
            recovery->textReplaced();
    }
    void textSaved() override
    {
        if (recovery)
            recovery->textSaved();
    }

    TForm1& window;
    Form1Layout& ui;
    Document document;
    Settings settings;
    WindowTitles titles;
    FailureReporter failures;
    Startup startup;
    // Last, and let go first (see ~TForm1): it keeps what the others hold.
    std::unique_ptr<Recovery> recovery;
};

// The subsystems the other handlers hand their work to, wired to the controls of the pages
// not shown at start: made with those pages, when one of them is first needed.
struct TForm1::Parts {
    Parts(Core& core, Platform& platform, Form1Layout& ui)
        : files(*ui.SynEdit1, core.document, platform, core),
          outline(*ui.SynEdit1, *ui.classesModel, *ui.modulesModel),
          userFiles(*ui.FileListBox1, platform.files),
          // A start that fails after Execute has returned is shown as one that fails at once.
          run(
              *ui.SynEdit1, *ui.SynEdit2, core.settings, platform,
              [&ui] { ui.PageControl2->setCurrentWidget(ui.debug); },
              [&core](const Failure& failure) { core.failures.report(failure); }),
          options(core.settings, platform,
                  {*ui.DirectoryEdit1, *ui.FileNameEdit1, *ui.DirectoryEdit2, *ui.Memo1, *ui.Memo2,
                   *ui.Memo3, *ui.SynEdit1, *ui.SynEdit2, *ui.SynMemo1}),
          editorStatus(
              *ui.SynEdit1, [&ui](const QString& text) { ui.statusPanel[0]->setText(text); },
              [&ui](const QString& text) { ui.statusPanel[1]->setText(text); }),
          projectCreator(core.settings, platform,
                         {*ui.Edit2, *ui.Author, *ui.about, *ui.license, *ui.Memo4}),
          projectBrowser(*ui.SynEdit1, core.document, core.settings, platform, files, core,
                         {*ui.ListBox1, *ui.ListBox1Model, *ui.ListBox2, *ui.ListBox2Model,
                          *ui.lblNumberFound, *ui.Edit1, *ui.Memo4}),
          search(platform.dialogs,
                 {*ui.SynEdit1, *ui.search, *ui.replace, *ui.next, *ui.previous, *ui.Label14}),
          organizer(*ui.StringGrid1Model, platform)
    {
    }

    FileCommands files;
    Outline outline;
    UserFileList userFiles;
    RunCommands run;
    OptionPage options;
    EditorStatus editorStatus;
    ProjectCreator projectCreator;
    ProjectBrowser projectBrowser;
    SearchReplace search;
    Organizer organizer;
};
