#pragma once

#include <cstdint>
#include <vector>

namespace CredentialsObfuscator
{

// Turns a scrambled credential table back into the plain credential (and, being made of
// XORs only, a plain table into a scrambled one): listed noise positions are XORed with the
// noise byte, in order (a position listed twice is XORed twice; positions outside the data
// are skipped), then every byte with the foundation key.
class Obfuscation
{
public:
    // Data shorter than blockSize logs an error and yields an empty array. data is not changed.
    static std::vector<std::uint8_t> DoObfuscate(const std::vector<std::uint8_t>& data, int blockSize,
                                                 const std::vector<int>& noiseIndexes, std::uint8_t noise,
                                                 std::uint8_t foundationKey);
};

} // namespace CredentialsObfuscator
