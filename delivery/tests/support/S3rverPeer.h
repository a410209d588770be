#pragma once

#include "tools/devserver/tests/support/ServerProcess.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// s3rver (installed into scripts/s3rver by scripts/install-deps) on a free loopback port,
// keeping its objects in its own temporary folder, with the given buckets made at start.
// Stopped and its folder removed on destruction.
class S3rverPeer
{
public:
    explicit S3rverPeer(const std::vector<std::string>& buckets);
    ~S3rverPeer();
    S3rverPeer(const S3rverPeer&) = delete;
    S3rverPeer& operator=(const S3rverPeer&) = delete;

    int Port() const { return _port; }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Where s3rver keeps the bytes of an object: folder/<bucket>/<key>._S3rver_object.
    std::filesystem::path Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<ServerProcess> _process;
    int _port = -1;
};
