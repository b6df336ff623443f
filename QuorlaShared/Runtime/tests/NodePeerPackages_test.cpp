/*
 * Checks that requireNodePeerPackages refuses a peer script whose folder has a package.json but no
 * finished install, and accepts it otherwise. The cases lay out small files in a temporary folder
 * and then make the call.
 */
#include "Runtime/testing/NodePeerPackages.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace quorla::runtime {
namespace {

// A file stream does not create folders, so they come first. The temporary stream closes at the
// end of its statement, so the content is on file when the check looks.
void touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
}

TEST(NodePeerPackages, APeerWithPackagesStartsOnlyOnceTheyAreInstalled) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        bool refused;
    };
    // What tells a finished install is node_modules/.package-lock.json: a node_modules folder with
    // just a/index.js is still refused.
    const Case cases[] = {
        {"no packages of its own", {}, false},
        {"packages installed", {"package.json", "node_modules/.package-lock.json"}, false},
        {"packages not installed", {"package.json"}, true},
        {"an install that did not finish", {"package.json", "node_modules/a/index.js"}, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new folder for each case, so files of an earlier one cannot count.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const std::filesystem::path root = folder.path().toStdString();
        touch(root / "peer.mjs");
        for (const std::string& file : row.files) {
            touch(root / file);
        }

        if (!row.refused) {
            EXPECT_NO_THROW(requireNodePeerPackages("the test peer", root / "peer.mjs"));
            continue;
        }
        try {
            requireNodePeerPackages("the test peer", root / "peer.mjs");
            ADD_FAILURE() << "started without its packages";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(),
                        testing::AllOf(testing::StartsWith("the test peer cannot start"),
                                       testing::HasSubstr((root / "node_modules").string()),
                                       testing::HasSubstr("scripts/install-deps")));
        }
    }
}

}  // namespace
}  // namespace quorla::runtime
