/*
 * Adds shared ownership of a loaded object to the path and scene list of ProvideResource. UnLoad
 * stays abstract and the constructor protected, so a derived class must supply the release step.
 */
#pragma once

#include "shared/Resource/Provider/Core/ProvideResource.h"

#include <memory>
#include <string>
#include <utility>

namespace Shared::Utility::Resource::Provider::Core
{

// A cache entry holding one loaded object.
template <typename T> class ProvideAsset : public ProvideResource
{
public:
    const std::shared_ptr<T>& Content() const { return _content; }

protected:
    ProvideAsset(std::string path, std::shared_ptr<T> content, std::string bindSceneName, bool isBuildIn)
        : ProvideResource(std::move(path), std::move(bindSceneName), isBuildIn), _content(std::move(content))
    {
    }

private:
    std::shared_ptr<T> _content;
};

} // namespace Shared::Utility::Resource::Provider::Core
