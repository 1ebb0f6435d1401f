#pragma once

#include <QStringList>

#include <array>
#include <functional>

class FileCommands;
class SourceEditor;
struct Platform;
struct Document;
struct Settings;

// What start-up fills besides the document and the settings, when it needs them: a start with
// a file to load, or a first run.
struct StartupControls {
    FileCommands& files;
    SourceEditor& mainEditor;
    SourceEditor& debugEditor;
};

// The window's creation step: load the command-line file, then read the settings or, on a
// machine without the settings folder, make the first-run set-up. A failure ends it at the
// failing step (raised as Failure); what was done before stays.
class Startup {
public:
    static const QString FirstRunMessage;

    // `controls` makes the controls the first time it is called.
    Startup(Document& document, Settings& settings, Platform& platform,
            std::function<StartupControls()> controls);

    // Answers true when the first-run set-up ran to its end (the caller shows the Option page).
    bool formCreate(const QStringList& arguments);

    // What the three memos of the Option page show once start-up is done (Memo1, Memo2, Memo3):
    // each settings file's whole content as far as it was read, else empty.
    const std::array<QString, 3>& settingsTexts() const { return m_settingsTexts; }

private:
    void readSettings();
    void firstRun();

    Document& m_document;
    Settings& m_settings;
    Platform& m_platform;
    std::function<StartupControls()> m_controls;
    std::array<QString, 3> m_settingsTexts;
};
