#pragma once

#include <filesystem>
#include <string_view>

namespace Engine
{

// Replaces the file's content all at once: the content goes to a temporary file beside it,
// which is closed, checked, flushed to the disk and renamed over the file, and then the
// folder is flushed too. Throws std::runtime_error naming the file and the reason when any
// step fails; the old file is then left as it was and the temporary file removed. A crash at
// any point leaves either the old or the new content.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

} // namespace Engine
