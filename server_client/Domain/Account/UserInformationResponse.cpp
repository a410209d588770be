#include "server_client/Domain/Account/UserInformationResponse.h"

#include "server_client/Domain/ResponseParamKey.h"

namespace ZQ::Vantor::Domain
{

UserInformationResponse::UserInformationResponse(std::string userId, std::int32_t paidCurrencyAmount,
                                                 std::int32_t freeCurrencyAmount, std::string token,
                                                 std::string displayableUserId, std::string nickname,
                                                 std::string lastLoginAt, std::string gameStartAt)
    : _userId(std::move(userId)), _paidCurrencyAmount(paidCurrencyAmount),
      _freeCurrencyAmount(freeCurrencyAmount), _token(std::move(token)),
      _displayableUserId(std::move(displayableUserId)), _nickname(std::move(nickname)),
      _lastLoginAt(std::move(lastLoginAt)), _gameStartAt(std::move(gameStartAt))
{
}

UserInformationResponse UserInformationResponse::Decode(const ResponseReader& reader)
{
    using Key = ResponseParamKey;
    return UserInformationResponse(reader.Required(Key::Td), reader.LastItemInt(Key::Cn),
                                   reader.LastItemInt(Key::Fcn), reader.Decrypted(Key::Tn),
                                   reader.Plain(Key::Usid), reader.Decrypted(Key::Ncn),
                                   reader.Decrypted(Key::Lgt), reader.Decrypted(Key::Gst));
}

} // namespace ZQ::Vantor::Domain
