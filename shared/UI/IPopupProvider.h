#pragma once

#include "shared/UI/IPopupOperate.h"

#include <memory>
#include <string>

namespace Shared::UI
{

// Opens popups from their templates, over every scene; resolved from the locator.
class IPopupProvider
{
public:
    virtual ~IPopupProvider() = default;

    // The opened popup's IPopupOperate component.
    virtual std::shared_ptr<IPopupOperate> ProvidePopup(const std::string& templatePath) = 0;

    // The popup as a T, or empty when its root component is not a T.
    template <typename T> std::shared_ptr<T> Provide(const std::string& templatePath)
    {
        return std::dynamic_pointer_cast<T>(ProvidePopup(templatePath));
    }
};

} // namespace Shared::UI
