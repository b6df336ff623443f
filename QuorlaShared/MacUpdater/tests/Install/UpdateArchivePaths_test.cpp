// The rules that keep an unpacked update inside its folder, as tables of paths and link targets.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MacUpdater/Install/UpdateArchivePaths.h"

namespace quorla::mac_updater {
namespace {

TEST(UpdateArchivePathsTest, AnEntryPathStaysInsideItsFolder) {
    struct Case {
        std::string path;
        bool contained;
    };
    // A ".." component is refused even where the path would stay inside, as in "bin/..", while
    // dots within a longer name, as in "..bin", are ordinary characters. Empty and absolute paths
    // are refused; "." and doubled slashes are not.
    const std::vector<Case> cases = {
        {"bin/quorla", true},
        {"./bin/quorla", true},
        {"bin/./quorla", true},
        {"bin/", true},
        {".", true},
        {"bin//quorla", true},
        {"..bin/quorla..", true},
        {"", false},
        {"/etc/x", false},
        {"../escape", false},
        {"bin/../../escape", false},
        {"bin/..", false},
        {"./..", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(isContainedArchivePath(row.path), row.contained);
    }
}

TEST(UpdateArchivePathsTest, ALinkTargetNeverClimbsAboveTheTree) {
    struct Case {
        std::string link;
        std::string target;
        bool contained;
    };
    // Targets count from the folder that holds the link: "lib/x" is one level deep, so ".."
    // reaches the top and "../../etc" leaves the tree, while "a/b/c/x" may climb three. The last
    // three rows refuse the link's own path, whatever its target.
    const std::vector<Case> cases = {
        {"lib/quorla", "../bin/quorla", true},
        {"lib/quorla", "..", true},
        {"lib/x", "sibling", true},
        {"lib/x", "./sub/file", true},
        {"a/b/c/x", "../../../bin", true},
        {"lib/x", "../../etc", false},
        {"x", "..", false},
        {"x", "../x", false},
        {"lib/x", "/etc", false},
        {"lib/x", "", false},
        // Through a linked folder a later ".." could climb anywhere.
        {"lib/x", "d/..", false},
        {"a/b/x", "../d/../..", false},
        {"../x", "y", false},
        {"/x", "y", false},
        {".", "y", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.link + " -> " + row.target);
        EXPECT_EQ(isContainedLinkTarget(row.link, row.target), row.contained);
    }
}

}  // namespace
}  // namespace quorla::mac_updater
