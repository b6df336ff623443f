#include "AppComposition/TaskDetail/DesktopNoteURLOpener.h"

#include <gtest/gtest.h>

#include <string>

#include "AppLogic/TaskDetail/TaskNoteURLActionLogic.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

// The tests run without a desktop session (a plain QCoreApplication), so nothing is ever opened:
// the desktop refuses every address, as it does when no browser can take it.
TEST(DesktopNoteURLOpenerTest, WhatTheDesktopDoesNotOpenIsUnavailable) {
    for (const std::string address :
         {"https://a.example/x", "file:///etc/passwd", "javascript:alert(1)", "not a url"}) {
        SCOPED_TRACE(address);

        EXPECT_EQ(runtime::runToCompletion(
                      app_logic::TaskNoteURLActionLogic::open(address, &openNoteURLOnDesktop)),
                  app_logic::TaskNoteURLActionResult::unavailable);
    }
}

}  // namespace
}  // namespace quorla::app_composition
