/*
 * Fetches an announcement feed through a request function, stores the last good answer and falls
 * back on it when a fetch fails. A fetch reads the stored answer, sends its entity tag, turns the
 * status into a body and parses that body before writing, so one that does not parse never
 * replaces a stored one. The live request function lets reply handlers, cancel handler and
 * deadline task share one LiveExchange. Its coroutine waits for the reply to finish and then reads
 * the flags to choose between an answer and an error.
 */
#include "Files/HTTPSAnnouncementSource.h"

#include <exception>
#include <utility>

#include <QByteArray>
#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "AppLogic/Announcements/AnnouncementFeedParser.h"
#include "Files/AnnouncementFeedURL.h"
#include "Files/AnnouncementHTTPError.h"
#include "Files/AnnouncementRequestFailure.h"
#include "Files/BoundedHTTPReply.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"

namespace quorla::files {

using app_logic::AnnouncementFetchResult;

namespace {

constexpr double kFeedTimeoutSeconds = 60;
// Far above any feed; the limit only keeps a wrong or hostile answer out of memory.
constexpr qint64 kMaximumBodyBytes = 4 * 1024 * 1024;
// Goes through the parser like a body from the server, so a 404 needs no path of its own after the
// status switch.
constexpr std::string_view kEmptyFeed = R"({"announcements":[]})";

AnnouncementHTTPError invalidResponse() {
    return {.code = AnnouncementHTTPError::Case::invalidResponse};
}

// The parsed feed of a stored answer, none when it no longer parses.
std::optional<AnnouncementFetchResult> parsedCachedResponse(
    const std::optional<AnnouncementCachedResponse>& stored) {
    if (!stored) {
        return std::nullopt;
    }
    try {
        return AnnouncementFetchResult{app_logic::AnnouncementFeedParser::parse(stored->body),
                                       stored->lastFetchedAt};
    } catch (...) {
        return std::nullopt;
    }
}

// What one live request has seen so far; shared with the reply's handlers and its deadline.
struct LiveExchange {
    // None asks for the whole body, bounded by kMaximumBodyBytes.
    std::optional<qint64> bodyPrefixBytes;
    QByteArray body;
    bool tooLarge = false;
    // The body's asked-for start has been read and the rest abandoned.
    bool prefixRead = false;
    // An aborted reply reports the same error whoever aborted it, so this flag and the next keep
    // the reason.
    bool timedOut = false;
    bool cancelled = false;
};

// Reads what has arrived, refusing (and aborting) once the body would pass the limit.
void takeBody(LiveExchange& exchange, QNetworkReply& reply) {
    // The coroutine calls once more after the reply has finished, when the body may already be
    // settled and must not grow.
    if (exchange.tooLarge || exchange.prefixRead) {
        return;
    }
    if (exchange.bodyPrefixBytes) {
        // With 16 bytes asked for and 10 already held, at most 6 more are read.
        exchange.body += reply.read(*exchange.bodyPrefixBytes - exchange.body.size());
        if (exchange.body.size() >= *exchange.bodyPrefixBytes) {
            // Set before abort(), which can emit finished at once, so that the resulting error is
            // not taken for a failed transfer.
            exchange.prefixRead = true;
            reply.abort();
        }
        return;
    }
    exchange.tooLarge = !appendBoundedReplyBody(reply, exchange.body, kMaximumBodyBytes);
}

// Names are lower-cased, which lets fetch look up "etag" however the server spelled it. Values of
// a repeated name are joined in the order received: "a" and then "b" become "a, b".
AnnouncementHTTPAnswer answerOf(QNetworkReply& reply, int status, QByteArray body) {
    AnnouncementHTTPAnswer answer{.statusCode = status, .headers = {}, .body = body.toStdString()};
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        const auto key = name.toLower().toStdString();
        const auto [entry, inserted] = answer.headers.try_emplace(key, value.toStdString());
        if (!inserted) {
            entry->second += ", " + value.toStdString();
        }
    }
    return answer;
}

QCoro::Task<AnnouncementHTTPAnswer> sendLiveRequest(QPointer<QNetworkAccessManager> network,
                                                    std::shared_ptr<runtime::Clock> clock,
                                                    AnnouncementHTTPRequest request,
                                                    runtime::CancellationToken token) {
    token.throwIfCancelled();
    if (!network) {
        throw AnnouncementRequestFailure(QNetworkReply::OperationCanceledError);
    }
    QNetworkRequest live(QUrl(QString::fromStdString(request.url), QUrl::StrictMode));
    live.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    // Keeps Qt's own cache out of the exchange, so that a 304 reaches the caller, which holds the
    // body it refers to.
    live.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    live.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    live.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    live.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    live.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : request.headers) {
        live.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    // A guarded pointer, because the cancel handler and the deadline task keep copies and must be
    // able to tell when the reply is gone.
    const QPointer<QNetworkReply> reply =
        network->sendCustomRequest(live, QByteArray::fromStdString(request.method));
    const auto exchange = std::make_shared<LiveExchange>();
    exchange->bodyPrefixBytes = request.bodyPrefixBytes;
    // Runs when the headers arrive, so an announced length over the limit can end the request
    // before the body is transferred. The raw pointer is sound: the reply is also the connection's
    // context, and the connection ends with it.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [exchange, r = reply.get()] { takeBody(*exchange, *r); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [exchange, r = reply.get()] { takeBody(*exchange, *r); });
    const auto stopOnCancel = token.onCancel([exchange, reply] {
        exchange->cancelled = true;
        if (reply) {
            reply->abort();
        }
    });
    // Fixed once at the start, so the limit covers headers and body together and a slow trickle of
    // data does not extend it. A start at 5000 ms with 60 seconds allowed gives 65000.
    const double deadline = clock->nowMilliseconds() + request.timeoutSeconds * 1000;
    const auto watch = runtime::spawn(
        [clock, deadline, exchange, reply](runtime::CancellationToken stop) -> QCoro::Task<void> {
            co_await clock->sleep(deadline, stop);
            exchange->timedOut = true;
            if (reply) {
                reply->abort();
            }
        });
    // A reply that has already finished will not emit the signal again, and waiting for it would
    // never end.
    if (!reply->isFinished()) {
        co_await qCoro(reply.get(), &QNetworkReply::finished);
    }
    // Left running, the deadline task would hold on to the exchange for the rest of the timeout.
    watch.cancel();
    // Deferred, because this coroutine may be running inside the reply's own finished signal and
    // still reads the reply below.
    reply->deleteLater();
    // Cancellation and timeout both abort the reply, so they are checked before its error, which
    // would otherwise hide them. When both have happened, cancellation wins.
    if (exchange->cancelled || token.isCancelled()) {
        throw runtime::CancellationError();
    }
    if (exchange->timedOut) {
        throw AnnouncementRequestFailure(QNetworkReply::TimeoutError);
    }
    // Picks up bytes that were still waiting when the reply finished.
    takeBody(*exchange, *reply);
    if (exchange->tooLarge) {
        throw invalidResponse();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // Two kinds of error still give an answer: the one caused by stopping after the prefix, and
    // one that restates a status, such as ContentNotFoundError for a 404. A connection lost
    // halfway through a 200 is thrown, so a partial body never passes for a whole one.
    if (error != QNetworkReply::NoError && !exchange->prefixRead &&
        !(status.isValid() && isHTTPStatusError(error))) {
        throw AnnouncementRequestFailure(error);
    }
    // Qt can also finish without any HTTP status, as it does for file and data URLs.
    if (!status.isValid()) {
        throw invalidResponse();
    }
    co_return answerOf(*reply, status.toInt(), std::move(exchange->body));
}

}  // namespace

HTTPSAnnouncementSource::HTTPSAnnouncementSource(std::optional<std::string> baseURL,
                                                 std::shared_ptr<AnnouncementCacheStorage> cache,
                                                 Now now, AnnouncementRequest request)
    : baseURL_(std::move(baseURL)),
      cache_(std::move(cache)),
      now_(std::move(now)),
      request_(std::move(request)) {}

AnnouncementRequest HTTPSAnnouncementSource::liveRequest(QPointer<QNetworkAccessManager> network,
                                                         std::shared_ptr<runtime::Clock> clock) {
    return [network, clock](AnnouncementHTTPRequest request, runtime::CancellationToken token) {
        return sendLiveRequest(network, clock, std::move(request), std::move(token));
    };
}

std::optional<AnnouncementFetchResult> HTTPSAnnouncementSource::cached(
    const std::string& language) {
    const auto url = announcementFeedURL(baseURL_, language);
    if (!url) {
        return std::nullopt;
    }
    // The key is derived from the feed URL exactly as in fetch; the two must stay alike or stored
    // feeds are no longer found.
    return parsedCachedResponse(cache_->read(announcementCacheKey(*url)));
}

QCoro::Task<AnnouncementFetchResult> HTTPSAnnouncementSource::fetch(std::string language) {
    // The call is made before the co_await: GCC 12 destroys temporaries in its operand twice.
    auto fetching = fetch(std::move(language), runtime::CancellationToken());
    co_return co_await std::move(fetching);
}

QCoro::Task<AnnouncementFetchResult> HTTPSAnnouncementSource::fetch(
    std::string language, runtime::CancellationToken token) {
    const auto self = shared_from_this();
    const auto url = announcementFeedURL(baseURL_, language);
    if (!url) {
        throw AnnouncementHTTPError{.code = AnnouncementHTTPError::Case::invalidConfiguration};
    }
    const auto key = announcementCacheKey(*url);
    // Read once, before the request: the entity tag sent, the body for a 304 and the fallback all
    // come from this one copy, even if another fetch writes the entry in the meantime.
    const auto stored = cache_->read(key);
    // Taken before the first suspension, so the numbers follow the order in which fetches started,
    // not the order in which they finish.
    const std::uint64_t generation = ++requestGenerations_[key];
    AnnouncementHTTPRequest request{
        .url = *url, .method = "GET", .headers = {}, .timeoutSeconds = kFeedTimeoutSeconds};
    if (stored && stored->etag) {
        request.headers.emplace_back("If-None-Match", *stored->etag);
    }

    std::string body;
    std::optional<std::string> etag;
    AnnouncementFetchResult result;
    std::exception_ptr failure;
    try {
        auto answering = request_(std::move(request), token);
        auto answer = co_await std::move(answering);
        // Thrown inside the try on purpose of order: the handler stores it, and the cancellation
        // check below runs ahead of the fallback.
        token.throwIfCancelled();
        switch (answer.statusCode) {
            case 200:
                body = std::move(answer.body);
                if (const auto tag = answer.headers.find("etag"); tag != answer.headers.end()) {
                    etag = tag->second;
                }
                break;
            case 304:
                // Without a stored answer no tag was sent and there is no body to reuse, so a 304
                // makes no sense here.
                if (!stored) {
                    throw invalidResponse();
                }
                body = stored->body;
                etag = stored->etag;
                break;
            case 404:
                // The entity tag stays empty, so once this answer is stored the next fetch asks
                // without If-None-Match.
                body = kEmptyFeed;
                break;
            default:
                throw AnnouncementHTTPError{.code = AnnouncementHTTPError::Case::httpStatus,
                                            .statusCode = answer.statusCode};
        }
        result.feed = app_logic::AnnouncementFeedParser::parse(body);
    } catch (...) {
        // Errors of the request, the status switch and the parser all end up here, so the fallback
        // is decided in one place.
        failure = std::current_exception();
    }
    if (failure) {
        if (token.isCancelled()) {
            throw runtime::CancellationError();
        }
        // Returned with its old time and not written back, so the caller can see how old the feed
        // is.
        if (auto fallback = parsedCachedResponse(stored)) {
            co_return std::move(*fallback);
        }
        std::rethrow_exception(failure);
    }
    // A 304 gets the new time as well, so the entry records when the server last confirmed it.
    result.lastFetchedAt = now_();
    // If fetch 1 is still waiting when fetch 2 starts, the map holds 2; fetch 1 then returns its
    // feed to its caller but writes nothing, even if fetch 2 failed.
    if (requestGenerations_[key] == generation) {
        cache_->write({.body = std::move(body),
                       .etag = std::move(etag),
                       .lastFetchedAt = result.lastFetchedAt},
                      key);
    }
    co_return result;
}

}  // namespace quorla::files
