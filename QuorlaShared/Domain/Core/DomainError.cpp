/*
 * Codes the error as a one-field JSON object; decoding reads the code and ignores other fields.
 */
#include "Domain/Core/DomainError.h"

#include "Domain/Core/Json.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const DomainError& error) {
    json = nlohmann::json{{"code", error.code}};
}

void from_json(const nlohmann::json& json, DomainError& error) {
    error.code = json.at("code").get<std::string>();
}

}  // namespace quorla::domain
