// The device kinds the usage tips are written for.
#pragma once

namespace quorla::ui {

enum class UsageTipsDevice { iPhone, iPad, mac };

}  // namespace quorla::ui
