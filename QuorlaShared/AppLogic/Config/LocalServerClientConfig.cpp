/*
 * Writes a local server's description of itself as JSON and reads it back strictly.
 * encodeLocalServerClientConfig() puts the values down unchecked, while
 * readLocalServerClientConfig() tests product, protocol version, member names and then the values,
 * and stops at the first failure. The refusal tells an answer that is not a usable local server's
 * from one that speaks another protocol. The member lists and the encoder must name the same
 * members, or the reader refuses what the encoder wrote.
 */
#include "AppLogic/Config/LocalServerClientConfig.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "AppLogic/Config/AppSemanticVersion.h"
#include "AppLogic/Config/RuntimeConfig.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxNameBytes = 256;
constexpr std::size_t kMaxPathBytes = 256;

// Every one of these must be present, invitationWebOrigin included: a server without an origin
// sends it as null.
constexpr std::array<std::string_view, 11> kMembers = {
    "product",       "protocolVersion", "serverVersion",      "projectId",
    "apiKey",        "databaseId",      "googleClientId",     "endpoints",
    "documentsPort", "assetsPort",      "invitationWebOrigin"};
constexpr std::array<std::string_view, 4> kEndpointMembers = {"identity", "secureToken",
                                                              "googleAuthorize", "googleToken"};

std::unexpected<LocalServerClientConfigRefusal> notLocalServer(std::string reason) {
    return std::unexpected(LocalServerClientConfigRefusal{
        .kind = LocalServerClientConfigRefusal::Kind::notLocalServer, .reason = std::move(reason)});
}

// The text, parsed; none when it is no JSON or an object repeats a member (which a parser would
// quietly resolve one way or the other).
std::optional<Json> parseWithoutRepeats(std::string_view text) {
    // One set of names for each object still open, the innermost last. The same name at different
    // depths is therefore no repeat: {"a":1,"b":{"a":2}} passes, {"a":1,"a":2} does not.
    std::vector<std::set<std::string>> members;
    bool repeated = false;
    const Json::parser_callback_t callback = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            members.emplace_back();
        } else if (event == Json::parse_event_t::object_end && !members.empty()) {
            members.pop_back();
        } else if (event == Json::parse_event_t::key && !members.empty() &&
                   !members.back().insert(parsed.get<std::string>()).second) {
            repeated = true;
        }
        // Returning false would drop the value from the result, so a repeat is only noted and
        // judged after the parse.
        return true;
    };
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    auto parsed = Json::parse(text.begin(), text.end(), callback, false);
    if (parsed.is_discarded() || repeated) {
        return std::nullopt;
    }
    return parsed;
}

// With the size equal to N and N different names all found, there is no room for an unknown
// member. The object test comes first because size() also counts the elements of an array.
template <std::size_t N>
bool hasExactlyMembers(const Json& object, const std::array<std::string_view, N>& names) {
    if (!object.is_object() || object.size() != N) {
        return false;
    }
    return std::ranges::all_of(names,
                               [&object](std::string_view name) { return object.contains(name); });
}

