#pragma once

#include <QByteArray>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
struct Platform;
struct Settings;

struct ProjectFormControls {
    QLineEdit& name;            // Edit2
    QPlainTextEdit& author;     // Author
    QPlainTextEdit& about;      // about
    QPlainTextEdit& license;    // license
    QPlainTextEdit& nameBuffer; // Memo4, through which the project file is written
};

// The New Project page: a folder directly below the projects root, named as typed, holding
// "Author.txt", "About.txt", "License.txt", "project.pjct" (the name) and an empty main
// source file. The checked failures are shown in message boxes; a write that fails after the
// folder was made raises Failure and leaves what was written.
class ProjectCreator {
public:
    static const QString DirectoryExistsMessage;
    static const QString CannotCreateMessage;

    ProjectCreator(const Settings& settings, Platform& platform, ProjectFormControls controls);

    void create();

    // A memo's text as the files hold it: UTF-8, lines separated by CR LF, nothing added.
    static QByteArray memoBytes(const QPlainTextEdit& memo);

private:
    void writeMemo(const QString& path, const QPlainTextEdit& memo) const;

    const Settings& m_settings;
    Platform& m_platform;
    ProjectFormControls m_controls;
};
