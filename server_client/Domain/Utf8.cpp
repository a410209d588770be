#include "server_client/Domain/Utf8.h"

namespace ZQ::Vantor::Domain
{

bool Utf8::IsValid(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size())
    {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The allowed range of the second byte narrows for the leads where the shortest form,
        // the surrogates or the upper bound decide it.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else
        {
            return false;
        }
        if (bytes.size() - i < length)
        {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            const auto min = k == 1 ? low : static_cast<unsigned char>(0x80);
            const auto max = k == 1 ? high : static_cast<unsigned char>(0xBF);
            if (next < min || next > max)
            {
                return false;
            }
        }
        i += length;
    }
    return true;
}

} // namespace ZQ::Vantor::Domain
