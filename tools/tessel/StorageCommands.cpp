// tessel storage: writes, reads and inspects objects of the game's object storage (the
// "storage.*" settings) through the game's own client, with its credentials from the identity
// pool, its time-out per attempt and its retries.

#include "CommandContext.h"

#include "delivery/Storage/AwsClient.h"
#include "delivery/Storage/StorageSettings.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Log/ProcessLogger.h"
#include "engine/Tasks/RunningTask.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <memory>
#include <type_traits>

namespace Tessel::Cli
{

namespace
{
// All three subcommands fill one instance. The file is the source for put and the target for get,
// and stays empty for head.
struct StorageOptions
{
    std::string bucket;
    std::string key;
    std::string file;
};

// Runs the operation the way the game does: the client set up from the settings, frames
// driven in real time that wait on the sockets.
template <typename T> T Run(const std::function<Engine::Task<T>()>& operation)
{
    Engine::FrameLoop loop;
    Courier::AwsClient::SetUp(
        Courier::StorageSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>()));
    // The operation arrives as a function, not as a task, so that it is first called here, when
    // the frame loop exists and the client is set up. The callers' lambdas capture by reference,
    // which holds because Run does not return before the task is done.
    auto running = Engine::StartTask(operation());
    Engine::RealTimeDriver(loop).Run([&running] { return !running.IsDone(); });
    if constexpr (std::is_void_v<T>)
    {
        running.Result();
    }
    else
    {
        // The result is moved out into the return value because the running task that holds it
        // ends with this function.
        return std::move(running.Result());
    }
}

// The setting is read when the command runs, not when it is registered, so a file given with
// --settings is already loaded. An empty --bucket counts as not given.
std::string BucketOf(const StorageOptions& options)
{
    return options.bucket.empty() ? Courier::StorageSettings::Bucket() : options.bucket;
}

int Put(const CommandContext& context, const StorageOptions& options)
{
    const auto bucket = BucketOf(options);
    // Measured before the upload: if the size cannot be read, this throws and nothing is sent.
    const auto bytes = std::filesystem::file_size(options.file);
    Run<void>([&] { return Courier::AwsClient::PutObjectAsync(bucket, options.file, options.key); });
    context.Print({{"bucket", bucket}, {"key", options.key}, {"bytes", bytes}},
                  fmt::format("put {} into {}: {} bytes", options.key, bucket, bytes));
    return 0;
}

int Get(const CommandContext& context, const StorageOptions& options)
{
    const auto bucket = BucketOf(options);
    Run<void>([&] { return Courier::AwsClient::GetObjectToFileAsync(bucket, options.key, options.file); });
    // Here the size can only be taken afterwards, since the download writes the file. It is the
    // size on disk, not a figure from the storage's answer.
    const auto bytes = std::filesystem::file_size(options.file);
    context.Print({{"bucket", bucket}, {"key", options.key}, {"file", options.file}, {"bytes", bytes}},
                  fmt::format("got {} from {}: {} bytes into {}", options.key, bucket, bytes, options.file));
    return 0;
}

int Head(const CommandContext& context, const StorageOptions& options)
{
    const auto bucket = BucketOf(options);
    const auto metadata = Run<Courier::ObjectMetadata>(
        [&] { return Courier::AwsClient::GetObjectMetadataAsync(bucket, options.key); });
    // Cutting to whole seconds keeps a fraction out of the %S field: 12:00:05.750 is printed as
    // 12:00:05Z. The Z is literal text and fits because system-clock times are formatted as UTC.
    const auto modified = fmt::format(
        "{:%Y-%m-%dT%H:%M:%SZ}", std::chrono::time_point_cast<std::chrono::seconds>(metadata.LastModified));
    context.Print({{"bucket", bucket},
                   {"key", options.key},
                   {"bytes", metadata.ContentLength},
                   {"lastModified", modified}},
                  fmt::format("{} in {}: {} bytes, modified {}", options.key, bucket, metadata.ContentLength,
                              modified));
    return 0;
}

void AddStorageCommands(CLI::App& app, CommandContext& context)
{
    auto* storage = app.add_subcommand("storage", "Object storage: put, get and inspect objects");
    storage->require_subcommand(1);
    auto options = std::make_shared<StorageOptions>();
    // Builds one subcommand around a handler with the common signature. A null fileHelp means the
    // command takes no FILE, as for head. The command is returned so that a caller can tighten its
    // options.
    auto add = [&context, storage, options](const char* name, const char* description, auto action,
                                            const char* fileHelp)
    {
        auto* command = storage->add_subcommand(name, description);
        command->add_option("KEY", options->key, "Object key")->required();
        if (fileHelp)
        {
            command->add_option("FILE", options->file, fileHelp)->required();
        }
        command->add_option("--bucket", options->bucket, "Bucket (default: the setting storage.bucket)");
        command->callback(
            [&context, options, action]
            { context.run = [&context, options, action] { return action(context, *options); }; });
        return command;
    };
    // Only put demands that FILE exists, because get may be creating it. The lookup by name works
    // because put passes a file help text, so the option was added.
    add("put", "Upload FILE as object KEY", &Put, "Local file to upload")
        ->get_option("FILE")
        ->check(CLI::ExistingFile);
    add("get", "Download object KEY into FILE", &Get, "File to write");
    add("head", "Show object KEY's size and last-modified time", &Head, nullptr);
}
} // namespace

static const Tessel::Cli::CommandRegistration registration{"storage", &AddStorageCommands};

} // namespace Tessel::Cli
