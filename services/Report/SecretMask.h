#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessel
{

// Masks secrets in text before it leaves the device: every known secret value (keys, tokens,
// passwords handed in) wherever it stands, and the value after a name that reads as a secret
// ("token", "key", "password", "secret", "receipt" followed by "=" or ":", quoted or not).
// Each masked value reads "***".
class SecretMask
{
public:
    static constexpr const char* Masked = "***";

    // Values shorter than four characters are not masked by value (they would mask ordinary
    // words); names still mask them.
    void AddSecret(std::string value);
    std::string Mask(std::string_view text) const;

private:
    std::vector<std::string> _secrets;
};

} // namespace Tessel
