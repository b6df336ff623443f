// The server's record: one SQLite file holding the published documents, the change log that feeds
// the document listeners, the accounts and their refresh tokens, and what later calls need.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "LocalDBModel/Access/SQLiteValue.h"
#include "LocalServer/Store/ServerClock.h"
#include "LocalServer/Store/StoredDocument.h"

namespace quorla::persistence {
class SqlConnection;
class SqlConnectionPool;
class SqlRow;
}  // namespace quorla::persistence

namespace quorla::local_server {

// How much of the change log is kept: a listener resuming from an older point starts over.
struct StoreLimits {
    std::int64_t changeLogEntries = 100'000;
};

// The answer a call already gave to one local operation of a user: what kind of push it was in
// ("task" or "list") and the encoded result.
struct StoredOperation {
    std::string kind;
    std::string result;

    bool operator==(const StoredOperation&) const = default;
};

// A device's push registration: the client's installation id, the request's locale and
// permission numbers, and the push token's SHA-256 (lower-case hex), none without a token.
struct DeviceRegistration {
    std::string installationId;
    std::int64_t locale = 0;
    std::int64_t permission = 0;
    std::optional<std::string> tokenSha256;

    bool operator==(const DeviceRegistration&) const = default;
};

// One entry of the change log as it is stored: what changed, not how.
struct LoggedChange {
    std::int64_t sequence = 0;
    std::string path;
    bool deleted = false;

    bool operator==(const LoggedChange&) const = default;
};

// A live task document as the store indexes it, its body unread: the body's "orderKey" and
// "status" when they are strings.
struct IndexedTask {
    std::string path;
    std::optional<std::string> orderKey;
    std::optional<std::string> status;

    bool operator==(const IndexedTask&) const = default;
};

// A prepared upload ("attachment" or "avatar"): who may PUT to `objectKey`, what, and until when;
// once a PUT stored it, the object's SHA-256 (lower-case hex, its file's name) and size. Avatars
// name no workspace or task (empty).
// A person who signed in on this server's sign-in page: the address they gave (lower case), the
// display name they last gave and the provider's subject, which stays the address's. Each user of
// the computer has people of their own.
struct SignInUser {
    std::string email;
    std::string name;
    std::string subject;

    bool operator==(const SignInUser&) const = default;
};

struct StoredUpload {
    std::string objectKey;
    std::string kind;
    std::string uid;
    std::string operationId;
    std::string workspaceId;
    std::string taskId;
    std::string fileName;
    std::string mimeType;
    std::int64_t declaredBytes = 0;
    std::int64_t expiresMicroseconds = 0;
    std::optional<std::string> objectSha256;
    std::int64_t objectBytes = 0;
    bool completed = false;

    bool operator==(const StoredUpload&) const = default;
};

// Reads inside one transaction of the store. A stored body that does not read is reported (logged
// with its path) and read as no document; it stays stored.
class StoreReader {
public:
    explicit StoreReader(persistence::SqlConnection& sql) : sql_(sql) {}
    virtual ~StoreReader() = default;
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    // The document at `path` (below the database's documents), none when there is none.
    [[nodiscard]] std::optional<StoredDocument> document(std::string_view path) const;

    // Every document `sql` selects, in its order: `sql` is a SELECT over "documents" naming the
    // columns of kDocumentColumns, its arguments bound by position. A row that does not read is
    // skipped and reported.
    void forEachDocument(std::string_view sql, const std::vector<local_db::SQLiteValue>& arguments,
                         const std::function<void(StoredDocument&&)>& onDocument) const;
    // The same rows, their bodies not decoded (decodeStoredDocument), so that the transaction ends
    // before that work; a row whose columns do not read is skipped and reported. Answers how many
    // rows `sql` selected, skipped ones too.
    std::size_t forEachDocumentRow(std::string_view sql,
                                   const std::vector<local_db::SQLiteValue>& arguments,
                                   const std::function<void(StoredDocumentRow&&)>& onRow) const;
    // The row of the document at `path`, none when there is none.
    [[nodiscard]] std::optional<StoredDocumentRow> documentRow(std::string_view path) const;

    // The change log's entries after `sequence`, in order.
    [[nodiscard]] std::vector<LoggedChange> changesAfter(std::int64_t sequence) const;
    // The first `limit` of them.
    [[nodiscard]] std::vector<LoggedChange> changesAfter(std::int64_t sequence,
                                                         std::int64_t limit) const;
    // The last sequence written, 0 before the first change.
    [[nodiscard]] std::int64_t lastSequence() const;
    // The last stamp given out, 0 before the first.
    [[nodiscard]] std::int64_t lastStamp() const;
    // Entries up to this sequence are gone from the log.
    [[nodiscard]] std::int64_t prunedThrough() const;
    // The documents of "tasks" under `parent` whose "recordState" is "ACTIVE" and whose "listId" is
    // `listId`, by path, from the index alone.
    [[nodiscard]] std::vector<IndexedTask> activeTasksOfList(std::string_view parent,
                                                             std::string_view listId) const;
    // Of those, the smallest "orderKey" among the ones whose "status" is "OPEN" (`firstOpen`) or
    // the largest of all (`last`), from the index; none when no such task has a key.
    enum class ListEdge { firstOpen, last };
    [[nodiscard]] std::optional<std::string> edgeOrderKeyOfList(std::string_view parent,
                                                                std::string_view listId,
                                                                ListEdge edge) const;
    // Whether the workspace document "workspaces/<workspaceId>" lists `userId` among its members.
    [[nodiscard]] bool isMember(std::string_view workspaceId, std::string_view userId) const;

