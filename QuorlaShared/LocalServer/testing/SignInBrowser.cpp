/*
 * Plays a person's browser through the sign-in flow with one fresh socket per request.
 * `signInOnPage` fetches the page, takes its token, posts the form and follows the redirect,
 * giving up at the first step that fails. Each request goes through `browse`, which collects bytes
 * while the event loop runs and parses them again until they form a whole answer. Status 0 stands
 * for an incomplete answer throughout.
 */
#include "LocalServer/testing/SignInBrowser.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <QHostAddress>
#include <QTcpSocket>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server::testing {
namespace {

// "http://127.0.0.1:<port><target>": the port and the target; none for another address.
std::optional<std::pair<std::uint16_t, std::string>> loopbackTarget(std::string_view url) {
    // Only these two loopback prefixes are accepted, so the scripted browser never follows a URL
    // to another host.
    for (const std::string_view prefix : {"http://127.0.0.1:", "http://localhost:"}) {
        if (!url.starts_with(prefix)) {
            continue;
        }
        const auto rest = url.substr(prefix.size());
        // The port ends at the path, the query or the end of the text, whichever comes first.
        const auto slash = std::min(rest.find_first_of("/?"), rest.size());
        unsigned port = 0;
        const auto [end, failure] = std::from_chars(rest.data(), rest.data() + slash, port);
        // The number has to fill the whole port part: "80a", an empty port, 0 and 65536 are all
        // refused.
        if (failure != std::errc() || end != rest.data() + slash || port == 0 || port > 65535) {
            return std::nullopt;
        }
        auto target = std::string(rest.substr(slash));
        // A request target must begin with a slash, so "?code=1" becomes "/?code=1" and an empty
        // one becomes "/".
        if (target.empty() || target.front() == '?') {
            target.insert(0, "/");
        }
        return std::pair{static_cast<std::uint16_t>(port), target};
    }
    return std::nullopt;
}

// Called on partial input again and again, so each early return leaves status 0, which callers
// read as not yet whole.
BrowserAnswer parseAnswer(const std::string& bytes) {
    BrowserAnswer answer;
    const auto headEnd = bytes.find("\r\n\r\n");
    // Twelve bytes are the nine of "HTTP/1.1 " plus the three status digits cut out below.
    if (headEnd == std::string::npos || bytes.size() < 12 || !bytes.starts_with("HTTP/1.1 ")) {
        return answer;
    }
    std::string_view head = std::string_view(bytes).substr(0, headEnd);
    const auto lineEnd = std::min(head.find("\r\n"), head.size());
    std::string_view rest = head.substr(lineEnd);
    // Each round starts at the line break before a header and ends at the next one, so the status
    // line is skipped and the loop stops when the head is used up.
    while (rest.starts_with("\r\n")) {
        rest.remove_prefix(2);
        const auto end = std::min(rest.find("\r\n"), rest.size());
        const auto line = rest.substr(0, end);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            std::string name(line.substr(0, colon));
            for (auto& c : name) {
                // Names are stored in lower case, so the lookups of "content-length" and
                // "location" match however the server wrote them.
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            auto value = line.substr(colon + 1);
            while (value.starts_with(' ')) {
                value.remove_prefix(1);
            }
            answer.headers.emplace_back(std::move(name), std::string(value));
        }
        rest = rest.substr(end);
    }
    const auto body = bytes.substr(headEnd + 4);
    const auto* length = answer.header("content-length");
    // The body is whole only when its size equals the declared length: 3 bytes of a declared 5
    // keep status 0. An answer without Content-Length keeps it too, even after the connection
    // closes.
    if (length == nullptr || std::to_string(body.size()) != *length) {
        return answer;
    }
    answer.body = body;
    // Set last, so a nonzero status means the headers and the body are complete.
    answer.status = std::stoi(bytes.substr(9, 3));
    return answer;
}

// Leaves letters, digits and four marks as they are and writes other bytes as two hex digits: "@"
// is 0x40 and gives "%40", and a space gives "%20" rather than "+".
std::string percent(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kDigits[byte >> 4];
            encoded += kDigits[byte & 0xf];
        }
    }
    return encoded;
}

}  // namespace

BrowserAnswer browse(std::uint16_t port, const std::string& method, const std::string& target,
                     const HttpHeaders& headers, const std::string& body) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    std::string request = method + " " + target +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers) {
        request += name + ": " + value + "\r\n";
    }
    // A POST declares its length even with an empty body, so the server knows that no more bytes
    // follow.
    if (!body.empty() || method == "POST") {
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    request += "\r\n" + body;
    // The socket buffers this until the connection is made, which happens while the event loop
    // runs below.
    socket.write(request.data(), static_cast<qint64>(request.size()));
    std::string received;
    // Each look drains the socket before testing, and ends on a closed connection or a whole
    // answer. A refused connection therefore ends the wait with status 0.
    const bool ended = runtime::runUntil([&] {
        received += socket.readAll().toStdString();
        return socket.state() == QAbstractSocket::UnconnectedState ||
               parseAnswer(received).status != 0;
    });
    received += socket.readAll().toStdString();
    return ended ? parseAnswer(received) : BrowserAnswer{};
}

// Matches the exact text of the attributes in this order and spacing, and returns the value as
// written, without decoding HTML entities.
std::optional<std::string> pageTokenOf(const std::string& html) {
    constexpr std::string_view kField = "name=\"page_token\" value=\"";
    const auto at = html.find(kField);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const auto start = at + kField.size();
    const auto end = html.find('"', start);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return html.substr(start, end - start);
}

std::string formBody(const HttpHeaders& pairs) {
    std::string body;
    for (const auto& [name, value] : pairs) {
        // Names and values are both encoded, so an "&" or "=" inside a value cannot split a pair:
        // {"a", "x&y"} gives "a=x%26y".
        body += (body.empty() ? "" : "&") + percent(name) + "=" + percent(value);
    }
    return body;
}

bool signInOnPage(const std::string& authorizeURL, const PagePerson& person,
                  const std::string& acceptLanguage) {
    const auto page = loopbackTarget(authorizeURL);
    if (!page) {
        return false;
    }
    const auto [port, target] = *page;
    const auto opened = browse(port, "GET", target, {{"Accept-Language", acceptLanguage}});
    const auto token = pageTokenOf(opened.body);
    if (opened.status != 200 || !token) {
        return false;
    }
    HttpHeaders fields = {{"page_token", *token}};
    // A known person is sent as `user` alone; a new one needs both `name` and `email`. The page
    // token goes with either form.
    if (person.known) {
        fields.emplace_back("user", person.email);
    } else {
        fields.emplace_back("name", person.name);
        fields.emplace_back("email", person.email);
    }
    const auto posted = browse(port, "POST", "/oauth/authorize",
                               {{"Origin", "http://127.0.0.1:" + std::to_string(port)},
                                {"Content-Type", "application/x-www-form-urlencoded"},
                                {"Accept-Language", acceptLanguage}},
                               formBody(fields));
    const auto* location = posted.header("location");
    const auto redirect = location ? loopbackTarget(*location) : std::nullopt;
    // Only a 303 with a loopback location counts as being sent on; a page shown again with an
    // error ends here.
    if (posted.status != 303 || !redirect) {
        return false;
    }
    // Any whole answer from the listener is enough, whatever its status code.
    return browse(redirect->first, "GET", redirect->second).status != 0;
}

}  // namespace quorla::local_server::testing
