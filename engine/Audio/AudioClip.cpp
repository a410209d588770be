/*
 * Converts between WAV bytes and interleaved float samples. FromWav walks the chunks, checks the
 * format it found, decodes the data chunk sample by sample and passes the result to the
 * constructor, which does its own checks for direct callers too. EncodeWav goes the other way and
 * writes 16-bit PCM whatever the clip was read from, so 24-bit or float input loses precision on a
 * round trip.
 */
#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Engine
{

namespace
{

std::uint32_t ReadLittle(std::span<const std::byte> data, std::size_t offset, int bytes)
{
    std::uint32_t value = 0;
    // Goes from the last byte down so that the more significant bytes are shifted up: 34 12 gives
    // 0x12, then 0x1234. Callers must keep bytes within 1 to 4 and the range inside data.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | std::to_integer<std::uint32_t>(data[offset + i]);
    return value;
}

void WriteLittle(std::vector<std::byte>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}

void WriteTag(std::vector<std::byte>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>(tag[i]));
}

// There is no bounds check here, so callers first make sure that four bytes exist at the offset.
bool HasTag(std::span<const std::byte> data, std::size_t offset, const char* tag)
{
    return std::memcmp(data.data() + offset, tag, 4) == 0;
}

float DecodeSample(std::span<const std::byte> data, std::size_t offset, int bits, bool isFloat)
{
    if (isFloat)
    {
        const std::uint32_t raw = ReadLittle(data, offset, 4);
        float value = 0;
        std::memcpy(&value, &raw, sizeof value);
        // NaN and infinity become silence, and louder samples are clamped, which keeps the clip
        // within [-1, 1].
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, and 255 gives 127 / 128.
    if (bits == 8)
        return (std::to_integer<int>(data[offset]) - 128) / 128.0f;
    const std::uint32_t raw = ReadLittle(data, offset, bits / 8);
    const std::uint32_t signBit = std::uint32_t{1} << (bits - 1);
    // Extends the sign by hand for each width. At 16 bits, 0xFFFF becomes 65535 - 65536 = -1, and
    // dividing by 32768 gives about -0.00003. The 64-bit type is needed because 1 << 32 must fit
    // for 32-bit samples.
    const std::int64_t value = (raw & signBit) != 0
                                   ? static_cast<std::int64_t>(raw) - (std::int64_t{1} << bits)
                                   : static_cast<std::int64_t>(raw);
    return static_cast<float>(static_cast<double>(value) / static_cast<double>(signBit));
}

} // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : Asset(std::move(name)), _frequency(frequency), _channels(channels), _samples(std::move(samples))
{
    // Channels are tested before the modulo, so zero never becomes a divisor.
    if (frequency <= 0 || channels <= 0 || _samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip " + Name() + ": bad frequency, channels or sample count");
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::byte> wav)
{
    const auto fail = [&](const std::string& why)
    { return std::runtime_error("AudioClip " + name + ": " + why); };
    if (wav.size() < 12 || !HasTag(wav, 0, "RIFF") || !HasTag(wav, 8, "WAVE"))
        throw fail("not a WAV file");
    int format = 0, channels = 0, frequency = 0, bits = 0;
    std::span<const std::byte> pcm;
    bool hasFormat = false, hasData = false;
    for (std::size_t offset = 12; offset + 8 <= wav.size();)
    {
        const std::size_t size = ReadLittle(wav, offset + 4, 4);
        const std::size_t body = offset + 8;
        // Subtracting cannot wrap, since the loop condition keeps body within the file, whereas
        // body + size could overflow where size_t is 32 bits.
        if (size > wav.size() - body)
            throw fail("chunk runs past the end of the file");
        if (HasTag(wav, offset, "fmt ") && size >= 16)
        {
            format = static_cast<int>(ReadLittle(wav, body, 2));
            channels = static_cast<int>(ReadLittle(wav, body + 2, 2));
            frequency = static_cast<int>(ReadLittle(wav, body + 4, 4));
            bits = static_cast<int>(ReadLittle(wav, body + 14, 2));
            // 0xFFFE marks the extensible layout, whose real format code is the first two bytes of
            // the sub-format at offset 24.
            if (format == 0xFFFE && size >= 26)
                format = static_cast<int>(ReadLittle(wav, body + 24, 2));
            hasFormat = true;
        }
        else if (HasTag(wav, offset, "data"))
        {
            pcm = wav.subspan(body, size);
            hasData = true;
        }
        // Chunks are padded to an even length that their size leaves out: a 5-byte body advances
        // by 6.
        offset = body + size + (size & 1);
    }
    if (!hasFormat || !hasData)
        throw fail("missing its format or data chunk");
    const bool isFloat = format == 3 && bits == 32;
    if (!(isFloat || (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32))))
        throw fail("unsupported sample format");
    if (channels <= 0 || channels > 8 || frequency <= 0 || frequency > 384000)
        throw fail("bad channel count or sample rate");
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2
    // frames. The format check above keeps the divisor from being zero.
    const std::size_t frames = pcm.size() / (width * channels);
    const std::size_t count = frames * channels;
    if (count > MaxSamples)
        throw fail("too long");
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = DecodeSample(pcm, i * width, bits, isFloat);
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(samples));
}

std::vector<std::byte> AudioClip::EncodeWav() const
{
    const std::uint32_t dataSize = static_cast<std::uint32_t>(_samples.size() * 2);
    std::vector<std::byte> out;
    out.reserve(44 + dataSize);
    WriteTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header, so it is the 44 header bytes less 8, plus
    // the data.
    WriteLittle(out, 36 + dataSize, 4);
    WriteTag(out, "WAVE");
    WriteTag(out, "fmt ");
    WriteLittle(out, 16, 4);
    WriteLittle(out, 1, 2);
    WriteLittle(out, static_cast<std::uint32_t>(_channels), 2);
    WriteLittle(out, static_cast<std::uint32_t>(_frequency), 4);
    WriteLittle(out, static_cast<std::uint32_t>(_frequency * _channels * 2), 4);
    WriteLittle(out, static_cast<std::uint32_t>(_channels * 2), 2);
    WriteLittle(out, 16, 2);
    WriteTag(out, "data");
    WriteLittle(out, dataSize, 4);
    for (float sample : _samples)
    {
        // Scaling by 32767 keeps +1 within the 16-bit range; -1 becomes -32767, so -32768 is not
        // produced from it.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        WriteLittle(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

} // namespace Engine
