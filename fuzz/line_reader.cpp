// LineReader, as DisplayFile reads a file: the lines it hands out, each with
// a line end put back, must give the file again up to its first byte 26,
// with each CR that stood before an LF gone, and taken in batches they must
// be the same lines. The bytes are read as they are, and once more behind a
// filler line that ends just short of the reader's 64 KiB chunk, so that
// line ends, CRs and the 26 also fall across a refill.

#include <string>
#include <string_view>

#include "fuzz/support/fuzz_target.h"
#include "kit/platform/os/files.h"

namespace {

constexpr std::size_t kChunk = 65536;

std::string Expected(std::string_view bytes) {
    const std::string_view text = bytes.substr(0, bytes.find('\x1a'));
    std::string expected;
    std::size_t start = 0;
    for (std::size_t crlf = text.find("\r\n"); crlf != text.npos; crlf = text.find("\r\n", start)) {
        expected.append(text.substr(start, crlf - start));
        start = crlf + 1;
    }
    expected.append(text.substr(start));
    if (!expected.empty() && expected.back() != '\n') expected += '\n';
    return expected;
}

void Check(const std::string& bytes) {
    const std::string path = kit::fuzz::Scratch().Path("lines.txt").string();
    kit::fuzz::Scratch().WriteFile("lines.txt", bytes);
    kit::LineReader reader(path);
    if (!reader.IsOpen()) kit::fuzz::Broken("the file did not open");
    std::string joined, line, oneByOne;
    while (reader.Next(line)) {
        if (line.find('\n') != std::string::npos) kit::fuzz::Broken("a line holds an LF");
        joined += line + "\n";
        oneByOne += line + "\r\n";
        if (joined.size() > bytes.size() + 1) kit::fuzz::Broken("more lines than the file has");
    }
    if (reader.Next(line)) kit::fuzz::Broken("a line after the end");
    if (joined != Expected(bytes)) kit::fuzz::Broken("the lines do not give the file back");

    // Taken a batch at a time, as a screen file is shown, they are the same lines.
    kit::LineReader batched(path);
    std::string together;
    for (std::size_t before = 0; batched.AppendLines(together, before + 300, 7, '@') > 0;
         before = together.size()) {
    }
    if (together != oneByOne) kit::fuzz::Broken("lines taken in batches differ from one by one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::fuzz::FuzzInput input(data, size);
    const std::string bytes(input.Rest());
    Check(bytes);
    // The filler ends a few bytes before the chunk's end, chosen by the first byte.
    const std::size_t shortBy = 1 + (bytes.empty() ? 0 : input.Byte() % 8);
    Check(std::string(kChunk - shortBy - 1, 'x') + "\n" + bytes);
    return 0;
}
