// Why the cloud configuration could not be had.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace quorla::firebase_adapters {

// `subject` names the file or the key at fault (keys of nested objects as "endpoints.documents"),
// never a value read: values may be secrets. `file` is the file a key's fault was found in, once
// the lookup knows it; empty otherwise.
class CloudConfigError : public std::exception {
public:
    enum class Reason {
        // No file at any of the places looked at (the subject lists them).
        notFound,
        // The file could not be read, or is larger than any configuration.
        unreadable,
        // The text is no JSON object.
        invalidJson,
        // A required key is absent.
        missingKey,
        // A key holds a value of the wrong type or form, or names no known endpoint.
        invalidValue,
        // An endpoint is plain http (so plain gRPC for documents) to a host that is not loopback.
        insecureEndpoint,
    };

    CloudConfigError(Reason reason, std::string subject, std::string file = {});

    [[nodiscard]] Reason reason() const noexcept { return reason_; }
    [[nodiscard]] const std::string& subject() const noexcept { return subject_; }
    [[nodiscard]] const std::string& file() const noexcept { return file_; }
    [[nodiscard]] const char* what() const noexcept override { return text_.c_str(); }

    bool operator==(const CloudConfigError& other) const {
        return reason_ == other.reason_ && subject_ == other.subject_ && file_ == other.file_;
    }

private:
    Reason reason_;
    std::string subject_;
    std::string file_;
    std::string text_;
};

}  // namespace quorla::firebase_adapters
