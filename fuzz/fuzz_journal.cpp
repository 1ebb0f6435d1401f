// The recovery journal's reader, and the organizer table kept in one: any file either is
// refused or gives a journal that is written and read back unchanged.
#include "FuzzSupport.h"

#include "organizer/GridJournal.h"
#include "workspace/Journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Journal::Problem problem{};
    const std::optional<Journal> journal = Journal::parse(bytes, &problem);
    FUZZ_CHECK(journal.has_value() == (problem == Journal::Problem::None));
    if (!journal)
        return 0;
    const QByteArray again = journal->header(journal->body.size()) + journal->body;
    Journal::Problem againProblem{};
    const std::optional<Journal> reread = Journal::parse(again, &againProblem);
    FUZZ_CHECK(reread && reread->kind == journal->kind && reread->owner == journal->owner &&
               reread->written == journal->written && reread->currentFile == journal->currentFile &&
               reread->saveTarget == journal->saveTarget && reread->lineEnd == journal->lineEnd &&
               reread->body == journal->body);

    if (const std::optional<GridCells> cells = GridJournal::decode(journal->body))
        FUZZ_CHECK(GridJournal::decode(GridJournal::encode(*cells)) == cells);
    return 0;
}
