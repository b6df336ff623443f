// Texts for the sharing tables: a built request as hex bytes or its refusal code, and a read
// answer as "ok ...", a failure code or "rejected <reason>: <message>".
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <gtest/gtest.h>

#include "Domain/Core/DomainError.h"
#include "RPCContract/Sharing/InvitationCalls.h"
#include "RPCContract/Sharing/SharingAnswer.h"
#include "WireBytes.h"

namespace quorla::rpc_contract::testing {

template <class Message>
std::string requestText(const std::expected<Message, domain::DomainError>& request) {
    return request ? toHex(request->SerializeAsString()) : request.error().code;
}

template <class Message>
Message parseHex(std::string_view hex) {
    Message message;
    EXPECT_TRUE(message.ParseFromString(fromHex(hex)));
    return message;
}

inline std::string valueText(const domain::WorkspaceId& id) {
    return id.value;
}

inline std::string valueText(const CreatedInvitationLink& link) {
    return link.url + " until " + std::to_string(link.expiresAt.seconds) + "." +
           std::to_string(link.expiresAt.nanoseconds);
}

template <class Value, class Reason>
std::string answerText(const SharingAnswer<Value, Reason>& answer) {
    if (answer) {
        if constexpr (std::is_void_v<Value>) {
            return "ok";
        } else {
            return "ok " + valueText(*answer);
        }
    }
    if (const auto* rejection = std::get_if<SharingRejection<Reason>>(&answer.error())) {
        return "rejected " + std::to_string(static_cast<int>(rejection->reason)) + ": " +
               rejection->message;
    }
    return std::get<domain::DomainError>(answer.error()).code;
}

// The text of `read` applied to the response held by the bytes `hex`.
template <class Response, class Read>
std::string readText(std::string_view hex, Read read) {
    return answerText(read(parseHex<Response>(hex)));
}

}  // namespace quorla::rpc_contract::testing
