/*
 * Supplies ready-made contexts whose answers come from constructor arguments or public fields. The
 * streaming and remote contexts share one base that holds the alias, the encryption flag and the
 * cipher. A test changes a public field to steer what the library is told at its next call.
 */
#pragma once

#include "delivery/tests/support/XorTestCipher.h"

#include "delivery/Context/IBuiltInContext.h"
#include "delivery/Context/IRemoteBundleContext.h"
#include "delivery/Context/IStreamingBundleContext.h"

#include <memory>
#include <string>

// Contexts as an application would write them, for the tests.
class FixedVersion final : public Courier::IBundleVersionComparable
{
public:
    // True by default, so content counts as changed until a test clears it.
    bool hasDifference = true;
    bool HasVersionDifference() override { return hasDifference; }
};

class TestBuiltInContext final : public Courier::IBuiltInContext
{
public:
    explicit TestBuiltInContext(std::string alias = "BuiltIn") : _alias(std::move(alias)) {}
    std::string RootAlias() const override { return _alias; }

private:
    std::string _alias;
};

// The virtual base lets a subclass add another interface that virtually derives from the same one:
// there is then a single base object, and the overrides here answer for it.
class TestCryptableContext : public virtual Courier::ICryptableBundleContext
{
public:
    TestCryptableContext(std::string alias, bool crypted) : _alias(std::move(alias)), _crypted(crypted) {}
    std::string RootAlias() const override { return _alias; }
    bool IsCryptedBundleContent() const override { return _crypted; }
    // Hands out the same cipher object at each call, whatever the encryption flag says.
    std::shared_ptr<Courier::IBundleCryptable> Crypt() const override { return crypt; }
    std::string AssetBundleManifestBundleName() const override { return "Manifest"; }
    std::string ContentCatalogFileName() const override { return "ContentCatalog"; }

    std::shared_ptr<Courier::IBundleCryptable> crypt = std::make_shared<ByteXorCipher>();

private:
    std::string _alias;
    bool _crypted;
};

class TestStreamingContext final : public TestCryptableContext, public Courier::IStreamingBundleContext
{
public:
    explicit TestStreamingContext(std::string alias = "Streaming", bool crypted = true)
        : TestCryptableContext(std::move(alias), crypted)
    {
    }
};

class TestRemoteContext final : public TestCryptableContext, public Courier::IRemoteBundleContext
{
public:
    // In the initialiser the name inside std::move is the parameter, which hides the field of the
    // same name.
    TestRemoteContext(std::string alias, bool crypted, std::string remoteURI)
        : TestCryptableContext(std::move(alias), crypted), remoteURI(std::move(remoteURI))
    {
    }
    std::string RemoteURI() const override { return remoteURI; }
    // Shares the object instead of copying it, so a later change to version->hasDifference reaches
    // whoever already holds the pointer.
    std::shared_ptr<Courier::IBundleVersionComparable> Compare() const override { return version; }
    double ConnectTimeoutSeconds() const override { return connectTimeout; }
    double StallTimeoutSeconds() const override { return stallTimeout; }

    std::string remoteURI;
    // Public so that a test can shorten the waits; set them before the context is used.
    double connectTimeout = DefaultConnectTimeoutSeconds;
    double stallTimeout = DefaultStallTimeoutSeconds;
    std::shared_ptr<FixedVersion> version = std::make_shared<FixedVersion>();
};
