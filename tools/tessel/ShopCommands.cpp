// tessel shop: the coin and heart products of master data and purchases as the game makes them
// (coins validated by the game server from the development store's receipt, hearts paid in coins).

#include "CommandContext.h"
#include "GameSession.h"

#include "engine/Log/Log.h"
#include "services/Heart/HeartService.h"
#include "services/Shop/CoinBalance.h"
#include "services/Shop/ShopService.h"

#include <fmt/format.h>

#include <memory>

namespace Tessel::Cli
{

namespace
{
using Json = nlohmann::ordered_json;

// Lists the shop's products and makes purchases from the command line. AddShopCommands declares
// list, buy-coins and buy-hearts, and parsing one of them stores a closure in context.run instead
// of doing the work at once. That closure later calls List or Buy with the options the parser
// filled in. Both open a GameSession at the chosen time first, and Buy also signs in before it
// runs a purchase. Results go out through context.Print as JSON with matching text, while a failed
// purchase leaves as a CommandError carrying the exit code.
struct ShopOptions
{
    // Stays empty when --now is not given, which GameSession receives as it is; an explicit 0 is
    // therefore a real time and not the default.
    std::optional<std::int64_t> now;
    int productId = 0;
};

// The switch has no default, so a compiler can warn when a new enumerator is not listed. Failed
// breaks out to the last return, which also answers for a value outside the enum.
const char* CodeName(ShopResultCode code)
{
    switch (code)
    {
    case ShopResultCode::Success:
        return "Success";
    case ShopResultCode::LackCoin:
        return "LackCoin";
    case ShopResultCode::HeartFull:
        return "HeartFull";
    case ShopResultCode::HeartInfinite:
        return "HeartInfinite";
    case ShopResultCode::Refused:
        return "Refused";
    case ShopResultCode::UnknownProduct:
        return "UnknownProduct";
    case ShopResultCode::Failed:
        break;
    }
    return "Failed";
}

int List(const CommandContext& context, const ShopOptions& options)
{
    // The session is a named local so that it lives until the function returns, covering both
    // reads of the product lists.
    GameSession session(options.now);
    Json coins = Json::array();
    std::string text = "coins:\n";
    for (const auto& product : ShopService::CoinProducts())
    {
        coins.push_back(Json{{"iapId", product.IapId},
                             {"productId", product.ProductId},
                             {"coins", product.Coins},
                             {"price", product.Price}});
        text += fmt::format("  {} {}: {} coins for {} {}\n", product.IapId, product.ProductId, product.Coins,
                            product.Price, ShopService::CurrencyUnit);
    }
    Json hearts = Json::array();
    text += "hearts:\n";
    for (const auto& product : ShopService::HeartProducts())
    {
        hearts.push_back(Json{{"id", product.PrimaryIndex},
                              {"type", product.ShopHeartType},
                              {"heart", product.Heart},
                              {"interval", product.Interval},
                              {"price", product.Price}});
        text += fmt::format("  {} {} ({} hearts, {} min): {} coins\n", product.PrimaryIndex, product.ShopHeartType,
                            product.Heart, product.Interval, product.Price);
    }
    // Each part ends in a newline and "hearts:\n" is added even without products, so the text is
    // never empty here and cutting one character removes just the last line break.
    context.Print(Json{{"coins", coins}, {"hearts", hearts}}, text.substr(0, text.size() - 1));
    return 0;
}

// Signs in, runs the purchase and prints the balances after it; a refusal is exit code 3 when
// the server refused, 1 otherwise.
int Buy(const CommandContext& context, const ShopOptions& options, bool isCoins)
{
    GameSession session(options.now);
    session.SignIn();
    // Run takes the purchase that BuyCoins or BuyHearts returns and gives back its result, so the
    // code below reads a finished outcome.
    const auto result =
        session.Run(isCoins ? ShopService::BuyCoins(options.productId) : ShopService::BuyHearts(options.productId));
    if (result.Code != ShopResultCode::Success)
    {
        const auto reason = result.Error ? ": " + Engine::DescribeException(result.Error) : std::string();
        // LackCoin shares exit code 3 with Refused; HeartFull, HeartInfinite, UnknownProduct and
        // Failed give 1. The || binds tighter than ?:, so both comparisons together choose the
        // code.
        throw CommandError(result.Code == ShopResultCode::Refused || result.Code == ShopResultCode::LackCoin ? 3 : 1,
                           fmt::format("purchase failed: {}{}", CodeName(result.Code), reason));
    }
    const auto coins = CoinBalance::Current();
    // Hearts depend on time, so they are brought up to the session's time before the count and the
    // infinite flag are read below.
    HeartService::UpdateHeartInfo(session.Now());
    context.Print(Json{{"result", "Success"},
                       {"paidCoins", coins.Paid},
                       {"freeCoins", coins.Free},
                       {"hearts", HeartService::CurrentHeartCount()},
                       {"isInfinite", HeartService::CurrentIsInfinite()}},
                  fmt::format("bought; coins: {} paid, {} free; hearts: {}/{}{}", coins.Paid, coins.Free,
                              HeartService::CurrentHeartCount(), HeartService::MaxHeart(),
                              HeartService::CurrentIsInfinite() ? " (infinite)" : ""));
    return 0;
}

void AddShopCommands(CLI::App& app, CommandContext& context)
{
    // The parser writes into these options after this function has returned, so the closures share
    // ownership of them. The subcommands use one object, and both purchases bind the same
    // productId.
    auto options = std::make_shared<ShopOptions>();
    auto* shop = CommandGroup(app, "shop", "The shop: list its products, buy coins or hearts");
    const auto add = [shop, &context, options](const char* name, const char* description,
                                              std::function<int(const CommandContext&, const ShopOptions&)> run)
    {
        auto* command = shop->add_subcommand(name, description);
        command->add_option("--now", options->now, "The current time in Unix seconds (default: the clock)");
        // Parsing only records what to run. The context is captured by reference and must outlive
        // the app, while run is copied because the parameter ends with this call.
        command->callback([&context, options, run]
                          { context.run = [&context, options, run] { return run(context, *options); }; });
        return command;
    };
    add("list", "List the coin and heart products", &List);
    add("buy-coins", "Buy a coin product: the development store's receipt, validated by the game server",
        [](const CommandContext& context, const ShopOptions& options) { return Buy(context, options, true); })
        ->add_option("IAP_ID", options->productId, "Coin product (iap_product iap_id)")
        ->required();
    add("buy-hearts", "Buy a heart product with coins",
        [](const CommandContext& context, const ShopOptions& options) { return Buy(context, options, false); })
        ->add_option("ID", options->productId, "Heart product (shop_heart id)")
        ->required();
}
} // namespace

// Constructing this static hands over the group name and the function pointer, which is how a
// function local to the unnamed namespace becomes reachable from outside.
static const Tessel::Cli::CommandRegistration registration{"shop", &AddShopCommands};

} // namespace Tessel::Cli
