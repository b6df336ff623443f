/*
 * Keeps cache files on disk by turning each key into a path and running blocking standard
 * filesystem and stream calls on it. Keys pass through pathOf, which rejects a bad one before the
 * disk is touched. The coroutines never co_await, so each does its whole work in one go, and
 * whatever it throws reaches the caller through the task. The root path is the only state in
 * memory, so calls see each other's effects through the disk alone.
 */
#include "AppLogic/testing/Attachments/DirectoryAttachmentCacheFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::testing {

namespace fs = std::filesystem;

namespace {

// A leading slash gives an empty first segment, so this check also refuses absolute keys: "/a"
// splits into "" and "a".
bool staysBelowRoot(std::string_view key) {
    if (key.empty() || key.contains('\0')) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" start becomes 2,
    // equal to the size, and the empty last segment is refused. For "a" start also becomes 2, past
    // the size of 1, and the loop ends.
    while (start <= key.size()) {
        const auto slash = std::min(key.find('/', start), key.size());
        const auto segment = key.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed through the write, so this one check covers both.
    if (!out) {
        throw std::runtime_error("the cache file was not written");
    }
}

}  // namespace

DirectoryAttachmentCacheFiles::DirectoryAttachmentCacheFiles(fs::path root)
    : root_(std::move(root)) {}

fs::path DirectoryAttachmentCacheFiles::pathOf(const std::string& key) const {
    if (!staysBelowRoot(key)) {
        throw std::invalid_argument("the key leaves the cache root");
    }
    // With an absolute right side, operator/ would drop root_, which is why the check comes first.
    return root_ / key;
}

QCoro::Task<std::optional<std::int64_t>> DirectoryAttachmentCacheFiles::byteSize(std::string key) {
    const auto path = pathOf(key);
    if (!fs::is_regular_file(path)) {
        co_return std::nullopt;
    }
    co_return static_cast<std::int64_t>(fs::file_size(path));
}

QCoro::Task<bool> DirectoryAttachmentCacheFiles::exists(std::string key) {
    co_return fs::is_regular_file(pathOf(key));
}

QCoro::Task<std::vector<std::string>> DirectoryAttachmentCacheFiles::listFileKeys() {
    std::vector<std::string> keys;
    // The directory iterator throws on a missing root; a cache never written to lists as empty
    // instead.
    if (fs::exists(root_)) {
        for (const auto& each : fs::recursive_directory_iterator(root_)) {
            if (each.is_regular_file()) {
                // Relative to the root and with forward slashes, so a listed key can be passed
                // back to the other methods. The order is whatever the directory iteration gives.
                keys.push_back(fs::relative(each.path(), root_).generic_string());
            }
        }
    }
    co_return keys;
}

QCoro::Task<void> DirectoryAttachmentCacheFiles::move(std::string source, std::string target) {
    const auto from = pathOf(source);
    const auto to = pathOf(target);
    // rename does not create missing parent folders.
    fs::create_directories(to.parent_path());
    fs::rename(from, to);
    co_return;
}

QCoro::Task<std::string> DirectoryAttachmentCacheFiles::readText(std::string key) {
    std::ifstream in(pathOf(key), std::ios::binary);
    if (!in) {
        throw std::runtime_error("the cache file was not read");
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!domain::isWellFormedUtf8(bytes)) {
        throw AttachmentCacheTextNotUTF8();
    }
    co_return bytes;
}

QCoro::Task<fs::path> DirectoryAttachmentCacheFiles::reference(std::string key) {
    co_return fs::absolute(pathOf(key));
}

QCoro::Task<void> DirectoryAttachmentCacheFiles::remove(std::string key) {
    // A missing file is no error here: remove just returns false.
    fs::remove(pathOf(key));
    co_return;
}

QCoro::Task<void> DirectoryAttachmentCacheFiles::removeDirectory(std::string key) {
    fs::remove_all(pathOf(key));
    co_return;
}

QCoro::Task<void> DirectoryAttachmentCacheFiles::writeText(std::string key, std::string value) {
    writeFile(pathOf(key), value);
    co_return;
}

}  // namespace quorla::app_logic::testing
