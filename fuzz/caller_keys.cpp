// The key decoder of the caller's line. The first byte chooses how the bytes
// arrive (1 to 16 at a time); the rest is what the caller sent.
//
// The keys must be the same however the bytes are cut, each one character
// (never character 0, never DEL) or character 0 and a scan code, never more
// keys than bytes, and nothing held once the line settles.

#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_target.h"
#include "kit/base/caller_key_decoder.h"

namespace {

std::vector<std::string> KeysInPieces(std::string_view bytes, std::size_t piece) {
    kit::CallerKeyDecoder decoder;
    std::vector<std::string> keys;
    const auto take = [&] {
        for (std::string key = decoder.Next(); !key.empty(); key = decoder.Next())
            keys.push_back(key);
    };
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.Feed(bytes.substr(at, piece));
        take();
    }
    while (decoder.Holding()) {
        const std::string key = decoder.Settle();
        if (!key.empty()) keys.push_back(key);
        take();
    }
    return keys;
}

bool IsKey(const std::string& key) {
    if (key.size() == 2) return key[0] == '\0';
    return key.size() == 1 && key[0] != '\0' && key[0] != '\x7f';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::fuzz::FuzzInput input(data, size);
    const unsigned choice = input.Byte();
    const std::string_view bytes = input.Rest();

    const std::vector<std::string> whole = KeysInPieces(bytes, bytes.size() + 1);
    const std::vector<std::string> pieces = KeysInPieces(bytes, 1 + (choice & 15));
    if (pieces != whole) kit::fuzz::Broken("the keys depend on how the bytes arrive");
    if (whole.size() > bytes.size()) kit::fuzz::Broken("more keys than bytes");
    for (const std::string& key : whole) {
        if (!IsKey(key)) kit::fuzz::Broken("a key that is neither a character nor an extended key");
    }
    return 0;
}
