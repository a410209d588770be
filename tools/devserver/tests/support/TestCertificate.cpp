/*
 * Builds an elliptic-curve key and a certificate signed with that same key, then writes both as
 * PEM files for a test server to load. Smart pointers release the OpenSSL objects, and Check turns
 * a failed step into an exception naming it.
 */
#include "tools/devserver/tests/support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace
{
void Check(bool ok, const char* what)
{
    if (!ok)
    {
        throw std::runtime_error(std::string("test certificate: ") + what);
    }
}

void AddExtension(X509* certificate, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, &context, id, value), X509_EXTENSION_free);
    // X509_add_ext stores a copy, so the extension is still freed here. The -1 appends it.
    Check(extension && X509_add_ext(certificate, extension.get(), -1), "extension");
}

template <typename Write> void WritePem(const std::filesystem::path& file, Write write)
{
    std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(file.c_str(), "w"), std::fclose);
    Check(out && write(out.get()), "write");
}
} // namespace

TestCertificate TestCertificate::Create(const std::filesystem::path& folder)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    Check(key != nullptr, "key");
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    // The field counts from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Starting an hour back tolerates small clock differences. The certificate ends a day from
    // now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    auto* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    // Clients that verify compare the address or host name they connect to with these entries.
    AddExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Lets a client accept the certificate as the authority that issued it.
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    // Signing comes last because the signature covers all the fields set above.
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "sign");

    TestCertificate files{folder / "cert.pem", folder / "key.pem"};
    WritePem(files.certFile, [&](FILE* out) { return PEM_write_X509(out, certificate.get()) == 1; });
    WritePem(files.keyFile, [&](FILE* out) {
        // Without a cipher the key is written unencrypted, so loading it needs no passphrase.
        return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    return files;
}
