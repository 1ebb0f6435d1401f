// The program as its main() builds it (the disk, the recovery folder, the signal handling and
// the window), with every box answered from a script and the user's actions read from the
// standard input, one command a line, so that a test can type into a real process and then
// kill it:
//
//   answer yes|no        the next question's answer
//   new                  File > New (the editor holds a first line at start)
//   open PATH            File > Open, the dialog answering PATH
//   lineend crlf|lf      the save line end
//   type TEXT            keys typed into the editor ("\n" is Return, "\\" a backslash)
//   expect PATH          writes to PATH what a Save would write now
//   save                 File > Save
//   close                closes the window, as its close button does
//
// Each command is answered "ok" on the standard output; each question shown is printed there
// as "question: TEXT", each message as "message: TEXT".
#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "editing/SourceEditor.h"
#include "platform/DriveMap.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"
#include "platform/Platform.h"
#include "platform/RecoveryFolder.h"
#include "platform/ShutdownSignals.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

class PrintingDialogs : public ScriptedDialogs {
public:
    void message(const QString& text) override
    {
        ScriptedDialogs::message(text);
        say("message: " + text);
    }
    bool askYesNo(const QString& text) override
    {
        say("question: " + text);
        return ScriptedDialogs::askYesNo(text);
    }
    static void say(const QString& line)
    {
        std::printf("%s\n",
                    QString(line).replace(u'\n', QStringLiteral("\\n")).toUtf8().constData());
        std::fflush(stdout);
    }
};

void type(SourceEditor& editor, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            ++i;
            if (text.at(i) == u'n')
                QTest::keyClick(&editor, Qt::Key_Return);
            else
                QTest::keyClicks(&editor, QString(text.at(i)));
            continue;
        }
        QTest::keyClicks(&editor, QString(text.at(i)));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FileSystem files(DriveMap::fromEnvironment());
    PrintingDialogs dialogs;
    RecordingLauncher launcher;
    std::optional<RecoveryFolder> recovery;
    if (const auto folder = RecoveryFolder::fromEnvironment())
        recovery.emplace(*folder);
    Platform platform{files, dialogs, launcher, [] { std::_Exit(EXIT_FAILURE); },
                      recovery ? &*recovery : nullptr};

    // Answers given on the command line come before the window, for the start-up offer.
    QStringList arguments = NativeName::arguments(argc, argv);
    while (!arguments.isEmpty() && arguments.first().startsWith(QStringLiteral("--answer="))) {
        dialogs.answerYesNo(arguments.takeFirst() == u"--answer=yes");
    }
    TForm1 form(platform, arguments);
    ShutdownSignals shutdown([&form] { form.writeUnsavedWorkNow(); });
    form.show();

    SourceEditor& editor = *form.ui().SynEdit1;
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        const QByteArray raw = input.readLine();
        if (raw.isEmpty()) {
            notifier.setEnabled(false);
            return;
        }
        const QString line = QString::fromUtf8(raw).chopped(raw.endsWith('\n') ? 1 : 0);
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        if (command == u"answer") {
            dialogs.answerYesNo(argument == u"yes");
        } else if (command == u"new") {
            form.MenuItem2Click();
        } else if (command == u"open") {
            dialogs.answerOpen(argument);
            form.MenuItem3Click();
        } else if (command == u"lineend") {
            editor.setSaveLineEnd(argument == u"crlf" ? "\r\n" : "\n");
        } else if (command == u"type") {
            type(editor, argument);
        } else if (command == u"expect") {
            QFile out(argument);
            if (out.open(QIODevice::WriteOnly))
                editor.writeLines(out);
        } else if (command == u"save") {
            form.MenuItem4Click();
        } else if (command == u"close") {
            form.close();
        }
        PrintingDialogs::say(QStringLiteral("ok"));
    });
    // Ready once what the window queued at its start (the offer of unsaved work) has run.
    QMetaObject::invokeMethod(
        &app, [] { PrintingDialogs::say(QStringLiteral("ready")); }, Qt::QueuedConnection);
    return QApplication::exec();
}
