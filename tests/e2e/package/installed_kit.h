#pragma once
// The kit as a door author gets it: installed into a prefix and the
// examples built from there, once, by the package tests' set-up
// (Package.InstallAndBuildTheExamples); and what the tests do with them.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pipe_process.h"
#include "tests/support/temp_dir.h"

namespace kit::testing {

inline const std::filesystem::path kPackagePrefix = DOORKIT_PACKAGE_PREFIX;
inline const std::filesystem::path kPackageExamples = DOORKIT_PACKAGE_EXAMPLES;

inline constexpr milliseconds kBuildTime = std::chrono::seconds(300);

// The toolchain file of a cross build, for CMake to build an outside door
// for the same machine as the kit; nothing in a build for this machine.
inline void ForTheKitsMachine(Command& cmake) {
    if (const std::string toolchain = DOORKIT_TOOLCHAIN_FILE; !toolchain.empty())
        cmake.Argv.push_back("-DCMAKE_TOOLCHAIN_FILE=" + toolchain);
}

// Runs a build step to its end; its output comes back for the failure
// message. Its errors come in the same stream: a step that fills the pipe
// of one while the test reads the other would wait for good.
inline std::string RunStep(Command command, bool& succeeded) {
    command.Argv.insert(command.Argv.begin(), {"/bin/sh", "-c", "exec \"$@\" 2>&1", "sh"});
    PipeProcess step(command);
    step.CloseInput();
    std::string output = step.ReadAll(kBuildTime);
    succeeded = step.WaitExit(kBuildTime) == ExitStatus::Exited(0);
    return output;
}

// Compiles `source` as an outside door does with pkg-config, warnings as
// errors: to an object (`link` false) or to the program `output`.
inline std::string CompileWithPkgConfig(const std::string& source, const std::string& output,
                                        bool link, bool& succeeded) {
    const std::string step = link ? "-o \"$1\" \"$2\" $(pkg-config --cflags --libs doorkit)"
                                  : "-c -o \"$1\" \"$2\" $(pkg-config --cflags doorkit)";
    return RunStep(
        {.Argv = {"/bin/sh", "-c", "exec \"$0\" -Wall -Wextra -Werror $3 " + step,
                  DOORKIT_CXX_COMPILER, output, source, DOORKIT_CXX_FLAGS},
         .Environment = {{"PKG_CONFIG_PATH",
                          (kPackagePrefix / DOORKIT_INSTALL_LIBDIR / "pkgconfig").string()}}},
        succeeded);
}

// An example's program and the files of its sample call, from the
// examples' build into a directory of the test's own.
inline void CopyExample(const std::string& name, const std::vector<std::string>& files,
                        const TempDir& into) {
    for (const std::string& file : files)
        std::filesystem::copy_file(kPackageExamples / name / file, into.Path(file));
}

}  // namespace kit::testing
