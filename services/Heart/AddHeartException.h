#pragma once

#include <stdexcept>
#include <string>

namespace Tessel
{

// Hearts that cannot be added now. The message is the user-facing text of the word key.
class AddHeartException : public std::runtime_error
{
public:
    static constexpr const char* InInfinite = "gift_box_receive_fail_heart_in_infinite";
    static constexpr const char* MaxOver = "gift_box_receive_fail_heart_max_over";

    AddHeartException(std::string wordKey, const std::string& text)
        : std::runtime_error(text), _wordKey(std::move(wordKey))
    {
    }
    const std::string& WordKey() const { return _wordKey; }

private:
    std::string _wordKey;
};

} // namespace Tessel
