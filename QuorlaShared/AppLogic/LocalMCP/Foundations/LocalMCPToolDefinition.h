// The published description of one local MCP tool.
#pragma once

#include <string>

namespace quorla::app_logic {

// A tool as clients list it: its name, title and description, the JSON text of its input schema
// and its behaviour annotations. `openWorld` stays false: no tool reaches beyond the local data.
struct LocalMCPToolDefinition {
    std::string name;
    std::string title;
    std::string description;
    std::string inputSchema;
    bool readOnly = false;
    bool destructive = false;
    bool idempotent = false;
    bool openWorld = false;
};

}  // namespace quorla::app_logic
