// The mapping of native names to texts and back: no name is lost, and no text reaches a name
// that reads as another text.
#include "FuzzSupport.h"

#include "platform/NativeName.h"

#include <QString>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Bytes as a name: back to the same bytes.
    const QString text = NativeName::decode(bytes);
    FUZZ_CHECK(NativeName::encodeText(text) == bytes.toByteArray());
    if (!bytes.contains('\0'))
        FUZZ_CHECK(NativeName::encode(text) == bytes.toByteArray());

    // The same bytes as UTF-16 units, any text at all: a name it stands for reads as it.
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size_t(units.size()) * sizeof(QChar));
    if (const auto name = NativeName::encode(units))
        FUZZ_CHECK(NativeName::decode(*name) == units);
    return 0;
}
