#include "data/MasterFileCipher.h"

#include "data/MasterDataException.h"
#include "engine/Files/Settings.h"
#include "shared/CredentialsObfuscator/Obfuscation.h"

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

// Writes the code point as UTF-8 at out and returns the end.
char* WriteUtf8(std::uint32_t codePoint, char* out)
{
    if (codePoint < 0x80)
    {
        *out++ = static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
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
    // The XOR changes only the low byte of a code unit, so most characters keep their encoded
    // length; the buffer grows when one byte becomes two (below U+0100) or three (U+FFFD).
    std::string out(text.size() + 16, '\0');
    char* end = out.data();
    std::size_t at = 0;
    while (at < text.size())
    {
        if (static_cast<std::size_t>(end - out.data()) + 4 > out.size())
        {
            const auto written = static_cast<std::size_t>(end - out.data());
            out.resize(out.size() * 2);
            end = out.data() + written;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80)
        {
            // ASCII, the bulk of a master file.
            end = WriteUtf8(byte ^ _key, end);
            ++at;
            continue;
        }
        const auto codePoint = DecodeUtf8(text, at);
        if (codePoint < 0x10000)
        {
            end = WriteUtf8(codePoint ^ _key, end);
        }
        else
        {
            // A surrogate pair: the XOR keeps each half in its range, so the pair stays valid.
            const std::uint32_t offset = codePoint - 0x10000;
            const std::uint32_t high = (0xD800 | (offset >> 10)) ^ _key;
            const std::uint32_t low = (0xDC00 | (offset & 0x3FF)) ^ _key;
            end = WriteUtf8(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00), end);
        }
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

} // namespace Tessel
