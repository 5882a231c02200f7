#include "doors/ft/user_base.h"

#include <filesystem>
#include <string_view>

#include "doors/ft/listed_users.h"
#include "doors/ft/synchronet_users.h"
#include "doors/ft/user_records.h"
#include "doors/ft/wwiv_users.h"
#include "kit/platform/os/board_file.h"
#include "kit/platform/os/files.h"

namespace ft {
namespace {

// The file as read, and what a kind may need beside its bytes.
struct BaseFile {
    const std::string& Path;  // resolved
    std::string_view Bytes;
    const BusyWait& Wait;
};

// A file of the board's folder beside the one read, when it is there.
std::optional<std::string> Beside(const BaseFile& file, std::string_view name) {
    const std::string folder = std::filesystem::path(file.Path).parent_path().string();
    std::string why;
    return kit::ReadBoardFile(kit::JoinPath(folder, name), why, nullptr, kUserBaseMost);
}

// Synchronet keeps user.tab beside name.dat, and only user.tab marks the
// inactive users and holds the real names.
std::optional<UserBase> ReadNameDat(const BaseFile& file, std::string&) {
    const std::optional<std::string> table = Beside(file, kSynchronetUserTabName);
    if (table && IsSynchronetUserTab(*table)) return ReadSynchronetUserTab(*table);
    return ReadSynchronetNameDat(file.Bytes);
}

struct Kind {
    bool (*Recognise)(std::string_view bytes);
    std::optional<UserBase> (*Read)(const BaseFile& file, std::string& why);
};

// In the order they are tried: each kind's marks are ones the later kinds'
// files cannot have.
const Kind kKinds[] = {
    {IsSqliteDatabase,
     [](const BaseFile& file, std::string& why) {
         return ReadEnigmaUsers(file.Path, file.Bytes, file.Wait, why);
     }},
    {IsSynchronetUserTab,
     [](const BaseFile& file, std::string&) {
         return std::optional(ReadSynchronetUserTab(file.Bytes));
     }},
    {IsSynchronetNameDat, ReadNameDat},
    {IsWwivUserLst,
     [](const BaseFile& file, std::string&) {
         return std::optional(ReadWwivUserLst(file.Bytes, Beside(file, kWwivNamesName)));
     }},
    {IsWwivNamesLst, [](const BaseFile& file,
                        std::string&) { return std::optional(ReadWwivNamesLst(file.Bytes)); }},
    {IsUserList,
     [](const BaseFile& file, std::string&) { return std::optional(ReadUserList(file.Bytes)); }},
    {IsUserRecords,
     [](const BaseFile& file, std::string&) { return std::optional(ReadUserRecords(file.Bytes)); }},
};

}  // namespace

std::optional<UserBase> ReadUserBase(const std::string& path, const BusyWait& wait,
                                     std::string& why) {
    std::string resolved;
    const std::optional<std::string> bytes =
        kit::ReadBoardFile(path, why, &resolved, kUserBaseMost);
    if (!bytes) return std::nullopt;
    if (bytes->empty()) {
        why = "is empty";
        return std::nullopt;
    }
    const BaseFile file{resolved, *bytes, wait};
    for (const Kind& kind : kKinds) {
        if (kind.Recognise(*bytes)) return kind.Read(file, why);
    }
    why =
        "is none of the user files the door reads (Synchronet's user.tab or name.dat, WWIV's "
        "user.lst or names.lst, ENiGMA's user database, a list of numbers, TABs and names, or "
        "256-byte records)";
    return std::nullopt;
}

}  // namespace ft
