// Why the share tool's task create may have happened although no answer says so.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>

namespace quorla::app_composition {

// The create was sent and its outcome is unknown, so the writer will not create again.
class ShareExtractionWriteFailure final : public std::exception {
public:
    enum class Case { creationUncertain };

    explicit ShareExtractionWriteFailure(Case value) : value(value) {}

    [[nodiscard]] static ShareExtractionWriteFailure creationUncertain() {
        return ShareExtractionWriteFailure(Case::creationUncertain);
    }

    [[nodiscard]] const char* what() const noexcept override { return "creationUncertain"; }

    Case value;

    bool operator==(const ShareExtractionWriteFailure& other) const { return value == other.value; }
};

}  // namespace quorla::app_composition

template <>
struct std::hash<quorla::app_composition::ShareExtractionWriteFailure> {
    std::size_t operator()(
        const quorla::app_composition::ShareExtractionWriteFailure& error) const {
        return std::hash<quorla::app_composition::ShareExtractionWriteFailure::Case>{}(error.value);
    }
};
