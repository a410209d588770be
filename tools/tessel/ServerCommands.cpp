// tessel server: runs one game-server operation for the account kept in the local database.

#include "CommandContext.h"
#include "ServerAnswers.h"
#include "StoredAccount.h"

#include "data/DataModel.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Log/ProcessLogger.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Web/WebRequest.h"
#include "server_client/Domain/ActionLog/ActionLogType.h"
#include "server_client/Domain/StringExtension.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/VantorClient.h"
#include "server_client/VantorSettings.h"

#include <fmt/format.h>

#include <memory>

namespace Tessel::Cli
{

namespace
{
using namespace ZQ::Vantor;
using namespace ZQ::Vantor::Domain;

using Answer = Engine::Task<nlohmann::ordered_json>;
// The operation after the setup; empty for `setup` itself.
using Operation = std::function<Answer()>;

// Gives every operation the same result type. The task is taken by value so that it lives in the
// coroutine frame until the answer is there, and its exceptions pass on to whoever awaits this
// one.
template <typename T> Answer Described(Engine::Task<T> task)
{
    co_return ServerAnswers::Describe(co_await std::move(task));
}

// The operation that sends the request made from the arguments when the command runs.
template <typename TRequest, typename TResponse, typename TMakeRequest>
std::function<Operation()> Sending(Engine::Task<TResponse> (*send)(TRequest, Engine::CancellationToken),
                                   TMakeRequest makeRequest)
{
    // Two stages: the outer function builds the request from the parsed arguments, the inner one
    // sends it once the setup is through. The request is stored in the inner function, so later
    // steps no longer depend on the arguments.
    return [send, makeRequest]
    { return Operation([send, request = makeRequest()] { return Described(send(request, {})); }); };
}

// All parameters are taken by value, as the coroutine goes on after the caller's temporaries are
// gone.
Answer SetUpAndRun(VantorClientConfig config, std::string userId, std::string loginToken, Operation operation)
{
    auto setup = VantorClient::Setup(std::move(config), std::move(userId), std::move(loginToken));
    // The operation is not even started before the setup has succeeded. If the setup throws, the
    // operation is never called and its failure becomes the result.
    const auto account = co_await std::move(setup);
    // The `setup` command has no operation of its own, so the account from the setup is its
    // answer.
    if (!operation)
    {
        co_return ServerAnswers::Describe(account);
    }
    // The operation object stays in this frame while its task is awaited, which keeps the request
    // captured in it alive.
    auto run = operation();
    co_return co_await std::move(run);
}

// Loads the kept account, runs setup and operation in a frame loop, saves the account, closes the
// database and only then prints. Returns 0 on success; a VantorException becomes a CommandError
// with code 3, and other exceptions pass through unchanged.
int RunServerOperation(const CommandContext& context, const Operation& operation)
{
    auto& model = DataModel::Instance();
    model.ConnectDB();
    auto& players = DataModel::PlayerCacheInstance();
    players.LoadPlayerAccount();
    const auto& stored = players.PlayerAccountEntity();

    Engine::FrameLoop loop;
    // Set before the task starts, so the first request already uses it. An empty setting leaves
    // the default in place.
    if (const auto caFile = VantorSettings::CaFile(); !caFile.empty())
    {
        Engine::WebRequest::SetDefaultCaFile(caFile);
    }
    // With no kept account both texts are empty, and the setup registers a new user.
    auto running = Engine::StartTask(
        SetUpAndRun(VantorSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>()),
                    stored ? stored->UserId : "", stored ? stored->LoginToken : "", operation));
    // The task advances while frames run, and its result is read only after this returns.
    Engine::RealTimeDriver(loop).Run([&running] { return !running.IsDone(); });

