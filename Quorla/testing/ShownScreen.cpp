/*
 * Joins the probe's items in the order it gives them; a visible named item without text still
 * appears, as "name=; ".
 */
#include "Quorla/testing/ShownScreen.h"

namespace quorla::app::testing {

std::string shownScreen(const ui::testing::ProbedProgram& program) {
    std::string shown;
    for (const ui::testing::ProbedItem& item : program.items()) {
        if (item.visible && !item.id.empty()) {
            shown += item.id + "=" + item.text + "; ";
        }
    }
    return shown;
}

}  // namespace quorla::app::testing
