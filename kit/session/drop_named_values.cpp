#include "kit/session/drop_named_values.h"

#include "kit/base/text.h"

namespace kit {

NamedValues::NamedValues(std::string_view text) {
    text = text.substr(0, text.find('\x1a'));
    for (const std::string& line : SplitLines(text)) {
        // A longer line is no line of a file written to the format: no part
        // of it is taken for a key.
        if (line.size() > kNamedValueLineMost) continue;
        const std::string trimmed = TrimLeft(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#' || trimmed[0] == '[')
            continue;
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string::npos) continue;
        std::string key = TrimRight(trimmed.substr(0, equals));
        if (key.empty() || Value(key)) continue;
        values_.emplace_back(std::move(key), TrimText(trimmed.substr(equals + 1)));
    }
}

std::optional<std::string> NamedValues::Value(std::string_view key) const {
    for (const auto& [name, value] : values_) {
        if (name == key) return value;
    }
    return std::nullopt;
}

}  // namespace kit
