// Every code block of the guides builds on the installed kit as it is
// written: the C++ blocks of docs/writing-a-door.md and README.md and the
// example in <doorkit/kit.h> compile with warnings as errors, and the
// guide's CMake block builds its example.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/package/installed_kit.h"

namespace kit::testing {
namespace {

const std::string kGuide = "docs/writing-a-door.md";

std::string SourceFile(const std::string& relative) {
    std::ifstream file(std::string(DOORKIT_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The blocks of a Markdown text fenced as ```language, one line each.
std::vector<std::string> FencedBlocks(const std::string& markdown, const std::string& language) {
    std::vector<std::string> blocks;
    std::istringstream lines(markdown);
    std::string line;
    std::optional<std::string> block;
    while (std::getline(lines, line)) {
        if (block && line == "```") {
            blocks.push_back(*block);
            block.reset();
        } else if (block) {
            *block += line + "\n";
        } else if (line == "```" + language) {
            block.emplace();
        }
    }
    return blocks;
}

// The example in a header's comments: the lines indented by three blanks
// after "//", and the empty comment lines between them.
std::string CommentExample(const std::string& header) {
    std::istringstream lines(header);
    std::string line, example;
    while (std::getline(lines, line)) {
        if (line.starts_with("//   ")) example += line.substr(5) + "\n";
        if (line == "//") example += "\n";
    }
    return example;
}

struct Block {
    std::string where;
    std::string code;
};

std::vector<Block> CppBlocks() {
    std::vector<Block> blocks;
    for (const std::string& document : {kGuide, std::string("README.md")}) {
        int number = 0;
        for (const std::string& code : FencedBlocks(SourceFile(document), "cpp"))
            blocks.push_back({document + ", C++ block " + std::to_string(++number), code});
    }
    blocks.push_back(
        {"include/doorkit/kit.h", CommentExample(SourceFile("include/doorkit/kit.h"))});
    return blocks;
}

TEST(Guides, EveryCppBlockCompilesOnTheInstalledKit) {
    const std::vector<Block> blocks = CppBlocks();
    // The guide's two doors, README's and the header's.
    ASSERT_GE(blocks.size(), 4u);
    TempDir dir;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_NE(blocks[i].code.find("#include <doorkit/kit.h>\n"), std::string::npos)
            << blocks[i].where << " is no whole source:\n"
            << blocks[i].code;
        const std::string source = dir.Path("block" + std::to_string(i) + ".cpp").string();
        dir.WriteFile(source, blocks[i].code);
        bool ok = false;
        const std::string output = CompileWithPkgConfig(source, source + ".o", false, ok);
        EXPECT_TRUE(ok) << blocks[i].where << ":\n" << blocks[i].code << output;
    }
}

TEST(Guides, TheClassicExampleInTheGuideIsTheExampleDoor) {
    const std::string example = SourceFile("examples/hello/hello.cpp");
    bool found = false;
    for (const std::string& code : FencedBlocks(SourceFile(kGuide), "cpp"))
        found = found || (code.find("RunHello") != std::string::npos &&
                          example.find(code) != std::string::npos);
    EXPECT_TRUE(found) << "the guide's hello is not examples/hello/hello.cpp";
}

TEST(Guides, TheGuidesCMakeBlockBuildsItsExample) {
    const std::vector<std::string> blocks = FencedBlocks(SourceFile(kGuide), "cmake");
    ASSERT_EQ(blocks.size(), 1u);
    TempDir dir;
    dir.WriteFile("CMakeLists.txt", blocks.front());
    dir.WriteFile("hello.cpp", SourceFile("examples/hello/hello.cpp"));
    Command configure{.Argv = {"cmake", "-S", dir.Path().string(), "-B", dir.Path("build").string(),
                               "-DCMAKE_PREFIX_PATH=" + kPackagePrefix.string(),
                               "-DCMAKE_CXX_COMPILER=" DOORKIT_CXX_COMPILER,
                               "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Werror " DOORKIT_CXX_FLAGS}};
    ForTheKitsMachine(configure);
    bool ok = false;
    std::string output = RunStep(configure, ok);
    ASSERT_TRUE(ok) << output;
    output = RunStep({.Argv = {"cmake", "--build", dir.Path("build").string()}}, ok);
    EXPECT_TRUE(ok) << output;
}

}  // namespace
}  // namespace kit::testing
