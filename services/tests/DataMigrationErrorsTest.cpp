/*
 * Checks how failures of a data migration become error codes, and how those codes become the texts
 * shown to the player. DataMigrator maps failures of the storage side and MigrationAPIClient those
 * of the server side, so the same exception can get two different codes. DataMigrationClient then
 * picks title, subtitle and description by the type. The last test covers which ids and object
 * names are accepted.
 */
#include "services/Migration/DataMigrationClient.h"
#include "services/Migration/DataMigrator.h"
#include "services/Migration/MigrationAPIClient.h"
#include "services/Migration/MigrationId.h"

#include "delivery/Storage/AmazonServiceException.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/Infrastructure/TimeoutException.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{
// Rethrows the mapped exception to reach its type, so the pointer must not be null. A result that
// is not a DataMigrationException gives -1, which no case expects.
int CodeOf(std::exception_ptr mapped)
{
    try
    {
        std::rethrow_exception(mapped);
    }
    catch (const DataMigrationException& error)
    {
        return error.ErrorCode();
    }
    catch (...)
    {
        return -1;
    }
}

TEST(DataMigrationErrorsTest, StorageAndServerFailuresMapToTheirCodes)
{
    const auto connection = Engine::WebRequestException(Engine::WebRequestResult::ConnectionError, 0,
                                                        "Cannot connect to destination host");
    // One failure with the code expected from each of the two mappings.
    struct Case
    {
        const char* name;
        std::exception_ptr failure;
        int storageCode;
        int serverCode;
    };
    // On the storage side just the service error gives 30001, and other foreign failures give
    // 30002. On the server side a connection error is 10001, a time-out 10002, and a refusal is
    // 20000 plus the server's code, so 5032 becomes 25032, also for a code without a name. The
    // rest is 10003. A failure that is already mapped keeps its code on both sides.
    const Case cases[] = {
        {"service error",
         std::make_exception_ptr(Courier::AmazonServiceException("NoSuchKey", "NoSuchKey: x", 404)), 30001,
         10003},
        {"cancelled", std::make_exception_ptr(Engine::OperationCanceledException()), 30002, 10003},
        {"network", std::make_exception_ptr(connection), 30002, 10001},
        {"server time-out", std::make_exception_ptr(ZQ::Vantor::Infrastructure::TimeoutException()), 30002,
         10002},
        {"server refusal",
         std::make_exception_ptr(ZQ::Vantor::Domain::VantorException("errorCode: 5032, x", 5032)), 30002,
         25032},
        {"server code without a name",
         std::make_exception_ptr(ZQ::Vantor::Domain::VantorException("e", 5004)), 30002, 25004},
        {"anything else", std::make_exception_ptr(std::runtime_error("odd")), 30002, 10003},
        {"already mapped",
         std::make_exception_ptr(DataMigrationException(DataMigrationException::ErrorType::SameApp, "")),
         40001, 40001},
    };
    for (const auto& c : cases)
    {
        // Both mappings get the same exception_ptr, which can be rethrown as often as needed.
        EXPECT_EQ(CodeOf(DataMigrator::ToMigrationException(c.failure)), c.storageCode) << c.name;
        EXPECT_EQ(CodeOf(MigrationAPIClient::ToMigrationException(c.failure)), c.serverCode) << c.name;
    }
}

TEST(DataMigrationErrorsTest, EveryCodeHasItsTexts)
{
    using Type = DataMigrationException::ErrorType;
    struct Case
    {
        Type type;
        std::string title;
        std::string subTitle;
        std::string description;
    };
    const auto& failed = ErrorMessage::FailedTitle;
    const auto& check = ErrorMessage::CheckInputDescription;
    // Three groups: wrong input has a subtitle and asks the player to check it; request, time-out
    // and storage failures get the network title; the others get the failed title with the network
    // description and no subtitle.
    const Case cases[] = {
        {Type::SameApp, failed, ErrorMessage::SameAppSubTitle, check},
        {Type::OtherPlatform, failed, ErrorMessage::OtherPlatformSubTitle, check},
        {Type::UsedMigrationData, failed, ErrorMessage::UsedIdSubTitle, check},
        {Type::ServerNotFoundError, failed, ErrorMessage::InvalidCombinationSubTitle, check},
        {Type::ServerInputUserError, failed, ErrorMessage::InvalidCombinationSubTitle, check},
        {Type::ServerValidateError, failed, ErrorMessage::InvalidCombinationSubTitle, check},
        {Type::ApiRequestError, ErrorMessage::NetworkTitle, "", ErrorMessage::NetworkDescription},
        {Type::ApiTimeOut, ErrorMessage::NetworkTitle, "", ErrorMessage::NetworkDescription},
        {Type::S3Exception, ErrorMessage::NetworkTitle, "", ErrorMessage::NetworkDescription},
        {Type::S3Error, ErrorMessage::NetworkTitle, "", ErrorMessage::NetworkDescription},
        {Type::S3ObjectSizeError, failed, "", ErrorMessage::NetworkDescription},
        {Type::DataResetError, failed, "", ErrorMessage::NetworkDescription},
        {Type::UnKnownError, failed, "", ErrorMessage::NetworkDescription},
    };
    for (const auto& c : cases)
    {
        // The exception's own message "m" is in none of the expected fields; the texts go by the
        // type.
        const auto message = DataMigrationClient::GetErrorInformation(DataMigrationException(c.type, "m"));
        EXPECT_EQ(message.Title, c.title) << static_cast<int>(c.type);
        EXPECT_EQ(message.SubTitle, c.subTitle) << static_cast<int>(c.type);
        EXPECT_EQ(message.Description, c.description) << static_cast<int>(c.type);
    }
    // The two names share one number, so a storage time-out gets the texts of S3Error and needs no
    // row of its own.
    EXPECT_EQ(static_cast<int>(Type::S3TimeOut), static_cast<int>(Type::S3Error));
}

TEST(MigrationIdTest, OnlyTheServersAlphabetIsAccepted)
{
    for (const char* id : {"VWKC37BLKT3H", "A", "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"})
    {
        EXPECT_TRUE(MigrationId::IsValid(id)) << id;
    }
    for (const char* id : {"", "vwkc37blkt3h", "ABC0", "ABC1", "ABCI", "ABCO", "../Master", "A/B", "A B",
                           "A%2F", "ABCDEFGHJKLMNPQRSTUVWXYZ234567892"})
    {
        EXPECT_FALSE(MigrationId::IsValid(id)) << id;
    }
    // Object names have a wider alphabet than ids, with lower case, 0, 1, hyphen and underscore,
    // but still no path parts, and 65 characters are too many.
    EXPECT_TRUE(MigrationId::IsValidObjectName("user-0123_case"));
    EXPECT_FALSE(MigrationId::IsValidObjectName("../x"));
    EXPECT_FALSE(MigrationId::IsValidObjectName(std::string(65, 'a')));
}
} // namespace
