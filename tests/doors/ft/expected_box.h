#pragma once
// The box lines as the door's tests expect them in its files, written out
// here rather than taken from the door.

#include <string>
#include <vector>

namespace ft::testing {

inline const std::string kTop = "\xD5" + std::string(77, '\xCD') + "\xB8";
inline const std::string kJoint = "\xC6" + std::string(77, '\xCD') + "\xB5";
inline const std::string kBottom = "\xD4" + std::string(77, '\xCD') + "\xBE";
inline const std::string kColouredFooter =
    "\xB3o" + std::string(61, ' ') + "@X7EFlitnote 2.0e@X70 o\xB3";
inline const std::string kPlainFooter = "\xB3o" + std::string(61, ' ') + "Flitnote 2.0e o\xB3";

// Each text followed by CR LF.
inline std::string CrLfJoined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// `rows` text rows holding the texts from row 1, each with CR LF; coloured
// rows carry the bands @X20 (rows 1, 7, 13) and @X70 (rows 4, 10, 16).
inline std::string ExpectedRows(const std::vector<std::string>& texts, int rows, bool coloured) {
    std::string bytes;
    for (int r = 1; r <= rows; ++r) {
        const std::string text =
            r <= static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(r - 1)] : "";
        if (coloured && (r == 1 || r == 7 || r == 13)) bytes += "@X20";
        if (coloured && (r == 4 || r == 10 || r == 16)) bytes += "@X70";
        const char hole = r % 2 == 1 ? 'o' : ' ';
        bytes += "\xB3" + std::string(1, hole) + "  " + text + std::string(73 - text.size(), ' ') +
                 hole + "\xB3\r\n";
    }
    return bytes;
}

// The coloured delivery title of a recipient and sender.
inline std::string ExpectedDeliveryTitle(const std::string& recipient, const std::string& sender,
                                         const std::string& date) {
    const std::size_t blanks = 79 - (31 + recipient.size() + sender.size() + date.size());
    return "\xB3o  @X7EFlitnote @X70for @X79" + recipient + "@X70 from @X79" + sender +
           "@X70 On @X79" + date + std::string(blanks, ' ') + "@X70  o\xB3";
}

// The coloured box as the recipient's display file gets it.
inline std::string ExpectedColouredCopy(const std::string& title, const std::string& rows) {
    return "@BREAKOFF@@CLS@@X70" + CrLfJoined({kTop, title, kJoint}) + rows +
           CrLfJoined({kColouredFooter, kBottom + "@X02", "@BREAKON@@MORE@@X02"});
}

// The same box as the log gets it, under its heading line.
inline std::string ExpectedLogEntry(const std::string& heading, const std::string& title,
                                    const std::string& rows) {
    return CrLfJoined({"@BREAKOFF@@X70", heading, kTop, title, kJoint}) + rows +
           CrLfJoined({kColouredFooter, kBottom + "@X02", "@BREAKON@", "@MORE@"});
}

}  // namespace ft::testing
