/*
 * Keeps items in the desktop's Secret Service through libsecret's blocking calls. Each operation
 * takes `mutex_`, registers itself as waiting, makes its calls with a shared cancellable and
 * unregisters, with library errors reduced to status codes. The waiting records sit under a second
 * mutex, `waitingMutex_`, so another thread can ask how long a call has been blocked, or give up,
 * while an operation still holds the first. Giving up is final for the instance. The probe at the
 * end stands apart and uses no instance.
 */
#include "Secrets/SecretServiceBackend.h"

#include <memory>
#include <utility>

#include <libsecret/secret.h>

#include "Runtime/MonotonicClock.h"

namespace quorla::secrets {
namespace {

constexpr char kSecretServiceBusName[] = "org.freedesktop.secrets";

// The schema name and both attribute names are part of how items are found: with
// `SECRET_SCHEMA_NONE` libsecret matches the name too, so changing any of them makes items already
// stored unfindable. The null entry ends the attribute list.
const SecretSchema* itemSchema() {
    static const SecretSchema schema = {
        .name = "app.quorla.SecureStore",
        .flags = SECRET_SCHEMA_NONE,
        .attributes = {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                       {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        .reserved = 0,
        .reserved1 = nullptr,
        .reserved2 = nullptr,
        .reserved3 = nullptr,
        .reserved4 = nullptr,
        .reserved5 = nullptr,
        .reserved6 = nullptr,
        .reserved7 = nullptr,
    };
    return &schema;
}

// `unique_ptr` skips its deleter for null, so the holders here can wrap a result before it is
// known whether the call succeeded.
struct ErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorHolder = std::unique_ptr<GError, ErrorRelease>;

struct ValueRelease {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ValueHolder = std::unique_ptr<SecretValue, ValueRelease>;

struct ObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// The status of a failed call; the error's message is dropped unread, as it may quote a value.
std::int32_t statusOf(const GError& error) {
    if (error.domain == SECRET_ERROR && error.code == SECRET_ERROR_IS_LOCKED) {
        return kSecretServiceStatusLocked;
    }
    // The bus or the service cannot be reached. `G_IO_ERROR_CANCELLED` is not listed, so a call
    // interrupted by `giveUp` reports `kSecretServiceStatusFailed`, while one begun afterwards
    // reports `kSecretServiceStatusUnavailable`.
    if (error.domain == G_DBUS_ERROR ||
        (error.domain == G_IO_ERROR &&
         (error.code == G_IO_ERROR_DBUS_ERROR || error.code == G_IO_ERROR_CLOSED ||
          error.code == G_IO_ERROR_CONNECTION_CLOSED || error.code == G_IO_ERROR_NOT_FOUND))) {
        return kSecretServiceStatusUnavailable;
    }
    return kSecretServiceStatusFailed;
}

struct AttributesRelease {
    void operator()(GHashTable* attributes) const { g_hash_table_unref(attributes); }
};
using AttributesHolder = std::unique_ptr<GHashTable, AttributesRelease>;

// Drops the reference held on each item as well as the list itself; an item used beyond the
// holder's life would need a reference of its own.
struct ItemsRelease {
    void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
using ItemsHolder = std::unique_ptr<GList, ItemsRelease>;

// An item search rather than the simple password look-up, which answers "none" alike for a
// missing item and for one whose unlock prompt was dismissed: a returning user whose keyring
// stays locked must not read as a new user.
SecretReadResult lookUp(const std::string& service, const std::string& account,
                        GCancellable* cancellable) {
    const AttributesHolder attributes(secret_attributes_build(
        itemSchema(), "service", service.c_str(), "account", account.c_str(), nullptr));
    GError* raw = nullptr;
    // Without `SECRET_SEARCH_ALL` the search yields at most one item. The unlock flag may raise a
    // prompt, so this call can block until the user answers it or the cancellable is cancelled.
    const ItemsHolder items(secret_service_search_sync(
        nullptr, itemSchema(), attributes.get(),
        static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
        cancellable, &raw));
    const ErrorHolder error(raw);
    if (error) {
        return SecretReadResult{.status = statusOf(*error), .data = std::nullopt};
    }
    // GLib represents an empty list as null, and a failed search returns null too, so the error
    // has to be checked first.
    if (!items) {
        return SecretReadResult{.status = kSecretStatusItemNotFound, .data = std::nullopt};
    }
    auto* item = static_cast<SecretItem*>(items->data);
    // Still locked although the search asked for an unlock: reported as locked, so callers do not
    // take the item for a missing one.
    if (secret_item_get_locked(item)) {
        return SecretReadResult{.status = kSecretServiceStatusLocked, .data = std::nullopt};
    }
    const ValueHolder value(secret_item_get_secret(item));
    if (!value) {
        return SecretReadResult{.status = kSecretServiceStatusFailed, .data = std::nullopt};
    }
    // The explicit length keeps zero bytes: the three bytes "a", 0, "b" come back as three, where
    // a C string would end after one.
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    return SecretReadResult{.status = kSecretStatusSuccess, .data = std::string(bytes, length)};
}

// Creates the item or replaces the one with the same attributes; a caller that must tell the two
// apart looks it up beforehand. The account also serves as the item's visible label in the default
// collection.
std::int32_t store(const std::string& service, const std::string& account, const std::string& data,
                   GCancellable* cancellable) {
    const ValueHolder value(secret_value_new(data.data(), static_cast<gssize>(data.size()),
                                             "application/octet-stream"));
    GError* raw = nullptr;
    const auto stored = secret_password_store_binary_sync(
        itemSchema(), SECRET_COLLECTION_DEFAULT, account.c_str(), value.get(), cancellable, &raw,
        "service", service.c_str(), "account", account.c_str(), nullptr);
    const ErrorHolder error(raw);
    if (error) {
        return statusOf(*error);
    }
    return stored ? kSecretStatusSuccess : kSecretServiceStatusFailed;
}

}  // namespace

// What one running operation holds: the token that ends its record, and its own reference to the
// shared cancellable.
struct SecretServiceBackend::Waiting {
    std::uint64_t token = 0;
    std::unique_ptr<GCancellable, ObjectRelease> cancellable;
};

// A null clock selects the monotonic one, so the start times of waiting calls do not jump with the
// system's wall time.
SecretServiceBackend::SecretServiceBackend(std::shared_ptr<const runtime::Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<runtime::MonotonicClock>()),
      cancellable_(g_cancellable_new()) {}

SecretServiceBackend::~SecretServiceBackend() {
    g_object_unref(cancellable_);
}

// Gives the clock reading at which the call began, not a duration; the caller subtracts it from
// the same clock's current time. Time spent queued for `mutex_` is not included, since an
// operation registers only after taking it.
std::optional<double> SecretServiceBackend::waitingSinceMilliseconds() const {
    const std::lock_guard guard(waitingMutex_);
    if (waiting_.empty()) {
        return std::nullopt;
    }
    // Tokens rise with time: the first is the oldest.
    return waiting_.begin()->second.since;
}

// Reads register without a change and are left out, so the result names only updates, additions
// and removals, as "service/account".
std::vector<std::string> SecretServiceBackend::waitingChanges() const {
    const std::lock_guard guard(waitingMutex_);
    std::vector<std::string> changes;
    for (const auto& [token, call] : waiting_) {
        if (call.change) {
            changes.push_back(*call.change);
        }
    }
    return changes;
}

// Must not take `mutex_`, which the blocked operation holds. Flag and cancel share one lock with
// `beginWaiting`: an operation either registered earlier and is cancelled, or sees the flag and
// never starts. The cancellable is never reset.
void SecretServiceBackend::giveUp() {
    const std::lock_guard guard(waitingMutex_);
    givenUp_ = true;
    g_cancellable_cancel(cancellable_);
}

// None after `giveUp`; the caller then returns unavailable without calling the library. Otherwise
// each result needs one `endWaiting` with its token, or the call would be shown as waiting for
// good.
std::optional<SecretServiceBackend::Waiting> SecretServiceBackend::beginWaiting(
    std::optional<std::string> change) {
    const std::lock_guard guard(waitingMutex_);
    if (givenUp_) {
        return std::nullopt;
    }
    const std::uint64_t token = ++nextToken_;
    waiting_.emplace(token, Call{.since = clock_->nowMilliseconds(), .change = std::move(change)});
    return Waiting{.token = token,
                   .cancellable = std::unique_ptr<GCancellable, ObjectRelease>(
                       G_CANCELLABLE(g_object_ref(cancellable_)))};
}

void SecretServiceBackend::endWaiting(std::uint64_t token) {
    const std::lock_guard guard(waitingMutex_);
    waiting_.erase(token);
}

SecretReadResult SecretServiceBackend::read(const std::string& service,
                                            const std::string& account) {
    const std::lock_guard guard(mutex_);
    const auto waiting = beginWaiting(std::nullopt);
    if (!waiting) {
        return SecretReadResult{.status = kSecretServiceStatusUnavailable, .data = std::nullopt};
    }
    auto found = lookUp(service, account, waiting->cancellable.get());
    endWaiting(waiting->token);
    return found;
}

std::int32_t SecretServiceBackend::update(const std::string& service, const std::string& account,
                                          const std::string& data) {
    const std::lock_guard guard(mutex_);
    const auto waiting = beginWaiting(service + "/" + account);
    if (!waiting) {
        return kSecretServiceStatusUnavailable;
    }
    // Storing alone would create a missing item, so the look-up comes first: item-not-found goes
    // back unchanged and lets the caller turn to `add`. A locked or failed look-up also returns
    // here with nothing written.
    std::int32_t status = lookUp(service, account, waiting->cancellable.get()).status;
    // Storing under the same attributes replaces the existing item's secret.
    if (status == kSecretStatusSuccess) {
        status = store(service, account, data, waiting->cancellable.get());
    }
    endWaiting(waiting->token);
    return status;
}

std::int32_t SecretServiceBackend::add(const std::string& service, const std::string& account,
                                       const std::string& data) {
    const std::lock_guard guard(mutex_);
    const auto waiting = beginWaiting(service + "/" + account);
    if (!waiting) {
        return kSecretServiceStatusUnavailable;
    }
    const std::int32_t status = store(service, account, data, waiting->cancellable.get());
    endWaiting(waiting->token);
    return status;
}

std::int32_t SecretServiceBackend::remove(const std::string& service, const std::string& account) {
    const std::lock_guard guard(mutex_);
    const auto waiting = beginWaiting(service + "/" + account);
    if (!waiting) {
        return kSecretServiceStatusUnavailable;
    }
    GError* raw = nullptr;
    const auto removed =
        secret_password_clear_sync(itemSchema(), waiting->cancellable.get(), &raw, "service",
                                   service.c_str(), "account", account.c_str(), nullptr);
    endWaiting(waiting->token);
    const ErrorHolder error(raw);
    if (error) {
        return statusOf(*error);
    }
    return removed ? kSecretStatusSuccess : kSecretStatusItemNotFound;
}

// Three steps, each ending in false on failure: find the session bus address, connect to it, ping
// the service.
bool secretServiceAnswers(std::chrono::milliseconds timeout) {
    GError* raw = nullptr;
    const std::unique_ptr<gchar, decltype(&g_free)> address(
        g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &raw), &g_free);
    ErrorHolder error(raw);
    if (error) {
        return false;
    }
    // A connection of its own, so the probe follows the current bus address and leaves the
    // process's shared connection alone.
    const std::unique_ptr<GDBusConnection, ObjectRelease> connection(
        g_dbus_connection_new_for_address_sync(
            address.get(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &raw));
    // `raw` is still null before the connect, because an error from the address look-up has
    // already returned; GLib requires that of an error location.
    error.reset(raw);
    if (error) {
        return false;
    }
    raw = nullptr;
    // `G_DBUS_CALL_FLAGS_NO_AUTO_START` keeps the ping from launching a service, so one that is
    // installed but not running counts as not answering.
    GVariant* reply = g_dbus_connection_call_sync(
        connection.get(), kSecretServiceBusName, "/org/freedesktop/secrets",
        "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
        static_cast<gint>(timeout.count()), nullptr, &raw);
    error.reset(raw);
    if (reply != nullptr) {
        g_variant_unref(reply);
    }
    g_dbus_connection_close_sync(connection.get(), nullptr, nullptr);
    // Any reply counts, whatever it holds. The pointer is only compared with null here, as its
    // reference was already released.
    return reply != nullptr;
}

}  // namespace quorla::secrets
