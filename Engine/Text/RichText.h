#pragma once

#include <string>
#include <string_view>

namespace Engine::RichText {

// The text a label draws: rich-text tags are kept in label strings and dropped here. A tag is '<',
// an optional '/', a letter or '#', then anything but '<', '>' and a line break up to the next '>'
// ("<b>", "</color>", "<size=80%>", "<#ff0000>"); "<br>" ("<br/>", "<br />", any case) becomes a
// line break. A '<' that starts no tag stays ("a < b"). "\r\n" and a lone '\r' become '\n', a tab a space
// (the faces draw no tab), invalid UTF-8 U+FFFD.
std::string Visible(std::string_view text);

}  // namespace Engine::RichText
