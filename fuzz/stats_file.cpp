// kv.dat, the game's statistics file, as a session reads and rewrites it: the
// rest of the input after two bytes is the file. The session opens it, finds
// the caller, closes the month when the clock shows another, shows a view,
// counts a game and builds the bulletin.
//
// First byte: the month on the clock (bits 0-3, taken modulo 12), the
// caller's name (bits 4-5), the view (bits 6-7: the caller's statistics, or
// the hall of fame by month, all-time or file order). Second byte: the score
// of the game, counted when above 22 as the game counts it.

#include <string>
#include <string_view>

#include "doors/kv/bulletin.h"
#include "doors/kv/month_rollover.h"
#include "doors/kv/player_stats.h"
#include "doors/kv/record_game.h"
#include "doors/kv/views.h"
#include "fuzz/support/fuzz_target.h"
#include "tests/support/test_door.h"

namespace {

constexpr const char* kNames[] = {"JOHN SMITH", "MARY JONES", "BARTHOLOMEW QUIGLEY-SMYTHE", ""};
constexpr const char* kHallOrder[] = {"1", "2", "\r"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::fuzz::FuzzInput input(data, size);
    const unsigned choice = input.Byte();
    const int score = static_cast<int>(input.Byte());
    const kit::testing::TempDir& scratch = kit::fuzz::Scratch();
    scratch.WriteFile("kv.dat", input.Rest());

    kit::testing::TestDoor t;
    t.os.clock.Set(2026, 1 + static_cast<int>(choice & 15) % 12, 15, 12, 0, 0);
    t.StartLocal(1);
    t.s.UserName = kNames[(choice >> 4) & 3];
    const unsigned view = choice >> 6;
    if (view > 0) t.SysopTypes(kHallOrder[view - 1]);
    t.SysopTypes(std::string(16, '\r'));
    try {
        t.Run([&] {
            kv::Stats stats(t.door);
            kv::OpenStatsFile(t.door, stats, scratch.Path().string() + "/");
            kv::FindPlayer(t.door, stats);
            kv::MonthRollover(t.door, stats);
            if (view == 0) {
                kv::ShowMyStats(t.door, stats);
            } else {
                kv::ShowHallOfFame(t.door, stats);
            }
            if (score > kv::kCountedAbove) {
                kv::ShowGameReport(t.door, stats, kv::RecordGame(t.door, stats, score));
            }
            kv::BulletinText(stats.Header, kv::AllTimeTopTen(stats), kv::MonthTopTenOf(stats));
        });
    } catch (const kit::testing::FakeStall&) {
        // A pause that wanted more keys than were typed.
    }
    return 0;
}
