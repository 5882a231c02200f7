/*
 * Holds what the user file readers and the name prompts share: wording notes on damaged entries,
 * capitalising a typed name and finding its user.
 */
#include "doors/ft/users.h"

#include "kit/base/text.h"

namespace ft {
namespace {

bool IsSmall(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

void SkipEntry(UserBase& base, std::string_view entry, int number, std::string_view why) {
    base.Notes.push_back(std::string(entry) + " " + std::to_string(number) + " " +
                         std::string(why));
}

void SkipCutRecord(UserBase& base, std::size_t fileSize, std::size_t recordSize) {
    // A file of 600 bytes with records of 256 leaves 88 over, and those are noted.
    if (const std::size_t rest = fileSize % recordSize; rest != 0)
        base.Notes.push_back("its last " + std::to_string(rest) + " bytes are no whole record");
}

std::string ProperCase(std::string_view text) {
    std::string t(text);
    if (t.empty()) return t;
    if (IsSmall(t[0])) t[0] = static_cast<char>(t[0] - 'a' + 'A');
    for (std::size_t h = 1; h < t.size(); ++h) {
        // At a blank the letter after it is made a capital; the next step sees the blank before
        // that letter and leaves it alone.
        if (t[h] == ' ') {
            if (h + 1 < t.size() && IsSmall(t[h + 1]))
                t[h + 1] = static_cast<char>(t[h + 1] - 'a' + 'A');
        } else if (t[h - 1] != ' ' && IsCapital(t[h])) {
            t[h] = static_cast<char>(t[h] - 'A' + 'a');
        }
    }
    return t;
}

int FindUser(const std::vector<BoardUser>& users, std::string_view name, bool byAlias) {
    if (name.empty()) return 0;
    const std::string wanted = kit::UpperCase(name);
    // Holds the first match that ignores case while the loop looks on for an exact one. With user
    // 1 "JOHN DOE" and user 5 "John Doe", the name "John Doe" gives 5 and "john doe" gives 1.
    int anyCase = 0;
    for (const BoardUser& user : users) {
        for (const std::string* field : {&user.Name, &user.Alias}) {
            if (field == &user.Alias && !byAlias) continue;
            if (*field == name) return user.Number;
            if (anyCase == 0 && kit::UpperCase(*field) == wanted) anyCase = user.Number;
        }
    }
    return anyCase;
}

}  // namespace ft
