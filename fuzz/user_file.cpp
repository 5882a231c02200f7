// The message door's user file: 256-byte records, the name at byte 0 and
// the alias at byte 200. First byte: bit 0 lets users be found by alias,
// bit 1 searches aliases. Then a line the caller types, the rest the file.
//
// Every record's name must be found at that record or an earlier one that
// holds the same name (or alias); then the caller types the line as a
// recipient and as a search text.

#include <string>
#include <string_view>

#include "doors/ft/flitnote_state.h"
#include "doors/ft/recipients.h"
#include "doors/ft/search.h"
#include "doors/ft/users.h"
#include "fuzz/support/fuzz_target.h"
#include "tests/support/test_door.h"

namespace {

void CheckEveryNameIsFound(const ft::FtState& state, std::size_t fileSize) {
    ft::UserFile users(state.UserFilePath);
    if (users.Count() != static_cast<int>(fileSize / ft::kUserRecordSize)) {
        kit::fuzz::Broken("the record count is not the whole records of the file");
    }
    for (int number = 1; number <= users.Count(); ++number) {
        const ft::UserRecord user = users.Read(number);
        const int found = ft::FindUser(state, user.Name);
        if (user.Name.empty() ? found != 0 : found < 1 || found > number) {
            kit::fuzz::Broken("a user's name is not found at or before the user's record");
        }
        if (found == 0) continue;
        const ft::UserRecord match = users.Read(found);
        if (match.Name != user.Name && !(state.AliasSwitch && match.Alias == user.Name)) {
            kit::fuzz::Broken("FindUser answered a record that does not hold the name");
        }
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
    CheckEveryNameIsFound(state, file.size());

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
