// How large a Python file the main window copes with: the real window (1280 × 800, offscreen
// platform, over a temporary drive) opens one generated file of the given size through
// File > Open, takes a few keys at its end and at its start, runs Find and Replace of the
// Search page, and saves it through File > Save.
//   build/bench/bench_largefile SIZE_MIB [FOLDER]
//
// SIZE_MIB is the size of the file in MiB (1,048,576 bytes), at most: whole classes are
// written. The file is written into FOLDER, by default into a temporary folder beside this
// program (in the build folder, rather than in a /tmp that may be a small memory disk), and
// deleted at the end, also when the program aborts.
//
// After each step it prints the wall-clock time, the peak resident memory (VmHWM) during the
// step (the peak is reset through /proc/self/clear_refs just before), the peak of the whole
// process so far, the resident memory after the step, the peak of the address space so far
// (VmPeak, what a limit on it such as ulimit -v meets), and what the step left wrong: an error
// dialog or a text that is not what it should be. The last line sums up: whether every step
// passed and the peak of the process stayed under 8 GiB. The exit code is 0 when both hold.

#include "bench/PythonLike.h"
#include "bench/WindowClock.h"
#include "app/Form1Layout.h"
#include "app/TForm1.h"
#include "editing/MatchTable.h"
#include "editing/SourceEditor.h"
#include "platform/HugePages.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// The word that Find looks for and Replace replaces: once in every class, that is once in
// every 29 lines.
const QString Word = QStringLiteral("Base");
const QString LongerWord = QStringLiteral("Foundation");
// Typed at the end of the last line, and as a line of its own before the first.
const QString TypedAtEnd = QStringLiteral("# end");
const QString TypedAtStart = QStringLiteral("# top");
// A large file keeps the window busy for long, but not for an hour.
constexpr qint64 AnHour = 3'600'000;
// The memory a run may take at its peak to pass.
constexpr double BudgetMiB = 8192;

// The big file, so that an abort does not leave gigabytes behind.
char g_bigFile[4096] = {};

