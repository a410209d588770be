#pragma once

#include "delivery/Provider/ProvideResource.h"

#include <memory>

namespace Courier
{

// A record holding one loaded object.
template <typename T> class ProvideAsset : public ProvideResource
{
public:
    ProvideAsset(std::string bindSceneName, std::string path, std::shared_ptr<T> content,
                 std::string rootAlias)
        : ProvideResource(std::move(bindSceneName), std::move(path), std::move(rootAlias)),
          _content(std::move(content))
    {
    }

    const std::shared_ptr<T>& Content() const { return _content; }

private:
    std::shared_ptr<T> _content;
};

} // namespace Courier
