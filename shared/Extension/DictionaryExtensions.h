#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

namespace Shared::Extension
{

// A dictionary from string to object; nested dictionaries are held as shared pointers so
// that a caller can fill the dictionary it got back.
using ObjectDictionary = std::map<std::string, std::any>;

struct DictionaryExtensions
{
    // Stores a new empty dictionary under key when the key is missing; returns the value
    // under key when it is a dictionary, else an empty pointer.
    static std::shared_ptr<ObjectDictionary> TryGetValueEx(ObjectDictionary& dictionary, const std::string& key);
};

} // namespace Shared::Extension
