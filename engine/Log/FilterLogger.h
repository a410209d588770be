#pragma once

#include "engine/Log/Log.h"

#include <initializer_list>
#include <memory>
#include <set>

namespace Engine
{

// Passes only entries of the listed types on to the inner logger.
class FilterLogger : public ILogger
{
public:
    FilterLogger(std::shared_ptr<ILogger> inner, std::initializer_list<LogType> passed);
    void Write(LogType type, std::string_view message) override;
    bool Passes(LogType type) const { return _passed.contains(type); }

private:
    std::shared_ptr<ILogger> _inner;
    std::set<LogType> _passed;
};

} // namespace Engine
