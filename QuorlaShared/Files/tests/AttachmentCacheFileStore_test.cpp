/*
 * Exercises the attachment cache's file store on a real temporary folder: which keys it takes, how
 * it treats links, and how it reads, writes, moves, removes and adopts files. Keys are paths
 * relative to the root, either index names or a single name below an account and workspace scope.
 * The tests mix store calls with direct file access below the root, to set up states the store
 * would refuse to make and to check what it left behind. Refusals by the store's own rules arrive
 * as AttachmentFileStoreError, failures of the operating system as exceptions carrying its error
 * code.
 */
#include "Files/AttachmentCacheFileStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "AppLogic/Attachments/AttachmentCacheFileStorePort.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "Files/AttachmentFileStoreError.h"
#include "FilesTestSupport.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/BundleInfo.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::thrownError;
using testing::writeFile;

// Both names have the 64 lower-case characters a scope needs; the tests below show that 63
// characters or upper-case letters are refused.
const std::string kAccount(64, 'a');
const std::string kWorkspace(64, 'b');
const std::string kScope = "accounts/" + kAccount + "/workspaces/" + kWorkspace;
const std::string kFile = kScope + "/x.pdf";

// Gives std::nullopt when the action runs through, so accepted and refused cases can share one
// comparison.
std::optional<AttachmentFileStoreError> storeError(const std::function<void()>& action) {
    return thrownError<AttachmentFileStoreError>(action);
}

class AttachmentCacheFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    [[nodiscard]] fs::path folder() const { return fs::path(folder_.path().toStdString()); }

private:
    // First, so that it exists before the store below is made in it.
    QTemporaryDir folder_;

protected:
    AttachmentCacheFileStore store = AttachmentCacheFileStore::create(folder() / "caches");
    // Links in this path are already resolved, so an expected path is simply the root with the key
    // appended.
    const fs::path root = store.rootURL();
};

TEST_F(AttachmentCacheFileStoreTest, MakesItsRootBelowTheCachesFolderWithLinksResolved) {
    const auto real = folder() / "real";
    fs::create_directories(real);
    fs::create_directory_symlink(real, folder() / "linked");

    // The caches folder may itself be a link; the root is then reported below the link's target,
    // not below the link.
    const auto linked = AttachmentCacheFileStore::create(folder() / "linked");

    EXPECT_EQ(root, fs::canonical(folder() / "caches" / "task-app-workspace-artifacts" / "v1"));
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_EQ(linked.rootURL(), fs::canonical(real) / "task-app-workspace-artifacts" / "v1");
    EXPECT_TRUE(fs::is_directory(linked.rootURL()));
}

TEST_F(AttachmentCacheFileStoreTest, MakesNoStoreWhereItsRootCannotBeMade) {
    // A regular file where a folder is needed keeps the root from being made, and create throws
    // instead of returning a store without one.
    writeFile(folder() / "file", "x");

    EXPECT_THROW((void)AttachmentCacheFileStore::create(folder() / "file"), fs::filesystem_error);
}

TEST_F(AttachmentCacheFileStoreTest, DefaultsToTheGroupsCachesFolderAndCreatesIt) {
    // Points the default caches folder into the temporary one, so the test stays out of the user's
    // own cache. The xdg folder does not exist yet, so create has to make it too.
    const testing::ScopedEnvironmentVariable cacheHome("XDG_CACHE_HOME",
                                                       (folder() / "xdg").string());
    const auto group = runtime::appGroupIdentifier(runtime::BundleInfo::main());
    ASSERT_TRUE(group);

    const auto made = AttachmentCacheFileStore::create(std::nullopt);

    EXPECT_EQ(made.rootURL(),
              fs::canonical(folder() / "xdg") / *group / "task-app-workspace-artifacts" / "v1");
    EXPECT_TRUE(fs::is_directory(made.rootURL()));
}

