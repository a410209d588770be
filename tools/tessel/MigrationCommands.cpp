// tessel migrate: moves the player's data between data folders ("devices") through the game
// server and object storage.

#include "CommandContext.h"
#include "StoredAccount.h"

#include "data/DataModel.h"
#include "delivery/Storage/AwsClient.h"
#include "delivery/Storage/StorageSettings.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Log/ProcessLogger.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Web/WebRequest.h"
#include "server_client/Domain/Account/FetchUserInformationModel.h"
#include "server_client/Domain/ErrorType.h"
#include "server_client/VantorClient.h"
#include "server_client/VantorSettings.h"
#include "services/Migration/DataMigrationClient.h"
#include "services/Migration/DataMigrationConfig.h"
#include "services/Migration/MigrationAPIClient.h"
#include "services/Migration/PendingMigrationRedeem.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>

namespace Tessel::Cli
{

namespace
{
using ZQ::Vantor::VantorClient;
using ZQ::Vantor::VantorSettings;
using Answer = Engine::Task<nlohmann::ordered_json>;
using Operation = std::function<Answer()>;

struct Printed
{
    nlohmann::ordered_json document;
    std::string text;
};

// Integer division drops the milliseconds, so 1500 prints as 1970-01-01T00:00:01Z.
std::string FormatTime(std::int64_t unixMilliseconds)
{
    const auto seconds = std::chrono::sys_seconds(std::chrono::seconds(unixMilliseconds / 1000));
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", seconds);
}

// The user id shown to the player, from the server's profile.
Engine::Task<std::string> DisplayableUserId()
{
    // Needs a finished VantorClient::Setup, which SetUpAndRun awaits before calling this.
    auto fetch = VantorClient::FetchUserInformation(ZQ::Vantor::Domain::FetchUserInformationRequest(0));
    const auto profile = co_await std::move(fetch);
    co_return profile.DisplayableUserId();
}

// An exception pointer can be inspected only by rethrowing it, so it must not be null; the caller
// tests that first. The code looked for is the sum of the server error base and the login token
// error. The failure must already have been converted to a DataMigrationException, since any other
// type answers false.
bool IsLoginRefused(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const DataMigrationException& error)
    {
        return error.ErrorCode() == static_cast<int>(DataMigrationException::ErrorType::ServerError) +
                                        static_cast<int>(ZQ::Vantor::Domain::ErrorType::LoginTokenError);
    }
    catch (...)
    {
        return false;
    }
}

// How a command meets a refused login of this device.
enum class RefusedLogin
{
    Stands,          // the refusal is the command's failure
    CompletesRedeem, // a pending redeem of this device moved the login: it completes now
    ChecksMigration, // that, or this device's issued migration was redeemed elsewhere
};

// This device's login was refused. A redeem of this device that was left pending moved the
// login and is completed now; else, for a self-check, when this device had issued a
// migration, the refusal tells that it was redeemed elsewhere (its migration preferences are
// reset). Any other refusal stands.
Answer ResolveRefusedLogin(std::exception_ptr refusal, RefusedLogin resolution)
{
    // Loaded before the completion runs, so that the user and migration ids are at hand for the
    // answer. A true result below is taken as proof that this record existed, and it is
    // dereferenced without a further test.
    const auto pending = PendingMigrationRedeem::Load();
    auto complete = DataMigrationClient::CompletePendingRedeem(true);
    if (co_await std::move(complete))
    {
        // The "migrated" key marks this answer as a completed redeem; the self-check's text looks
        // for it before anything else.
        co_return nlohmann::ordered_json{
            {"migrated", true}, {"userId", pending->UserId}, {"migrationId", pending->Password}};
    }
    // A redeem stops here. With nothing completed, the original refusal is rethrown unchanged, so
    // the user sees its code and not one from this recovery.
    if (resolution != RefusedLogin::ChecksMigration)
    {
        std::rethrow_exception(refusal);
    }
    // The migration id is read before the validation, because a confirmed redeem elsewhere resets
    // the stored migration preferences.
    auto fetch = DataMigrationClient::FetchSelfMigrationDataInformation();
    const auto information = co_await std::move(fetch);
    if (!DataMigrationClient::ValidateSelfMigrationOnRefusedLogin())
    {
        std::rethrow_exception(refusal);
    }
    co_return nlohmann::ordered_json{{"migrationId", information.Password}, {"redeemedElsewhere", true}};
}

// Signs in with the stored account, sets the storage and migration clients up and runs the
// operation. Failures on the way are migration failures with their codes; a refused login is
// met as the command says (ResolveRefusedLogin, whose answer is then the command's).
Answer SetUpAndRun(std::string userId, std::string loginToken, Operation operation, RefusedLogin refusedLogin)
{
    // An await is not allowed inside a catch handler, so the failure is kept here and dealt with
    // after the block. The parameters are taken by value because the coroutine's frame must own
    // them across its suspensions.
    std::exception_ptr failure;
    std::string displayableId;
    try
    {
        // The client is set up before the profile is requested. Either step can fail, and both
        // failures are converted to the same exception type, which IsLoginRefused depends on.
        auto setup =
            VantorClient::Setup(VantorSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>()),
                                std::move(userId), std::move(loginToken));
        co_await std::move(setup);
        auto shown = DisplayableUserId();
        displayableId = co_await std::move(shown);
    }
    catch (...)
    {
        failure = MigrationAPIClient::ToMigrationException(std::current_exception());
    }
    // Past this point there is either no failure, or a refused login that the command wants
    // resolved. For example, a network failure during a redeem is rethrown here, and so is a
    // refused login during an issue, because issue leaves the refusal standing.
    if (failure && (refusedLogin == RefusedLogin::Stands || !IsLoginRefused(failure)))
    {
        std::rethrow_exception(failure);
    }
    // Done after a refused login as well, because ResolveRefusedLogin works through the migration
    // client set up below. In that case the displayable id was never assigned.
    Courier::AwsClient::SetUp(
        Courier::StorageSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>()));
    // The local data changed under the open database: reopen it so the account is kept in
    // the new file.
    DataMigrationClient::Setup(DataMigrationConfig::DefaultClientConfig(), displayableId,
                               []
                               {
                                   // The reconnect goes first, so that the account is loaded from
                                   // the reopened file and not from the replaced one. RunMigration
                                   // hands the same cache to SaveAccount once the task has ended.
                                   DataModel::Instance().Reconnect();
                                   DataModel::PlayerCacheInstance().LoadPlayerAccount();
                               });
    // Just one of the two is started: the operation never runs after a refused login, and the
    // recovery's answer takes its place.
    auto run = failure ? ResolveRefusedLogin(failure, refusedLogin) : operation();
    co_return co_await std::move(run);
}

