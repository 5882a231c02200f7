// The line reader's lines, taken from what its system's reads brought.

#include <string>

#include "kit/base/byte_lanes.h"
#include "kit/platform/os/files.h"

namespace kit {
namespace {

// Whole lines at the start of a text, each ended in CR LF.
struct WholeLines {
    std::size_t Bytes = 0;
    int Count = 0;
};

// All the whole lines of `text` when every one of them ends in CR LF, none
// holds `refused` and there are no more than `mostLines`; none otherwise.
// Sixteen bytes at a time: a screen file's lines are taken a buffer at once.
WholeLines CrLfLinesWithin(std::string_view text, int mostLines, char refused) {
    using namespace lanes;
    const std::size_t lastEnd = text.rfind('\n');
    if (lastEnd == std::string_view::npos || mostLines <= 0) return {};
    text = text.substr(0, lastEnd + 1);
    if (text.front() == '\n' || text.find(refused) != std::string_view::npos) return {};

    LaneCounter ends;
    std::size_t at = 1;
    for (; at + kWidth <= text.size(); at += kWidth) {
        const Mask lfs = Load(text, at) == '\n';
        if (Any(lfs & ~(Load(text, at - 1) == '\r'))) return {};
        ends.Add(lfs);
    }
    std::size_t lineEnds = ends.Total();
    for (; at < text.size(); ++at) {
        if (text[at] != '\n') continue;
        if (text[at - 1] != '\r') return {};
        ++lineEnds;
    }
    if (lineEnds > static_cast<std::size_t>(mostLines)) return {};
    return {text.size(), static_cast<int>(lineEnds)};
}

}  // namespace

bool LineReader::Fill() {
    if (ended_ || !fd_) return false;
    buffer_.erase(0, start_);
    start_ = 0;
    char chunk[65536];
    const std::ptrdiff_t n = ReadSome(fd_.Get(), chunk);
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    const std::string_view got(chunk, static_cast<std::size_t>(n));
    const std::size_t eof = got.find('\x1a');
    buffer_.append(got.substr(0, eof));
    if (eof != std::string_view::npos) ended_ = true;
    return true;
}

std::size_t LineReader::LineEnd() {
    for (;;) {
        const std::size_t end = buffer_.find('\n', start_);
        if (end != std::string::npos) return end;
        if (!Fill()) return start_ < buffer_.size() ? buffer_.size() : std::string::npos;
    }
}

std::string_view LineReader::LineTo(std::size_t end) const {
    std::size_t stop = end;
    if (end < buffer_.size() && stop > start_ && buffer_[stop - 1] == '\r') --stop;
    return std::string_view(buffer_).substr(start_, stop - start_);
}

bool LineReader::Next(std::string& line) {
    const std::size_t end = LineEnd();
    if (end == std::string::npos) return false;
    line.assign(LineTo(end));
    start_ = std::min(end + 1, buffer_.size());
    return true;
}

bool LineReader::Peek(std::string_view& line) {
    const std::size_t end = LineEnd();
    if (end == std::string::npos) return false;
    line = LineTo(end);
    return true;
}

int LineReader::AppendLines(std::string& out, std::size_t mostBytes, int mostLines, char refused) {
    // Lines that end in CR LF already go out together in one run from
    // `run`; any other line end ends the run and is written as CR LF.
    std::size_t run = start_;
    const auto flush = [&] {
        out.append(buffer_, run, start_ - run);
        run = start_;
    };
    int taken = 0;
    std::size_t refusedAt = std::string::npos;
    // All the lines a read brought are first looked at at once.
    bool freshlyRead = true;
    for (;; ++taken) {
        if (freshlyRead) {
            freshlyRead = false;
            const std::size_t used = out.size() + (start_ - run);
            const WholeLines lines = CrLfLinesWithin(
                std::string_view(buffer_).substr(start_, mostBytes > used ? mostBytes - used : 0),
                mostLines - taken, refused);
            start_ += lines.Bytes;
            taken += lines.Count;
            refusedAt = buffer_.find(refused, start_);
        }
        std::size_t end = buffer_.find('\n', start_);
        if (end == std::string::npos) {
            // Filling drops the bytes before `start_`.
            flush();
            end = LineEnd();
            run = start_;
            refusedAt = buffer_.find(refused, start_);
            freshlyRead = true;
            if (end == std::string::npos) break;
        }
        const bool endsInLf = end < buffer_.size();
        const bool endsInCrLf = endsInLf && end > start_ && buffer_[end - 1] == '\r';
        const std::size_t length = end - start_ - (endsInCrLf ? 1 : 0);
        const std::size_t pending = out.size() + (start_ - run);
        if (taken > 0 && (taken == mostLines || refusedAt < start_ + length ||
                          pending + length + 2 > mostBytes)) {
            break;
        }
        if (endsInCrLf) {
            start_ = end + 1;
        } else {
            flush();
            out.append(buffer_, start_, length);
            out += "\r\n";
            start_ = std::min(end + 1, buffer_.size());
            run = start_;
        }
        if (refusedAt < start_) refusedAt = buffer_.find(refused, start_);
    }
    flush();
    return taken;
}

}  // namespace kit
