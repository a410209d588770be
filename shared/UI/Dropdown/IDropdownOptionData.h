#pragma once

#include <string>

namespace Shared::UI::Dropdown
{

// An option of a dropdown: its id and the title shown for it.
class IDropdownOptionData
{
public:
    virtual ~IDropdownOptionData() = default;
    virtual int Id() const = 0;
    virtual void SetId(int id) = 0;
    virtual const std::string& Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
};

} // namespace Shared::UI::Dropdown
