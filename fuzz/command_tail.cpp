// Start-up from the command tail and the configuration file: the first line
// of the input is the command tail after the file's name, the rest is the
// file. OpenDoor runs on the fake platform with the local log-on's answers
// typed; it either opens the session or ends the program with a message.
//
// The drop file the configuration names is looked for in a board directory
// of the scratch space, where a DOOR32.SYS of a telnet caller stands under
// that name; a name with a directory in it, which could reach any file or
// device of the machine, is passed over.

#include <string>
#include <string_view>

#include "fuzz/support/fuzz_target.h"
#include "kit/session/door.h"
#include "kit/session/open_door.h"
#include "kit/terminal/ending/run_door.h"
#include "tests/support/fake_platform.h"

namespace {

constexpr std::string_view kDropFile =
    "2\r\n5\r\n38400\r\nBoard\r\n17\r\nJohn Smith\r\nJJ\r\n100\r\n45\r\n1\r\n3\r\n";

bool IsBareName(std::string_view name) {
    return name.size() <= 64 && name.find_first_of(std::string_view("/\\\0", 3)) == name.npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t tailEnd = bytes.find('\n');
    if (tailEnd == std::string_view::npos) return 0;
    const std::string_view tail = bytes.substr(0, tailEnd);
    const std::string_view config = bytes.substr(tailEnd + 1);
    std::string_view dropName = config.substr(0, config.find('\n'));
    if (dropName.ends_with('\r')) dropName.remove_suffix(1);
    if (!IsBareName(dropName)) return 0;

    const kit::testing::TempDir& scratch = kit::fuzz::Scratch();
    const std::string board = scratch.Path("board").string() + "/";
    if (dropName != "" && dropName != "." && dropName != "..") {
        scratch.WriteFile("board/" + std::string(dropName), kDropFile);
    }
    scratch.WriteFile("door.cfg", board + std::string(config));

    kit::testing::FakePlatform os;
    kit::Door door{os};
    const std::string commandTail = scratch.Path("door.cfg").string() + " " + std::string(tail);
    os.console.TypeText("JOHN SMITH\rY\r");
    try {
        // A start-up failure ends the part with its message on the local screen.
        kit::RunUntilEnd(door, [&] {
            kit::ConfigFile config = kit::OpenDoor(door, commandTail);
            while (kit::ReadConfigLine(config)) {
            }
            kit::CloseConfig(config);
        });
    } catch (const kit::testing::FakeStall&) {
        // The log-on asked for more than the typed answers.
    }
    return 0;
}
