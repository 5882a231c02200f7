#include "kit/terminal/screen_save.h"

#include <cstdint>
#include <string>

#include "kit/platform/os/files.h"

namespace kit {
namespace {

// GW40.BSV: the video segment the cells came from (2 bytes, little-endian),
// the cursor row and column (1 byte each, 0-based), then 80 x 25 cells of
// character and attribute, row by row. The local screen is the only video
// memory there is, so the restore puts the cells back there.
constexpr std::size_t kHeader = 4;
constexpr std::size_t kCellBytes = kScreenRows * kScreenColumns * 2;

}  // namespace

void SaveScreen(Door& door) {
    const ScreenImage& image = door.Screen.Image();
    std::string bytes;
    bytes.reserve(kHeader + kCellBytes);
    const std::uint16_t segment = door.Session.VideoSegment;
    bytes += static_cast<char>(segment & 0xFF);
    bytes += static_cast<char>(segment >> 8);
    bytes += static_cast<char>(image.CursorRow);
    bytes += static_cast<char>(image.CursorColumn);
    for (const ScreenCell& cell : image.Cells) {
        bytes += static_cast<char>(cell.Character);
        bytes += static_cast<char>(cell.Attribute);
    }
    ReplaceWhole(kScreenSaveFile, bytes);
}

void RestoreScreen(Door& door) {
    const auto bytes = ReadWholeFile(kScreenSaveFile);
    RemoveFile(kScreenSaveFile);
    if (!bytes || bytes->size() != kHeader + kCellBytes) return;
    ScreenImage image = door.Screen.Image();
    image.CursorRow = static_cast<unsigned char>((*bytes)[2]);
    image.CursorColumn = static_cast<unsigned char>((*bytes)[3]);
    for (std::size_t i = 0; i < image.Cells.size(); ++i) {
        image.Cells[i].Character = static_cast<std::uint8_t>((*bytes)[kHeader + 2 * i]);
        image.Cells[i].Attribute = static_cast<std::uint8_t>((*bytes)[kHeader + 2 * i + 1]);
    }
    door.Screen.RestoreImage(image);
}

}  // namespace kit
