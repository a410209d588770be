#pragma once

#include "engine/Log/Log.h"
#include "engine/Streams/Observer.h"
#include "engine/Core/Unit.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using Events = std::vector<std::string>;

// Records what one subscription hears, as text: each value, "completed", "error: <what>".
template <typename T> class Recorder
{
public:
    Engine::Observer<T> Observer() const
    {
        auto events = _events;
        return Engine::Observer<T>([events](const T& value) { events->push_back(Text(value)); },
                                   [events](std::exception_ptr error)
                                   { events->push_back("error: " + Engine::DescribeException(error)); },
                                   [events] { events->push_back("completed"); });
    }

    const Events& Heard() const { return *_events; }

private:
    static std::string Text(const T& value)
    {
        if constexpr (std::is_same_v<T, Engine::Unit>)
        {
            return "unit";
        }
        else
        {
            return fmt::format("{}", value);
        }
    }

    std::shared_ptr<Events> _events = std::make_shared<Events>();
};