// Shared path of the four subcommands: it loads the stored account, runs the operation on a local
// frame loop, keeps the account, closes the database and prints. The describe function turns the
// answer into text, so it must cope with each shape of answer that the chosen RefusedLogin allows.
// Issue and check use the default and get only their own operation's answer.
int RunMigration(const CommandContext& context, const Operation& operation,
                 const std::function<std::string(const nlohmann::ordered_json&)>& describe,
                 RefusedLogin refusedLogin = RefusedLogin::Stands)
{
    auto& model = DataModel::Instance();
    model.ConnectDB();
    auto& players = DataModel::PlayerCacheInstance();
    players.LoadPlayerAccount();
    // May hold no account, in which case both credentials are passed on as empty strings.
    const auto& stored = players.PlayerAccountEntity();

    Engine::FrameLoop loop;
    // Set before the task starts, since the setup inside it already makes web requests.
    if (const auto caFile = VantorSettings::CaFile(); !caFile.empty())
    {
        Engine::WebRequest::SetDefaultCaFile(caFile);
    }
    // The credentials are copied into the coroutine, so reloading the account in the middle of a
    // migration cannot change them under it.
    auto running = Engine::StartTask(
        SetUpAndRun(stored ? stored->UserId : "", stored ? stored->LoginToken : "", operation, refusedLogin));
    Engine::RealTimeDriver(loop).Run([&running] { return !running.IsDone(); });

    // Runs before the result is looked at, so the account is kept and the database closed whether
    // the task succeeded or failed. Moving it below Result would skip both after a failure.
    SaveAccount(DataModel::PlayerCacheInstance(), nullptr);
    model.Close();
    try
    {
        // Result rethrows what ended the task. Migration failures become exit code 3 with their
        // error code in the message; other exception types pass on untranslated.
        const auto& answer = running.Result();
        context.Print(answer, describe(answer));
        return 0;
    }
    catch (const DataMigrationException& error)
    {
        throw CommandError(3, fmt::format("errorCode: {}, {}", error.ErrorCode(), error.what()));
    }
}

// The password of the issued migration is what the user sees as the migration id. The upload time
// goes into the document only, since the text for this command leaves it out.
Answer Issue()
{
    auto put = DataMigrationClient::PutMigrationData();
    const auto information = co_await std::move(put);
    co_return nlohmann::ordered_json{{"userId", information.UserId},
                                     {"migrationId", information.Password},
                                     {"uploadedAt", FormatTime(information.LastModifiedBinary)}};
}

Answer Check(std::string migrationId)
{
    // No user id is asked for in a check, so that half of the request stays empty.
    DataMigrationRequest request{"", migrationId};
    auto validate = DataMigrationClient::ValidateMigrateData(request);
    // The result of the validation is not read, so "valid" below is a constant: a rejected id has
    // to leave this coroutine as an exception. The metadata is requested only after the validation
    // has passed.
    co_await std::move(validate);
    auto fetch = DataMigrationClient::FetchMigrationMetadata(request);
    const auto metadata = co_await std::move(fetch);
    // FormatTime takes milliseconds since the epoch, so the storage time is converted to that unit
    // first.
    const auto modified =
        std::chrono::duration_cast<std::chrono::milliseconds>(metadata.LastModified.time_since_epoch());
    co_return nlohmann::ordered_json{{"migrationId", migrationId},
                                     {"valid", true},
                                     {"size", metadata.ContentLength},
                                     {"uploadedAt", FormatTime(modified.count())}};
}

