/*
 * Finds or inserts the entry first, then casts it once for both cases. The pointer form of
 * any_cast gives null instead of throwing, so a value of another type stays untouched.
 */
#include "shared/Extension/DictionaryExtensions.h"

namespace Shared::Extension
{

std::shared_ptr<ObjectDictionary> DictionaryExtensions::TryGetValueEx(ObjectDictionary& dictionary,
                                                                      const std::string& key)
{
    auto it = dictionary.find(key);
    if (it == dictionary.end())
    {
        it = dictionary.emplace(key, std::make_shared<ObjectDictionary>()).first;
    }
    if (auto* nested = std::any_cast<std::shared_ptr<ObjectDictionary>>(&it->second))
    {
        return *nested;
    }
    return nullptr;
}

} // namespace Shared::Extension