    // What was answered to the user's local operation `localOperationId`, none before it was.
    [[nodiscard]] std::optional<StoredOperation> operation(std::string_view uid,
                                                           std::string_view localOperationId) const;

    // The user's registered devices, by installation id.
    [[nodiscard]] std::vector<DeviceRegistration> devices(std::string_view uid) const;

    // The workspaces whose documents list `uid` among their members.
    [[nodiscard]] std::vector<std::string> workspacesOf(std::string_view uid) const;
    // The paths of every document below `path` ("workspaces/w1": its tasks, lists, comments ...).
    [[nodiscard]] std::vector<std::string> documentPathsUnder(std::string_view path) const;
    // Whether a refresh token with this SHA-256 belonged to an account that was deleted.
    [[nodiscard]] bool refreshTokenEnded(std::string_view tokenHash) const;

    [[nodiscard]] bool accountExists(std::string_view uid) const;
    // Whether the account has no sign-in provider linked; true for an account the store lacks.
    [[nodiscard]] bool accountIsAnonymous(std::string_view uid) const;
    // The providers linked to the account, by id.
    [[nodiscard]] std::vector<std::string> linkedProviders(std::string_view uid) const;
    // The account the provider's user `subject` is linked to.
    [[nodiscard]] std::optional<std::string> accountOfProvider(std::string_view providerId,
                                                               std::string_view subject) const;

    // The body of the invitation whose token has this SHA-256 (lower-case hex), as it was kept.
    [[nodiscard]] std::optional<std::string> invitation(std::string_view tokenSha256) const;
    // The token SHA-256s of the workspace's invitations, in order.
    [[nodiscard]] std::vector<std::string> invitationsOf(std::string_view workspaceId) const;

    // The account a refresh token with this SHA-256 (lower-case hex) belongs to.
    [[nodiscard]] std::optional<std::string> refreshTokenOwner(std::string_view tokenHash) const;

    // The upload prepared for `objectKey`, none before one was.
    [[nodiscard]] std::optional<StoredUpload> upload(std::string_view objectKey) const;

    // The people the computer's user `localUser` signed in on the sign-in page, by address; the
    // one of `email`.
    [[nodiscard]] std::vector<SignInUser> signInUsers(std::uint32_t localUser) const;
    [[nodiscard]] std::optional<SignInUser> signInUser(std::uint32_t localUser,
                                                       std::string_view email) const;

    // The stored sum of the attachment bytes of the workspace's live tasks; none before one was
    // kept, and none, reported, when it does not read.
    [[nodiscard]] std::optional<std::int64_t> storedAttachmentBytes(
        std::string_view workspaceId) const;

    // The columns forEachDocument's statements select, in this order.
    static constexpr std::string_view kDocumentColumns =
        "name, body, create_time_us, update_time_us, change_sequence";

protected:
    persistence::SqlConnection& sql_;
};

// The document a row holds; none, reported with its path, when its body does not read (it stays
// stored).
[[nodiscard]] std::optional<StoredDocument> decodeStoredDocument(StoredDocumentRow&& row);

// Writes inside one BEGIN IMMEDIATE transaction: every document write appends to the change log
// and is handed to the commit observer once the transaction is committed.
class StoreWriter final : public StoreReader {
public:
    StoreWriter(persistence::SqlConnection& sql, const ServerClock& clock)
        : StoreReader(sql), clock_(clock) {}

    // A stamp strictly after every stamp of earlier transactions and of this one: the clock's
    // reading, or one microsecond after the last stamp when the clock has not moved past it.
    [[nodiscard]] std::int64_t stamp();

    // Stores `body` at `path` (a document path, else std::invalid_argument): its create time is
    // kept from an earlier write, its update time is a new stamp. Returns the stored document, its
    // body as every read gives it back (std::invalid_argument for a body with a non-finite
    // number, which the store cannot keep).
    StoredDocument put(std::string_view path, const firestore::FirestoreMap& body);
    // Removes the document at `path`; false when there was none (nothing is logged then).
    bool remove(std::string_view path);

    // Keeps the answer to the user's local operation, so a resent push gets it again; the
    // operation must not have one yet (persistence::SqlDatabaseError otherwise).
    void recordOperation(std::string_view uid, std::string_view localOperationId,
                         std::string_view kind, std::string_view result);

    // Keeps `device` as the user's registration of its installation; false when the same one was
    // kept already (nothing is written then).
    bool registerDevice(std::string_view uid, const DeviceRegistration& device);

