// The per-account journal of the task requests a companion watch relayed: what waits to become
// local tasks and the receipts of what was processed, kept in one JSON file beside the account
// database.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/Watch/WatchTaskMutation.h"
#include "AppLogic/Watch/WatchTaskMutationReceipt.h"

namespace quorla::app_composition {

struct WatchTaskJournal {
    struct Pending {
        // As the watch sent it, its original text emptied once an AI extraction started.
        app_logic::WatchTaskMutation request;
        bool aiStarted = false;
        // The tasks that replace a split task, chosen before they are written.
        std::vector<std::string> replacementTaskIDs;

        bool operator==(const Pending&) const = default;
    };
    struct Completed {
        std::string taskID;
        std::string workspaceID;
        app_logic::WatchTaskMutationReceipt receipt;

        bool operator==(const Completed&) const = default;
    };

    // In the order they were journalled.
    std::vector<Pending> pending;
    // In the order they were completed.
    std::vector<Completed> completed;

    bool operator==(const WatchTaskJournal&) const = default;
};

// {"pending":[{"request":..,"aiStarted":..,"replacementTaskIDs":[..]}],"completed":[{"taskID":..,
// "workspaceID":..,"receipt":..}]} in the watch messages' text: no white space, "/" escaped,
// UUIDs in upper case, the request and the receipt in their own coded forms.
[[nodiscard]] std::string encodeWatchTaskJournal(const WatchTaskJournal& journal);
// Every key above required and of its type, unknown keys ignored; throws the JSON library's error
// otherwise.
[[nodiscard]] WatchTaskJournal decodeWatchTaskJournal(std::string_view bytes);

// The account database's file name of `userID` followed by ".watch-tasks.json".
[[nodiscard]] std::string watchTaskJournalFileName(std::string_view userID);

// The journals in the folder `directory` names, asked again before every read and every write.
// Blocking and safe from any thread; copies share one lock, so an update is never interleaved
// with another update of the same copies.
class WatchTaskJournalFiles {
public:
    explicit WatchTaskJournalFiles(std::function<std::filesystem::path()> directory);

    // Empty for a missing file; every other failure (of `directory`, the read or the decoding) is
    // thrown.
    [[nodiscard]] WatchTaskJournal read(const std::string& userID) const;

    // Reads the journal, lets `edit` change it and, when `edit` answers true, replaces the file
    // atomically, creating its folder first. Any failure is thrown and leaves the file as it was.
    void update(const std::string& userID,
                const std::function<bool(WatchTaskJournal&)>& edit) const;

private:
    [[nodiscard]] std::filesystem::path file(const std::string& userID) const;

    std::function<std::filesystem::path()> directory_;
    std::shared_ptr<std::mutex> lock_ = std::make_shared<std::mutex>();
};

}  // namespace quorla::app_composition
