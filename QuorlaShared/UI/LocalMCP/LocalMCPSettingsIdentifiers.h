// The identifiers of the local MCP settings section: a block's value and copy button are named
// after the block.
#pragma once

#include <string_view>

#include "UI/Identifiers/IdentifierConcatenation.h"

namespace quorla::ui::LocalMCPSettingsIdentifiers {

// Each suffix carries its own leading hyphen, so a block's identifier must not end in one.
inline constexpr std::string_view valueSuffix = "-value";
inline constexpr std::string_view copySuffix = "-copy";

// The block identifiers are also the stems of the names below: changing one changes its value and
// copy identifiers with it.
inline constexpr std::string_view status = "app-shell-local-mcp-status";
inline constexpr std::string_view url = "app-shell-local-mcp-url";
inline constexpr std::string_view claudeCode = "app-shell-local-mcp-claude-code";
inline constexpr std::string_view codex = "app-shell-local-mcp-codex";

// The block and suffix are template arguments, so both must be compile-time constants declared
// above this point. Here they join to "app-shell-local-mcp-status-value". Status has no copy
// identifier, unlike the other three blocks.
inline constexpr std::string_view statusValue =
    identifier_internal::concatenated<status, valueSuffix>;
inline constexpr std::string_view urlValue = identifier_internal::concatenated<url, valueSuffix>;
inline constexpr std::string_view urlCopy = identifier_internal::concatenated<url, copySuffix>;
inline constexpr std::string_view claudeCodeValue =
    identifier_internal::concatenated<claudeCode, valueSuffix>;
inline constexpr std::string_view claudeCodeCopy =
    identifier_internal::concatenated<claudeCode, copySuffix>;
inline constexpr std::string_view codexValue =
    identifier_internal::concatenated<codex, valueSuffix>;
inline constexpr std::string_view codexCopy = identifier_internal::concatenated<codex, copySuffix>;

}  // namespace quorla::ui::LocalMCPSettingsIdentifiers
