#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessel
{

// The text cipher of master files: the text is read as UTF-8, each of its UTF-16 code units is
// XORed with the one-byte key (a 16-bit value whose high byte is zero), and the result is written
// back as UTF-8. Applying it twice gives the text back, so it both scrambles (the packer) and
// unscrambles (the client). The key is shared with the publisher and never logged or shown.
class MasterFileCipher
{
public:
    explicit MasterFileCipher(std::uint8_t key) : _key(key) {}

    // The key of the setting "master.xorKey" (a number from 0 to 255), else the built-in one,
    // which is kept scrambled. A setting out of range throws MasterDataException.
    static MasterFileCipher FromSettings();

    // Invalid UTF-8 reads as U+FFFD, as a text decoder would.
    std::string Apply(std::string_view text) const;
    // Appends the result for text that is one piece of a longer one and says how many bytes of it
    // were used: a UTF-8 sequence cut by the end of the piece is left for the caller to put in
    // front of the next piece. With isLast, everything is used.
    std::size_t ApplyTo(std::string_view text, std::string& out, bool isLast) const;

private:
    std::uint8_t _key;
};

} // namespace Tessel
