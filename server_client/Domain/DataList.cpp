#include "server_client/Domain/DataList.h"

namespace ZQ::Vantor::Domain
{

std::string DataList::Write(const nlohmann::ordered_json& elements)
{
    if (elements.empty())
    {
        return {};
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    list["data"] = elements;
    return list.dump();
}

} // namespace ZQ::Vantor::Domain
