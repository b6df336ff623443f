// The refusal of a stored row: one of its columns does not hold what the reader expects.
#pragma once

#include <stdexcept>
#include <string>

namespace quorla::persistence {

// Thrown when a column holds the wrong storage class, a null it does not admit, a value outside
// its rules, or is missing from the row. `column` is the column's name exactly as in the table.
class SqlRecordError : public std::runtime_error {
public:
    enum class Case { invalidColumn };

    [[nodiscard]] static SqlRecordError invalidColumn(std::string column);

    [[nodiscard]] Case kind() const noexcept { return kind_; }
    [[nodiscard]] const std::string& column() const noexcept { return column_; }

    // Written out because the base class has no equality; the message follows from these two.
    bool operator==(const SqlRecordError& other) const {
        return kind_ == other.kind_ && column_ == other.column_;
    }

private:
    SqlRecordError(Case kind, std::string column);

    Case kind_;
    std::string column_;
};

}  // namespace quorla::persistence
