// The product-analytics port of the stores: one event reported at a time, synchronously.
#pragma once

#include <array>
#include <variant>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// What a task operation did, and how it ended.
enum class ProductTaskAction { created, updated, completed, reopened, deleted };
enum class ProductOperationResult { succeeded, failed };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductTaskAction> {
    using enum quorla::app_logic::ProductTaskAction;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductTaskAction>>({
            {created, "CREATED"},
            {updated, "UPDATED"},
            {completed, "COMPLETED"},
            {reopened, "REOPENED"},
            {deleted, "DELETED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductOperationResult> {
    using enum quorla::app_logic::ProductOperationResult;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductOperationResult>>({
            {succeeded, "SUCCEEDED"},
            {failed, "FAILED"},
        });
};

namespace quorla::app_logic {

// The events of the product; later features add their cases to the variant.
struct ProductEvent {
    struct TaskOperationCompleted {
        ProductTaskAction action = ProductTaskAction::updated;
        ProductOperationResult result = ProductOperationResult::succeeded;
        bool operator==(const TaskOperationCompleted&) const = default;
    };

    std::variant<TaskOperationCompleted> value;

    bool operator==(const ProductEvent&) const = default;
};

// Reports one event; an implementation may drop it (no consent, no scope). Main thread only.
class ProductAnalyticsReporting {
public:
    virtual ~ProductAnalyticsReporting() = default;

    virtual void report(const ProductEvent& event) = 0;
};

}  // namespace quorla::app_logic
