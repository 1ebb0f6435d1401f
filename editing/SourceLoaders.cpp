#include "editing/SourceLoaders.h"

#include "editing/LineEnds.h"
#include "editing/LineSplitter.h"
#include "editing/SourceEditor.h"

#include <QIODevice>

namespace SourceLoaders {

bool readInChunks(SourceEditor& editor, QIODevice& file)
{
    editor.reserveBytes(file.size());
    LineSplitter splitter;
    constexpr qint64 ChunkSize = 1 << 20;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    while (!splitter.atEndMark()) {
        const qint64 got = file.read(chunk.data(), ChunkSize);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        editor.appendLines(splitter.feed(QByteArrayView(chunk.constData(), got)));
        // A text the editor could not hold is not read on to its end.
        if (editor.allocationFailed())
            return true;
    }
    editor.appendLines(splitter.finish());
    return true;
}

void loadWhole(SourceEditor& editor, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        editor.clearLines();
    else
        editor.setWholeText(LineEnds::withoutFinalEnd(bytes));
    editor.setSaveLineEnd(bytes.contains("\r\n") ? QByteArrayLiteral("\r\n")
                                                 : QByteArrayLiteral("\n"));
}

} // namespace SourceLoaders
