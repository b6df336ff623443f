/*
 * Fetches a web page and takes one line of title text from it. fetchSharePageTitle follows
 * redirects itself and hands a fitting answer's body and Content-Type to sharePageTitleFromHTML.
 * That one chooses a charset, decodes the bytes with ICU and searches the page with regular
 * expressions instead of parsing it. The raw title then goes through pageTitleText for its
 * entities and white space. Failures on the way come back as an empty optional.
 */
#include "Files/SharePageTitle.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QTextDocumentFragment>
#include <QUrl>

#include "Files/AnnouncementHTTPExchange.h"
#include "Files/HTTPSAnnouncementSource.h"
#include "RPCContract/Common/UrlHost.h"
#include "RPCContract/Common/UrlParts.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Clock.h"

namespace quorla::files {
namespace {

// Counts redirects, not requests: the loop in fetchSharePageTitle includes this bound, so up to
// six requests can be sent.
constexpr int kMaximumRedirects = 5;
constexpr std::int64_t kMaximumPageBytes = 1024 * 1024;

std::string pageTitleLowered(std::string_view text) {
    std::string lowered(text);
    // std::tolower is undefined for negative values, which a plain char above 0x7F can be, hence
    // the unsigned char.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// The charset parameter of a Content-Type value, lower case; empty when it has none.
std::string pageTitleCharsetParameter(std::string_view contentType) {
    // The value "text/html; Charset="UTF-8"" gives "utf-8": the quote is skipped and the capture
    // stops at the closing one.
    static const QRegularExpression charset(
        QStringLiteral(R"(;\s*charset\s*=\s*["']?([A-Za-z0-9._:+-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = charset.match(QString::fromLatin1(contentType.data(), contentType.size()));
    return match.hasMatch() ? match.captured(1).toLower().toStdString() : std::string();
}

// The charset a <meta> of the page names, read over the bytes as Latin-1 (every charset a page
// can name there agrees with ASCII on the tags).
std::string pageTitleMetaCharset(const QString& latin1Page) {
    // The lazy [^>]*? stays inside one tag and reaches both a charset attribute and a "charset="
    // within a content attribute.
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\s[^>]*?charset\s*=\s*["']?([A-Za-z0-9._:+-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = meta.match(latin1Page);
    return match.hasMatch() ? match.captured(1).toLower().toStdString() : std::string();
}

std::optional<QString> pageTitleDecoded(std::string_view body, const std::string& charset) {
    UErrorCode status = U_ZERO_ERROR;
    // Fails for a charset name ICU does not know; there is then no converter to close.
    UConverter* converter = ucnv_open(charset.c_str(), &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // Malformed bytes become U+FFFD instead of an error, so a page cut in the middle of a
    // character by the size limit still decodes.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr,
                        &status);
    // Room for two UTF-16 units per byte and a terminator. The extra one also keeps the buffer
    // from being empty for an empty body.
    std::vector<UChar> text(body.size() * 2 + 1);
    const int32_t length = ucnv_toUChars(converter, text.data(), static_cast<int32_t>(text.size()),
                                         body.data(), static_cast<int32_t>(body.size()), &status);
    // Closed before the status is looked at, so the converter is released on failure too.
    ucnv_close(converter);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return QString(reinterpret_cast<const QChar*>(text.data()), length);
}

// Entities decoded by Qt's HTML reader; every "<" is literal here, so it cannot open a tag.
std::optional<std::string> pageTitleText(QString raw) {
    // "&" is left alone so that entities still decode: "a <b> &amp; c" becomes "a &lt;b> &amp; c"
    // and reads as "a <b> & c".
    raw.replace(u'<', QStringLiteral("&lt;"));
    const QString text = QTextDocumentFragment::fromHtml(raw).toPlainText().simplified();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text.toStdString();
}

// The content of the first <meta property|name="og:title">.
std::optional<QString> pageOpenGraphTitle(const QString& page) {
    static const QRegularExpression meta(QStringLiteral(R"(<meta\s[^>]*>)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // A value may be in double quotes, in single quotes or bare, with a capture group for each
    // form.
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([A-Za-z_:-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))re"));
    for (auto metas = meta.globalMatch(page); metas.hasNext();) {
        const QString tag = metas.next().captured(0);
        bool isTitle = false;
        std::optional<QString> content;
        for (auto attributes = attribute.globalMatch(tag); attributes.hasNext();) {
            const auto found = attributes.next();
            const QString name = found.captured(1).toLower();
            // One of the three groups at most took part in the match; the others are empty, so
            // joining them gives the value.
            const QString value = found.captured(2) + found.captured(3) + found.captured(4);
            if ((name == u"property" || name == u"name") && value.toLower() == u"og:title") {
                isTitle = true;
            } else if (name == u"content") {
                content = value;
            }
        }
        // Decided after the whole tag is read, since content may stand before property. A tag with
        // the name but no content is passed over and the search goes on.
        if (isTitle && content) {
            return content;
        }
    }
    return std::nullopt;
}

std::optional<QString> pageTitleElement(const QString& page) {
    // White space or ">" must follow "title", so a longer tag name does not match. The lazy body
    // ends at the first closing tag and may span lines.
    static const QRegularExpression title(
        QStringLiteral(R"(<title(?:\s[^>]*)?>(.*?)</title\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto match = title.match(page);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1);
}

// "https" with a host, or "http" to this machine; the scheme in any case.
bool isPageTitleLink(const std::string& url) {
    const auto parts = rpc_contract::parseUrlParts(url);
    if (!parts || !parts->scheme || !parts->host || parts->host->empty()) {
        return false;
    }
    const std::string scheme = pageTitleLowered(*parts->scheme);
    if (scheme == "https") {
        return true;
    }
    const auto host = rpc_contract::canonicalUrlHost(*parts->host);
    return scheme == "http" && host && rpc_contract::isLoopbackHost(*host);
}

std::string pageTitleMediaType(const std::map<std::string, std::string>& headers) {
    // The lookup is case-sensitive, so it relies on header names being stored in lower case.
    const auto found = headers.find("content-type");
    if (found == headers.end()) {
        return {};
    }
    std::string_view type = found->second;
    // "Text/HTML ; charset=utf-8" is cut to "Text/HTML ", then trimmed and lowered to "text/html".
    // Without a ";" find gives npos and the whole value stays.
    type = type.substr(0, type.find(';'));
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) {
        type.remove_suffix(1);
    }
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.front()))) {
        type.remove_prefix(1);
    }
    return pageTitleLowered(type);
}

}  // namespace

std::optional<std::string> sharePageTitleFromHTML(std::string_view body,
                                                  std::string_view contentType) {
    std::string charset = pageTitleCharsetParameter(contentType);
    if (charset.empty()) {
        charset = pageTitleMetaCharset(
            QString::fromLatin1(body.data(), static_cast<qsizetype>(body.size())));
    }
    const auto page = pageTitleDecoded(body, charset.empty() ? std::string("utf-8") : charset);
    if (!page) {
        return std::nullopt;
    }
    if (auto title = pageOpenGraphTitle(*page)) {
        // A blank og:title gives no text here, and the search falls through to the <title>
        // element.
        if (auto text = pageTitleText(std::move(*title))) {
            return text;
        }
    }
    if (auto title = pageTitleElement(*page)) {
        return pageTitleText(std::move(*title));
    }
    return std::nullopt;
}

QCoro::Task<std::optional<std::string>> fetchSharePageTitle(QPointer<QNetworkAccessManager> network,
                                                            std::shared_ptr<runtime::Clock> clock,
                                                            std::string url,
                                                            double timeoutSeconds) {
    const auto request = HTTPSAnnouncementSource::liveRequest(network, clock);
    // One deadline covers the whole chain. With 5 seconds allowed and 2 used by the first answer,
    // the request after the redirect gets 3.
    const double deadline = clock->nowMilliseconds() + timeoutSeconds * 1000;
    for (int redirects = 0; redirects <= kMaximumRedirects; ++redirects) {
        const double remaining = (deadline - clock->nowMilliseconds()) / 1000;
        // Tested on each turn, so a redirect target must meet the same link rule as the first URL
        // before it is asked for.
        if (!isPageTitleLink(url) || remaining <= 0) {
            co_return std::nullopt;
        }
        AnnouncementHTTPAnswer answer;
        try {
            auto asking = request(AnnouncementHTTPRequest{.url = url,
                                                          .method = "GET",
                                                          .headers = {{"Accept", "text/html"}},
                                                          .timeoutSeconds = remaining,
                                                          .bodyPrefixBytes = kMaximumPageBytes},
                                  runtime::CancellationToken());
            answer = co_await std::move(asking);
        } catch (...) {
            // Whatever the request throws ends as no title.
            co_return std::nullopt;
        }
        if (answer.statusCode >= 300 && answer.statusCode < 400) {
            const auto location = answer.headers.find("location");
            if (location == answer.headers.end()) {
                co_return std::nullopt;
            }
            // Location may be relative, so it is resolved against the current URL: from path
            // /news/today, "old" leads to /news/old. The result replaces url, and a further
            // relative redirect builds on it.
            url = QUrl(QString::fromStdString(url))
                      .resolved(QUrl(QString::fromStdString(location->second)))
                      .toString(QUrl::FullyEncoded)
                      .toStdString();
            continue;
        }
        if (answer.statusCode < 200 || answer.statusCode >= 300 ||
            pageTitleMediaType(answer.headers) != "text/html") {
            co_return std::nullopt;
        }
        // The header is certain to be there: pageTitleMediaType could not have given "text/html"
        // without it, so the iterator needs no check.
        const auto type = answer.headers.find("content-type");
        co_return sharePageTitleFromHTML(answer.body, type->second);
    }
    // Reached when the sixth answer is still a redirect.
    co_return std::nullopt;
}

}  // namespace quorla::files
