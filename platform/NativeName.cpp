#include "platform/NativeName.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

constexpr char16_t FirstEscape = 0xDC80; // stands for the byte 0x80
constexpr char16_t LastEscape = 0xDCFF;  // for 0xFF

bool isContinuation(quint8 byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, and its code point; 0 when the byte there
// starts none. Overlong forms, encoded surrogates and code points past U+10FFFF are not valid:
// a surrogate read from a name would be taken for an escaped byte.
int sequenceAt(QByteArrayView bytes, qsizetype at, char32_t& point)
{
    const auto byte = [&](qsizetype i) { return quint8(bytes[at + i]); };
    const qsizetype left = bytes.size() - at;
    const quint8 lead = byte(0);
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    int length = 0;
    quint8 low = 0x80; // the range of the second byte, narrower after some leads
    quint8 high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90; // no overlong form
        else if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (left < length || byte(1) < low || byte(1) > high)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    return length;
}

void appendUtf8(QByteArray& out, char32_t point)
{
    if (point < 0x80) {
        out.append(char(point));
    } else if (point < 0x800) {
        out.append(char(0xC0 | (point >> 6)));
        out.append(char(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.append(char(0xE0 | (point >> 12)));
        out.append(char(0x80 | ((point >> 6) & 0x3F)));
        out.append(char(0x80 | (point & 0x3F)));
    } else {
        out.append(char(0xF0 | (point >> 18)));
        out.append(char(0x80 | ((point >> 12) & 0x3F)));
        out.append(char(0x80 | ((point >> 6) & 0x3F)));
        out.append(char(0x80 | (point & 0x3F)));
    }
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (quint8(c) >= 0x80)
            return false;
    }
    return true;
}

enum class Strays { Refused, Replaced };

// The bytes of a text, escapes turned back into their bytes. A lone surrogate that is no
// escape ends the encoding (nothing) or is written as U+FFFD. `escaped` tells whether any
// escape was met.
std::optional<QByteArray> toBytes(QStringView text, Strays strays, bool& escaped)
{
    escaped = false;
    // Most texts hold no surrogate at all, and Qt's own conversion is many times faster.
    if (std::none_of(text.begin(), text.end(),
                     [](QChar unit) { return QChar::isSurrogate(unit.unicode()); }))
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (!QChar::isSurrogate(unit)) {
            appendUtf8(out, unit);
            continue;
        }
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit >= FirstEscape && unit <= LastEscape) {
            out.append(char(unit - 0xDC00));
            escaped = true;
        } else if (strays == Strays::Replaced) {
            appendUtf8(out, QChar::ReplacementCharacter);
        } else {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

namespace NativeName {

QString decode(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t point = 0;
        const int length = sequenceAt(bytes, at, point);
        if (length == 0) {
            text.append(QChar(char16_t(0xDC00 + quint8(bytes[at]))));
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(point)) {
            text.append(QChar(QChar::highSurrogate(point)));
            text.append(QChar(QChar::lowSurrogate(point)));
        } else {
            text.append(QChar(char16_t(point)));
        }
        at += length;
    }
    return text;
}

std::optional<QByteArray> encode(QStringView text)
{
    if (text.contains(QChar(u'\0')))
        return std::nullopt;
    bool escaped = false;
    auto bytes = toBytes(text, Strays::Refused, escaped);
    // Escaped bytes next to each other may spell a valid character ("\uDCC3\uDCA9" is "é"):
    // that name reads as another text, so this one names nothing.
    if (bytes && escaped && QStringView(decode(*bytes)) != text)
        return std::nullopt;
    return bytes;
}

QByteArray encodeText(QStringView text)
{
    bool escaped = false;
    return *toBytes(text, Strays::Replaced, escaped);
}

QString shown(QStringView text)
{
    QString out = text.toString();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t unit = out[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (QChar::isSurrogate(unit))
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

QStringList arguments(int argc, const char* const* argv)
{
    QStringList list;
    for (int i = 1; i < argc; ++i)
        list.append(decode(argv[i]));
    return list;
}

QString environment(const char* name)
{
    return decode(qgetenv(name));
}

QString currentDirectory()
{
    QByteArray path(4096, Qt::Uninitialized);
    while (::getcwd(path.data(), size_t(path.size())) == nullptr) {
        if (errno != ERANGE)
            return QString();
        path.resize(path.size() * 2);
    }
    return decode(path.constData());
}

} // namespace NativeName