TEST_F(AttachmentCacheFileStoreTest, AcceptsOnlyKeysOfTheGrammar) {
    struct Case {
        std::string key;
        bool accepted;
    };
    const std::string upper = "accounts/" + std::string(64, 'A') + "/workspaces/" + kWorkspace;
    const std::string short63 = "accounts/" + std::string(63, 'a') + "/workspaces/" + kWorkspace;
    // Three shapes pass: index.v1.json, .index.v1.tmp- with a suffix of 1 to 100 characters, and a
    // scope followed by one name of 1 to 128 characters. The whole key must match, so an extra
    // slash at either end or an added .bak refuses it. Within a name, ASCII letters, digits, dot,
    // underscore and hyphen pass, but a lone dot, two dots in a row, a space, a further slash or a
    // non-ASCII byte do not.
    const std::vector<Case> cases = {
        {"index.v1.json", true},
        {".index.v1.tmp-native-1", true},
        {".index.v1.tmp-" + std::string(100, 'Z'), true},
        {".index.v1.tmp-" + std::string(101, 'Z'), false},
        {".index.v1.tmp-", false},
        {".index.v1.tmp-a.b", false},
        {"index.v1.json.bak", false},
        {"index.v2.json", false},
        {"/index.v1.json", false},
        {"index.v1.json/", false},
        {"", false},
        {"junk", false},
        {kFile, true},
        {kScope + "/.partial-1", true},
        {kScope + "/A-z_0.9", true},
        {kScope + "/" + std::string(128, 'x'), true},
        {kScope + "/" + std::string(129, 'x'), false},
        {kScope + "/", false},
        {kScope, false},
        {kScope + "/a b", false},
        {kScope + "/d/y.pdf", false},
        {kScope + "/a..b", false},
        {kScope + "/..", false},
        {kScope + "/.", false},
        {kScope + "/\xc3\xbc.pdf", false},
        {upper + "/x.pdf", false},
        {short63 + "/x.pdf", false},
        {"accounts/" + kAccount + "/workspace/" + kWorkspace + "/x.pdf", false},
        {"/" + kFile, false},
    };
    for (const auto& [key, accepted] : cases) {
        SCOPED_TRACE(key);

        // For an accepted key the inner comparison runs and no error comes back; for a refused one
        // reference throws before anything is compared.
        const auto error = storeError([&] { EXPECT_EQ(store.reference(key), root / key); });

        EXPECT_EQ(error, accepted ? std::nullopt
                                  : std::optional(AttachmentFileStoreError::invalidFileKey));
    }
    // Resolving a key creates no folders, not even for the accepted ones.
    EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(AttachmentCacheFileStoreTest, TellsScopeKeysApart) {
    EXPECT_TRUE(AttachmentCacheFileStore::isValidScopeKey(kScope));
    // A scope key ends with the workspace name: a trailing slash, a file name after it or a
    // missing workspace name makes it something else.
    for (const auto& text :
         {kScope + "/", kFile, "accounts/" + kAccount + "/workspaces/",
          "accounts/" + std::string(64, 'A') + "/workspaces/" + kWorkspace, std::string()}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AttachmentCacheFileStore::isValidScopeKey(text));
    }
}

TEST_F(AttachmentCacheFileStoreTest, EveryOperationRefusesAKeyOutsideTheGrammarTouchingNothing) {
    // The scope is valid and only the two dots in the name break the grammar, so the refusal must
    // come from checking the full key.
    const std::string bad = kScope + "/a..b";
    const auto source = folder() / "download";
    writeFile(source, "d");
    // move is tried with the bad key on either side. In "move to" the source is a valid key
    // without a file, so the key check has to come before the rename, which would otherwise report
    // ENOENT.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"byteSize", [&] { (void)store.byteSize(bad); }},
        {"exists", [&] { (void)store.exists(bad); }},
        {"readText", [&] { (void)store.readText(bad); }},
        {"writeText", [&] { store.writeText(bad, "x"); }},
        {"readBytes", [&] { (void)store.readBytes(bad); }},
        {"writeBytes", [&] { store.writeBytes(bad, "x"); }},
        {"reference", [&] { (void)store.reference(bad); }},
        {"remove", [&] { store.remove(bad); }},
        {"move from", [&] { store.move(bad, kFile); }},
        {"move to", [&] { store.move(kFile, bad); }},
        {"adoptDownload", [&] { store.adoptDownload(source, bad); }},
        {"prepareDownload", [&] { (void)store.prepareDownload(bad); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);

        EXPECT_EQ(storeError(operation), AttachmentFileStoreError::invalidFileKey);
    }
    // Even the scope's folders must not appear, so the check has to run before any parent folder
    // is made.
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_EQ(readFile(source), "d");
}

