#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

// Form fields in the order they are sent; a name may repeat.
using WebFormFields = std::vector<std::pair<std::string, std::string>>;

// The application/x-www-form-urlencoded body of the fields: "name=value" pairs joined by "&",
// each name and value escaped byte by byte by EscapeFormComponent.
std::string EncodeWebForm(const WebFormFields& fields);

// Letters, digits and "*-._" stay, a blank becomes "+", every other byte "%XX" (upper-case hex).
std::string EscapeFormComponent(std::string_view text);

} // namespace Engine