void removeBigFileAndDie(int signal)
{
    if (g_bigFile[0])
        unlink(g_bigFile);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

double mib(long kib)
{
    return double(kib) / 1024;
}

struct Generated {
    qint64 bytes = 0;
    qint64 lines = 0;
    qint64 words = 0; // occurrences of Word
};

// Written a class at a time, so that the text is never held whole in this process.
Generated writePythonLike(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("bench: cannot create %s", qPrintable(path));
    Generated made;
    QByteArray block;
    constexpr qsizetype BlockSize = 4 << 20;
    block.reserve(BlockSize + 4096);
    // Whole classes up to the size, never past it: a file of exactly the largest size the
    // program opens must stay within it.
    for (int i = 0;; ++i) {
        const QByteArray one = pythonLikeClass(i);
        if (made.bytes + one.size() > size)
            break;
        block += one;
        made.bytes += one.size();
        made.lines += one.count('\n');
        made.words += one.count(Word.toUtf8());
        if (block.size() >= BlockSize) {
            if (file.write(block) != block.size())
                qFatal("bench: cannot write %s", qPrintable(path));
            block.resize(0);
        }
    }
    if (file.write(block) != block.size())
        qFatal("bench: cannot write %s", qPrintable(path));
    if (!file.flush())
        qFatal("bench: cannot write %s", qPrintable(path));
    return made;
}

// Compares what is written to it with a file, byte for byte, without holding either.
class ComparingDevice : public QIODevice {
public:
    explicit ComparingDevice(const QString& path) : m_file(path)
    {
        m_file.open(QIODevice::ReadOnly);
        open(QIODevice::WriteOnly);
    }
    bool same() const { return m_same; }
    // Whether the file holds nothing past what was written.
    bool fileAtEnd() { return m_file.read(1).isEmpty(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size && m_same) {
            const qint64 part = std::min<qint64>(size - done, qint64(m_buffer.size()));
            if (m_file.read(m_buffer.data(), part) != part ||
                std::memcmp(m_buffer.constData(), data + done, size_t(part)) != 0)
                m_same = false;
            done += part;
        }
        return size;
    }

private:
    QFile m_file;
    QByteArray m_buffer = QByteArray(1 << 20, Qt::Uninitialized);
    bool m_same = true;
};

class Run {
public:
    explicit Run(TestDrive& drive) : m_drive(drive)
    {
        m_peakKiB = statusKiB("VmHWM:");
        std::printf("%-16s %10s %14s %14s %12s %12s  %s\n", "step", "wall_s", "step_peak_MiB",
                    "proc_peak_MiB", "rss_MiB", "vm_peak_MiB", "result");
    }

    // Runs one step, then the check of its outcome (not timed), and prints the line.
    template <typename Step, typename Check> void step(const char* name, Step&& act, Check&& check)
    {
        const qsizetype dialogsBefore = m_drive.dialogs.shown.size();
        m_peakKiB = std::max(m_peakKiB, statusKiB("VmHWM:"));
        const bool reset = resetPeak();
        QElapsedTimer timer;
        timer.start();
        act();
        runUntilIdle(AnHour);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const long stepPeak = statusKiB("VmHWM:");
        m_peakKiB = std::max(m_peakKiB, stepPeak);
        QString problems;
        for (qsizetype i = dialogsBefore; i < m_drive.dialogs.shown.size(); ++i) {
            const ScriptedDialogs::Shown& shown = m_drive.dialogs.shown[i];
            // The file dialogs are the step's own; any other box says something went wrong.
            if (shown.kind == QLatin1String("open") || shown.kind == QLatin1String("save"))
                continue;
            problems += QStringLiteral("%1 dialog \"%2\"; ")
                            .arg(shown.kind, shown.text.section(u'\n', 0, 0));
        }
        problems += check();
        if (!reset)
            problems += QStringLiteral("the peak could not be reset; ");
        const bool passed = problems.isEmpty();
        m_failed = m_failed || !passed;
        std::printf("%-16s %10.2f %14.0f %14.0f %12.0f %12.0f  %s\n", name, seconds,
                    reset ? mib(stepPeak) : -1.0, mib(m_peakKiB), mib(statusKiB("VmRSS:")),
                    mib(statusKiB("VmPeak:")),
                    passed ? "ok" : qPrintable(QStringLiteral("FAILED: ") + problems));
        std::fflush(stdout);
    }

    bool failed() const { return m_failed; }
    long peakKiB() const { return m_peakKiB; }

private:
    TestDrive& m_drive;
    long m_peakKiB = 0;
    bool m_failed = false;
};

QString expect(bool holds, const QString& otherwise)
{
    return holds ? QString() : otherwise + QStringLiteral("; ");
}

// The offscreen platform says at every new window that it cannot pass on size hints.
QtMessageHandler g_messages = nullptr;
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("does not support propagateSizeHints")))
        g_messages(type, context, text);
}

