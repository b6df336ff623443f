/*
 * Computes sheet sizes by passing the presentation bounds found through the reader's environment
 * to `MacFormSizing`, with or without a content height.
 */
#include "UI/Components/UIPresentationSizing.h"

#include "UI/Components/MacFormSizing.h"
#include "UI/Environment/Env.h"

namespace quorla::ui {
namespace {

std::optional<QSizeF> boundsAbove(QObject* reader) {
    // A null reader gives no bounds rather than an environment lookup, so the sizing still runs,
    // just without them.
    return reader != nullptr ? Env::of(reader)->macPresentationBounds() : std::nullopt;
}

}  // namespace

UIPresentationSizing::UIPresentationSizing(QObject* parent) : QObject(parent) {}

QSizeF UIPresentationSizing::formSize(QObject* reader) {
    return MacFormSizing{.bounds = boundsAbove(reader), .contentHeight = std::nullopt}
        .proposedSize();
}

QSizeF UIPresentationSizing::contentHeightSize(QObject* reader, double contentHeight) {
    return MacFormSizing{.bounds = boundsAbove(reader),
                         .contentHeight = MacFormSizing::contentHeightOf(contentHeight)}
        .proposedSize();
}

}  // namespace quorla::ui
