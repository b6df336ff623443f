// A fresh folder for database files, removed with everything in it when the value goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace quorla::persistence::testing {

// Creates a new, empty, uniquely named folder under the system's temporary folder.
class TemporaryDatabaseFolder {
public:
    TemporaryDatabaseFolder();
    ~TemporaryDatabaseFolder();
    TemporaryDatabaseFolder(const TemporaryDatabaseFolder&) = delete;
    TemporaryDatabaseFolder& operator=(const TemporaryDatabaseFolder&) = delete;

    // The path of a file named `name` inside the folder (not created).
    [[nodiscard]] std::filesystem::path file(std::string_view name = "account.db") const;

private:
    std::filesystem::path folder_;
};

}  // namespace quorla::persistence::testing