TEST_F(AttachmentCacheFileStoreTest, ListsTheKeysOfRegularFilesSortedAndNothingElse) {
    // Written directly, as the store itself would refuse names such as junk or a file one folder
    // deeper.
    writeFile(root / ".index.v1.tmp-7", "t");
    writeFile(root / kFile, "x");
    writeFile(root / "index.v1.json", "{}");
    writeFile(root / "junk", "j");
    writeFile(root / kScope / "d" / "y.pdf", "y");
    fs::create_directories(root / kScope / "empty-folder");
    writeFile(folder() / "outside", "o");
    // The name linked.pdf fits the grammar, so it is left out of the list because it is a link and
    // not because of its key.
    fs::create_symlink(folder() / "outside", root / kScope / "linked.pdf");

    // The order is by bytes: the dot sorts before the a of accounts, and that before the i of
    // index.
    EXPECT_EQ(store.listFileKeys(),
              (std::vector<std::string>{".index.v1.tmp-7", kFile, "index.v1.json"}));
}

TEST_F(AttachmentCacheFileStoreTest, ListingARootDeletedFromOutsideMakesItAgain) {
    fs::remove_all(root);

    // The store made its root when it was created, but a listing cannot rely on it still being
    // there. It makes the root again and answers with an empty list instead of an error.
    EXPECT_EQ(store.listFileKeys(), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_directory(root));
}

// A link anywhere on a key's path refuses the key; the link's target stays untouched.
TEST_F(AttachmentCacheFileStoreTest, RefusesKeysWhosePathMeetsALink) {
    struct Case {
        const char* name;
        fs::path link;
        fs::path target;
        // A link in the scope's own path refuses the scope too; a file link goes with its scope.
        bool scopeRefused;
    };
    const auto elsewhere = folder() / "elsewhere";
    const std::vector<Case> cases = {
        {"accounts folder", root / "accounts", elsewhere, true},
        {"account folder", root / "accounts" / kAccount, elsewhere, true},
        {"scope folder", root / kScope, elsewhere, true},
        {"file", root / kFile, elsewhere / "x.pdf", false},
        {"dangling file", root / kFile, elsewhere / "missing.pdf", false},
    };
    for (const auto& [name, link, target, scopeRefused] : cases) {
        SCOPED_TRACE(name);
        // Removes the previous row's link without following it, which is why the target folder is
        // cleared separately.
        fs::remove_all(root / "accounts");
        fs::remove_all(elsewhere);
        // Puts an x.pdf wherever kFile would lead if a link were followed. With accounts linked
        // that is elsewhere/<account>/workspaces/<workspace>/x.pdf, with the account folder linked
        // elsewhere/workspaces/<workspace>/x.pdf, and with the scope linked elsewhere/x.pdf. A
        // store that followed the link would thus find or change a real file.
        writeFile(elsewhere / "x.pdf", "kept");
        writeFile(elsewhere / kAccount / "workspaces" / kWorkspace / "x.pdf", "kept");
        writeFile(elsewhere / "workspaces" / kWorkspace / "x.pdf", "kept");
        fs::create_directories(link.parent_path());
        fs::create_symlink(target, link);
        const std::vector<std::pair<const char*, std::function<void()>>> operations = {
            {"byteSize", [&] { (void)store.byteSize(kFile); }},
            {"exists", [&] { (void)store.exists(kFile); }},
            {"readText", [&] { (void)store.readText(kFile); }},
            {"writeBytes", [&] { store.writeBytes(kFile, "new"); }},
            {"reference", [&] { (void)store.reference(kFile); }},
            {"remove", [&] { store.remove(kFile); }},
            {"move", [&] { store.move(kFile, kScope + "/y.pdf"); }},
            {"prepareDownload", [&] { (void)store.prepareDownload(kFile); }},
        };
        // The operations share one layout, which works because each is refused and leaves the link
        // in place for the next.
        for (const auto& [operationName, operation] : operations) {
            SCOPED_TRACE(operationName);
            EXPECT_EQ(storeError(operation), AttachmentFileStoreError::invalidFileKey);
        }
        // Has to come after the other operations, since in the two file rows it really deletes the
        // scope and the link in it.
        EXPECT_EQ(
            storeError([&] { store.removeScope(kScope); }),
            scopeRefused ? std::optional(AttachmentFileStoreError::invalidFileKey) : std::nullopt);

        // Empty in every row: a refused scope leaves its link behind, and the listing neither
        // reports a link nor descends into it.
        EXPECT_EQ(store.listFileKeys(), std::vector<std::string>{});
        // writeBytes would have created this file had it opened the dangling link.
        EXPECT_FALSE(fs::exists(elsewhere / "missing.pdf"));
        EXPECT_EQ(readFile(elsewhere / "x.pdf"), "kept");
        EXPECT_EQ(readFile(elsewhere / kAccount / "workspaces" / kWorkspace / "x.pdf"), "kept");
        EXPECT_EQ(readFile(elsewhere / "workspaces" / kWorkspace / "x.pdf"), "kept");
    }
}

