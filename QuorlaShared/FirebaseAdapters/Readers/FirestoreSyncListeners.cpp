/*
 * Turns snapshot listeners on the transport into streams of converted documents.
 * listenWithLifetime joins the stream, the listener and its lifetime; what differs between the
 * three listen functions is the handler they pass, which decides for each snapshot what to deliver
 * and whether the stream ends there. A handler looks first at the error, then at whether the
 * snapshot came from the cache, then at its documents. A single document that does not convert
 * becomes an error element through convertedDocument, while a collection leaves it out through
 * convertedDocuments and carries on.
 */
#include "FirebaseAdapters/Readers/FirestoreSyncListeners.h"

#include <exception>
#include <memory>
#include <utility>

#include "FirebaseAdapters/DocumentClient/CloudDocumentLog.h"
#include "FirebaseAdapters/DocumentClient/FirestoreListenerLifetime.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversionError.h"
#include "FirebaseAdapters/Readers/SyncDocumentFields.h"
#include "google/firestore/v1/document.pb.h"

namespace quorla::firebase_adapters {
namespace {

using DocumentResult = std::expected<FirestoreSyncDocumentSnapshot, FirestoreSyncError>;
using QueryResult = std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError>;
using ChangeKind = FirestoreSyncDocumentChange::Kind;

// Delivers a one-shot listener's only result and ends its stream.
template <class Value>
void deliverOnce(FirestoreListenerLifetime<Value>& lifetime,
                 typename FirestoreListenerLifetime<Value>::Element element) {
    // The element goes in first, since a finished stream takes no more; stopping then lets the
    // listener go, so that no second result follows the first.
    lifetime.deliver(std::move(element), true);
    lifetime.stop();
    lifetime.continuation().finish();
}

// Creates the lifetime, registers the listener `handle` builds over it, and returns its stream.
// The listener holds the lifetime; removing it, when the lifetime stops, lets both go.
template <class Value, class Register, class Handle>
SyncSourceStream<Value> listenWithLifetime(const FirestoreSyncTransport& transport,
                                           runtime::Clock& clock, bool waitingForServer,
                                           Register&& registerListener, Handle handle) {
    // `waitingForServer` tells the lifetime whether silence from the server counts as being
    // offline; the collection listener passes false and so has no such limit.
    auto [stream, lifetime] = FirestoreListenerLifetime<Value>::create(
        waitingForServer, clock, transport.serverConnection());
    lifetime->armTimeout();
    // `registerListener` runs here, before this function returns, so the callers' lambdas may
    // capture their locals by reference. `handle` is moved into the listener because it is called
    // long after this frame is gone.
    lifetime->attach(registerListener([lifetime, handle = std::move(handle)](auto result) mutable {
        handle(*lifetime, std::move(result));
    }));
    // The move is spelled out because a structured binding is not moved implicitly on return.
    return std::move(stream);
}

// Why a document did not convert, in a few words for the log.
const char* conversionFailure(const std::exception_ptr& error) {
    // Rethrowing is how the type behind an exception_ptr is found. Both error types are thrown as
    // plain enum values, hence the catches by value.
    try {
        std::rethrow_exception(error);
    } catch (FirestoreValueConversionError reason) {
        switch (reason) {
            case FirestoreValueConversionError::unsupportedValue:
                return "a value of a kind the sync does not read";
            case FirestoreValueConversionError::nonFiniteNumber:
                return "a number that is not finite";
            case FirestoreValueConversionError::integerOutOfRange:
                return "an integer out of range";
            case FirestoreValueConversionError::invalidTimestamp:
                return "a timestamp outside 0001-9999";
        }
    } catch (FirestoreSyncError) {
        return "no data, no timestamp \"updatedAt\" or no document path";
    } catch (...) {
    }
    // Reached by exceptions of other types and by a conversion error the switch does not list.
    return "an unexpected failure";
}

}  // namespace

// The result can be shorter than the input, so the two must not be matched by index. The pointers
// must not be null and need to stay valid for this call alone.
std::vector<FirestoreRemoteDocument> convertedDocuments(
    const std::vector<const FirestoreSyncDocumentSnapshot*>& snapshots) {
    std::vector<FirestoreRemoteDocument> documents;
    documents.reserve(snapshots.size());
    for (const auto* snapshot : snapshots) {
        try {
            documents.push_back(snapshot->convert());
        } catch (...) {
            qCWarning(cloudDocumentLog, "skipped the cloud document %s: %s",
                      snapshot->document->name().c_str(),
                      conversionFailure(std::current_exception()));
        }
    }
    return documents;
}

std::expected<FirestoreRemoteDocument, FirestoreSyncError> convertedDocument(
    const FirestoreSyncDocumentSnapshot& snapshot) {
    // Turns whatever convert throws into a value, so that a handler can pass the outcome straight
    // to deliver and no exception leaves the listener's callback from here.
    try {
        return snapshot.convert();
    } catch (...) {
        return std::unexpected(syncError(std::current_exception()));
    }
}

SyncSourceStream<FirestoreRemoteDocument> listenToSyncDocument(
    const FirestoreSyncTransport& transport, runtime::Clock& clock, const std::string& path,
    SyncListenMode mode) {
    using Lifetime = FirestoreListenerLifetime<FirestoreRemoteDocument>;
    auto reference = transport.document(path);
    return listenWithLifetime<FirestoreRemoteDocument>(
        transport, clock, true,
        [&](FirestoreSyncDocumentListener listener) {
            return reference->addSnapshotListener(std::move(listener));
        },
        [mode](Lifetime& lifetime, DocumentResult result) {
            // A cached result falls through to the return without ending anything, so the listener
            // stays registered until the server answers or the wait runs out.
            if (mode == SyncListenMode::oneShot) {
                if (!result) {
                    deliverOnce(lifetime, std::unexpected(result.error()));
                } else if (!result->fromCache) {
                    deliverOnce(lifetime, result->exists ? convertedDocument(*result)
                                                         : Lifetime::Element(std::unexpected(
                                                               FirestoreSyncError::syncFailed)));
                }
                return;
            }
            if (!result) {
                lifetime.deliver(std::unexpected(result.error()), true);
            } else if (result->exists) {
                auto document = convertedDocument(*result);
                // A cached document that converts is passed with false, so it does not count as
                // the server's answer. A server document gives true, and so does a failed
                // conversion, even of a cached document.
                const bool fromServer = !document || !result->fromCache;
                lifetime.deliver(std::move(document), fromServer);
            } else if (!result->fromCache) {
                // Absence from the cache does not prove absence on the server, so it is reported
                // only once the server confirms it.
                lifetime.deliver(std::unexpected(FirestoreSyncError::syncFailed), true);
            }
        });
}

SyncSourceStream<std::optional<FirestoreRemoteDocument>> listenToSyncUserConfig(
    const FirestoreSyncTransport& transport, runtime::Clock& clock, const std::string& path) {
    using Value = std::optional<FirestoreRemoteDocument>;
    using Lifetime = FirestoreListenerLifetime<Value>;
    auto reference = transport.document(path);
    return listenWithLifetime<Value>(
        transport, clock, true,
        [&](FirestoreSyncDocumentListener listener) {
            return reference->addSnapshotListener(std::move(listener));
        },
        [](Lifetime& lifetime, DocumentResult result) {
            if (!result) {
                lifetime.deliver(std::unexpected(result.error()), true);
            } else if (result->fromCache) {
                return;
            } else if (!result->exists) {
                // An empty optional inside a success: the consumer can tell "no configuration"
                // from a failure.
                lifetime.deliver(Value(), true);
            } else if (auto document = convertedDocument(*result)) {
                lifetime.deliver(Value(std::move(*document)), true);
            } else {
                // `document` from the condition above is still in scope here and holds the error.
                lifetime.deliver(std::unexpected(document.error()), true);
            }
        });
}

SyncSourceStream<std::vector<FirestoreRemoteDocument>> listenToSyncCollection(
    const FirestoreSyncTransport& transport, runtime::Clock& clock, const std::string& path,
    const std::optional<FirestoreSyncCursor>& cursor, SyncListenMode mode) {
    using Value = std::vector<FirestoreRemoteDocument>;
    using Lifetime = FirestoreListenerLifetime<Value>;
    // The order has to match the cursor's two fields. The identifier settles ties: after a cursor
    // at time 10 and "b", a document at time 10 named "c" still comes, while "a" and "b" do not.
    auto query = transport.collection(path)->orderBy(kUpdatedAtField)->orderByDocumentId();
    if (cursor) {
        query = query->startAfter(*cursor);
    }
    // Set by a cache snapshot that added or changed documents: the server may have sent changes
    // the consumer never saw, so its next snapshot is delivered whole.
    auto resendAll = std::make_shared<bool>(false);
    return listenWithLifetime<Value>(
        transport, clock, false,
        [&](FirestoreSyncQueryListener listener) {
            return query->addSnapshotListener(std::move(listener));
        },
        [mode, resendAll](Lifetime& lifetime, QueryResult result) {
            if (!result) {
                if (mode == SyncListenMode::oneShot) {
                    deliverOnce(lifetime, std::unexpected(result.error()));
                } else {
                    lifetime.deliver(std::unexpected(result.error()), true);
                }
                return;
            }
            if (result->fromCache) {
                // Removals alone leave the flag as it was, and it stays set until a server
                // snapshot clears it. It is shared through a pointer so that it lasts from one
                // call of the handler to the next.
                for (const auto& change : result->changes) {
                    *resendAll = *resendAll || change.kind != ChangeKind::removed;
                }
                return;
            }
            // The exchange stands first so that the flag is cleared whatever the mode. Example:
            // the cache reports a changed document, then a server snapshot lists no changes; that
            // one is delivered whole, and the next goes back to changes alone.
            const bool whole = std::exchange(*resendAll, false) || mode == SyncListenMode::oneShot;
            // The pointers lead into `result`, so the loops below bind by reference and the
            // conversion happens before the handler returns.
            std::vector<const FirestoreSyncDocumentSnapshot*> delivered;
            if (whole) {
                for (const auto& document : result->documents) {
                    delivered.push_back(&document);
                }
            } else {
                for (const auto& change : result->changes) {
                    if (change.kind != ChangeKind::removed) {
                        delivered.push_back(&change.document);
                    }
                }
            }
            auto batch = convertedDocuments(delivered);
            // An empty batch still has to be delivered here: a one-time reader awaits the first
            // element, and this listener has no time limit to end that wait.
            if (mode == SyncListenMode::oneShot) {
                deliverOnce(lifetime, std::move(batch));
            } else if (!batch.empty()) {
                lifetime.deliver(std::move(batch), true);
            }
        });
}

}  // namespace quorla::firebase_adapters
