/*
 * Turns object reads, uploads and metadata queries into signed HTTP requests and their answers
 * into bytes, metadata or exceptions. The constructor splits the endpoint into scheme and
 * authority, and ObjectUrl joins these with bucket and key. The request coroutines build that URL
 * first, then await credentials, sign, send and check the result. Signing needs the body's digest
 * beforehand, so an upload hashes its file before it asks for credentials.
 */
#include "delivery/Storage/AmazonS3Client.h"

#include "delivery/Storage/AmazonServiceException.h"
#include "engine/Web/WebBytesSink.h"
#include "engine/Web/WebRequest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string_view>
#include <stdexcept>

namespace Courier
{

namespace
{
// Writes two lower-case digits per byte, high half first: 0x3A gives Digits[3] and Digits[10], so
// "3a".
std::string Hex(const unsigned char* digest, unsigned int length)
{
    constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        text += Digits[digest[i] >> 4];
        text += Digits[digest[i] & 0xF];
    }
    return text;
}

// The SHA-256 of an empty body, the digest of every GET and HEAD.
const std::string& EmptySha256Hex()
{
    // The lambda runs on the first call and its result is kept for later ones. If it throws, the
    // static stays uninitialised and the next call tries again.
    static const std::string hex = []
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_Digest(nullptr, 0, digest, &length, EVP_sha256(), nullptr) != 1)
        {
            throw std::runtime_error("SHA-256 failed");
        }
        return Hex(digest, length);
    }();
    return hex;
}

