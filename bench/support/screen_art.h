#pragma once
// A large CP437/ANSI screen file such as boards show: rows of colour
// changes, shading and block characters, box drawing and text, 80 columns a
// row, CR LF line ends, cut at exactly the size asked. The same size always
// gives the same bytes.

#include <cstddef>
#include <string>

namespace bench {

std::string ScreenArt(std::size_t bytes);

}  // namespace bench
