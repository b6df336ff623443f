/*
 * Checks which texts isSemanticVersion accepts as a complete version, with no surrounding text
 * allowed.
 */
#include "RPCContract/Common/SemanticVersion.h"

#include <gtest/gtest.h>

namespace quorla::rpc_contract {
namespace {

TEST(SemanticVersionTest, AcceptsTheGrammarOfVersionTwo) {
    // The 23-digit major number does not fit in 64 bits, so the check must not depend on
    // converting numbers to integers. In "1.0.0--" the pre-release is a single hyphen.
    for (const char* text :
         {"0.0.0", "1.10.0-beta.1+build.5", "10.20.30", "1.0.0-0.3.7", "1.0.0-x-y.7.z.92",
          "1.0.0+001", "1.0.0-alpha+exp.sha.5114f85", "99999999999999999999999.0.0", "1.0.0--"}) {
        SCOPED_TRACE(text);

        EXPECT_TRUE(isSemanticVersion(text));
    }
}

TEST(SemanticVersionTest, RefusesEverythingElse) {
    // Leading zeros are refused in a numeric pre-release such as "-01", though build metadata may
    // have them, as in "+001" above. Digits must be ASCII: the bytes EF BC 91 are a full-width
    // one.
    for (const char* text :
         {"", "2.0", "02.0.0", "1.02.0", "1.0.0 ", " 1.0.0", "1.0.0-", "1.0.0+", "1.0.0-01",
          "1.0.0-a..b", "1.0.0+a..b", "1.0.0-a_b", "v1.0.0", "1.0.0.0", "1..0", "1.0.0-\xC3\xA9",
          "\xEF\xBC\x91.0.0", "1.0.0+a+b", "a.b.c"}) {
        SCOPED_TRACE(text);

        EXPECT_FALSE(isSemanticVersion(text));
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
