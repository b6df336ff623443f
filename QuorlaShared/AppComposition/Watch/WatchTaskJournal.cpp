/*
 * Turns a journal into JSON text and back, and keeps it in one file per account. An update takes
 * the lock, reads and decodes the file, lets the caller edit the result and, if told to, encodes
 * it and replaces the file whole. read() takes no lock itself, which is what allows update() to
 * call it while holding the mutex. The key names in the append functions and the read functions
 * have to stay the same on both sides.
 */
#include "AppComposition/Watch/WatchTaskJournal.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <QSaveFile>
#include <QString>
#include <nlohmann/json.hpp>

#include "AppLogic/Watch/WatchJsonText.h"
#include "FirestoreContract/JsonText.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"

namespace quorla::app_composition {
namespace {

void appendJournalStrings(std::string& out, const std::vector<std::string>& values) {
    app_logic::appendWatchArray(out, values, [](std::string& text, const std::string& value) {
        firestore::appendJsonStringLiteral(text, value, firestore::JsonSlash::escaped);
    });
}

// member() writes the key and hands back the text, to which the value is then appended; the value
// must therefore follow at once, and close() comes last.
void appendJournalPending(std::string& out, const WatchTaskJournal::Pending& entry) {
    app_logic::WatchJsonObject object(out);
    object.member("request") += app_logic::encodeWatchTaskMutation(entry.request);
    object.boolean("aiStarted", entry.aiStarted);
    appendJournalStrings(object.member("replacementTaskIDs"), entry.replacementTaskIDs);
    object.close();
}

void appendJournalCompleted(std::string& out, const WatchTaskJournal::Completed& entry) {
    app_logic::WatchJsonObject object(out);
    object.string("taskID", entry.taskID);
    object.string("workspaceID", entry.workspaceID);
    app_logic::appendWatchTaskMutationReceipt(object.member("receipt"), entry.receipt);
    object.close();
}

// The array under `key`; the JSON library's error for a missing key or another type.
std::vector<nlohmann::json> requireJournalArray(const nlohmann::json& object, const char* key) {
    return object.at(key).get<std::vector<nlohmann::json>>();
}

// Nothing is defaulted or converted: an aiStarted of 1 in place of true throws, as does a
// replacement ID that is not a string.
WatchTaskJournal::Pending readJournalPending(const nlohmann::json& entry) {
    return {.request = app_logic::readWatchTaskMutation(entry.at("request")),
            .aiStarted = entry.at("aiStarted").get<bool>(),
            .replacementTaskIDs = entry.at("replacementTaskIDs").get<std::vector<std::string>>()};
}

WatchTaskJournal::Completed readJournalCompleted(const nlohmann::json& entry) {
    return {.taskID = app_logic::requireWatchString(entry, "taskID"),
            .workspaceID = app_logic::requireWatchString(entry, "workspaceID"),
            .receipt = app_logic::readWatchTaskMutationReceipt(entry.at("receipt"))};
}

// None when the file does not exist.
std::optional<std::string> readJournalBytes(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        // Saved at once, because the calls that follow may overwrite errno.
        const int failure = errno;
        std::error_code missing;
        // Only a file known to be absent counts as none. If one that exists but cannot be opened
        // were taken for an empty journal, the next update would write over its entries.
        if (!std::filesystem::exists(file, missing) && !missing) {
            return std::nullopt;
        }
        // An error code of 0 would mean success, so EIO stands in when the stream left no errno.
        throw std::filesystem::filesystem_error(
            "the watch task journal cannot be opened", file,
            std::error_code(failure != 0 ? failure : EIO, std::generic_category()));
    }
    std::string bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    if (input.bad()) {
        throw std::filesystem::filesystem_error("the watch task journal cannot be read", file,
                                                std::make_error_code(std::errc::io_error));
    }
    return bytes;
}

void writeJournalBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    QSaveFile output(QString::fromStdString(file.string()));
    // The steps stop at the first failure, and a short write counts as one. Without commit(),
    // QSaveFile discards its temporary file and the earlier journal stays in place.
    const bool written = output.open(QIODevice::WriteOnly) &&
                         output.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                             static_cast<qint64>(bytes.size()) &&
                         output.commit();
    if (!written) {
        throw std::filesystem::filesystem_error(output.errorString().toStdString(), file,
                                                std::make_error_code(std::errc::io_error));
    }
}

}  // namespace

std::string encodeWatchTaskJournal(const WatchTaskJournal& journal) {
    std::string out;
    app_logic::WatchJsonObject object(out);
    app_logic::appendWatchArray(object.member("pending"), journal.pending, appendJournalPending);
    app_logic::appendWatchArray(object.member("completed"), journal.completed,
                                appendJournalCompleted);
    object.close();
    return out;
}

// Entries are added in the order of their arrays, so the order survives a round trip. One bad
// entry throws for the whole journal, and no partial result is returned.
WatchTaskJournal decodeWatchTaskJournal(std::string_view bytes) {
    const nlohmann::json json = app_logic::parseWatchMessage(bytes);
    WatchTaskJournal journal;
    for (const nlohmann::json& entry : requireJournalArray(json, "pending")) {
        journal.pending.push_back(readJournalPending(entry));
    }
    for (const nlohmann::json& entry : requireJournalArray(json, "completed")) {
        journal.completed.push_back(readJournalCompleted(entry));
    }
    return journal;
}

// Building on the account database's name keeps the journals of different accounts apart in the
// same way as their databases.
std::string watchTaskJournalFileName(std::string_view userID) {
    return local_db::createAccountDatabaseName(userID) + ".watch-tasks.json";
}

WatchTaskJournalFiles::WatchTaskJournalFiles(std::function<std::filesystem::path()> directory)
    : directory_(std::move(directory)) {}

std::filesystem::path WatchTaskJournalFiles::file(const std::string& userID) const {
    return directory_() / watchTaskJournalFileName(userID);
}

WatchTaskJournal WatchTaskJournalFiles::read(const std::string& userID) const {
    const auto bytes = readJournalBytes(file(userID));
    // Only a missing file gives an empty journal; a file that exists, even with no bytes in it,
    // goes to the decoder.
    return bytes ? decodeWatchTaskJournal(*bytes) : WatchTaskJournal{};
}

// When edit answers false, whatever it changed in the journal is dropped and the file is not
// touched. edit must not call update() on this object or a copy of it, since the mutex is not
// recursive; calling read() does not touch the lock.
void WatchTaskJournalFiles::update(const std::string& userID,
                                   const std::function<bool(WatchTaskJournal&)>& edit) const {
    // Held from the read to the write. Otherwise two updates that each add an entry could start
    // from the same journal, and the later write would lose the other's entry.
    const std::lock_guard turn(*lock_);
    WatchTaskJournal journal = read(userID);
    if (!edit(journal)) {
        return;
    }
    writeJournalBytes(file(userID), encodeWatchTaskJournal(journal));
}

}  // namespace quorla::app_composition