// The SHA-256 of a file's bytes, read in blocks.
std::string FileSha256Hex(const std::filesystem::path& file)
{
    // The deleter closes the stream on return and on every throw below; unique_ptr does not call
    // it for a null pointer, so a failed open is not closed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!stream)
    {
        throw std::runtime_error("Could not open file \"" + file.string() + "\"");
    }
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
    {
        throw std::runtime_error("SHA-256 failed");
    }
    std::vector<unsigned char> block(256 * 1024);
    // fread returns 0 at the end of the file and on an error alike. The last block may be short,
    // so the count read is hashed and not the block's size.
    while (const auto read = std::fread(block.data(), 1, block.size(), stream.get()))
    {
        EVP_DigestUpdate(context.get(), block.data(), read);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Tells a read error from the end of the file, so the digest of a partly read file is not
    // returned.
    if (std::ferror(stream.get()) || EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
    {
        throw std::runtime_error("Could not read file \"" + file.string() + "\"");
    }
    return Hex(digest, length);
}

constexpr std::string_view HostCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-";
constexpr std::string_view BucketCharacters = "abcdefghijklmnopqrstuvwxyz0123456789.-";

// Whether the text is not empty and every character is one of the allowed.
bool IsMadeOf(std::string_view text, std::string_view allowed)
{
    // The emptiness test is needed because find_first_not_of also returns npos for an empty text.
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// The text of the first <Name>…</Name> of an S3 error document; empty when absent.
std::string XmlElement(const std::string& xml, const std::string& name)
{
    const auto open = "<" + name + ">";
    const auto start = xml.find(open);
    if (start == std::string::npos)
    {
        return {};
    }
    // Searching from start skips closing tags that come earlier. In "<Code>NoSuchKey</Code>" start
    // is 0, the opening tag has 6 characters and end is 15, so 9 characters are taken.
    const auto end = xml.find("</" + name + ">", start);
    return end == std::string::npos ? std::string()
                                    : xml.substr(start + open.size(), end - start - open.size());
}

// Throws the service's error for an error answer and the network failure for others.
void ThrowIfFailed(const Engine::WebRequest& request)
{
    // Only a protocol error may carry an error document. Other results are left to the request's
    // own check, and when that returns, so does this function.
    if (request.Result() != Engine::WebRequestResult::ProtocolError)
    {
        request.ThrowIfFailed();
        return;
    }
    const auto code = XmlElement(request.Text(), "Code");
    const auto message = XmlElement(request.Text(), "Message");
    // An answer to HEAD has no body, so a failed metadata request arrives here with an empty code
    // and takes the request's error text as its message.
    throw AmazonServiceException(code, code.empty() ? request.Error() : code + ": " + message,
                                 request.ResponseCode());
}

// "Wed, 30 Dec 2026 05:13:06 GMT" (RFC 7231 date).
std::chrono::system_clock::time_point ParseHttpDate(const std::string& text)
{
    std::tm parts{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    // strptime returns null on a mismatch, otherwise the first character it did not use; anything
    // left after "GMT" is refused too.
    if (!end || *end != '\0')
    {
        throw std::runtime_error("storage answer with an unreadable Last-Modified \"" + text + "\"");
    }
    // timegm reads the fields as UTC, where mktime would shift them by the machine's time zone.
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

std::int64_t ParseContentLength(const std::optional<std::string>& text)
{
    // At most 18 digits stay below the 64-bit limit of 9223372036854775807, so stoll cannot
    // overflow. The digit test also refuses signs and spaces.
    if (!text || text->empty() || text->size() > 18 ||
        text->find_first_not_of("0123456789") != std::string::npos)
    {
        throw std::runtime_error("storage answer without a valid Content-Length");
    }
    return std::stoll(*text);
}
} // namespace

AmazonS3Client::AmazonS3Client(std::string region, std::string endpoint, bool pathStyle,
                               CognitoAWSCredentials credentials)
    : _region(std::move(region)), _pathStyle(pathStyle), _credentials(std::move(credentials))
{
    // http(s)://host[:port] with an optional trailing slash; the host of letters, digits, dots
    // and hyphens. Checked by hand: compiling the regular expressions cost a command-line call
    // about 1.5 million instructions.
    std::string_view rest = endpoint;
    for (const std::string_view scheme : {"https", "http"})
    {
        if (rest.starts_with(scheme) && rest.substr(scheme.size()).starts_with("://"))
        {
            _scheme = scheme;
            rest.remove_prefix(scheme.size() + 3);
            break;
        }
    }
    if (rest.ends_with('/'))
    {
        rest.remove_suffix(1);
    }
    const auto colon = rest.find(':');
    const auto host = rest.substr(0, colon);
    const auto port = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (_scheme.empty() || !IsMadeOf(host, HostCharacters) ||
        (colon != std::string_view::npos && !IsMadeOf(port, "0123456789")))
    {
        throw std::invalid_argument("storage endpoint \"" + endpoint + "\" is not http(s)://host[:port]");
    }
    // Copies the text, port included, because rest only views the endpoint parameter, which ends
    // with the constructor.
    _authority = rest;
}

std::string AmazonS3Client::ObjectUrl(const std::string& bucketName, const std::string& escapedKey) const
{
    const auto slash = bucketName.find('/');
    const auto bucket = bucketName.substr(0, slash);
    // 3 to 63 lower-case letters, digits, dots and hyphens, a letter or digit at both ends.
    constexpr std::string_view Ends = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The length is tested first, so front() and back() are not reached for an empty bucket.
    if (bucket.size() < 3 || bucket.size() > 63 || !IsMadeOf(bucket, BucketCharacters) ||
        Ends.find(bucket.front()) == std::string_view::npos ||
        Ends.find(bucket.back()) == std::string_view::npos)
    {
        throw std::invalid_argument("invalid bucket name \"" + bucket + "\"");
    }
    std::string key = escapedKey;
    // A name that ends at its first slash, such as "bucket/", has no prefix and leaves the key
    // unchanged.
    if (slash != std::string::npos && slash + 1 < bucketName.size())
    {
        auto prefix = bucketName.substr(slash + 1);
        // A slash at the end of the prefix is reused: "bucket/a" and "bucket/a/" both turn key "k"
        // into "a/k".
        key = prefix.ends_with('/') ? prefix + key : prefix + "/" + key;
    }
    return _pathStyle ? _scheme + "://" + _authority + "/" + bucket + "/" + key
                      : _scheme + "://" + bucket + "." + _authority + "/" + key;
}

namespace
{
// Signs the request with the credentials; the body's digest goes in its own header.
void Sign(Engine::WebRequest& request, const ImmutableCredentials& credentials, const std::string& region,
          const std::string& bodyDigest)
{
    request.SetRequestHeader("x-amz-content-sha256", bodyDigest);
    if (!credentials.Token.empty())
    {
        request.SetRequestHeader("x-amz-security-token", credentials.Token);
    }
    request.SetAwsSigV4(region, "s3", credentials.AccessKeyId, credentials.SecretKey);
}
} // namespace

Engine::Task<std::vector<std::uint8_t>>
AmazonS3Client::GetObject(std::string bucketName, std::string escapedKey, Engine::CancellationToken token)
{
    const auto bytes = std::make_shared<Engine::WebBytesSink>();
    // The sink is shared with the request, and its bytes are taken only after the other overload
    // finished. A failure throws at the await, so partial content is not returned.
    auto get = GetObject(std::move(bucketName), std::move(escapedKey), bytes, std::move(token));
    co_await std::move(get);
    co_return bytes->Take();
}

Engine::Task<void> AmazonS3Client::GetObject(std::string bucketName, std::string escapedKey,
                                             std::shared_ptr<Engine::IWebBodySink> sink,
                                             Engine::CancellationToken token)
{
    // An invalid bucket name throws here, before credentials are fetched. The parameters are taken
    // by value so that they live in the coroutine frame across the suspensions.
    auto request = Engine::WebRequest::Get(ObjectUrl(bucketName, escapedKey));
    auto fetch = _credentials.GetCredentialsAsync(token);
    const auto credentials = co_await std::move(fetch);
    Sign(request, credentials, _region, EmptySha256Hex());
    request.SetMaxResponseBytes(MaxObjectBytes);
    request.SetBodySink(std::move(sink));
    auto send = request.Send(token);
    co_await std::move(send);
    ThrowIfFailed(request);
}

Engine::Task<void> AmazonS3Client::PutObject(std::string bucketName, std::string escapedKey,
                                             std::filesystem::path file, std::string cannedAcl,
                                             Engine::CancellationToken token)
{
    const auto url = ObjectUrl(bucketName, escapedKey);
    // A file that cannot be read fails before any network traffic. The file must not change until
    // it is sent, or its bytes no longer match the signed digest.
    const auto digest = FileSha256Hex(file);
    auto fetch = _credentials.GetCredentialsAsync(token);
    const auto credentials = co_await std::move(fetch);
    auto request = Engine::WebRequest::PutFile(url, std::move(file), "application/octet-stream");
    request.SetRequestHeader("x-amz-acl", cannedAcl);
    Sign(request, credentials, _region, digest);
    auto send = request.Send(token);
    co_await std::move(send);
    ThrowIfFailed(request);
}

Engine::Task<ObjectMetadata> AmazonS3Client::GetObjectMetadata(std::string bucketName, std::string escapedKey,
                                                               Engine::CancellationToken token)
{
    auto request = Engine::WebRequest::Head(ObjectUrl(bucketName, escapedKey));
    auto fetch = _credentials.GetCredentialsAsync(token);
    const auto credentials = co_await std::move(fetch);
    Sign(request, credentials, _region, EmptySha256Hex());
    auto send = request.Send(token);
    co_await std::move(send);
    ThrowIfFailed(request);
    // A missing Last-Modified becomes an empty text, which ParseHttpDate refuses, and a missing
    // Content-Length is refused as well, so the caller gets both values or an exception.
    co_return ObjectMetadata{ParseHttpDate(request.ResponseHeader("Last-Modified").value_or("")),
                             ParseContentLength(request.ResponseHeader("Content-Length"))};
}

} // namespace Courier
