// Ends the text editing of the application's focused window before a task detail is left.
#pragma once

namespace quorla::app {

// Commits the input method's composition; a focused text item still showing marked text (no
// input method holds it, as offscreen) gets it committed as typed; then the focus window's focused
// item gives up the focus, so the field that had it reports its blur.
void finishTextEditing();

}  // namespace quorla::app
