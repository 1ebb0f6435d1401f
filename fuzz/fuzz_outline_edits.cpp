// The outline kept up to date edit by edit: a text and a sequence of actions of one to three
// changes each, the entries after every action set against a scan of the whole text.
//
// Also built with the region found again one byte short at either end, where the run must
// find a difference: `tools/dev fuzz` checks that it does.
#include "FuzzSupport.h"

#include "support/FollowedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    FollowedText followed(input.part());
    // Each change: a position, a count of bytes removed, the bytes inserted; a zero byte ends
    // the action.
    while (true) {
        const uint8_t changes = input.byte();
        if (changes == 0)
            break;
        for (int c = 0; c < 1 + changes % 3; ++c) {
            const qsizetype text = followed.text().size();
            const qsizetype position =
                text > 0 ? (input.byte() << 8 | input.byte()) % (text + 1) : 0;
            const qsizetype removed = input.byte() % 16;
            followed.change(position, removed, input.part(24));
        }
        followed.follow();
        const QString difference = followed.differenceFromWholeScan();
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(difference));
            FUZZ_CHECK(difference.isEmpty());
        }
    }
    return 0;
}
