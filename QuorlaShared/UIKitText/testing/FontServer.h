// A font host on 127.0.0.1: real font files from this machine under catalogue file names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "RPC/testing/StubHttpServer.h"

namespace quorla::uikit_text {

// The fonts installed by scripts/install-deps.
inline const std::filesystem::path kDejaVuSansFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::filesystem::path kDejaVuSansBoldFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const std::filesystem::path kDejaVuSerifFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

class FontServer {
public:
    // "http://127.0.0.1:<port>/fonts/".
    [[nodiscard]] std::string baseURL() const;
    // `baseURL()` followed by `fileName`.
    [[nodiscard]] std::string url(std::string_view fileName) const;

    // Answers "/fonts/<fileName>" with 200 and the bytes of `source`.
    void serveFile(std::string_view fileName, const std::filesystem::path& source);
    // Answers "/fonts/<fileName>" as scripted.
    void serve(std::string_view fileName, rpc::StubHttpResponse response);

    [[nodiscard]] rpc::StubHttpServer& http() { return http_; }

private:
    rpc::StubHttpServer http_;
};

// The bytes of a file; empty when it cannot be read.
[[nodiscard]] std::string fileBytes(const std::filesystem::path& file);

}  // namespace quorla::uikit_text
