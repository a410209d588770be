#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace ZQ::Vantor::Infrastructure
{

// Text to text in insertion order; assigning an existing key replaces its value in place.
// Form fields and response headers keep their order on the wire and in the log.
using StringDictionary = nlohmann::ordered_map<std::string, std::string>;

} // namespace ZQ::Vantor::Infrastructure
