#pragma once

#include <string>

namespace ZQ::SceneLoom
{

// One change of screen towards a target scene, made once with Connect.
class ISceneConnect
{
public:
    virtual ~ISceneConnect() = default;
    virtual const std::string& TargetScene() const = 0;
    virtual void Connect() = 0;
};

} // namespace ZQ::SceneLoom
