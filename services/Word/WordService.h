#pragma once

#include <string>
#include <string_view>

namespace Tessel
{

// The user-facing texts of master data (table `word`), looked up by keyword. Reads the outgame
// cache. Main thread only.
class WordService
{
public:
    // The text of the first row with the keyword; the keyword itself when there is none, so a
    // missing text shows up as its key instead of as nothing.
    static std::string FetchWord(std::string_view keyword);
};

} // namespace Tessel
