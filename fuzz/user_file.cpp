// The message door's user file, of whatever kind its bytes make it (a
// board's user file, a list, 256-byte records). First byte: bit 0 lets
// users be found by alias, bit 1 searches aliases. Then a line the caller
// types, the rest the file.
//
// A file read gives users with numbers from 1 up, each of whose names is
// found at a user that holds the same name (or alias) in some case of its
// letters; then the caller types the line as a recipient and as a search
// text.

#include <optional>
#include <string>
#include <string_view>

#include "doors/ft/flitnote_state.h"
#include "doors/ft/recipients.h"
#include "doors/ft/search.h"
#include "doors/ft/user_base.h"
#include "doors/ft/users.h"
#include "fuzz/support/fuzz_target.h"
#include "kit/base/text.h"
#include "tests/support/test_door.h"

namespace {

bool Holds(const ft::BoardUser& user, const std::string& name, bool byAlias) {
    const std::string wanted = kit::UpperCase(name);
    return kit::UpperCase(user.Name) == wanted || (byAlias && kit::UpperCase(user.Alias) == wanted);
}

void CheckEveryNameIsFound(const ft::FtState& state) {
    std::string why;
    const std::optional<ft::UserBase> base = ft::ReadUserBase(
        state.UserFilePath, [] { return false; }, why);
    if (!base) {
        if (why.empty()) kit::fuzz::Broken("a file not read without a reason");
        return;
    }
    for (const ft::BoardUser& user : base->Users) {
        if (user.Number < 1) kit::fuzz::Broken("a user numbered below 1");
        if (user.Name.empty()) continue;
        const int found = ft::FindUser(base->Users, user.Name, state.AliasSwitch);
        bool held = false;
        for (const ft::BoardUser& other : base->Users)
            held = held || (other.Number == found && Holds(other, user.Name, state.AliasSwitch));
        if (!held) kit::fuzz::Broken("FindUser answered a number whose user lacks the name");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::fuzz::FuzzInput input(data, size);
    const unsigned choice = input.Byte();
    const std::string_view rest = input.Rest();
    const std::size_t lineEnd = rest.find('\n');
    const std::string typed(rest.substr(0, lineEnd));
    const std::string_view file =
        lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);

    const kit::testing::TempDir& scratch = kit::fuzz::Scratch();
    scratch.WriteFile("users", file);
    ft::FtState state;
    state.UserFilePath = scratch.Path("users").string();
    state.AliasSwitch = (choice & 1) != 0;
    for (int c = 32; c <= 255; ++c)
        state.PrintableKeys += static_cast<char>(c);
    CheckEveryNameIsFound(state);

    kit::testing::TestDoor t;
    t.StartLocal(1);
    // A recipient, the end of the list; the kind of search, the search text,
    // and answers enough for every full screen of matches.
    t.SysopTypes(typed + "\r\r");
    if (state.AliasSwitch) t.SysopTypes((choice & 2) ? "A" : "N");
    t.SysopTypes(typed + "\r" + std::string(64, 'Y'));
    try {
        t.Run([&] {
            ft::EnterRecipients(t.door, state);
            ft::SearchUsers(t.door, state);
        });
    } catch (const kit::testing::FakeStall&) {
        // The caller's line held a key that asks for more than was typed.
    }
    return 0;
}
