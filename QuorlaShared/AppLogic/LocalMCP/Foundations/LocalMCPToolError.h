// The failure that ends a local MCP tool call with an error code.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quorla::app_logic {

// Either the case `code`, carrying its code text, or `invalidArguments` ("INVALID_ARGUMENTS"):
// the arguments break the tool's input schema or one of its extra rules.
struct LocalMCPToolError {
    struct Code {
        std::string text;

        bool operator==(const Code&) const = default;
    };
    struct InvalidArguments {
        bool operator==(const InvalidArguments&) const = default;
    };

    std::variant<Code, InvalidArguments> value;

    static LocalMCPToolError withCode(std::string text) { return {Code{std::move(text)}}; }
    static LocalMCPToolError invalidArguments() { return {InvalidArguments{}}; }

    // The text shown to the client.
    std::string code() const;

    bool operator==(const LocalMCPToolError&) const = default;
};

}  // namespace quorla::app_logic
