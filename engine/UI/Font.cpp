/*
 * Creates the shared default font once, on the first request.
 */
#include "engine/UI/Font.h"

namespace Engine
{

std::shared_ptr<Font> Font::Default()
{
    static const auto font = std::make_shared<Font>("IPAGothic", DefaultFile);
    return font;
}

} // namespace Engine
