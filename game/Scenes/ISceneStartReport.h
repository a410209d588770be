#pragma once

#include <exception>

namespace Tessel
{

// How a scene's start went: its content is built once the start-up phase it asked for has
// completed; a failed phase leaves the error here and no content.
class ISceneStartReport
{
public:
    virtual ~ISceneStartReport() = default;
    virtual bool IsContentBuilt() const = 0;
    virtual std::exception_ptr Failure() const = 0;
};

} // namespace Tessel
