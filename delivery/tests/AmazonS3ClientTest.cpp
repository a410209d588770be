/*
 * Checks how an S3 client turns an endpoint, a bucket string and a key into an object URL, and
 * which endpoints and bucket names it refuses with std::invalid_argument. Both tests build their
 * client through one helper and look only at the constructor's outcome and the returned URL.
 */
#include "delivery/Storage/AmazonS3Client.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Courier;

namespace
{
AmazonS3Client Client(const std::string& endpoint, bool pathStyle)
{
    // The credentials just fill the constructor's last parameter; no test here requests an object.
    return AmazonS3Client(
        "ap-northeast-1", endpoint, pathStyle,
        CognitoAWSCredentials("ap-northeast-1:pool", CognitoIdentityClient("http://127.0.0.1:1")));
}
} // namespace

TEST(AmazonS3ClientTest, EndpointsAreHttpOrHttpsHostsWithAnOptionalPort)
{
    for (const std::string endpoint : {"", "s3.example.com", "ftp://s3.example.com", "http://",
                                       "https://user@host", "http://host:", "http://host:80x",
                                       "http://host/path", "http://ho st", "https//host", "http://host:1/x"})
    {
        // The constructor itself has to throw, since nothing else is called on the client.
        EXPECT_THROW(Client(endpoint, true), std::invalid_argument) << endpoint;
    }
    struct Case
    {
        std::string endpoint;
        bool pathStyle;
        std::string url;
    };
    // What follows the first slash of the bucket string is a key prefix, so "tessel-bucket/a" with
    // "k.db" addresses a/k.db. Path style puts the bucket in the path, otherwise it leads the host
    // name. A single trailing slash on the endpoint is dropped.
    for (const auto& c : {Case{"http://127.0.0.1:4568", true, "http://127.0.0.1:4568/tessel-bucket/a/k.db"},
                          Case{"http://127.0.0.1:4568/", true, "http://127.0.0.1:4568/tessel-bucket/a/k.db"},
                          Case{"https://s3.ap-northeast-1.amazonaws.com", false,
                               "https://tessel-bucket.s3.ap-northeast-1.amazonaws.com/a/k.db"}})
    {
        EXPECT_EQ(Client(c.endpoint, c.pathStyle).ObjectUrl("tessel-bucket/a", "k.db"), c.url) << c.endpoint;
    }
}

TEST(AmazonS3ClientTest, BucketNamesAreThreeToSixtyThreeLowerCaseCharacters)
{
    const auto client = Client("http://127.0.0.1:4568", true);
    // Lengths 2 and 64 fail here, 3 and 63 pass below.
    for (const std::string& bucket : std::vector<std::string>{"ab", std::string(64, 'a'), "Tessel", "-tessel",
                                                              "tessel-", "tes_sel", ".ab"})
    {
        EXPECT_THROW(client.ObjectUrl(bucket, "k"), std::invalid_argument) << bucket;
    }
    for (const std::string& bucket :
         std::vector<std::string>{"abc", std::string(63, 'a'), "tessel-vantor.storage", "0a9"})
    {
        EXPECT_EQ(client.ObjectUrl(bucket, "k"), "http://127.0.0.1:4568/" + bucket + "/k");
    }
}