TEST_F(AttachmentCacheFileStoreTest, AnswersSizesOfFilesOnly) {
    // A missing file gives std::nullopt and an empty one 0, so the two can be told apart. The
    // first write also makes the scope's folders.
    EXPECT_EQ(store.byteSize(kFile), std::nullopt);
    store.writeBytes(kFile, "");
    EXPECT_EQ(store.byteSize(kFile), 0);
    store.writeBytes(kFile, "12345");
    EXPECT_EQ(store.byteSize(kFile), 5);
    fs::create_directories(root / kScope / "folder.pdf");

    // The key is valid, but what lies there is a folder, so the answer is invalidFile and not a
    // size.
    EXPECT_EQ(storeError([&] { (void)store.byteSize(kScope + "/folder.pdf"); }),
              AttachmentFileStoreError::invalidFile);
}

TEST_F(AttachmentCacheFileStoreTest, ExistsSeesFilesAndFoldersAndCreatesNothing) {
    EXPECT_FALSE(store.exists(kFile));
    // Asking about a file must not make its scope's folders as a side effect.
    EXPECT_TRUE(fs::is_empty(root));

    store.writeText(kFile, "x");
    fs::create_directories(root / kScope / "folder");

    EXPECT_TRUE(store.exists(kFile));
    // Unlike byteSize, exists accepts a folder at a key's path.
    EXPECT_TRUE(store.exists(kScope + "/folder"));
    EXPECT_FALSE(store.exists("index.v1.json"));
}

TEST_F(AttachmentCacheFileStoreTest, ReadsBackWhatItWroteAndRefusesTextThatIsNotUTF8) {
    // The longer text goes first, so a second write that failed to cut the file short would leave
    // a tail behind.
    store.writeText(kFile, "a much longer earlier content");
    store.writeText(kFile, "Z\xc3\xbcrich \xe2\x9c\x93");
    // The byte 0xff never occurs in UTF-8. readBytes passes it through as it is, while readText
    // refuses the same file.
    store.writeBytes("index.v1.json", "\xff\xfe");

    EXPECT_EQ(store.readText(kFile), "Z\xc3\xbcrich \xe2\x9c\x93");
    EXPECT_EQ(store.readBytes(kFile), "Z\xc3\xbcrich \xe2\x9c\x93");
    EXPECT_EQ(store.readBytes("index.v1.json"), "\xff\xfe");
    EXPECT_THROW((void)store.readText("index.v1.json"), app_logic::AttachmentCacheTextNotUTF8);
    EXPECT_EQ(fs::status(root / kFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AttachmentCacheFileStoreTest, ReadsWholeFilesLargerThanOneRead) {
    // The size is 3,145,735 bytes, seven past a whole number of mebibytes, so reading in
    // power-of-two blocks ends with a short one. The pattern repeats every 251 bytes, which does
    // not line up with such blocks, so a repeated or swapped block would change the content.
    std::string large(3 * 1024 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>(i * 31 % 251);
    }
    store.writeBytes(kFile, large);

    EXPECT_EQ(store.readBytes(kFile), large);
}

TEST_F(AttachmentCacheFileStoreTest, ReadingWhatIsMissingOrAFolderThrowsTheSystemsError) {
    fs::create_directories(root / kScope / "folder");

    const auto missing = thrownError<fs::filesystem_error>([&] { (void)store.readText(kFile); });
    // On Linux a folder can be opened for reading and it is the read that fails with EISDIR, so
    // the caller must get that error and not an empty content.
    const auto folderRead =
        thrownError<fs::filesystem_error>([&] { (void)store.readBytes(kScope + "/folder"); });

    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), std::errc::no_such_file_or_directory);
    ASSERT_TRUE(folderRead);
    EXPECT_EQ(folderRead->code(), std::errc::is_a_directory);
}

