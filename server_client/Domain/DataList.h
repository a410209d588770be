#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace ZQ::Vantor::Domain
{

// The list fields of a request: one compact JSON object {"data":[…]} holding the elements
// in order, or the empty text for no elements (the field is then sent empty).
class DataList
{
public:
    static std::string Write(const nlohmann::ordered_json& elements);
};

} // namespace ZQ::Vantor::Domain