Answer Redeem(std::string userId, std::string migrationId)
{
    // The request is a local of the coroutine and stays alive until both steps have finished.
    DataMigrationRequest request{userId, migrationId};
    // Validation comes before the migration, so an exception from it ends the command before
    // MigrateData is called to replace any local data.
    auto validate = DataMigrationClient::ValidateMigrateData(request);
    co_await std::move(validate);
    auto migrate = DataMigrationClient::MigrateData(request);
    co_await std::move(migrate);
    co_return nlohmann::ordered_json{{"migrated", true}, {"userId", userId}, {"migrationId", migrationId}};
}

// This is the path for a login that was accepted. When the login is refused, ResolveRefusedLogin
// answers instead, with the same two keys or with those of a completed redeem.
Answer SelfCheck()
{
    auto fetch = DataMigrationClient::FetchSelfMigrationDataInformation();
    const auto information = co_await std::move(fetch);
    auto validate = DataMigrationClient::ValidateSelfMigrationCount();
    const bool redeemed = co_await std::move(validate);
    co_return nlohmann::ordered_json{{"migrationId", information.Password}, {"redeemedElsewhere", redeemed}};
}

void AddMigrationCommands(CLI::App& app, CommandContext& context)
{
    auto* migrate = app.add_subcommand("migrate", "Move the player's data to another device (data folder)");
    migrate->require_subcommand(1);
    // The first string is the user id and the second the migration id. Check and redeem can share
    // the pair because exactly one subcommand runs; check fills only the second.
    auto ids = std::make_shared<std::pair<std::string, std::string>>();
    migrate->add_subcommand("issue", "Upload this data folder's database and issue a migration id")
        ->callback(
            [&context]
            {
                context.run = [&context]
                {
                    return RunMigration(context, Issue,
                                        [](const auto& answer)
                                        {
                                            return fmt::format(
                                                "userId: {}\nmigrationId: {}",
                                                answer["userId"].template get<std::string>(),
                                                answer["migrationId"].template get<std::string>());
                                        });
                };
            });
    auto* check = migrate->add_subcommand("check", "Check a migration id before redeeming it");
    check->add_option("ID", ids->second, "Migration id")->required();
    check->callback(
        [&context, ids]
        {
            context.run = [&context, ids]
            {
                // The inner lambda is not a coroutine itself: it calls Check, which takes its own
                // copy of the id, so the task doesn't depend on the lambda's captures.
                return RunMigration(
                    context, [ids] { return Check(ids->second); },
                    [](const auto& answer)
                    {
                        return fmt::format("migration {}: valid, {} bytes uploaded at {}",
                                           answer["migrationId"].template get<std::string>(),
                                           answer["size"].template get<std::int64_t>(),
                                           answer["uploadedAt"].template get<std::string>());
                    });
            };
        });
    auto* redeem = migrate->add_subcommand("redeem", "Replace this data folder's data with a migration's");
    redeem->add_option("USER_ID", ids->first, "User id shown on the old device")->required();
    redeem->add_option("ID", ids->second, "Migration id")->required();
    redeem->callback(
        [&context, ids]
        {
            context.run = [&context, ids]
            {
                return RunMigration(
                    context, [ids] { return Redeem(ids->first, ids->second); },
                    [](const auto& answer)
                    {
                        // Works for both answers a redeem can give, since a completed pending
                        // redeem carries "userId" as well. The user named is then the one from the
                        // pending record, which may differ from the argument.
                        return fmt::format("migrated: this data folder now holds user {}",
                                           answer["userId"].template get<std::string>());
                    },
                    RefusedLogin::CompletesRedeem);
            };
        });
    migrate->add_subcommand("self-check", "Check whether this device's migration was redeemed elsewhere")
        ->callback(
            [&context]
            {
                context.run = [&context]
                {
                    return RunMigration(
                        context, SelfCheck,
                        [](const auto& answer)
                        {
                            // This key is present in all the answers that can arrive here, so it
                            // can be read before they are told apart.
                            const auto id = answer["migrationId"].template get<std::string>();
                            // Tested first because a completed redeem has no "redeemedElsewhere"
                            // key, and reading a missing key from a constant JSON object is
                            // undefined.
                            if (answer.contains("migrated"))
                            {
                                return fmt::format("migrated: this data folder now holds user {}",
                                                   answer["userId"].template get<std::string>());
                            }
                            // An empty id means that this device has issued nothing, so the
                            // redeemed flag would say nothing useful and is not consulted.
                            if (id.empty())
                            {
                                return std::string("no migration issued");
                            }
                            return answer["redeemedElsewhere"].template get<bool>()
                                       ? fmt::format("migration {}: redeemed on another device; "
                                                     "local migration data reset",
                                                     id)
                                       : fmt::format("migration {}: not redeemed", id);
                        },
                        RefusedLogin::ChecksMigration);
                };
            });
}
} // namespace

// Registers the group during static initialisation; AddMigrationCommands is then called through
// the stored pointer.
static const Tessel::Cli::CommandRegistration registration{"migrate", &AddMigrationCommands};

} // namespace Tessel::Cli
