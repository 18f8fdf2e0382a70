/*
 * Builds a link anchor from a heading in one pass; a character that no branch accepts is dropped.
 */
#include "controls/guide_anchors.h"

namespace orbyx {

std::string guideHeadingAnchor(std::string_view heading) {
    std::string anchor;
    for (const char c : heading) {
        // Where char is signed, bytes from 0x80 up are negative, so the test needs the unsigned
        // value.
        const auto byte = static_cast<unsigned char>(c);
        if (c >= 'A' && c <= 'Z') {
            anchor += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                   byte >= 0x80) {
            anchor += c;  // letters beyond ASCII are kept as they are
        } else if (c == ' ') {
            anchor += '-';
        }
    }
    return anchor;
}

}  // namespace orbyx
