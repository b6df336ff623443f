/*
 * Gives each configuration error a readable text, composed once in the constructor from the
 * reason, the subject and the file.
 */
#include "FirebaseAdapters/Config/CloudConfigError.h"

namespace quorla::firebase_adapters {
namespace {

const char* reasonText(CloudConfigError::Reason reason) {
    switch (reason) {
        case CloudConfigError::Reason::notFound:
            return "no cloud configuration file";
        case CloudConfigError::Reason::unreadable:
            return "unreadable cloud configuration file";
        case CloudConfigError::Reason::invalidJson:
            return "cloud configuration is not a JSON object";
        case CloudConfigError::Reason::missingKey:
            return "cloud configuration lacks a required key";
        case CloudConfigError::Reason::invalidValue:
            return "cloud configuration has an invalid value";
        case CloudConfigError::Reason::insecureEndpoint:
            return "cloud configuration has a plain endpoint to a host that is not loopback";
    }
    // Reached only by a value outside the listed reasons.
    return "invalid cloud configuration";
}

}  // namespace

// The text reads the members, as the parameters have been moved from, so `text_` must be declared
// after `subject_` and `file_`. Example: missingKey, "apiKey" and "a.json" give "cloud
// configuration lacks a required key: apiKey in a.json". A file equal to the subject is not
// repeated.
CloudConfigError::CloudConfigError(Reason reason, std::string subject, std::string file)
    : reason_(reason),
      subject_(std::move(subject)),
      file_(std::move(file)),
      text_(std::string(reasonText(reason)) + ": " + subject_ +
            (file_.empty() || file_ == subject_ ? "" : " in " + file_)) {}

}  // namespace quorla::firebase_adapters
