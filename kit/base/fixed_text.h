#pragma once
// A text field of fixed width: assignment pads with blanks or cuts, and files
// get the full width, trailing blanks included.

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

template <std::size_t Width>
class FixedText {
public:
    FixedText() : text_(Width, ' ') {}
    FixedText(std::string_view value) { Assign(value); }  // NOLINT: assigns like a field
    FixedText& operator=(std::string_view value) {
        Assign(value);
        return *this;
    }

    static constexpr std::size_t Size() { return Width; }
    const std::string& Text() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT: reads like a field
    bool operator==(const FixedText&) const = default;

private:
    void Assign(std::string_view value) {
        text_.assign(value.substr(0, Width));
        text_.resize(Width, ' ');
    }
    std::string text_;
};

}  // namespace kit
