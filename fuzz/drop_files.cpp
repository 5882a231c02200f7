// The drop-file readers and writers: the first byte chooses the kind, the
// rest is the drop file. The reader takes it (or ends the program, as a
// board's broken file may make it), then the writer gives it back.

#include <string_view>

#include "fuzz/support/fuzz_target.h"
#include "kit/session/drop_files.h"
#include "tests/support/test_door.h"

namespace {

constexpr std::string_view kKinds[] = {"PCB14",   "PCB121", "PCB122", "DOORSYS",
                                       "WILDCAT", "RBBS",   "DOOR32", "DOORDROP"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::fuzz::FuzzInput input(data, size);
    kit::testing::TestDoor t;
    t.s.DropFileKind = kKinds[input.Byte() % std::size(kKinds)];
    kit::fuzz::Scratch().WriteFile("drop.fil", input.Rest());
    t.s.DropFilePath = kit::fuzz::Scratch().Path("drop.fil").string();
    try {
        t.Run([&] {
            kit::LineRequest line;
            kit::ReadDropFile(t.door, line);
            kit::WriteDropFileBack(t.door);
        });
    } catch (const kit::testing::FakeStall&) {
        // A start-up message waiting for the sysop's key.
    }
    return 0;
}
