/*
 * Splits a UTF-8 text into lines that fit a width, working on whole characters and not on bytes.
 * The text is first cut at newlines; each paragraph is then filled greedily, and every break found
 * that way is moved back where the rules for words, punctuation and brackets forbid it. Moving a
 * break only ever shortens the line, so an adjusted line still fits, and at least one character
 * stays on it so that the loop advances.
 */
#include "window/detail/LineBreaker.h"

#include <algorithm>
#include <cstdint>

namespace Engine::detail
{

namespace
{
// The byte length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead)
{
    // The tests run from the highest lead byte down, so each needs only a lower bound: 0xE3, which
    // starts a kana, fails the first and gives 3.
    if (lead >= 0xF0)
    {
        return 4;
    }
    if (lead >= 0xE0)
    {
        return 3;
    }
    if (lead >= 0xC0)
    {
        return 2;
    }
    return 1;
}

std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();)
    {
        // The limit keeps a sequence cut off at the end of the text inside it: a lead byte for 3
        // with 2 bytes left gives a piece of 2.
        const auto length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

bool IsOneOf(std::string_view character, std::u8string_view set)
{
    const std::string_view bytes(reinterpret_cast<const char*>(set.data()), set.size());
    // The set is cut into characters as well, so that whole sequences are compared. A search over
    // its bytes could match across two neighbouring characters.
    for (auto candidate : Characters(bytes))
    {
        if (candidate == character)
        {
            return true;
        }
    }
    return false;
}

bool CannotStartLine(std::string_view character)
{
    return IsOneOf(character, u8"、。，．,.)）」』】〕〉》｝]］!?！？・：；:;ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞヽヾ");
}

bool CannotEndLine(std::string_view character)
{
    return IsOneOf(character, u8"(（「『【〔〈《｛[［");
}

bool IsWordCharacter(std::string_view character)
{
    // Needs a character that is not empty, which holds for what Characters returns. Only
    // single-byte characters qualify, so kana and kanji can be parted anywhere.
    const auto c = static_cast<unsigned char>(character.front());
    return character.size() == 1 && (std::isalnum(c) || c == '\'' || c == '-');
}

std::string Join(const std::vector<std::string_view>& characters, std::size_t from, std::size_t to)
{
    std::string line;
    for (std::size_t i = from; i < to; ++i)
    {
        line += characters[i];
    }
    return line;
}

void BreakParagraph(std::string_view paragraph, int width, const std::function<int(std::string_view)>& measure,
                    std::vector<std::string>& lines)
{
    const auto characters = Characters(paragraph);
    std::size_t start = 0;
    while (start < characters.size())
    {
        // The most characters that fit, at least one.
        std::size_t end = start + 1;
        // Measures the whole piece again for each added character instead of adding up single
        // widths, so spacing between neighbours counts. It stops at the first character that does
        // not fit.
        while (end < characters.size() && measure(Join(characters, start, end + 1)) <= width)
        {
            ++end;
        }
        if (end < characters.size())
        {
            std::size_t adjusted = end;
            // A word of Latin letters goes down whole when the line has a space before it.
            if (IsWordCharacter(characters[adjusted]) && IsWordCharacter(characters[adjusted - 1]))
            {
                // Looks back for the last space on this line. With "ab cd" and room for four
                // characters the break falls between c and d; the search stops behind the space,
                // the line becomes "ab" and "cd" moves down. Without a space the word is broken
                // where the width ends.
                std::size_t space = adjusted;
                while (space > start && characters[space - 1] != " ")
                {
                    --space;
                }
                if (space > start)
                {
                    adjusted = space;
                }
            }
            // What may not start a line takes the character before it down; what may not end
            // one goes down itself.
            while (adjusted > start + 1 &&
                   (CannotStartLine(characters[adjusted]) || CannotEndLine(characters[adjusted - 1])))
            {
                // With room for two characters in "あい」う" the bracket would start the next line, so
                // the break moves from 2 to 1 and the lines begin "あ" and "い」". The bound of start
                // + 1 ends the search even in a run of nothing but punctuation.
                --adjusted;
            }
            end = adjusted;
        }
        auto line = Join(characters, start, end);
        // Spaces at a break belong to neither line: they are trimmed here and skipped below before
        // the next line starts. Spaces at the start of a paragraph are kept unless the line holds
        // nothing else.
        while (!line.empty() && line.back() == ' ')
        {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end;
        while (start < characters.size() && characters[start] == " ")
        {
            ++start;
        }
    }
}
} // namespace

std::vector<std::string> BreakLines(std::string_view text, int width,
                                    const std::function<int(std::string_view)>& measure)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true)
    {
        const auto newline = text.find('\n', from);
        const auto paragraph = text.substr(from, newline == std::string_view::npos ? text.size() - from : newline - from);
        // An empty paragraph keeps its line, so "a\n\nb" gives three lines and an empty text gives
        // one empty line.
        if (paragraph.empty())
        {
            lines.emplace_back();
        }
        else
        {
            BreakParagraph(paragraph, width, measure, lines);
        }
        if (newline == std::string_view::npos)
        {
            break;
        }
        from = newline + 1;
    }
    return lines;
}

} // namespace Engine::detail
