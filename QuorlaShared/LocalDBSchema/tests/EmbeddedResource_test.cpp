/*
 * Tries the lookup on a table of two resources that share a name, then checks that the linked
 * module carries the migration manifest.
 */
#include "LocalDBSchema/EmbeddedResource.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "LocalDBSchema/LocalDBSchemaResources.h"

namespace quorla::local_db_schema {
namespace {

TEST(EmbeddedResource, FindsAResourceByExactNameAndType) {
    const std::array<EmbeddedResource, 2> resources{{
        {"local-schema-migrations", "txt", "text"},
        {"local-schema-migrations", "json", "{}"},
    }};
    EXPECT_EQ(findEmbeddedResource(resources, "local-schema-migrations", "json"), "{}");
    EXPECT_EQ(findEmbeddedResource(resources, "local-schema-migrations", "txt"), "text");

    const LocalDBSchemaResourceError missing{};
    // A difference in case alone, in the type here and in the name below, is enough to miss.
    EXPECT_EQ(findEmbeddedResource(resources, "local-schema-migrations", "JSON").error(), missing);
    EXPECT_EQ(findEmbeddedResource(resources, "Local-schema-migrations", "json").error(), missing);
    EXPECT_EQ(findEmbeddedResource({}, "local-schema-migrations", "json").error(), missing);
}

TEST(LocalDBSchemaResources, ManifestIsCompiledIn) {
    const auto data = LocalDBSchemaResources::manifestData();
    // Stops the test here on failure, since `data->` below needs a value.
    ASSERT_TRUE(data.has_value());
    // The prefix has no whitespace, so the embedded manifest must be compact JSON with
    // `formatVersion` first.
    EXPECT_TRUE(data->starts_with(R"({"formatVersion":1,"migrations":[{"version":1,)"))
        << std::string(data->substr(0, 80));
}

}  // namespace
}  // namespace quorla::local_db_schema
