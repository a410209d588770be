/*
 * Keeps its own copies of two root paths, so the references it hands out stay valid as long as the
 * context lives. Neither string changes or is checked after construction; an empty root is
 * accepted.
 */
#pragma once

#include "shared/Resource/Provider/Core/IResourceContext.h"

#include <string>
#include <utility>

namespace Shared::Utility::Resource::Provider::Core
{

// Root folders given at construction.
class BuiltinContext final : public IResourceContext
{
public:
    BuiltinContext(std::string primaryAlias, std::string secondaryAlias)
        : _primaryAlias(std::move(primaryAlias)), _secondaryAlias(std::move(secondaryAlias))
    {
    }

    const std::string& PrimaryAlias() const override { return _primaryAlias; }
    const std::string& SecondaryAlias() const override { return _secondaryAlias; }

private:
    std::string _primaryAlias;
    std::string _secondaryAlias;
};

} // namespace Shared::Utility::Resource::Provider::Core
