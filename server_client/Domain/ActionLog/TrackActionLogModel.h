#pragma once

#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZQ::Vantor::Domain
{

class TrackActionLogRequest
{
public:
    TrackActionLogRequest(std::string logTypeId, std::vector<std::string> logParams)
        : _logTypeId(std::move(logTypeId)), _logParams(std::move(logParams))
    {
    }
    const std::string& LogTypeId() const { return _logTypeId; }
    const std::vector<std::string>& LogParams() const { return _logParams; }

private:
    std::string _logTypeId;
    std::vector<std::string> _logParams;
};

class TrackActionLogResponse
{
public:
    TrackActionLogResponse(std::string userId, std::int32_t paidCurrencyAmount,
                           std::int32_t freeCurrencyAmount, std::string token, std::string displayableUserId,
                           std::string nickname, std::string lastLoginAt)
        : _userId(std::move(userId)), _paidCurrencyAmount(paidCurrencyAmount),
          _freeCurrencyAmount(freeCurrencyAmount), _token(std::move(token)),
          _displayableUserId(std::move(displayableUserId)), _nickname(std::move(nickname)),
          _lastLoginAt(std::move(lastLoginAt))
    {
    }
    const std::string& UserId() const { return _userId; }
    std::int32_t PaidCurrencyAmount() const { return _paidCurrencyAmount; }
    std::int32_t FreeCurrencyAmount() const { return _freeCurrencyAmount; }
    const std::string& Token() const { return _token; }
    const std::string& DisplayableUserId() const { return _displayableUserId; }
    const std::string& Nickname() const { return _nickname; }
    const std::string& LastLoginAt() const { return _lastLoginAt; }

private:
    std::string _userId;
    std::int32_t _paidCurrencyAmount;
    std::int32_t _freeCurrencyAmount;
    std::string _token;
    std::string _displayableUserId;
    std::string _nickname;
    std::string _lastLoginAt;
};

// "/api/act": reports one gameplay action with its parameters. The answer carries the last
// login time in "_lgt", as the profile answers do.
class TrackActionLogModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<TrackActionLogResponse> TrackActionLog(UpdatablePolicy policy, TrackActionLogRequest request,
                                                        std::string requestId,
                                                        Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