    // Removes the account with its refresh tokens (remembered as ended), devices, kept answers
    // and linked providers; its documents are the caller's.
    void deleteAccount(std::string_view uid);

    void createAccount(std::string_view uid, bool anonymous);
    // Links the provider's user `subject` to the account, which is no longer anonymous; the
    // provider's user must not be linked yet (persistence::SqlDatabaseError otherwise).
    void linkProvider(std::string_view uid, std::string_view providerId, std::string_view subject);

    // Keeps the invitation's body under its token's SHA-256, replacing an earlier one.
    void putInvitation(std::string_view tokenSha256, std::string_view workspaceId,
                       std::string_view body);
    void removeInvitation(std::string_view tokenSha256);
    void addRefreshToken(std::string_view tokenHash, std::string_view uid);

    // Keeps a new prepared upload (persistence::SqlDatabaseError for a key that has one).
    void putUpload(const StoredUpload& upload);
    // The PUT of `objectKey` stored these bytes.
    void markUploadStored(std::string_view objectKey, std::string_view sha256Hex,
                          std::int64_t bytes);
    void markUploadCompleted(std::string_view objectKey);

    // Keeps `bytes` as the workspace's stored sum of attachment bytes; it goes with the workspace
    // document.
    void putAttachmentBytes(std::string_view workspaceId, std::int64_t bytes);

    // Keeps the person of `email` among `localUser`'s under `name`, with a new random subject the
    // first time; answers what is kept.
    SignInUser putSignInUser(std::uint32_t localUser, std::string_view email,
                             std::string_view name);

    // What this transaction changed so far, in order.
    [[nodiscard]] const std::vector<DocumentChange>& changes() const { return changes_; }

private:
    std::int64_t logChange(std::string_view path, bool deleted);
    void indexMembers(std::string_view path, const firestore::FirestoreMap* body);
    // Drops the stored sums of a removed workspace document.
    void forgetFigures(std::string_view path);

    const ServerClock& clock_;
    std::optional<std::int64_t> lastStamp_;
    std::vector<DocumentChange> changes_;
};

// One writer, granted in the order asked, and a few read-only readers on one file under a
// write-ahead log: a read never waits for a write, nor a write for a read, so the HTTP thread and
// the document service's threads go on side by side. Every call is one transaction. Throws
// persistence::SqlDatabaseError when SQLite fails and std::runtime_error for a store made by a
// newer server.
class ServerStore {
public:
    // Called with each commit's changes, in the order of the commits, on the store's own thread:
    // neither the writer nor the thread that wrote waits for it.
    using CommitObserver = std::function<void(const std::vector<DocumentChange>&)>;
    // Reads at once beside the writer; a read beyond them waits for one to finish.
    static constexpr std::size_t kReaders = 4;

    // Opens or creates `file` (0600, write-ahead log) and its tables; the people an earlier server
    // kept for its own user alone go to the user who owns `file`.
    ServerStore(const std::filesystem::path& file, const ServerClock& clock, StoreLimits limits);
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Runs `body` in one BEGIN IMMEDIATE transaction and commits it with its change log entries;
    // when `body` throws, nothing is kept and the error travels on. Returns what was changed.
    std::vector<DocumentChange> write(const std::function<void(StoreWriter&)>& body);
    // Runs `body` in one read transaction on a reader: every read sees the state of one commit,
    // the last one when it began. `body` must not write through this store. A failure of SQLite is
    // logged with the store's file, once for each kind of failure, and travels on.
    void read(const std::function<void(const StoreReader&)>& body) const;
    // read() for what may read a whole collection (a listener's opening page, a query, a batch of
    // documents): at most kReaders - 1 of them at once, so that the short reads every call makes
    // (its token's account) always find a reader beside them.
    void readDocuments(const std::function<void(const StoreReader&)>& body) const;

    // Replaces the observer once no call of the old one runs; null for none.
    void setCommitObserver(CommitObserver observer);

    // Made once with the file; resume tokens carry it, so one of another store is never taken.
    [[nodiscard]] const std::string& storeId() const { return storeId_; }

private:
    void prune(StoreWriter& writer, persistence::SqlConnection& sql);
    // The store's thread: hands each commit to the observer until the store goes.
    void publishCommits(const std::stop_token& stop);

    std::filesystem::path file_;
    std::unique_ptr<persistence::SqlConnectionPool> pool_;
    const ServerClock& clock_;
    StoreLimits limits_;
    std::string storeId_;
    // Commits not yet handed to the observer, in the order of their commits.
    std::mutex publishedMutex_;
    std::condition_variable_any committed_;
    std::deque<std::vector<DocumentChange>> published_;
    // Held while the observer runs, and while it is replaced.
    std::mutex observerTurn_;
    CommitObserver observer_;
    // The SQLite result codes of the read failures logged so far: a damaged file fails every call,
    // and one line says so.
    mutable std::mutex reportedMutex_;
    mutable std::set<int> reportedFailures_;
    mutable std::counting_semaphore<kReaders - 1> documentReads_{kReaders - 1};
    // Last: it stops first.
    std::jthread publisher_;
};

}  // namespace quorla::local_server
