#pragma once

#include <filesystem>

// A self-signed certificate for 127.0.0.1 and localhost with its private key, written as
// PEM files into a folder. The certificate is its own CA file for clients that verify.
struct TestCertificate
{
    std::filesystem::path certFile;
    std::filesystem::path keyFile;

    static TestCertificate Create(const std::filesystem::path& folder);
};
