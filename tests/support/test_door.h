#pragma once
// A door on the fake platform, set up as OpenDoor leaves a session, with
// ways to look at what each side saw.

#include <functional>
#include <optional>
#include <string>

#include "kit/session/door.h"
#include "tests/support/fake_platform.h"

namespace kit::testing {

class TestDoor {
public:
    TestDoor();

    // A local call: no port, 500 minutes, the given graphics mode.
    void StartLocal(float graphics = 1);
    // A remote call on port 1 at 38400 through the memory line.
    void StartRemote(float graphics = 1);

    MemoryLine& Caller() { return os.Line(1); }
    // Every byte the caller received since the last call of this.
    std::string TakeReceived();
    // The caller types these bytes now.
    void CallerTypes(std::string_view bytes) { Caller().Feed(bytes); }
    // The sysop types these keys now.
    void SysopTypes(std::string_view keys) { os.console.TypeText(keys); }

    // Row `row` (1-based) of the local screen, trailing blanks removed.
    std::string Row(int row) const;
    // The attribute of the local cell at row and column (1-based).
    int Attribute(int row, int column) const;
    char Character(int row, int column) const;

    // Runs the body; the exit code when the door ended inside it (closed the
    // way the door closes a call that ends so), nothing when the body returned.
    std::optional<int> Run(const std::function<void()>& body);

    FakePlatform os;
    Door door{os};
    DoorSession& s = door.Session;
};

}  // namespace kit::testing