    // The account is kept first, whatever became of the operation: a registration or a
    // migration the server applied must not be lost.
    try
    {
        // A faulted task has no result to hand over, so null is passed. Saving still matters then,
        // because the setup may have registered a user before the operation failed.
        SaveAccount(players, running.IsFaulted() ? nullptr : &running.Result());
    }
    catch (...)
    {
        // The database is closed on this path too, and the original exception goes on.
        model.Close();
        throw;
    }
    // Closed before the result is looked at, since reading the result may throw.
    model.Close();
    try
    {
        // Result() throws again what the task failed with, so a failed operation ends in the catch
        // below and prints no answer.
        const auto& answer = running.Result();
        context.Print(answer, ServerAnswers::Text(answer));
        return 0;
    }
    catch (const VantorException& error)
    {
        throw CommandError(3, error.what());
    }
}

// "ID:COUNT" with the count after the last colon.
std::pair<std::string, std::int32_t> ParseIdCount(const std::string& text)
{
    // Searching from the end lets the id contain colons: "a:b:3" gives the id "a:b" and the count
    // 3.
    const auto colon = text.rfind(':');
    try
    {
        // Position 0 would mean an empty id, so ":3" is refused like a text without a colon.
        if (colon != std::string::npos && colon > 0)
        {
            return {text.substr(0, colon), StringExtension::ToInt(text.substr(colon + 1))};
        }
    }
    catch (const std::exception&)
    {
    }
    // Reached by a missing colon, an empty id and a count that does not convert alike. It stands
    // after the try block, whose catch would otherwise swallow it.
    throw CommandError(1, fmt::format("--acquire expects ID:COUNT, got \"{}\"", text));
}

// "ID:AMOUNT:ID2" with the first id free of colons.
std::tuple<std::string, std::int32_t, std::string> ParseGrant(const std::string& text)
{
    const auto first = text.find(':');
    // Without a first colon the second is missing as well; searching from first + 1 would wrap
    // round to the start of the text.
    const auto second = first == std::string::npos ? first : text.find(':', first + 1);
    try
    {
        if (second != std::string::npos && first > 0)
        {
            // In "a:50:x" the colons are at 1 and 4, so the amount has 4 - 1 - 1 = 2 characters.
            // The last part takes the rest, further colons included, and may be empty.
            return {text.substr(0, first), StringExtension::ToInt(text.substr(first + 1, second - first - 1)),
                    text.substr(second + 1)};
        }
    }
    catch (const std::exception&)
    {
    }
    throw CommandError(1, fmt::format("--acquire expects ID:AMOUNT:ID2, got \"{}\"", text));
}

// An action-type name or number becomes the id the game sends for it; other texts are sent
// as they are.
std::string LogTypeIdOf(const std::string& type)
{
    ActionLogType parsed{};
    // parsed is used only when TryParse succeeded. A text it does not know is not an error and
    // goes out unchanged.
    return Shared::Extension::EnumExt::TryParse(type, parsed) ? ToLogTypeId(parsed) : type;
}

// One set of values for all subcommands. Exactly one of them runs at a time, so several can share
// a field such as migrationId.
struct ServerArguments
{
    int trackingPointId = 0;
    std::string nickname;
    std::string price;
    std::string localCurrencyUnit;
    std::string transactionId;
    std::string receipt;
    int spendPaid = 0;
    int spendFree = 0;
    std::string routeId;
    int addObjectAmount = 0;
    // Raw texts whose format depends on the command: ID:COUNT for a spend, ID:AMOUNT:ID2 for a
    // grant. They are parsed when the request is built.
    std::vector<std::string> acquire;
    std::vector<std::string> ids;
    std::string migrationId;
    std::string migrationUserSubId;
    std::string logType;
    std::vector<std::string> logParams;
};

void AddServerCommands(CLI::App& app, CommandContext& context)
{
    auto* server = app.add_subcommand(
        "server", "Game-server operations for the account kept in --data-dir (registered on the first run)");
    server->require_subcommand(1);
    // The request builders hold copies of this pointer, which keeps the values alive after this
    // function has returned.
    auto args = std::make_shared<ServerArguments>();
    // Adds a subcommand and returns it, so that the caller can attach its options.
    const auto add = [server, &context](const char* name, const char* description,
                                        std::function<Operation()> makeOperation)
    {
        auto* command = server->add_subcommand(name, description);
        command->callback(
            [&context, makeOperation] {
                // makeOperation() is evaluated before RunServerOperation is entered. A malformed
                // --acquire therefore fails before the database is opened or anything is sent.
                context.run = [&context, makeOperation]
                { return RunServerOperation(context, makeOperation()); };
            });
        return command;
    };

    // An empty Operation makes SetUpAndRun stop after the setup.
    add("setup", "Register when no account is kept, then log in", [] { return Operation(); });
    add("register-user", "Register a new user and keep it as the account",
        [] { return Operation([] { return Described(VantorClient::RegisterUser()); }); });
    add("login", "Log in again", [] { return Operation([] { return Described(VantorClient::Login()); }); });
    add("fetch-user-information", "Show the profile and balances",
        Sending(&VantorClient::FetchUserInformation,
                [args] { return FetchUserInformationRequest(args->trackingPointId); }))
        ->add_option("--tracking-point-id", args->trackingPointId, "Tracking point id");
    add("update-user-information", "Change the nickname",
        Sending(&VantorClient::UpdateUserInformation,
                [args] { return UpdateUserInformationRequest(args->nickname); }))
        ->add_option("--nickname", args->nickname, "New nickname")
        ->required();

    auto* apple =
        add("validate-paid-currency-for-apple", "Report a store purchase (Apple call)",
            Sending(&VantorClient::ValidatePaidCurrencyForApple,
                    [args]
                    {
                        return ValidatePaidCurrencyForAppleRequest(args->price, args->localCurrencyUnit,
                                                                   args->transactionId, args->receipt);
                    }));
    auto* google = add("validate-paid-currency-for-google", "Report a store purchase (Google call)",
                       Sending(&VantorClient::ValidatePaidCurrencyForGoogle,
                               [args] {
                                   return ValidatePaidCurrencyForGoogleRequest(
                                       args->price, args->localCurrencyUnit, args->receipt);
                               }));
    // Both store commands write the same fields, so their common options are declared once. The
    // transaction id is added for the Apple call alone, as the Google request does not take one.
    for (auto* purchase : {apple, google})
    {
        purchase->add_option("--price", args->price, "Price text")->required();
        purchase->add_option("--local-currency-unit", args->localCurrencyUnit, "Currency unit, e.g. JPY")
            ->required();
        purchase->add_option("--receipt", args->receipt, "Receipt document (JSON with \"Payload\")")
            ->required();
    }
    apple->add_option("--transaction-id", args->transactionId, "Store transaction id")->required();

    auto* spend =
        add("track-consume-currency", "Report a spend of paid and free currency",
            Sending(&VantorClient::TrackConsumeCurrency,
                    [args]
                    {
                        // Each repeated --acquire becomes one entry, in the order given. The
                        // number of objects added is sent as typed and is not derived from this
                        // list.
                        TrackConsumeCurrencyRequest::AcquireObjectList objects;
                        for (const auto& text : args->acquire)
                        {
                            objects.push_back(ParseIdCount(text));
                        }
                        return TrackConsumeCurrencyRequest(args->spendPaid, args->spendFree, args->routeId,
                                                           args->addObjectAmount, objects);
                    }));
    spend->add_option("--spend-paid", args->spendPaid, "Paid currency spent")->required();
    spend->add_option("--spend-free", args->spendFree, "Free currency spent")->required();
    spend->add_option("--route-id", args->routeId, "Route id of the spend")->required();
    spend->add_option("--add-object-amount", args->addObjectAmount, "Number of objects added")->required();
    spend->add_option("--acquire", args->acquire, "Object bought, ID:COUNT (repeatable)");

    add("track-get-free-currency", "Report free currency earned",
        Sending(&VantorClient::TrackGetFreeCurrency,
                [args]
                {
                    // --acquire is optional here, so without it the request carries an empty list.
                    TrackGetFreeCurrencyRequest::AcquireObjectList grants;
                    for (const auto& text : args->acquire)
                    {
                        grants.push_back(ParseGrant(text));
                    }
                    return TrackGetFreeCurrencyRequest(grants);
                }))
        ->add_option("--acquire", args->acquire, "Grant, ID:AMOUNT:ID2 (repeatable)");
    add("receive-free-currency", "Receive free currency the server holds",
        Sending(&VantorClient::ReceiveFreeCurrency, [args] { return ReceiveFreeCurrencyRequest(args->ids); }))
        ->add_option("ID", args->ids, "Free-currency ids")
        ->required();

    add("put-migrate-data", "Issue a migration id for this account",
        [] { return Operation([] { return Described(VantorClient::PutMigrateData()); }); });
    add("fetch-migrate-data", "Look a migration up",
        Sending(&VantorClient::FetchMigrateData,
                [args] { return FetchMigrateDataRequest(args->migrationId); }))
        ->add_option("ID", args->migrationId, "Migration id")
        ->required();
    auto* migrate =
        add("do-data-migration", "Move the migrated account onto this data folder",
            Sending(&VantorClient::DoDataMigration,
                    [args] { return DoDataMigrationRequest(args->migrationId, args->migrationUserSubId); }));
    // Positional arguments are filled in the order they are added, so the migration id has to be
    // declared before the sub id.
    migrate->add_option("ID", args->migrationId, "Migration id")->required();
    migrate->add_option("SUB_ID", args->migrationUserSubId, "Migration user sub id")->required();

    auto* action =
        add("track-action-log", "Report a gameplay action",
            Sending(&VantorClient::TrackActionLog,
                    [args] { return TrackActionLogRequest(LogTypeIdOf(args->logType), args->logParams); }));
    action
        ->add_option("TYPE", args->logType,
                     "Action type: a name such as StageClear, its number, or an id text")
        ->required();
    // Takes all that follows the type: "track-action-log StageClear 1 3" gives the type StageClear
    // and the parameters "1" and "3", kept as text.
    action->add_option("PARAM", args->logParams, "Parameters");
}
} // namespace

static const Tessel::Cli::CommandRegistration registration{"server", &AddServerCommands};

} // namespace Tessel::Cli
