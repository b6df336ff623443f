/*
 * Collects the token paths as strings from the enum's raw value table, so order and spelling have
 * that table as their source.
 */
#include "DesignTokens/Colors/SemanticColorTokenPath.h"

namespace quorla::design_tokens {

const std::vector<std::string>& semanticColorTokenPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> texts;
        for (const auto path : domain::allCases<SemanticColorTokenPath>()) {
            texts.emplace_back(domain::toRawValue(path));
        }
        return texts;
    }();
    return paths;
}

}  // namespace quorla::design_tokens
