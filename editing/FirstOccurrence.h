#pragma once

#include <QByteArrayView>

// The 0-based index of the first occurrence of the pattern in the text, exact and byte by byte,
// or -1 when the pattern is empty or does not occur.
//
// The search takes time linear in the sizes of text and pattern together, also for patterns
// that nearly match everywhere (an outline entry can be megabytes of "def def def ...").
qsizetype firstOccurrence(QByteArrayView text, QByteArrayView pattern);