// Refuses spaces, control characters and anything beyond ASCII, besides empty and overlong texts.
bool isPrintableName(const Json& value) {
    if (!value.is_string()) {
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    return !text.empty() && text.size() <= kMaxNameBytes &&
           std::ranges::all_of(text, [](char c) { return c > ' ' && c <= '~'; });
}

// writeLocalRunConfig() appends these to an origin, so the leading "/" is required. "/v1/token"
// passes; "/" alone is too short, "/a//b" has an empty segment, and "/a?b" fails because "?" is
// not in the permitted set.
bool isEndpointPath(const Json& value) {
    if (!value.is_string()) {
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    return text.size() >= 2 && text.size() <= kMaxPathBytes && text.front() == '/' &&
           text.find("//") == std::string::npos && std::ranges::all_of(text, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
           });
}

// The range is tested on 64 bits before narrowing, since 65536 cut to 16 bits would be 0. A text
// "80" or a fraction 80.0 is no integer and gives none.
std::optional<std::uint16_t> portOf(const Json& value) {
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    const auto port = value.get<std::int64_t>();
    if (port < 1 || port > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(port);
}

// Null gives none just as a bad text does, so the caller has to tell the two apart. The prefix
// test admits https only; RuntimeConfig::webOrigin() decides on the rest.
std::optional<std::string> httpsOrigin(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (!text.starts_with("https://")) {
        return std::nullopt;
    }
    return RuntimeConfig::webOrigin(text);
}

}  // namespace

std::string encodeLocalServerClientConfig(const LocalServerClientConfig& config) {
    const Json answer = {
        {"product", kLocalServerProduct},
        {"protocolVersion", kLocalServerProtocolVersion},
        {"serverVersion", config.serverVersion},
        {"projectId", config.projectId},
        {"apiKey", config.apiKey},
        {"databaseId", config.databaseId},
        {"googleClientId", config.googleClientId},
        {"endpoints",
         {{"identity", config.endpoints.identity},
          {"secureToken", config.endpoints.secureToken},
          {"googleAuthorize", config.endpoints.googleAuthorize},
          {"googleToken", config.endpoints.googleToken}}},
        {"documentsPort", config.documentsPort},
        {"assetsPort", config.assetsPort},
        {"invitationWebOrigin",
         config.invitationWebOrigin ? Json(*config.invitationWebOrigin) : Json(nullptr)}};
    // dump() without an indent gives one line, and throws when a text is not valid UTF-8.
    return answer.dump();
}

std::expected<LocalServerClientConfig, LocalServerClientConfigRefusal> readLocalServerClientConfig(
    std::string_view text) {
    const auto parsed = parseWithoutRepeats(text);
    if (!parsed || !parsed->is_object()) {
        return notLocalServer("the answer is no JSON object");
    }
    const Json& answer = *parsed;
    // find() and not at(): the member names are not checked yet, and at() would throw on a missing
    // one. Likewise the type is tested before get_ref(), which throws on another type.
    const auto product = answer.find("product");
    if (product == answer.end() || !product->is_string() ||
        product->get_ref<const std::string&>() != kLocalServerProduct) {
        return notLocalServer("the answer names no Quorla local server");
    }
    // Read before the rest: another version may have another shape.
    const auto protocol = answer.find("protocolVersion");
    // A missing version, a text "1" and a number other than ours all end as otherProtocol. dump()
    // can print any type for the reason, a text with its quotes.
    if (protocol == answer.end() || !protocol->is_number_integer() ||
        protocol->get<std::int64_t>() != kLocalServerProtocolVersion) {
        return std::unexpected(LocalServerClientConfigRefusal{
            .kind = LocalServerClientConfigRefusal::Kind::otherProtocol,
            .reason = "the server speaks protocol " +
                      (protocol == answer.end() ? std::string("(none)") : protocol->dump()) +
                      ", this build " + std::to_string(kLocalServerProtocolVersion)});
    }
    // Must stay ahead of the at() calls below: after it each top-level member is known to exist,
    // so none of them can throw for a missing name.
    if (!hasExactlyMembers(answer, kMembers)) {
        return notLocalServer("the answer's members are not those of protocol 1");
    }
    const Json& endpoints = answer.at("endpoints");
    // The names are tested first, so at() in the lambda finds each of them.
    if (!hasExactlyMembers(endpoints, kEndpointMembers) ||
        !std::ranges::all_of(kEndpointMembers, [&endpoints](std::string_view name) {
            return isEndpointPath(endpoints.at(name));
        })) {
        return notLocalServer("the answer's endpoints are not paths of the server");
    }
    // The reason carries the member's name and not its value, which keeps the API key out of the
    // message.
    for (const std::string_view name : {"projectId", "apiKey", "databaseId", "googleClientId"}) {
        if (!isPrintableName(answer.at(name))) {
            return notLocalServer("the answer's " + std::string(name) + " is refused");
        }
    }
    const Json& version = answer.at("serverVersion");
    // The parse serves as a test only; the configuration keeps the version text as it was sent.
    if (!version.is_string() || !AppSemanticVersion::parse(version.get_ref<const std::string&>())) {
        return notLocalServer("the answer's server version is no semantic version");
    }
    const auto documentsPort = portOf(answer.at("documentsPort"));
    const auto assetsPort = portOf(answer.at("assetsPort"));
    if (!documentsPort || !assetsPort) {
        return notLocalServer("the answer's ports are refused");
    }
    const Json& origin = answer.at("invitationWebOrigin");
    const auto invitationOrigin = httpsOrigin(origin);
    // Null means the server names no invitation origin and is accepted. Any other value
    // httpsOrigin() turned down, such as "" or false, refuses the whole answer.
    if (!origin.is_null() && !invitationOrigin) {
        return notLocalServer("the answer's invitation origin is no canonical https origin");
    }
    // get() throws on a value that is no text, so this may be used only for the four members that
    // isPrintableName() passed above.
    const auto member = [&answer](const char* name) { return answer.at(name).get<std::string>(); };
    return LocalServerClientConfig{
        .serverVersion = version.get<std::string>(),
        .projectId = member("projectId"),
        .apiKey = member("apiKey"),
        .databaseId = member("databaseId"),
        .googleClientId = member("googleClientId"),
        .endpoints = {.identity = endpoints.at("identity").get<std::string>(),
                      .secureToken = endpoints.at("secureToken").get<std::string>(),
                      .googleAuthorize = endpoints.at("googleAuthorize").get<std::string>(),
                      .googleToken = endpoints.at("googleToken").get<std::string>()},
        .documentsPort = *documentsPort,
        .assetsPort = *assetsPort,
        .invitationWebOrigin = invitationOrigin};
}

}  // namespace quorla::app_logic
