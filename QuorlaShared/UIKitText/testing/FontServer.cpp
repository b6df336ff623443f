/*
 * Publishes font files under one path prefix of a local stub server. serveFile builds an ordinary
 * 200 response and passes it to serve, where every answer is registered.
 */
#include "UIKitText/testing/FontServer.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace quorla::uikit_text {

std::string FontServer::baseURL() const {
    return http_.origin() + "/fonts/";
}

std::string FontServer::url(std::string_view fileName) const {
    return baseURL() + std::string(fileName);
}

void FontServer::serveFile(std::string_view fileName, const std::filesystem::path& source) {
    // The file is read now, so later changes to it do not reach the response.
    serve(fileName, {.status = 200, .headers = {}, .body = fileBytes(source)});
}

void FontServer::serve(std::string_view fileName, rpc::StubHttpResponse response) {
    // The prefix must match the one in baseURL, or url() would point at unanswered paths.
    http_.respondTo("/fonts/" + std::string(fileName), std::move(response));
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace quorla::uikit_text
