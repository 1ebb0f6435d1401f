// Find and Replace: the word, the replacement and the text all come from the input; on short
// texts the results must be those of the step-by-step algorithms.
#include "FuzzSupport.h"

#include "editing/WordCascade.h"
#include "support/LiteralSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const QByteArray word = input.part(16);
    const QByteArray replacement = input.part(16);
    const qsizetype caretByte = input.byte();
    const QByteArray text = input.rest();
    const qsizetype caret = text.isEmpty() ? 0 : caretByte % (text.size() + 1);

    const std::vector<qsizetype> positions = positionsRemovingLeftmost(text, word);
    // The program's own budget is a second of work: an input that never settles would time out.
    constexpr qsizetype Budget = qsizetype(1) << 20;
    const ReplacedText replaced = replaceLeftmostRepeatedly(text, word, replacement, caret, Budget);
    FUZZ_CHECK(replaced.caret >= 0 && replaced.caret <= replaced.text.size());
    FUZZ_CHECK(replaced.replacements >= 0);
    const ReplacedText eachOnce = replaceEachOnce(text, word, replacement, caret);
    FUZZ_CHECK(eachOnce.caret >= 0 && eachOnce.caret <= eachOnce.text.size());
    if (!replaced.settled)
        FUZZ_CHECK(replaced.text == eachOnce.text);
    FUZZ_CHECK(replaced.budgetRanOut == (!replaced.settled && !replacement.contains(word)));

    if (text.size() > 64)
        return 0;
    QList<qsizetype> found(positions.begin(), positions.end());
    found.append(0);
    FUZZ_CHECK(found == literalFind(text, word));

    // The literal replacing may go on for ever; where it ends, the cascade must agree.
    if (const auto literal = literalReplace(text, word, replacement, 2000)) {
        FUZZ_CHECK(replaced.settled);
        FUZZ_CHECK(replaced.text == *literal);
    }
    return 0;
}
