#pragma once

#include <stdexcept>
#include <string>

namespace Tessel
{

// A failure of the local database: a statement, the key, the file, or a metadata access.
// Code() is the SQLite result code when SQLite reported the failure, 0 otherwise.
class DatabaseException : public std::runtime_error
{
public:
    explicit DatabaseException(const std::string& message, int code = 0)
        : std::runtime_error(message), _code(code)
    {
    }
    int Code() const { return _code; }

private:
    int _code;
};

} // namespace Tessel
