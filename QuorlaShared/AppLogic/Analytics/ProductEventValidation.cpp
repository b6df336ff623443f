/*
 * Checks product events against a fixed registry of names, parameters and allowed values. A typed
 * event is first turned into a name and a parameter map, the map into a JSON object, and that
 * object passes through the same check as untyped input. The check works from the outside in and
 * stops at the first failure: the name, the payload's shape, unknown keys, then each required
 * value. A delivery is rebuilt from the registry's rules instead of copying the payload. Event and
 * parameter names stand both in the registry and in the conversion of typed events, so the two
 * have to change together.
 */
#include "AppLogic/Analytics/ProductEventValidation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace quorla::app_logic::ProductEventValidation {
namespace {

constexpr std::string_view kItemCount = "item_count";
// 2^53 - 1: the largest count every JSON reader keeps exactly.
constexpr double kMaxItemCount = 9007199254740991.0;

// A parameter and its allowed raw values; "item_count" alone has none and is a number.
struct ParameterRule {
    std::string_view name;
    std::vector<std::string_view> allowed;
};

struct EventRule {
    std::string_view name;
    std::vector<ParameterRule> parameters;
};

// Takes the allowed values from the enum's own raw values, so a case added there is accepted here
// without another edit. The rule keeps views, not copies, so the text behind them must live as
// long as the registry.
template <class Enum>
ParameterRule stringRule(std::string_view name) {
    const auto raw = domain::allRawValues<Enum>();
    return {.name = name, .allowed = std::vector<std::string_view>(raw.begin(), raw.end())};
}

const std::vector<EventRule>& registry() {
    // Built on the first call and then kept for the life of the process, which lets validate hold
    // iterators into it. The order of parameters within an event decides which bad value is
    // reported first.
    static const std::vector<EventRule> rules = {
        {"onboarding_completed", {stringRule<ProductOnboardingResult>("result")}},
        {"authentication_state_changed",
         {stringRule<ProductAuthenticationProvider>("provider"),
          stringRule<ProductAuthenticationState>("state")}},
        {"workspace_membership_changed",
         {stringRule<ProductMembershipAction>("action"),
          stringRule<ProductWorkspaceType>("workspace_type")}},
        {"task_operation_completed",
         {stringRule<ProductTaskAction>("action"), stringRule<ProductOperationResult>("result")}},
        {"sync_completed",
         {stringRule<ProductSyncDirection>("direction"),
          {.name = kItemCount, .allowed = {}},
          stringRule<ProductOperationResult>("result")}},
        {"attachment_operation_completed",
         {stringRule<ProductAttachmentAction>("action"),
          stringRule<ProductAttachmentMediaType>("media_type"),
          stringRule<ProductFlowResult>("result")}},
        {"notification_interaction",
         {stringRule<ProductNotificationAction>("action"),
          stringRule<ProductNotificationResult>("result")}},
        {"product_error",
         {stringRule<ProductErrorArea>("area"), stringRule<ProductErrorKind>("error_kind")}},
    };
    return rules;
}

ProductAnalyticsValidationError eventFailure(std::string_view message, std::string_view subject) {
    return {.description = std::string(message) + std::string(subject)};
}

// The count a JSON number holds, when it is one the registry allows.
std::optional<std::int64_t> registeredItemCount(const nlohmann::json& value) {
    // is_number_integer is also true for unsigned numbers, so those are excluded here and read
    // below as uint64. Otherwise a value above the int64 range would be converted to a signed one
    // before the range check.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto count = value.get<std::int64_t>();
        return count >= 0 && count <= static_cast<std::int64_t>(kMaxItemCount)
                   ? std::optional(count)
                   : std::nullopt;
    }
    // The JSON parser stores non-negative whole numbers as unsigned, so a parsed 5 comes here,
    // while a count built from a signed integer takes the branch above.
    if (value.is_number_unsigned()) {
        const auto count = value.get<std::uint64_t>();
        return count <= static_cast<std::uint64_t>(kMaxItemCount)
                   ? std::optional(static_cast<std::int64_t>(count))
                   : std::nullopt;
    }
    if (value.is_number_float()) {
        const double count = value.get<double>();
        // 3.5 fails because trunc gives 3.0, and 9007199254740992.0 fails as one above the limit.
        // -0.0 is not below 0, so it passes and converts to 0.
        if (!std::isfinite(count) || count < 0 || count > kMaxItemCount ||
            std::trunc(count) != count) {
            return std::nullopt;
        }
        // Checked finite, integral and within range first, so the conversion is defined.
        return static_cast<std::int64_t>(count);
    }
    return std::nullopt;
}

// None stands for a missing parameter as well as a refused value; validate reports both with the
// same message.
std::optional<ProductAnalyticsValue> ruleValue(const ParameterRule& rule,
                                               const nlohmann::json& payload) {
    const auto found = payload.find(rule.name);
    if (found == payload.end()) {
        return std::nullopt;
    }
    // Has to come before the string check: the allowed list of this rule is empty, so the lookup
    // below would refuse every value.
    if (rule.name == kItemCount) {
        if (const auto count = registeredItemCount(*found)) {
            return ProductAnalyticsValue(*count);
        }
        return std::nullopt;
    }
    // The type test comes first because get_ref throws when the value is not a string. The
    // comparison is exact, so a different case or an extra space is refused.
    if (!found->is_string() ||
        std::ranges::find(rule.allowed, found->get_ref<const std::string&>()) ==
            rule.allowed.end()) {
        return std::nullopt;
    }
    return ProductAnalyticsValue(found->get<std::string>());
}

