/*
 * Gives tests their screen text and data directories as strings, the sample one found from
 * __FILE__, so it depends on the path the compiler was given.
 */
#include "tests/doors/kv/kv_test_support.h"

#include <filesystem>

namespace kv::testing {

std::string ScreenText(const kit::testing::TestDoor& t) {
    std::string text;
    for (int row = 1; row <= 23; ++row)
        text += t.Row(row) + "\n";
    return text;
}

std::string DataDir(const kit::testing::TempDir& dir) {
    return dir.Path().string() + "/";
}

std::string SampleDataDir() {
    return (std::filesystem::path(__FILE__).parent_path() / "../../../samples/kv/data/")
        .lexically_normal()
        .string();
}

}  // namespace kv::testing
