// The source-file loaders: the chunked line splitter behind Open and the command-line file,
// the whole load through the file commands into an editor, and the project browser's
// whole-file load.
#include "FuzzSupport.h"

#include "editing/FileCommands.h"
#include "editing/LineSplitter.h"
#include "editing/SourceEditor.h"
#include "editing/SourceLoaders.h"
#include "projects/ProjectBrowser.h"
#include "support/QuietWindow.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

namespace {

// The lines as read in one pass over the bytes: LF, CR and CR LF end a line, a final line end
// adds no line, an empty input is one empty line; with `endMark` a byte 26 ends the input.
QList<QByteArray> plainLines(QByteArrayView bytes, bool endMark)
{
    QList<QByteArray> lines;
    QByteArray line;
    bool open = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (endMark && c == 26)
            break;
        if (c == '\r' || c == '\n') {
            lines.append(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open || lines.isEmpty())
        lines.append(line);
    return lines;
}

QByteArray terminated(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + '\n';
    return out;
}

struct Loader {
    TestDrive drive;
    SourceEditor editor;
    Document document;
    Settings settings;
    QuietWindow window;
    FileCommands files{editor, document, drive.platform, window};
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Loader loader;
    FuzzInput input(data, size);
    const qsizetype chunkSize = 1 + input.byte() % 64;
    const QByteArray bytes = input.rest();
    const QList<QByteArray> expected = plainLines(bytes, true);

    // Any cut into chunks gives the lines of the whole.
    LineSplitter splitter;
    QByteArray split;
    for (qsizetype at = 0; at < bytes.size() && !splitter.atEndMark(); at += chunkSize)
        split +=
            splitter.feed(QByteArrayView(bytes).sliced(at, qMin(chunkSize, bytes.size() - at)));
    split += splitter.finish();
    FUZZ_CHECK(split == terminated(expected));

    const QString path = QStringLiteral("C:\\src\\input.py");
    loader.drive.write(path, bytes);
    loader.files.loadSourceFile(path);
    FUZZ_CHECK(loader.editor.lines() == expected);

    // The project browser's load leaves no line at all for an empty file.
    SourceLoaders::loadWhole(loader.editor, bytes);
    FUZZ_CHECK(loader.editor.lines() ==
               (bytes.isEmpty() ? QList<QByteArray>() : plainLines(bytes, false)));
    return 0;
}
