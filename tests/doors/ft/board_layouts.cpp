/*
 * Builds the bytes of the boards' user files from a few given values and filler, for the readers
 * to be tested on. The text records reach their fixed length by padding, the WWIV ones by writing
 * into a block of NULs at set offsets, and the database by SQL sent through Run, which throws on
 * an error.
 */
#include "tests/doors/ft/board_layouts.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ft::testing {
namespace {

void Run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is SQLite's own memory, so it is copied before sqlite3_free and the throw.
        const std::string why = error == nullptr ? "?" : error;
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + why);
    }
}

// A quote inside the text is doubled: O'Hara becomes 'O''Hara'.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::filesystem::path BoardSample(std::string_view board, std::string_view file) {
    return std::filesystem::path(__FILE__).parent_path() / "samples" / board / file;
}

std::string SynchronetRecord(int number, std::string_view alias, std::string_view name,
                             std::string_view settings) {
    std::string record = std::to_string(number) + "\t" + std::string(alias) + "\t" +
                         std::string(name) + "\tHandle\t\t\t\tmail@example.invalid\t1 Main St" +
                         "\tCity\t45420\t555-0100\t01/02/80\tM\t\tTelnet\t" +
                         std::string(settings) + "\t10b\t10\t0\t0";
    // 999 bytes and the LF make 1000. Longer input is cut without a word, so keep the fields
    // short.
    record.resize(999, '\t');
    return record + "\n";
}

std::string NameDatEntry(std::string_view alias) {
    std::string entry(alias);
    entry.resize(25, '\x03');
    return entry + "\r\n";
}

std::string WwivRecord(std::string_view name) {
    // Each field is written over as many NULs as it is long, so the size stays 1024 and a NUL ends
    // each one; the name has to stay under 165 bytes.
    std::string record(1024, '\0');
    record.replace(0, name.size(), name);
    record.replace(165, 7, "SECRET1");
    record.replace(174, 8, "01/03/27");
    record.replace(183, 8, "01/03/27");
    return record;
}

std::string WwivNamesEntry(std::string_view name, int number) {
    std::string entry(33, '\0');
    entry.replace(0, name.size(), name);
    // The low byte comes first: 300 gives 44 and 1.
    entry[31] = static_cast<char>(number & 0xFF);
    entry[32] = static_cast<char>(number >> 8);
    return entry;
}

void MakeEnigmaDatabase(const std::filesystem::path& path, const std::vector<EnigmaUser>& users) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.string().c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("no database");
    // WAL mode is stored in the database file, so a later reader opens it in that mode.
    Run(db,
        "PRAGMA journal_mode = WAL;"
        "CREATE TABLE user (id INTEGER PRIMARY KEY, user_name VARCHAR NOT NULL,"
        " UNIQUE(user_name));"
        "CREATE TABLE user_property (user_id INTEGER NOT NULL, prop_name VARCHAR NOT NULL,"
        " prop_value VARCHAR, UNIQUE(user_id, prop_name));");
    for (const EnigmaUser& user : users) {
        const std::string id = std::to_string(user.Id);
        Run(db, "INSERT INTO user VALUES (" + id + ", " + Quoted(user.UserName) + ")");
        const auto property = [&](const char* name, const std::optional<std::string>& value) {
            // An unset value leaves no row at all, not a NULL one.
            if (!value) return;
            Run(db, "INSERT INTO user_property VALUES (" + id + ", '" + name + "', " +
                        Quoted(*value) + ")");
        };
        property("real_name", user.RealName);
        property("account_status", user.AccountStatus);
    }
    sqlite3_close(db);
}

}  // namespace ft::testing
