/*
 * Checks the two steps from bundle info to a group's folder: reading a usable identifier from the
 * info, then joining it to a root path. Both answer std::nullopt for what they refuse, and neither
 * test of refusals touches the disk.
 */
#include "Runtime/AppGroupContainer.h"

#include <gtest/gtest.h>

namespace quorla::runtime {
namespace {

BundleInfo bundleWithGroup(BundleInfo::Value value) {
    return {.values = {{std::string(kAppGroupInfoKey), std::move(value)}}};
}

TEST(AppGroupIdentifier, RefusesWhatNamesNoGroup) {
    const std::vector<std::pair<std::string, BundleInfo>> refused = {
        {"missing", BundleInfo{}},
        {"number", bundleWithGroup(std::int64_t{42})},
        {"empty", bundleWithGroup(std::string())},
        {"spaces and line breaks", bundleWithGroup(std::string(" \t\n\u00a0"))},
        {"unexpanded build variable", bundleWithGroup(std::string("$(QUORLA_APP_GROUP)"))},
    };
    // The trace names the row, since every row fails on the same line.
    for (const auto& [name, info] : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(appGroupIdentifier(info), std::nullopt);
    }
}

TEST(AppGroupIdentifier, KeepsTheValueAsStored) {
    // Blank text is refused, but spaces around a real name are not trimmed.
    EXPECT_EQ(appGroupIdentifier(bundleWithGroup(std::string(" quorla.group "))), " quorla.group ");
}

TEST(AppGroupIdentifier, TheBuildNamesAGroup) {
    EXPECT_TRUE(appGroupIdentifier(BundleInfo::main()).has_value());
}

TEST(AppGroupContainer, IsOnePlainSegmentBelowTheRoot) {
    const std::filesystem::path root = "/data";
    // The trailing slash counts: std::filesystem::path compares element by element, so the same
    // path without it would be unequal.
    EXPECT_EQ(appGroupContainer(root, "quorla.group"),
              std::filesystem::path("/data/quorla.group/"));
    EXPECT_EQ(appGroupContainer(root, " spaced "), std::filesystem::path("/data/ spaced /"));
    // Joined to the root, "/abs" would replace it and ".." would climb out of it; the explicit
    // length 3 keeps the null character inside the last one.
    for (const std::string_view identifier :
         {std::string_view(), std::string_view("."), std::string_view(".."),
          std::string_view("a/b"), std::string_view("/abs"), std::string_view("a\0b", 3)}) {
        SCOPED_TRACE(std::string(identifier));
        EXPECT_EQ(appGroupContainer(root, identifier), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::runtime
