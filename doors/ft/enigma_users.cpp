#include "doors/ft/enigma_users.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <memory>

#include "doors/ft/user_fields.h"
#include "kit/base/cp437.h"
#include "kit/base/utf8.h"
#include "kit/platform/os/files.h"

namespace ft {
namespace {

constexpr std::string_view kHeader{"SQLite format 3\0", 16};
// Bytes 18 and 19 of the header, the versions to write and to read with: 2
// for a database in WAL mode.
constexpr std::size_t kWriteVersion = 18, kReadVersion = 19;
constexpr char kWal = 2;

constexpr const char* kUsersQuery =
    "SELECT u.id, u.user_name,"
    " (SELECT prop_value FROM user_property WHERE user_id = u.id AND prop_name = 'real_name'),"
    " (SELECT prop_value FROM user_property"
    "  WHERE user_id = u.id AND prop_name = 'account_status')"
    " FROM user AS u ORDER BY u.id";

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinishStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinishStatement>;

int OnBusy(void* wait, int) {
    return (*static_cast<const BusyWait*>(wait))() ? 1 : 0;
}

// The path as a URI's path: every byte but the plain ones percent-encoded.
std::string UriPath(std::string_view path) {
    std::string uri;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri;
}

// A WAL database with no -wal file beside it has nothing pending: read as
// immutable, it needs no -shm file, which a read-only opening would make.
std::string OpeningName(const std::string& path, std::string_view bytes) {
    const bool wal =
        bytes.size() > kReadVersion && bytes[kWriteVersion] == kWal && bytes[kReadVersion] == kWal;
    if (wal && !kit::PathExists(path + "-wal")) return "file:" + UriPath(path) + "?immutable=1";
    return "file:" + UriPath(path);
}

// The board keeps its texts in UTF-8; the door's are CP437.
std::string AsCp437(const unsigned char* text) {
    std::string out;
    if (text == nullptr) return out;
    std::string_view rest(reinterpret_cast<const char*>(text));
    while (!rest.empty()) {
        const kit::Utf8Char c = kit::DecodeUtf8(rest);
        if (c.Status != kit::Utf8Status::Complete) {
            out += '?';
            rest.remove_prefix(1);
            continue;
        }
        out += static_cast<char>(kit::UnicodeToCp437(c.CodePoint).value_or('?'));
        rest.remove_prefix(c.Length);
    }
    return out;
}

bool MayLogOn(const unsigned char* status) {
    const std::string value = status == nullptr ? "" : reinterpret_cast<const char*>(status);
    return value.empty() || value == "2" || value == "3";
}

void AddUser(UserBase& base, sqlite3_stmt* row) {
    const sqlite3_int64 id = sqlite3_column_int64(row, 0);
    if (id <= 0 || id > INT_MAX) {
        base.Notes.push_back("a user's id " + std::to_string(id) + " is out of range");
        return;
    }
    const int number = static_cast<int>(id);
    BoardUser user{number, AsCp437(sqlite3_column_text(row, 2)),
                   AsCp437(sqlite3_column_text(row, 1))};
    if (!IsNameText(user.Name) || !IsNameText(user.Alias)) {
        SkipEntry(base, "user", number, "holds control characters in a name");
    } else if (MayLogOn(sqlite3_column_text(row, 3))) {
        base.Users.push_back(std::move(user));
    }
}

}  // namespace

bool IsSqliteDatabase(std::string_view bytes) {
    return bytes.starts_with(kHeader);
}

std::optional<UserBase> ReadEnigmaUsers(const std::string& path, std::string_view bytes,
                                        const BusyWait& wait, std::string& why) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(OpeningName(path, bytes).c_str(), &opened,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const Database db(opened);
    if (status != SQLITE_OK) {
        why = std::string("could not be opened as a database: ") + sqlite3_errstr(status);
        return std::nullopt;
    }
    sqlite3_busy_handler(db.get(), OnBusy, const_cast<BusyWait*>(&wait));
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), kUsersQuery, -1, &prepared, nullptr) != SQLITE_OK) {
        why =
            std::string("could not be read as ENiGMA's user database: ") + sqlite3_errmsg(db.get());
        return std::nullopt;
    }
    const Statement query(prepared);
    UserBase base;
    for (;;) {
        const int step = sqlite3_step(query.get());
        if (step == SQLITE_DONE) return base;
        if (step != SQLITE_ROW) {
            why = std::string("could not be read: ") + sqlite3_errmsg(db.get());
            return std::nullopt;
        }
        AddUser(base, query.get());
    }
}

}  // namespace ft
