// The ID tokens of one widget completion.
#pragma once

#include "FirebaseAdapters/Auth/SharedUserTokenProvider.h"

namespace quorla::widget {

using WidgetTokenProvider = firebase_adapters::SharedUserTokenProvider;

}  // namespace quorla::widget
