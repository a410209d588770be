#include "data/MasterFileCipher.h"

#include "data/MasterDataException.h"
#include "data/detail/Utf8.h"
#include "engine/Files/Settings.h"
#include "shared/CredentialsObfuscator/Obfuscation.h"

#include <algorithm>
#include <vector>

namespace Tessel
{

namespace
{
// The scrambled built-in key and the parameters that turn it back.
const std::vector<std::uint8_t> KeyTangle{0xA3};
const std::vector<int> KeyNoiseIndexes{0};
constexpr std::uint8_t KeyNoise = 0x29;
constexpr std::uint8_t KeyFoundation = 0xB7;

std::uint8_t BuiltInKey()
{
    auto plain = CredentialsObfuscator::Obfuscation::DoObfuscate(KeyTangle, 1, KeyNoiseIndexes, KeyNoise,
                                                                 KeyFoundation);
    return plain.at(0);
}

constexpr std::uint32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point starting at text[at]; advances `at` past it. Malformed sequences (truncated,
// overlong, surrogates, beyond U+10FFFF) read as one U+FFFD per maximal bad prefix.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    std::uint32_t codePoint = 0;
    std::uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2, codePoint = lead & 0x1F, lowest = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3, codePoint = lead & 0x0F, lowest = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4, codePoint = lead & 0x07, lowest = 0x10000;
    }
    else
    {
        ++at;
        return Replacement;
    }
    std::size_t next = at + 1;
    for (int i = 1; i < length; ++i, ++next)
    {
        if (next >= text.size() || !IsContinuation(static_cast<unsigned char>(text[next])))
        {
            at = next;
            return Replacement;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    at = next;
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        return Replacement;
    }
    return codePoint;
}
} // namespace

MasterFileCipher MasterFileCipher::FromSettings()
{
    const auto& settings = Engine::Settings::Instance();
    if (!settings.Has("master.xorKey"))
    {
        return MasterFileCipher(BuiltInKey());
    }
    const auto key = settings.GetInt("master.xorKey", -1);
    if (key < 0 || key > 0xFF)
    {
        throw MasterDataException("the setting master.xorKey must be a number from 0 to 255");
    }
    return MasterFileCipher(static_cast<std::uint8_t>(key));
}

std::string MasterFileCipher::Apply(std::string_view text) const
{
    std::string out;
    ApplyTo(text, out, true);
    return out;
}

namespace
{
// Where a UTF-8 sequence that the end of text cuts short begins (text.size() when none is).
std::size_t CutSequenceStart(std::string_view text)
{
    const std::size_t lookBack = std::min<std::size_t>(3, text.size());
    for (std::size_t back = 1; back <= lookBack; ++back)
    {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if (IsContinuation(byte))
        {
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}
} // namespace

std::size_t MasterFileCipher::ApplyTo(std::string_view text, std::string& out, bool isLast) const
{
    const std::size_t used = isLast ? text.size() : CutSequenceStart(text);
    text = text.substr(0, used);
    // The XOR changes only the low byte of a code unit, so most characters keep their encoded
    // length; the buffer grows when one byte becomes two (below U+0100) or three (U+FFFD).
    const std::size_t start = out.size();
    out.resize(start + text.size() + 16);
    char* end = out.data() + start;
    std::size_t at = 0;
    while (at < text.size())
    {
        if (static_cast<std::size_t>(end - out.data()) + 4 > out.size())
        {
            const auto written = static_cast<std::size_t>(end - out.data());
            out.resize(out.size() + (out.size() - start) + 16);
            end = out.data() + written;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80 && _key < 0x80)
        {
            // A run of ASCII, the bulk of a master file, stays ASCII under a key below 0x80: one
            // byte for one, as far as the room written so far allows.
            const auto room = out.size() - static_cast<std::size_t>(end - out.data());
            std::size_t run = 0;
            while (run < room && at + run < text.size() && static_cast<unsigned char>(text[at + run]) < 0x80)
            {
                end[run] = static_cast<char>(text[at + run] ^ _key);
                ++run;
            }
            end += run;
            at += run;
            continue;
        }
        if (byte < 0x80)
        {
            end = detail::WriteUtf8(byte ^ _key, end);
            ++at;
            continue;
        }
        const auto codePoint = DecodeUtf8(text, at);
        if (codePoint < 0x10000)
        {
            end = detail::WriteUtf8(codePoint ^ _key, end);
        }
        else
        {
            // A surrogate pair: the XOR keeps each half in its range, so the pair stays valid.
            const std::uint32_t offset = codePoint - 0x10000;
            const std::uint32_t high = (0xD800 | (offset >> 10)) ^ _key;
            const std::uint32_t low = (0xDC00 | (offset & 0x3FF)) ^ _key;
            end = detail::WriteUtf8(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00), end);
        }
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return used;
}

} // namespace Tessel
