#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Splits a source file into lines the way the loader reads it, chunk by chunk:
// - a line ends at LF, at CR, or at the pair CR LF, which is one line end;
// - a byte 26 (Ctrl+Z) ends the file: nothing after it is read;
// - a line end at the very end of the file adds no empty line;
// - an empty file still gives one empty line.
// Bytes are otherwise taken as they are. The lines come out with every line followed by LF.
class LineSplitter {
public:
    // The complete lines found in this chunk (and left over from earlier ones).
    QByteArray feed(QByteArrayView chunk);
    // The last line at the end of the file, if any; one empty line when the file gave none.
    QByteArray finish();
    // A byte 26 was met: the caller stops reading.
    bool atEndMark() const { return m_endMark; }

private:
    QByteArray m_partial;     // the unfinished line carried to the next chunk
    bool m_pendingCr = false; // the last chunk ended with a CR: an LF next belongs to it
    bool m_endMark = false;
    bool m_sawLine = false;
};
