/*
 * Ciphers and deciphers bundle bytes in place. Both directions run the same Transform, since a
 * second XOR with the same key restores the byte, and the stream position is ignored.
 */
#include "services/Resource/BundleCryptable.h"

#include <stdexcept>

namespace Tessel
{

namespace
{
constexpr std::array<int, 3> KeyData{16, 28, 192};
constexpr std::array<int, 3> KeyShifts{4, 2, 6};
} // namespace

std::uint8_t BundleCryptable::DeObfuscateKey(const std::array<int, 3>& data, const std::array<int, 3>& shifts)
{
    int number = (data[0] >> shifts[0]) * 100 + (data[1] >> shifts[1]) * 10 + (data[2] >> shifts[2]);
    // Only the low byte is kept, so a number such as 300 would give 44.
    return static_cast<std::uint8_t>(number & 0xff);
}

std::uint8_t BundleCryptable::Key()
{
    static const std::uint8_t key = DeObfuscateKey(KeyData, KeyShifts);
    return key;
}

void BundleCryptable::Transform(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count)
{
    // Nothing to do comes first, so an empty buffer or a zero count returns without a look at the
    // offset.
    if (buffer.empty() || count == 0)
    {
        return;
    }
    // Comparing with the space left avoids an overflow of offset + count. In a buffer of 10,
    // offset 8 with count 3 throws because only 2 bytes remain.
    if (offset > buffer.size() || count > buffer.size() - offset)
    {
        throw std::out_of_range("BundleCryptable: the range lies outside the buffer");
    }
    const auto key = Key();
    for (auto *byte = buffer.data() + offset, *end = byte + count; byte != end; ++byte)
    {
        *byte ^= key;
    }
}

void BundleCryptable::Encrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count,
                              std::int64_t)
{
    Transform(buffer, offset, count);
}

void BundleCryptable::Decrypt(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count,
                              std::int64_t)
{
    Transform(buffer, offset, count);
}

} // namespace Tessel