TEST_F(AttachmentCacheFileStoreTest, RemovesFilesAndFoldersAndSucceedsWhenNothingIsThere) {
    store.writeText(kFile, "x");
    writeFile(root / kScope / "folder" / "inner", "i");

    store.remove(kFile);
    store.remove(kScope + "/folder");
    // Removing the same key a second time finds nothing and must not throw.
    store.remove(kFile);

    EXPECT_FALSE(fs::exists(root / kFile));
    EXPECT_FALSE(fs::exists(root / kScope / "folder"));
    // Removing files leaves the scope's folder standing even when it is empty; removeScope is what
    // deletes it.
    EXPECT_TRUE(fs::is_directory(root / kScope));
}

TEST_F(AttachmentCacheFileStoreTest, MovesOverAnExistingFileAndIntoAMissingScope) {
    const std::string otherScope = "accounts/" + kAccount + "/workspaces/" + std::string(64, 'c');
    store.writeText(kScope + "/new", "new");
    store.writeText(kFile, "old");

    // The first move replaces "old" with "new", the second makes the folders of the other scope.
    // One key holding "new" is left.
    store.move(kScope + "/new", kFile);
    store.move(kFile, otherScope + "/moved");

    EXPECT_EQ(store.listFileKeys(), std::vector<std::string>{otherScope + "/moved"});
    EXPECT_EQ(store.readText(otherScope + "/moved"), "new");
}

TEST_F(AttachmentCacheFileStoreTest, AFailedMoveThrowsTheRenamesErrorNumber) {
    // The target's folder is the root, which exists, so ENOENT can only mean the missing source.
    const auto missing =
        thrownError<std::system_error>([&] { store.move(kFile, "index.v1.json"); });
    store.writeText(kFile, "x");
    fs::create_directories(root / kScope / "folder" / "inner");
    // A rename cannot put a file over a folder. The source must survive the failed attempt, which
    // the last line checks.
    const auto ontoFolder =
        thrownError<std::system_error>([&] { store.move(kFile, kScope + "/folder"); });

    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), std::error_code(ENOENT, std::generic_category()));
    ASSERT_TRUE(ontoFolder);
    EXPECT_EQ(ontoFolder->code(), std::error_code(EISDIR, std::generic_category()));
    EXPECT_EQ(store.readText(kFile), "x");
}

TEST_F(AttachmentCacheFileStoreTest, PreparesADownloadOnlyWhereNothingIsThere) {
    // Makes the scope's folder but not the file, so a repeated call gives the same path.
    // AttachmentDownloadSink::create needs it that way, as it fails with EEXIST when something is
    // at its path.
    const auto first = store.prepareDownload(kScope + "/.partial-1");
    const auto second = store.prepareDownload(kScope + "/.partial-1");

    EXPECT_EQ(first, root / kScope / ".partial-1");
    EXPECT_EQ(second, first);
    EXPECT_TRUE(fs::is_directory(root / kScope));
    EXPECT_FALSE(fs::exists(first));
    // Even an empty file counts as something being there.
    writeFile(first, "");
    EXPECT_EQ(storeError([&] { (void)store.prepareDownload(kScope + "/.partial-1"); }),
              AttachmentFileStoreError::invalidFile);
}

TEST_F(AttachmentCacheFileStoreTest, AdoptsADownloadWithoutReplacingAnything) {
    const auto download = folder() / "download";
    writeFile(download, "bytes");

    // Adopting moves the file: on success the download is gone from its old place.
    store.adoptDownload(download, kFile);

    EXPECT_EQ(store.readBytes(kFile), "bytes");
    EXPECT_FALSE(fs::exists(download));
    writeFile(download, "second");
    // Unlike move, adopting never replaces a file. When the key is taken, both the cached file and
    // the download keep their content.
    const auto existing =
        thrownError<fs::filesystem_error>([&] { store.adoptDownload(download, kFile); });
    ASSERT_TRUE(existing);
    EXPECT_EQ(existing->code(), std::errc::file_exists);
    EXPECT_EQ(store.readBytes(kFile), "bytes");
    EXPECT_EQ(readFile(download), "second");
}

