/*
 * Makes a uniquely named folder when constructed and deletes it when destroyed.
 */
#include "Persistence/testing/TemporaryDatabaseFolder.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace quorla::persistence::testing {

TemporaryDatabaseFolder::TemporaryDatabaseFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorla-db-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs the string's own buffer.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    folder_ = pattern;
}

TemporaryDatabaseFolder::~TemporaryDatabaseFolder() {
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path TemporaryDatabaseFolder::file(std::string_view name) const {
    return folder_ / name;
}

}  // namespace quorla::persistence::testing
