#include "server_client/Domain/ActionLog/ActionLogType.h"

#include "engine/Log/Log.h"

#include <cctype>

namespace ZQ::Vantor::Domain
{

std::string ToLogTypeId(ActionLogType type)
{
    const auto name = Shared::Extension::EnumExt::GetName(type);
    std::string id;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1])))
        {
            id += '_';
        }
        id += static_cast<char>(std::tolower(c));
    }
    Engine::Log::Info("logTypeString = " + id);
    return id;
}

} // namespace ZQ::Vantor::Domain
