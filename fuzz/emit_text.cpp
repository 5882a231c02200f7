// Text with @X colour codes and @-macros as a door shows it: VisibleText,
// DoorPrint and EmitText of the bytes, in plain and ANSI, on a local and on a
// remote call. The first byte chooses DoorPrint's colour (bits 0-3), whether
// the text is centred (bit 4), the bell (bit 5) and the line ends (bits 6-7).
// Both sides have keys enough to answer the pauses of @MORE@ and @WAIT@.

#include <string>

#include "fuzz/support/fuzz_target.h"
#include "kit/terminal/output.h"
#include "tests/support/test_door.h"

namespace {

const std::string kKeys(64, '\r');

void Show(std::string_view text, unsigned choice, float graphics, bool remote) {
    kit::testing::TestDoor t;
    if (remote) {
        t.StartRemote(graphics);
        t.CallerTypes(kKeys);
    } else {
        t.StartLocal(graphics);
    }
    t.SysopTypes(kKeys);
    try {
        t.Run([&] {
            kit::VisibleText(t.door, text);
            if (choice & 16) kit::CentreNext(t.door, text);
            kit::DoorPrint(t.door, text, (choice & 32) ? 1 : 0, static_cast<float>(choice >> 6),
                           static_cast<float>(choice & 15));
            kit::EmitText(t.door, text);
        });
    } catch (const kit::testing::FakeStall&) {
        // Out of keys: the pauses wanted more than the script holds.
    }
    if (remote) t.TakeReceived();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::fuzz::FuzzInput input(data, size);
    const unsigned choice = input.Byte();
    for (const float graphics : {0.0f, 1.0f}) {
        for (const bool remote : {false, true})
            Show(input.Rest(), choice, graphics, remote);
    }
    return 0;
}
