#pragma once

#include "engine/Files/Stream.h"

#include <memory>

struct zip;

namespace Engine::detail
{

// Opens a zip archive read through the stream with libzip's source callbacks: libzip seeks and
// reads the stream block by block as it needs, so the archive is never held whole. Throws
// std::runtime_error with libzip's reason when the stream holds no archive.
zip* OpenZipFromStream(std::shared_ptr<Stream> stream);

} // namespace Engine::detail
