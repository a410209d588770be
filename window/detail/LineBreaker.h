#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::detail
{

// Breaks a text into lines no wider than the width, as Japanese text is set: a line may break
// between any two characters, except that no line starts with closing punctuation, a small
// kana or the long mark (the character before goes down with it) and none ends with an opening
// bracket (it goes down to the next line); a run of Latin letters or digits breaks at its last
// space if the line has one. Newlines always break. A single character wider than the width
// stands on a line of its own. measure gives the width of a piece of the text.
std::vector<std::string> BreakLines(std::string_view text, int width,
                                    const std::function<int(std::string_view)>& measure);

} // namespace Engine::detail
