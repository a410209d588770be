#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tessel::detail
{

// Text from outside (a master file's value, a zip entry's name) as an error message shows it: in
// double quotes, with '"', '\\' and control characters escaped as in JSON and bytes that are not
// UTF-8 as \xNN, so it never adds a line or a character of its own choosing to the message. At
// most `limit` bytes of the text are shown, cut between characters and followed by "…".
std::string QuotedForError(std::string_view text, std::size_t limit = 32);

} // namespace Tessel::detail
