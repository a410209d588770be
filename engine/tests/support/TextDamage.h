#pragma once

#include <random>
#include <string>
#include <string_view>

// Damages a text as a fuzz round does: one to maxEdits edits, each replacing a character with
// one of the alphabet, erasing a run of one to maxErase characters, or inserting a character of
// the alphabet. The draws come from the caller's generator, so a seed fixes the damage; an
// emptied text takes no further edits.
inline std::string DamageText(std::string text, std::mt19937& random, std::string_view alphabet, int maxEdits,
                              int maxErase)
{
    const int edits = 1 + static_cast<int>(random() % static_cast<unsigned>(maxEdits));
    for (int edit = 0; edit < edits && !text.empty(); ++edit)
    {
        const auto at = random() % text.size();
        switch (random() % 3)
        {
        case 0:
            text[at] = alphabet[random() % alphabet.size()];
            break;
        case 1:
            text.erase(at, 1 + random() % static_cast<unsigned>(maxErase));
            break;
        default:
            text.insert(at, 1, alphabet[random() % alphabet.size()]);
            break;
        }
    }
    return text;
}
