#pragma once

#include "app/ISceneConnect.h"

namespace ZQ::SceneLoom
{

// A scene connection that can start loading its target ahead of Connect.
class IPreparableSceneConnect : public virtual ISceneConnect
{
public:
    virtual void PrecedeLoad() = 0;
};

} // namespace ZQ::SceneLoom
