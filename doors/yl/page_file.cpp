#include "doors/yl/page_file.h"

#include "kit/platform/os/files.h"
#include "kit/session/door_log.h"
#include "kit/terminal/batch_allowance.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"
#include "kit/terminal/print_lines.h"

namespace yl {
namespace {

constexpr int kPageLines = 22;
// Far enough below a page that no further question comes.
constexpr int kContinuous = -20000;

bool IsPageKey(const std::string& key) {
    return key.size() == 1 && std::string_view("YyNnCc\r").find(key[0]) != std::string_view::npos;
}

// The page question; the key that answered it.
char AskAtPage(kit::Door& door) {
    kit::DoorPrint(door, "more...[", 0, 0, 14);
    kit::DoorPrint(door, "Y", 0, 0, 10);
    kit::DoorPrint(door, "]es, (n)o, (c)ontinuous ", 0, 0, 14);
    std::string key;
    do {
        key = kit::AwaitKey(door);
    } while (!IsPageKey(key));
    return key[0];
}

}  // namespace

void PageFile(kit::Door& door, const std::string& path) {
    kit::ClearScreen(door);
    // The story and the log are shown to callers: never another file that
    // a link in the data directory points at.
    kit::LineReader file(path, kit::Links::Refuse);
    if (!file.IsOpen()) {
        kit::LogEvent(door, "Could not show " + kit::WithReason(path, file.Why()));
        kit::DoorPrint(door, door.Session.FileNotFoundText, 1, 1, 12);
        return;
    }
    kit::BatchAllowance allowance;
    std::string batch;
    batch.reserve(kit::BatchAllowance::kLargest);
    std::string_view next;
    // The lines shown since the last question: it comes after a full page,
    // never after the file's last line.
    int count = 0;
    while (file.Peek(next)) {
        if (next.find('@') != std::string_view::npos) {
            // Its codes may reach into the next line: shown on its own.
            std::string line;
            file.Next(line);
            kit::DoorPrint(door, line, 0, 1, 11);
            ++count;
        } else {
            const std::size_t most = allowance.Most(door);
            batch.clear();
            count += file.AppendLines(batch, most, kPageLines - count, '@');
            kit::DoorPrintLines(door, batch, 11);
            allowance.Shown(door, most);
        }
        if (count != kPageLines || !file.Peek(next)) continue;

        const char key = AskAtPage(door);
        count = key == 'C' || key == 'c' ? kContinuous : 0;
        kit::EraseLine(door);
        if (key == 'N' || key == 'n') return;
    }
}

}  // namespace yl