// The catalogue's name and parameters of one case.
ProductAnalyticsDelivery deliveryOf(const ProductEvent& event) {
    using Parameters = std::map<std::string, ProductAnalyticsValue>;
    // Copies the raw value into a string, so the delivery owns its text. The item count bypasses
    // this helper since it is a number, not an enum.
    const auto raw = [](auto value) {
        return ProductAnalyticsValue(std::string(domain::toRawValue(value)));
    };
    return std::visit(
        [&raw](const auto& each) -> ProductAnalyticsDelivery {
            using Case = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<Case, ProductEvent::OnboardingCompleted>) {
                return {"onboarding_completed", Parameters{{"result", raw(each.result)}}};
            } else if constexpr (std::is_same_v<Case, ProductEvent::AuthenticationStateChanged>) {
                return {"authentication_state_changed",
                        Parameters{{"provider", raw(each.provider)}, {"state", raw(each.state)}}};
            } else if constexpr (std::is_same_v<Case, ProductEvent::WorkspaceMembershipChanged>) {
                return {"workspace_membership_changed",
                        Parameters{{"action", raw(each.action)},
                                   {"workspace_type", raw(each.workspaceType)}}};
            } else if constexpr (std::is_same_v<Case, ProductEvent::TaskOperationCompleted>) {
                return {"task_operation_completed",
                        Parameters{{"action", raw(each.action)}, {"result", raw(each.result)}}};
            } else if constexpr (std::is_same_v<Case, ProductEvent::SyncCompleted>) {
                return {"sync_completed", Parameters{{"direction", raw(each.direction)},
                                                     {"item_count", each.itemCount},
                                                     {"result", raw(each.result)}}};
            } else if constexpr (std::is_same_v<Case, ProductEvent::AttachmentOperationCompleted>) {
                return {"attachment_operation_completed",
                        Parameters{{"action", raw(each.action)},
                                   {"media_type", raw(each.mediaType)},
                                   {"result", raw(each.result)}}};
            } else if constexpr (std::is_same_v<Case, ProductEvent::NotificationInteraction>) {
                return {"notification_interaction",
                        Parameters{{"action", raw(each.action)}, {"result", raw(each.result)}}};
            } else {
                // Stops the build when an event type is added without a branch above, instead of
                // letting it fall through as a product error.
                static_assert(std::is_same_v<Case, ProductEvent::ProductError>);
                return {"product_error",
                        Parameters{{"area", raw(each.area)}, {"error_kind", raw(each.errorKind)}}};
            }
        },
        event.value);
}

}  // namespace

const std::vector<std::string>& registeredNames() {
    // Derived from the registry once, so the names and their order cannot drift from what validate
    // accepts.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const auto& event : registry()) {
            result.emplace_back(event.name);
        }
        return result;
    }();
    return names;
}

Result validate(const std::string& name,
                const std::map<std::string, ProductAnalyticsValue>& parameters) {
    nlohmann::json payload = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        // Each alternative is stored under its own JSON type, so a count stays a number and a
        // string stays a string, as ruleValue expects.
        std::visit([&payload, &key](const auto& each) { payload[key] = each; }, value);
    }
    return validate(nlohmann::json{{"name", name}, {"payload", std::move(payload)}});
}

Result validate(const nlohmann::json& untyped) {
    const auto name = untyped.is_object() ? untyped.find("name") : untyped.end();
    // The object test is repeated so that the iterator is dereferenced only when it points at a
    // real member.
    if (!untyped.is_object() || name == untyped.end() || !name->is_string()) {
        return std::unexpected(ProductAnalyticsValidationError{
            .description = "Product Analytics event must have a registered name."});
    }
    const auto& eventName = name->get_ref<const std::string&>();
    const auto& events = registry();
    // Compares through the name member of each rule; the iterator found here supplies the
    // parameter rules for both loops below.
    const auto event = std::ranges::find(events, std::string_view(eventName), &EventRule::name);
    if (event == events.end()) {
        return std::unexpected(
            eventFailure("Product Analytics event is not registered: ", eventName));
    }
    const auto payload = untyped.find("payload");
    if (payload == untyped.end() || !payload->is_object()) {
        return std::unexpected(
            eventFailure("Product Analytics event payload is invalid: ", eventName));
    }
    // Unknown keys are refused before any value is read. A "sync_completed" payload holding only
    // "extra" therefore fails for "extra", not for the missing "direction".
    for (const auto& [key, value] : payload->items()) {
        if (std::ranges::find(event->parameters, std::string_view(key), &ParameterRule::name) ==
            event->parameters.end()) {
            return std::unexpected(
                eventFailure("Product Analytics parameter is not allowed: ", key));
        }
    }
    ProductAnalyticsDelivery delivery{.name = eventName, .parameters = {}};
    // Walks the rules rather than the payload, which makes every registered parameter mandatory.
    // With unknown keys already refused, the delivery ends up with exactly the event's parameters.
    for (const auto& rule : event->parameters) {
        auto value = ruleValue(rule, *payload);
        if (!value) {
            return std::unexpected(
                eventFailure("Product Analytics parameter has an invalid value: ", rule.name));
        }
        delivery.parameters.emplace(std::string(rule.name), std::move(*value));
    }
    return delivery;
}

Result validated(const ProductEvent& event) {
    const auto delivery = deliveryOf(event);
    return validate(delivery.name, delivery.parameters);
}

}  // namespace quorla::app_logic::ProductEventValidation