int usage()
{
    std::fprintf(stderr, "usage: bench_largefile SIZE_MIB [FOLDER]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // As Tesvio starts (see main.cpp).
    restartWithHugePages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_messages = qInstallMessageHandler(quietOffscreenNotes);

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3)
        return usage();
    bool isNumber = false;
    const qint64 sizeMiB = arguments[1].toLongLong(&isNumber);
    if (!isNumber || sizeMiB <= 0)
        return usage();

    std::unique_ptr<QTemporaryDir> ownFolder;
    QString folder;
    if (arguments.size() == 3) {
        folder = QDir(arguments[2]).absolutePath();
    } else {
        ownFolder = std::make_unique<QTemporaryDir>(QApplication::applicationDirPath() +
                                                    QStringLiteral("/largefile-XXXXXX"));
        if (!ownFolder->isValid())
            qFatal("bench: cannot make a temporary folder beside the program");
        folder = ownFolder->path();
    }
    const QString path = folder + QStringLiteral("/big.py");
    const QByteArray nativePath = QFile::encodeName(path);
    if (size_t(nativePath.size()) >= sizeof g_bigFile)
        qFatal("bench: the folder's path is too long");
    std::memcpy(g_bigFile, nativePath.constData(), size_t(nativePath.size()));
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGTERM})
        std::signal(signal, removeBigFileAndDie);

    std::printf("file %s, %lld MiB\n", qPrintable(path), static_cast<long long>(sizeMiB));
    QElapsedTimer writing;
    writing.start();
    const Generated made = writePythonLike(path, sizeMiB << 20);
    std::printf("written: %lld bytes, %lld lines, %lld times \"%s\", in %.1f s\n",
                static_cast<long long>(made.bytes), static_cast<long long>(made.lines),
                static_cast<long long>(made.words), qPrintable(Word),
                double(writing.elapsed()) / 1e3);

    int result = 0;
    {
        TestDrive drive;
        drive.writeSettings("py", "vi", "pr");
        Run run(drive);
        std::unique_ptr<TForm1> form;
        Form1Layout* ui = nullptr;
        SourceEditor* editor = nullptr;
        // The editor text is the file with CR LF line ends; its lines only ever grow.
        qint64 expectedLength = made.bytes + made.lines;
        qint64 expectedLines = made.lines;

        run.step(
            "start",
            [&] {
                form = std::make_unique<TForm1>(drive.platform, QStringList());
                form->resize(1280, 800);
                form->show();
                ui = &form->ui();
                editor = ui->SynEdit1;
            },
            [] { return QString(); });

        const auto holdsTheExpectedText = [&] {
            return expect(editor->editorTextLength() == expectedLength &&
                              editor->lineCount() == expectedLines,
                          QStringLiteral("the editor holds %1 bytes in %2 lines")
                              .arg(editor->editorTextLength())
                              .arg(editor->lineCount()));
        };
        run.step(
            "open",
            [&] {
                drive.dialogs.answerOpen(path);
                ui->MenuItem3->trigger();
            },
            [&] { return holdsTheExpectedText(); });

        run.step(
            "type_at_end",
            [&] {
                editor->setFocus();
                QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClicks(editor, TypedAtEnd);
            },
            [&] {
                expectedLength += TypedAtEnd.size();
                return expect(
                    editor->editorTextLength() == expectedLength &&
                        editor->line(editor->lineCount() - 1).endsWith(TypedAtEnd.toUtf8()),
                    QStringLiteral("the last line is not typed into"));
            });

        run.step(
            "type_at_start",
            [&] {
                QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
                QTest::keyClicks(editor, TypedAtStart);
                QTest::keyClick(editor, Qt::Key_Return);
            },
            [&] {
                expectedLength += TypedAtStart.size() + 2;
                ++expectedLines;
                return expect(editor->editorTextLength() == expectedLength &&
                                  editor->line(0) == TypedAtStart.toUtf8(),
                              QStringLiteral("the first line is not the typed one"));
            });

        ui->PageControl3->setCurrentWidget(ui->TabSheet4);
        ui->search->setText(Word);
        ui->replace->setText(LongerWord);
        runUntilIdle(AnHour);

        run.step(
            "find", [&] { ui->BitBtn20->click(); },
            [&] {
                const qint64 found = form->searchMatches().MatchCount - 1;
                return expect(found == made.words,
                              QStringLiteral("%1 occurrences found").arg(found));
            });

        run.step(
            "replace", [&] { ui->BitBtn23->click(); },
            [&] {
                expectedLength += made.words * (LongerWord.size() - Word.size());
                return holdsTheExpectedText();
            });

        run.step(
            "save", [&] { ui->MenuItem4->trigger(); },
            [&] {
                // Every line followed by the save line end instead of CR LF.
                const qint64 expectedSize =
                    expectedLength + expectedLines * (editor->saveLineEnd().size() - 2);
                const qint64 saved = QFileInfo(path).size();
                return expect(
                    saved == expectedSize,
                    QStringLiteral("the file has %1 bytes, not %2").arg(saved).arg(expectedSize));
            });

        // What the editor would write again, compared with the file byte for byte: not a
        // step of the user's, and not counted in the figures above.
        QElapsedTimer comparing;
        comparing.start();
        ComparingDevice saved(path);
        const bool same = editor->writeLines(saved) && saved.same() && saved.fileAtEnd();
        std::printf("saved file %s the editor's text (compared in %.1f s)\n",
                    same ? "is byte-identical to" : "DIFFERS from",
                    double(comparing.elapsed()) / 1e3);

        const bool fits = mib(run.peakKiB()) < BudgetMiB;
        const bool passed = !run.failed() && same && fits;
        std::printf("RESULT size_mib=%lld bytes=%lld %s steps=%s peak_vmhwm_mib=%.0f "
                    "under_%.0f_mib=%s\n",
                    static_cast<long long>(sizeMiB), static_cast<long long>(made.bytes),
                    passed ? "PASS" : "FAIL", !run.failed() && same ? "ok" : "failed",
                    mib(run.peakKiB()), BudgetMiB, fits ? "yes" : "no");
        std::fflush(stdout);
        result = passed ? 0 : 1;
    }
    QFile::remove(path);
    g_bigFile[0] = '\0';
    return result;
}
