#pragma once

#include "server_client/Domain/ErrorType.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ZQ::Vantor::Domain
{

// An error answer of the game server, with the server's code.
class VantorException : public std::runtime_error
{
public:
    VantorException(const std::string& message, std::int64_t errorCode)
        : std::runtime_error(message), _errorCode(errorCode)
    {
    }

    std::int64_t ErrorCode() const { return _errorCode; }
    void SetErrorCode(std::int64_t errorCode) { _errorCode = errorCode; }
    // The low 32 bits of the code.
    Domain::ErrorType ErrorType() const
    {
        return static_cast<Domain::ErrorType>(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(_errorCode)));
    }

private:
    std::int64_t _errorCode;
};

// (id, text) pairs the server names as duplicates.
using DuplicateFreeGemList = std::vector<std::pair<std::string, std::string>>;

// An error answer that names the free-currency ids the server has already seen.
class VantorDuplicateFreeGemException : public VantorException
{
public:
    VantorDuplicateFreeGemException(const std::string& message, std::int64_t errorCode,
                                    DuplicateFreeGemList duplicates)
        : VantorException(message, errorCode), _duplicateFreeGems(std::move(duplicates))
    {
    }
    const DuplicateFreeGemList& DuplicateFreeGems() const { return _duplicateFreeGems; }
    void SetDuplicateFreeGems(DuplicateFreeGemList duplicates) { _duplicateFreeGems = std::move(duplicates); }

private:
    DuplicateFreeGemList _duplicateFreeGems;
};

// 5023: free-currency grants whose ids the server has already seen (pairs of "atd", "acdt").
class VantorAcquireFreeCurrencyException : public VantorDuplicateFreeGemException
{
public:
    using VantorDuplicateFreeGemException::VantorDuplicateFreeGemException;
};

// 5025: free-currency receipts whose ids the server has already seen (pairs of "atd", "rvdt").
class VantorReceiveFreeCurrencyException : public VantorDuplicateFreeGemException
{
public:
    using VantorDuplicateFreeGemException::VantorDuplicateFreeGemException;
};

} // namespace ZQ::Vantor::Domain
