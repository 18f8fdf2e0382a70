#pragma once

#include <string>
#include <string_view>

namespace orbyx {

// The anchor a heading of the user guide has, as the guide's links name it and as Markdown
// sites make it: lower case, punctuation left out (but "-" and "_"), each space a "-".
// "Menus and settings in brief" -> "menus-and-settings-in-brief", "Time step and Show CM" ->
// "time-step-and-show-cm".
std::string guideHeadingAnchor(std::string_view heading);

}  // namespace orbyx
