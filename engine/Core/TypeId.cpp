/*
 * Turns a type's mangled runtime name into a readable one and cuts that down to its last part.
 */
#include "engine/Core/TypeId.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine
{

std::string TypeId::Name() const
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; when it fails,
    // the raw name is returned.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(_info->name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(_info->name());
}

std::string TypeId::SimpleName() const
{
    // Cut after the last "::" outside template arguments and "(anonymous namespace)".
    auto name = Name();
    // For "A::B<C::D>" the first "::" sets start to 3, the second is skipped at depth 1, and the
    // result is "B<C::D>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        char c = name[i];
        if (c == '<' || c == '(')
        {
            ++depth;
        }
        else if (c == '>' || c == ')')
        {
            --depth;
        }
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
        {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

} // namespace Engine