TEST_F(AttachmentCacheFileStoreTest, AdoptsOnlyARegularFileAtAnAbsolutePath) {
    const auto download = folder() / "download";
    writeFile(download, "bytes");
    fs::create_symlink(download, folder() / "link");
    fs::create_directories(folder() / "folder");

    // A relative path is refused outright, so the result cannot depend on the working directory.
    EXPECT_EQ(storeError([&] { store.adoptDownload("download", kFile); }),
              AttachmentFileStoreError::invalidFile);
    // The link leads to a regular file and is refused all the same, because it is not followed.
    EXPECT_EQ(storeError([&] { store.adoptDownload(folder() / "link", kFile); }),
              AttachmentFileStoreError::invalidFile);
    EXPECT_EQ(storeError([&] { store.adoptDownload(folder() / "folder", kFile); }),
              AttachmentFileStoreError::invalidFile);
    // A missing download is the system's error, not invalidFile, so callers can tell the two
    // apart.
    EXPECT_THROW(store.adoptDownload(folder() / "missing", kFile), fs::filesystem_error);
    EXPECT_EQ(store.listFileKeys(), std::vector<std::string>{});
    EXPECT_EQ(readFile(download), "bytes");
}

// /dev/shm is a memory file system on Linux, so a download there is on another device.
TEST_F(AttachmentCacheFileStoreTest, AdoptsADownloadFromAnotherFileSystemByCopying) {
    QTemporaryDir memory("/dev/shm/quorla-files-test-XXXXXX");
    ASSERT_TRUE(memory.isValid());
    const fs::path download = fs::path(memory.path().toStdString()) / "download";
    // That is 614,403 bytes, three more than a whole number of kibibytes, so a copy in blocks ends
    // with a short one.
    std::string bytes(600 * 1024 + 3, 'q');
    writeFile(download, bytes);
    struct stat there {};
    struct stat here {};
    ASSERT_EQ(::stat(download.c_str(), &there), 0);
    ASSERT_EQ(::stat(root.c_str(), &here), 0);
    // A rename cannot cross devices. If both folders were on one device, the test would pass
    // without reaching the copy, so it stops here instead.
    ASSERT_NE(there.st_dev, here.st_dev);
    writeFile(root / kScope / "taken", "taken");

    store.adoptDownload(download, kFile);
    writeFile(download, "again");
    // The copying path has to keep the rule against replacing as well, and must leave the download
    // in place when it is refused.
    const auto existing = thrownError<fs::filesystem_error>(
        [&] { store.adoptDownload(download, kScope + "/taken"); });

    EXPECT_EQ(store.readBytes(kFile), bytes);
    ASSERT_TRUE(existing);
    EXPECT_EQ(existing->code(), std::errc::file_exists);
    EXPECT_EQ(store.readBytes(kScope + "/taken"), "taken");
    EXPECT_EQ(readFile(download), "again");
}

TEST_F(AttachmentCacheFileStoreTest, RemovesAScopeWithItsFilesAndKeepsItsParents) {
    store.writeText(kFile, "x");
    store.writeText(kScope + "/.partial-1", "p");
    const std::string otherScope = "accounts/" + kAccount + "/workspaces/" + std::string(64, 'c');
    store.writeText(otherScope + "/kept", "k");

    store.removeScope(kScope);
    // The scope is already gone here, so this also shows that removing a missing scope succeeds.
    store.removeDirectory(kScope);

    EXPECT_FALSE(fs::exists(root / kScope));
    EXPECT_EQ(store.listFileKeys(), std::vector<std::string>{otherScope + "/kept"});
    // Valid file keys and a scope with a trailing slash are refused as invalidScope, so a wrong
    // key cannot delete a single file or the index this way.
    for (const auto& text : {kFile, std::string("index.v1.json"), kScope + "/"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(storeError([&] { store.removeScope(text); }),
                  AttachmentFileStoreError::invalidScope);
        EXPECT_EQ(storeError([&] { store.removeDirectory(text); }),
                  AttachmentFileStoreError::invalidScope);
    }
}

TEST_F(AttachmentCacheFileStoreTest, DigestsAreTheScopesNamespaces) {
    EXPECT_EQ(AttachmentCacheFileStore::sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The user id holds a letter of two UTF-8 bytes, so both sides must digest the same bytes and
    // not some other encoding of the text.
    const auto scope =
        app_logic::AttachmentCacheScope::of(domain::UserId{"u\xc3\xbc"}, domain::WorkspaceId{"w1"});

    // The app logic's scope and the file store must derive equal names, or files stored under one
    // would not be found through the other.
    EXPECT_EQ(AttachmentCacheFileStore::namespaceOf("u\xc3\xbc"), scope.accountNamespace);
    EXPECT_EQ(AttachmentCacheFileStore::namespaceOf("w1"), scope.workspaceNamespace);
    EXPECT_TRUE(AttachmentCacheFileStore::isValidScopeKey(scope.directoryKey()));
}

}  // namespace
}  // namespace quorla::files
