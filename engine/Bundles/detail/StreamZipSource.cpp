/*
 * Lets libzip read an archive through a Stream by answering its source commands in one callback.
 * OpenZipFromStream allocates the state, wraps it in a zip source and opens the archive read-only
 * on top. From then on libzip drives the stream through Callback until it frees the source, which
 * deletes the state and drops its share of the stream. The stream's position is the source's
 * position, so moving it elsewhere between libzip's calls would disturb reads.
 */
#include "engine/Bundles/detail/StreamZipSource.h"

#include <zip.h>

#include <stdexcept>
#include <string>

namespace Engine::detail
{

namespace
{
struct SourceState
{
    std::shared_ptr<Stream> stream;
    zip_error_t error{};
};

// Stores the error for libzip to fetch with ZIP_SOURCE_ERROR; -1 is what signals the failure.
zip_int64_t Fail(SourceState& state, int code)
{
    zip_error_set(&state.error, code, 0);
    return -1;
}

// Stream exceptions are turned into error codes here, since they must not travel through libzip's
// C code.
zip_int64_t Callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& state = *static_cast<SourceState*>(userdata);
    try
    {
        switch (command)
        {
        case ZIP_SOURCE_OPEN:
            state.stream->SetPosition(0);
            return 0;
        case ZIP_SOURCE_READ:
        {
            std::span<std::uint8_t> buffer(static_cast<std::uint8_t*>(data),
                                           static_cast<std::size_t>(length));
            return static_cast<zip_int64_t>(state.stream->Read(buffer, 0, buffer.size()));
        }
        case ZIP_SOURCE_CLOSE:
            // Leaves the stream open, because libzip may open the source again; the share is
            // released on ZIP_SOURCE_FREE.
            return 0;
        case ZIP_SOURCE_STAT:
        {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = static_cast<zip_uint64_t>(state.stream->Length());
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&state.error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&state.error);
            delete &state;
            return 0;
        case ZIP_SOURCE_SEEK:
        {
            // Resolves offsets from the start, the current position or the end, and rejects
            // results outside the stream. With a length of 1000, an offset of -22 from the end
            // gives 978.
            auto offset = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(state.stream->Position()),
                                                         static_cast<zip_uint64_t>(state.stream->Length()),
                                                         data, length, &state.error);
            if (offset < 0)
            {
                return -1;
            }
            state.stream->SetPosition(offset);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return static_cast<zip_int64_t>(state.stream->Position());
        case ZIP_SOURCE_SUPPORTS:
            // The -1 ends the argument list. No write commands are listed, so the source is
            // read-only.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                  ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
        default:
            return Fail(state, ZIP_ER_OPNOTSUPP);
        }
    }
    catch (const std::exception&)
    {
        return Fail(state, ZIP_ER_READ);
    }
}
} // namespace

zip* OpenZipFromStream(std::shared_ptr<Stream> stream)
{
    auto* state = new SourceState{std::move(stream)};
    zip_error_init(&state->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(Callback, state, &error);
    if (!source)
    {
        // Without a source no free command will come, so the state is released by hand.
        zip_error_fini(&state->error);
        delete state;
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error(reason);
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive)
    {
        // Freeing the source runs ZIP_SOURCE_FREE, which deletes the state; deleting it here too
        // would free it twice.
        zip_source_free(source);
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error(reason);
    }
    zip_error_fini(&error);
    return archive;
}

} // namespace Engine::detail
