// The program as a keyboard and screen-reader user meets it: scripts/run on a virtual X server,
// its accessible tree read over the accessibility bus the session bus launches, keys typed with
// xdotool and actions called as assistive technology calls them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "Quorla/EndToEnd/EndToEndSteps.h"
#include "Quorla/EndToEnd/ScreenReader.h"
#include "Quorla/testing/VirtualDisplay.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;

QuorlaProcess::Options readAloud(const VirtualDisplay& display, const QuorlaProcess* earlier,
                                 const QString& language = QStringLiteral("en_US.UTF-8")) {
    return {
        .home = earlier != nullptr ? earlier->home() : nullptr,
        .throughRunScript = true,
        .withoutNetwork = true,
        .sessionBusAddress = ScreenReader::shared().sessionBusAddress(),
        .display = display.name(),
        .language = language,
        .environment = {{QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1")}}};
}

bool named(const std::optional<AccessibleNode>& node, const std::string& role,
           const std::string& name) {
    return node && node->role() == role && node->name() == name;
}

std::string described(const std::optional<AccessibleNode>& node) {
    return node ? node->describe() : std::string("nothing");
}

// The application the run registered on the accessibility bus, with its window given the keyboard
// (nothing else does without a window manager).
class ScreenReaderUser {
public:
    ScreenReaderUser(VirtualDisplay& display, QuorlaProcess& run) : display_(display), run_(run) {}

    // Waits for the application and its window, and focuses the window.
    [[nodiscard]] bool begin() {
        std::vector<QString> windows;
        const bool found = ScreenReader::waitUntil(
            [&] {
                const std::optional<pid_t> pid = run_.appPid();
                if (pid) {
                    application_ = ScreenReader::shared().application(*pid);
                }
                windows = display_.shownWindowsNamed(QStringLiteral("Quorla"));
                return application_ && !windows.empty();
            },
            kEndToEndStartTimeout);
        // Synced: a key pressed before the server gave the window the focus would be lost.
        return found && display_.xdotool({"windowfocus", "--sync", windows.front()}).has_value();
    }

    [[nodiscard]] const AccessibleNode& application() const { return *application_; }
    [[nodiscard]] std::optional<AccessibleNode> focus() const {
        return application_->focusedObject();
    }
    [[nodiscard]] std::optional<AccessibleNode> find(const std::string& role,
                                                     const std::string& name) const {
        return application_->find(role, name);
    }
    [[nodiscard]] bool waitFor(const std::string& role, const std::string& name) const {
        return ScreenReader::waitUntil([&] { return find(role, name).has_value(); });
    }
    [[nodiscard]] bool waitForFocus(const std::string& role, const std::string& name) const {
        return ScreenReader::waitUntil([&] { return named(focus(), role, name); });
    }

    [[nodiscard]] bool press(const QString& key) const {
        return display_.xdotool({"key", key}).has_value();
    }
    [[nodiscard]] bool type(const QString& text) const {
        return display_.xdotool({"type", "--delay", "40", text}).has_value();
    }

    // Presses `key` until the focus is on the object of that role and name, each press awaited
    // until the focus moves; false when the chain never reaches it.
    [[nodiscard]] bool moveFocusTo(const std::string& role, const std::string& name,
                                   const QString& key = QStringLiteral("Tab")) const {
        constexpr int kLongestChain = 40;
        constexpr int kPressesWithoutFocus = 5;
        constexpr int kPressWithoutFocusWait = 2000;
        std::optional<AccessibleNode> last = focus();
        trail_.clear();
        for (int step = 0; step < kLongestChain; ++step) {
            trail_ += described(last) + "\n";
            if (named(last, role, name)) {
                return true;
            }
            std::optional<AccessibleNode> moved;
            const auto focusMoved = [&] {
                moved = focus();
                return moved && (!last || !(*moved == *last));
            };
            if (!press(key)) {
                return false;
            }
            // While nothing has the focus a press cannot skip past the object, so one that a busy
            // start did not take is pressed again.
            for (int again = 0; !last && again < kPressesWithoutFocus &&
                                !ScreenReader::waitUntil(focusMoved, kPressWithoutFocusWait);
                 ++again) {
                if (!press(key)) {
                    return false;
                }
            }
            if (!ScreenReader::waitUntil(focusMoved)) {
                return false;
            }
            last = moved;
        }
        return named(last, role, name);
    }

    // Where the last moveFocusTo() went, for a failure's message.
    [[nodiscard]] const std::string& trail() const { return trail_; }

private:
    VirtualDisplay& display_;
    QuorlaProcess& run_;
    std::optional<AccessibleNode> application_;
    mutable std::string trail_;
};

// The task row whose spoken label begins with `title` (the list's row, not the Today one's).
std::optional<AccessibleNode> rowTitled(const ScreenReaderUser& user, const std::string& title) {
    return user.application().find([&](const AccessibleNode& each) {
        return each.role() == "push button" &&
               (each.name() == title || each.name().starts_with(title + ", "));
    });
}

// What the onboarding's page says.
std::string pageText(const ScreenReaderUser& user) {
    const std::optional<AccessibleNode> text = user.application().find(
        [](const AccessibleNode& each) { return each.role() == "label" && !each.name().empty(); });
    return text ? text->name() : std::string();
}

// Through the onboarding by keys, to the task list.
void throughTheOnboardingByKeys(const ScreenReaderUser& user) {
    ASSERT_TRUE(user.moveFocusTo("push button", "Next")) << user.trail();
    for (int page = 0; !named(user.focus(), "push button", "Get started"); ++page) {
        ASSERT_LT(page, 5) << described(user.focus());
        const std::string shown = pageText(user);
        ASSERT_TRUE(user.press("space"));
        ASSERT_TRUE(ScreenReader::waitUntil([&] {
            return pageText(user) != shown && user.focus().has_value();
        })) << "the next page keeps the focus on its button: "
            << described(user.focus());
    }
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitFor("push button", "Manage lists"));
}

// Creates the list `name` in Manage lists by keys; Escape then gives the focus back to its opener.
void createListByKeys(const ScreenReaderUser& user, const std::string& name) {
    ASSERT_TRUE(user.moveFocusTo("push button", "Manage lists")) << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitFor("dialog", "Manage lists"));
    ASSERT_TRUE(user.moveFocusTo("text", "Create a new list")) << user.trail();
    ASSERT_TRUE(user.type(QString::fromStdString(name)));
    ASSERT_TRUE(user.moveFocusTo("push button", "Create list")) << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitFor("push button", name));
    ASSERT_TRUE(user.press("Escape"));
    ASSERT_TRUE(user.waitForFocus("push button", "Manage lists")) << described(user.focus());
}

// Whether the focus is inside the dialog named `name`.
bool focusInDialog(const ScreenReaderUser& user, const std::string& name) {
    const std::optional<AccessibleNode> focused = user.focus();
    return named(focused ? focused->enclosingDialog() : std::nullopt, "dialog", name);
}

TEST(ScreenReaderTest, KeysAloneAddATaskSearchCreateAListAndCommentWithTheFocusBackOnEachOpener) {
    VirtualDisplay display;
    QuorlaProcess run(readAloud(display, nullptr));
    ScreenReaderUser user(display, run);
    ASSERT_TRUE(user.begin()) << run.program().errorOutput().toStdString();

    throughTheOnboardingByKeys(user);
    ASSERT_FALSE(HasFatalFailure());

    // A task with a due chip applied, by the composer's own chain.
    ASSERT_TRUE(user.moveFocusTo("text", "New task title")) << user.trail();
    ASSERT_TRUE(user.type(QStringLiteral("Pay rent")));
    ASSERT_TRUE(user.waitFor("push button", "Due"));
    ASSERT_TRUE(user.moveFocusTo("push button", "Due")) << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitFor("menu item", "Today"));
    ASSERT_TRUE(user.moveFocusTo("menu item", "Today", QStringLiteral("Down"))) << user.trail();
    ASSERT_TRUE(user.press("Return"));
    ASSERT_TRUE(ScreenReader::waitUntil([&] {
        const std::optional<AccessibleNode> focused = user.focus();
        return named(focused, "push button", "Due") && !focused->description().empty();
    })) << "the due menu gives the focus back to its chip: "
        << described(user.focus());
    ASSERT_TRUE(user.moveFocusTo("push button", "Add task", QStringLiteral("shift+Tab")))
        << user.trail();
    ASSERT_TRUE(user.press("space"));
    std::optional<AccessibleNode> row;
    ASSERT_TRUE(ScreenReader::waitUntil([&] {
        row = rowTitled(user, "Pay rent");
        return row.has_value();
    }));
    // The row's object may be made anew as the lists scroll; its label stays.
    const std::string rowName = row->name();
    EXPECT_NE(rowName.find("Today"), std::string::npos) << rowName;
    EXPECT_TRUE(user.waitForFocus("text", "New task title")) << described(user.focus());

    // A search result opened; its detail closed gives the field the focus again, so typing goes on.
    ASSERT_TRUE(user.moveFocusTo("push button", "Search tasks", QStringLiteral("shift+Tab")))
        << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitForFocus("text", "Search tasks")) << described(user.focus());
    ASSERT_TRUE(user.type(QStringLiteral("rent")));
    ASSERT_TRUE(user.waitFor("push button", "Pay rent"));
    ASSERT_TRUE(user.moveFocusTo("push button", "Pay rent")) << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(ScreenReader::waitUntil([&] { return focusInDialog(user, "Task details"); }))
        << "the focus is in the detail, a dialog named by its title: " << described(user.focus());
    ASSERT_TRUE(user.press("Escape"));
    ASSERT_TRUE(user.waitForFocus("text", "Search tasks")) << described(user.focus());
    ASSERT_TRUE(user.press("Escape"));
    ASSERT_TRUE(user.waitForFocus("push button", "Search tasks")) << described(user.focus());

    // A list created in Manage lists.
    createListByKeys(user, "Groceries");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(user.waitFor("page tab", "Groceries"));

    // A comment added in the task's detail, opened from its row.
    ASSERT_TRUE(user.moveFocusTo("push button", rowName)) << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitFor("dialog", "Task details"));
    ASSERT_TRUE(user.moveFocusTo("text", "Comments")) << user.trail();
    ASSERT_TRUE(user.type(QStringLiteral("Paid by card")));
    ASSERT_TRUE(user.moveFocusTo("push button", "Add comment")) << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitFor("label", "Paid by card"));
    // Back in the emptied field, ready for the next comment.
    EXPECT_TRUE(user.waitForFocus("text", "Comments")) << described(user.focus());
    ASSERT_TRUE(user.press("Escape"));
    // The row is made anew with its comment count; the focus comes back to it all the same.
    EXPECT_TRUE(ScreenReader::waitUntil([&] {
        const std::optional<AccessibleNode> focused = user.focus();
        return focused && focused->role() == "push button" &&
               focused->name().starts_with(rowName + ", 1 comment");
    })) << described(user.focus());

    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << run.program().errorOutput().toStdString();
}

// The completion ring of the task titled so.
std::optional<AccessibleNode> ringOf(const ScreenReaderUser& user, const std::string& title) {
    const std::string quoted = "\u201c" + title + "\u201d";
    return user.application().find([&](const AccessibleNode& each) {
        return each.role() == "check box" && each.name().find(quoted) != std::string::npos;
    });
}

// The titles of the list's task rows, top to bottom (rows without a due date: each reads its
// title).
std::vector<std::string> rowOrder(const ScreenReaderUser& user) {
    std::vector<std::string> titles;
    (void)user.application().find([&](const AccessibleNode& each) {
        if (each.role() == "push button" &&
            (each.name() == "Pay rent" || each.name() == "Call mum")) {
            titles.push_back(each.name());
        }
        return false;
    });
    return titles;
}

// Types a task into the composer and sends it with Return, by keys.
void addTaskByKeys(const ScreenReaderUser& user, const std::string& title) {
    ASSERT_TRUE(user.moveFocusTo("text", "New task title")) << user.trail();
    ASSERT_TRUE(user.type(QString::fromStdString(title)));
    ASSERT_TRUE(user.press("Return"));
    ASSERT_TRUE(ScreenReader::waitUntil([&] { return rowTitled(user, title).has_value(); }));
}

// What a screen reader's activation does to one control of each button family and to a list's
// page tab: the accessible Press action does what a click does.
TEST(ScreenReaderTest, ThePressActionOfEachButtonFamilyDoesWhatAClickDoes) {
    VirtualDisplay display;
    QuorlaProcess run(readAloud(display, nullptr));
    ScreenReaderUser user(display, run);
    ASSERT_TRUE(user.begin()) << run.program().errorOutput().toStdString();
    const auto press = [&](const std::string& role, const std::string& name) {
        const std::optional<AccessibleNode> control = user.find(role, name);
        return control && control->doAction("Press");
    };

    {
        SCOPED_TRACE("link");
        ASSERT_TRUE(user.waitFor("push button", "Already have an account?"));
        ASSERT_TRUE(press("push button", "Already have an account?"));
        EXPECT_TRUE(user.waitFor("dialog", "Log in")) << user.application().outline();
        ASSERT_TRUE(user.press("Escape"));
        ASSERT_TRUE(ScreenReader::waitUntil([&] { return !user.find("dialog", "Log in"); }));
    }
    {
        SCOPED_TRACE("prominent button");
        for (int page = 0; !user.find("push button", "Get started"); ++page) {
            ASSERT_LT(page, 5);
            const std::string shown = pageText(user);
            ASSERT_TRUE(press("push button", "Next"));
            ASSERT_TRUE(ScreenReader::waitUntil([&] { return pageText(user) != shown; }));
        }
        ASSERT_TRUE(press("push button", "Get started"));
        ASSERT_TRUE(user.waitFor("push button", "Manage lists")) << user.application().outline();
    }
    addTaskByKeys(user, "Pay rent");
    ASSERT_FALSE(HasFatalFailure());
    addTaskByKeys(user, "Call mum");
    ASSERT_FALSE(HasFatalFailure());
    {
        // The row announces "Move earlier, Move later": Alt+Up and Alt+Down do them.
        SCOPED_TRACE("moves announced by the row");
        const std::vector<std::string> added = rowOrder(user);
        ASSERT_EQ(added.size(), 2U) << user.application().outline();
        const std::optional<AccessibleNode> top = rowTitled(user, added.front());
        ASSERT_TRUE(top);
        EXPECT_NE(top->description().find("Move later"), std::string::npos) << top->describe();
        ASSERT_TRUE(user.moveFocusTo("push button", added.front())) << user.trail();
        ASSERT_TRUE(user.press("alt+Down"));
        EXPECT_TRUE(ScreenReader::waitUntil([&] {
            return rowOrder(user) == std::vector<std::string>{added.back(), added.front()};
        })) << user.application().outline();
    }
    {
        SCOPED_TRACE("toolbar button");
        ASSERT_TRUE(press("push button", "Search tasks"));
        ASSERT_TRUE(user.waitFor("text", "Search tasks"));
        ASSERT_TRUE(press("push button", "Back"));
        EXPECT_TRUE(user.waitFor("push button", "Manage lists"));
    }
    {
        SCOPED_TRACE("completion ring");
        const std::optional<AccessibleNode> ring = ringOf(user, "Pay rent");
        ASSERT_TRUE(ring);
        ASSERT_FALSE(ring->checked());
        ASSERT_TRUE(ring->doAction("Press"));
        EXPECT_TRUE(ScreenReader::waitUntil([&] {
            const std::optional<AccessibleNode> now = ringOf(user, "Pay rent");
            return now && now->checked();
        })) << user.application().outline();
    }
    {
        SCOPED_TRACE("menu item and dialog button");
        const std::optional<AccessibleNode> row = rowTitled(user, "Call mum");
        ASSERT_TRUE(row);
        ASSERT_TRUE(user.moveFocusTo("push button", row->name())) << user.trail();
        ASSERT_TRUE(user.press("Menu"));
        ASSERT_TRUE(user.waitFor("menu item", "Delete")) << user.application().outline();
        ASSERT_TRUE(press("menu item", "Delete"));
        std::optional<AccessibleNode> dialog;
        ASSERT_TRUE(ScreenReader::waitUntil([&] {
            dialog = user.application().find([](const AccessibleNode& each) {
                return each.role() == "dialog" && each.find("push button", "Delete");
            });
            return dialog.has_value();
        })) << user.application().outline();
        const std::optional<AccessibleNode> confirm = dialog->find("push button", "Delete");
        ASSERT_TRUE(confirm && confirm->doAction("Press"));
        EXPECT_TRUE(ScreenReader::waitUntil([&] { return !rowTitled(user, "Call mum"); }))
            << user.application().outline();
    }
    {
        SCOPED_TRACE("page tab");
        const std::optional<AccessibleNode> tab =
            user.application().find([](const AccessibleNode& each) {
                return each.role() == "page tab" && !each.selected();
            });
        ASSERT_TRUE(tab) << user.application().outline();
        const std::string name = tab->name();
        ASSERT_TRUE(tab->doAction("Press")) << name;
        EXPECT_TRUE(ScreenReader::waitUntil([&] {
            const std::optional<AccessibleNode> now = user.find("page tab", name);
            return now && now->selected();
        })) << user.application().outline();
    }

    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << run.program().errorOutput().toStdString();
}

// A task stored completed: at the next start its ring reads checked from the first time a screen
// reader meets it, and never says unchecked afterwards.
TEST(ScreenReaderTest, TheRingOfATaskStoredCompletedReadsCheckedFromItsFirstFrame) {
    VirtualDisplay display;
    std::shared_ptr<QTemporaryDir> home;
    {
        QuorlaProcess first(readAloud(display, nullptr));
        home = first.home();
        startWithoutAnAccount(first.program());
        ASSERT_FALSE(HasFatalFailure());
        addTask(first.program(), "Pay rent");
        ASSERT_FALSE(HasFatalFailure());
        ScreenReaderUser user(display, first);
        ASSERT_TRUE(user.begin());
        std::optional<AccessibleNode> ring;
        ASSERT_TRUE(ScreenReader::waitUntil([&] {
            ring = ringOf(user, "Pay rent");
            return ring.has_value();
        }));
        ASSERT_TRUE(ring->doAction("Press"));
        ASSERT_TRUE(ScreenReader::waitUntil([&] {
            const std::optional<AccessibleNode> now = ringOf(user, "Pay rent");
            return now && now->checked() && appTasksTitled(first, "Pay rent") == 1;
        }));
        ASSERT_EQ(first.program().terminate(), std::optional<int>(0))
            << first.program().errorOutput().toStdString();
    }

    QuorlaProcess::Options again = readAloud(display, nullptr);
    again.home = home;
    QuorlaProcess second(again);
    ScreenReaderUser user(display, second);
    ASSERT_TRUE(user.begin()) << second.program().errorOutput().toStdString();
    (void)ScreenReader::shared().takeCheckedChanges();
    std::optional<AccessibleNode> ring;
    ASSERT_TRUE(ScreenReader::waitUntil(
        [&] {
            ring = ringOf(user, "Pay rent");
            return ring.has_value();
        },
        kEndToEndStartTimeout))
        << user.application().outline();
    EXPECT_TRUE(ring->checked()) << ring->describe();
    (void)ScreenReader::shared().takeCheckedChanges();
    // What the ring says as the list settles: one shown unchecked for a while would say so.
    ASSERT_TRUE(second.program().waitForItem("app-shell-task-list-create-title"));
    ASSERT_TRUE(ScreenReader::waitUntil([&] {
        const std::optional<AccessibleNode> now = ringOf(user, "Pay rent");
        return now && now->checked();
    }));
    for (const ScreenReader::CheckedChange& change : ScreenReader::shared().takeCheckedChanges()) {
        EXPECT_FALSE(!change.checked && change.object.role() == "check box" &&
                     change.object.name().find("Pay rent") != std::string::npos)
            << "the ring said unchecked after it was shown: " << change.object.describe();
    }
    EXPECT_EQ(second.program().terminate(), std::optional<int>(0))
        << second.program().errorOutput().toStdString();
}

// Whether the focus is on a control of the window outside every dialog: where a screen reader
// has something to read and the next Tab goes on from.
bool focusOnAControlOutsideDialogs(const ScreenReaderUser& user) {
    const std::optional<AccessibleNode> focused = user.focus();
    return focused && focused->role() == "push button" && !focused->name().empty() &&
           !focused->enclosingDialog();
}

// Each close leaves the focus on a control: the consent's "Not now" (nothing was focused before
// it), a task moved away from the row's menu (the row in its place), a cancelled delete alert
// (named by its heading) and the task detail. A menu opened by a key starts on its first item.
TEST(ScreenReaderTest, EveryCloseByKeysLeavesTheFocusOnAControlAndMenusStartOnTheirFirstItem) {
    VirtualDisplay display;
    QuorlaProcess run(readAloud(display, nullptr, QStringLiteral("en_GB.UTF-8")));
    ScreenReaderUser user(display, run);
    ASSERT_TRUE(user.begin()) << run.program().errorOutput().toStdString();

    // The region asks for analytics consent over the onboarding, in a dialog that has the focus.
    ASSERT_TRUE(ScreenReader::waitUntil([&] { return focusInDialog(user, "Share usage data?"); },
                                        kEndToEndStartTimeout))
        << described(user.focus()) << "\n"
        << user.application().outline();
    ASSERT_TRUE(user.moveFocusTo("push button", "Not now")) << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(ScreenReader::waitUntil([&] { return !user.find("dialog", "Share usage data?"); }));
    EXPECT_TRUE(ScreenReader::waitUntil([&] { return focusOnAControlOutsideDialogs(user); }))
        << "the window's first control: " << described(user.focus());
    throughTheOnboardingByKeys(user);
    ASSERT_FALSE(HasFatalFailure());

    // A second list to move to, and two tasks: "Pay rent" above "Call mum".
    createListByKeys(user, "Groceries");
    ASSERT_FALSE(HasFatalFailure());
    addTaskByKeys(user, "Call mum");
    ASSERT_FALSE(HasFatalFailure());
    addTaskByKeys(user, "Pay rent");
    ASSERT_FALSE(HasFatalFailure());

    // The row's menu by the Menu key: its first item is current at once.
    const std::optional<AccessibleNode> payRent = rowTitled(user, "Pay rent");
    ASSERT_TRUE(payRent);
    ASSERT_TRUE(user.moveFocusTo("push button", payRent->name())) << user.trail();
    ASSERT_TRUE(user.press("Menu"));
    EXPECT_TRUE(ScreenReader::waitUntil([&] {
        const std::optional<AccessibleNode> focused = user.focus();
        return focused && focused->role() == "menu item";
    })) << "a menu opened by a key starts on its first item: "
        << described(user.focus());
    ASSERT_TRUE(user.moveFocusTo("menu item", "Move to another list", QStringLiteral("Down")))
        << user.trail();
    ASSERT_TRUE(user.press("Right"));
    ASSERT_TRUE(user.waitFor("menu item", "Groceries"));
    ASSERT_TRUE(user.moveFocusTo("menu item", "Groceries", QStringLiteral("Down"))) << user.trail();
    ASSERT_TRUE(user.press("Return"));
    // The list's own rows: the moved task shows in the other list's column beside it.
    EXPECT_TRUE(ScreenReader::waitUntil([&] {
        const std::optional<AccessibleNode> focused = user.focus();
        const std::optional<AccessibleNode> row = focused ? focused->parent() : std::nullopt;
        const std::optional<AccessibleNode> list = row ? row->parent() : std::nullopt;
        return focused && focused->role() == "push button" &&
               focused->name().starts_with("Call mum") && list && list->role() == "list" &&
               !list->find([](const AccessibleNode& each) {
                   return each.role() == "push button" && each.name().starts_with("Pay rent");
               });
    })) << "the row that took the moved one's place: "
        << described(user.focus()) << "\n"
        << user.application().outline();

    // The delete alert is a dialog named by its heading; Escape cancels it at once.
    const std::optional<AccessibleNode> callMum = rowTitled(user, "Call mum");
    ASSERT_TRUE(callMum);
    ASSERT_TRUE(user.moveFocusTo("push button", callMum->name())) << user.trail();
    ASSERT_TRUE(user.press("Delete"));
    EXPECT_TRUE(ScreenReader::waitUntil([&] { return focusInDialog(user, "Delete this task?"); }))
        << described(user.focus()) << "\n"
        << user.application().outline();
    ASSERT_TRUE(user.press("Escape"));
    EXPECT_TRUE(user.waitForFocus("push button", callMum->name())) << described(user.focus());

    // The task detail's "More actions" menu by keys: Return acts on its first item at once (the
    // move's submenu opens on the other list).
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitFor("dialog", "Task details"));
    ASSERT_TRUE(user.moveFocusTo("push button", "More actions")) << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitFor("menu item", "Delete task"));
    ASSERT_TRUE(user.press("Return"));
    EXPECT_TRUE(user.waitForFocus("menu item", "Groceries")) << described(user.focus());
    ASSERT_TRUE(user.press("Escape"));
    ASSERT_TRUE(user.press("Escape"));
    EXPECT_TRUE(user.waitForFocus("push button", "More actions")) << described(user.focus());
    ASSERT_TRUE(user.press("Escape"));
    EXPECT_TRUE(ScreenReader::waitUntil([&] {
        const std::optional<AccessibleNode> focused = user.focus();
        return focused && focused->role() == "push button" &&
               focused->name().starts_with("Call mum");
    })) << described(user.focus());

    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << run.program().errorOutput().toStdString();
}

// Settings' pages by keys: Escape goes back one page, as Alt+Left does, each time to the control
// that opened the page. A confirmation dialog holds off a screen reader's Press on what lies
// behind it, as it holds off a click, and Escape cancels it before any Tab.
TEST(ScreenReaderTest, SettingsPagesGoBackByEscapeToTheirOpenerAndADialogHoldsOffPressBehindIt) {
    VirtualDisplay display;
    QuorlaProcess run(readAloud(display, nullptr));
    ScreenReaderUser user(display, run);
    ASSERT_TRUE(user.begin()) << run.program().errorOutput().toStdString();
    throughTheOnboardingByKeys(user);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(user.moveFocusTo("push button", "Settings", QStringLiteral("shift+Tab")))
        << user.trail();
    ASSERT_TRUE(user.press("space"));
    ASSERT_TRUE(user.waitFor("push button", "Back"));
    ASSERT_TRUE(user.moveFocusTo("push button", "Theme")) << user.trail();
    const std::string theme = user.focus()->name();
    for (const char* back : {"Escape", "alt+Left"}) {
        SCOPED_TRACE(back);
        ASSERT_TRUE(user.press("space"));
        ASSERT_TRUE(ScreenReader::waitUntil([&] { return !user.find("push button", theme); }))
            << "the page is pushed";
        ASSERT_TRUE(user.press(QString::fromLatin1(back)));
        EXPECT_TRUE(user.waitForFocus("push button", theme)) << described(user.focus());
    }
    ASSERT_TRUE(user.press("Escape"));
    EXPECT_TRUE(user.waitForFocus("push button", "Settings")) << described(user.focus());
    EXPECT_TRUE(user.waitFor("push button", "Manage lists"));

    // A completed task offers "Mark all incomplete", whose dialog asks first.
    addTaskByKeys(user, "Pay rent");
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<AccessibleNode> ring = ringOf(user, "Pay rent");
    ASSERT_TRUE(ring && ring->doAction("Press"));
    ASSERT_TRUE(user.waitFor("push button", "Mark all incomplete")) << user.application().outline();
    ASSERT_TRUE(user.moveFocusTo("push button", "Mark all incomplete")) << user.trail();
    ASSERT_TRUE(user.press("space"));
    std::optional<AccessibleNode> dialog;
    ASSERT_TRUE(ScreenReader::waitUntil([&] {
        const std::optional<AccessibleNode> focused = user.focus();
        dialog = focused ? focused->enclosingDialog() : std::nullopt;
        return dialog.has_value();
    })) << "the dialog takes the focus: "
        << described(user.focus());
    EXPECT_EQ(dialog->name(), "Mark 1 completed task as incomplete?");
    const std::optional<AccessibleNode> settings = user.find("push button", "Settings");
    ASSERT_TRUE(settings);
    // The call returns once the program has handled it, so a Settings page it opened would be up.
    (void)settings->doAction("Press");
    EXPECT_FALSE(user.find("push button", "Back")) << "Settings stays closed behind the dialog";
    ASSERT_TRUE(user.press("Escape"));
    EXPECT_TRUE(user.waitForFocus("push button", "Mark all incomplete")) << described(user.focus());
    EXPECT_FALSE(user.find("push button", "Back"));
    const std::optional<AccessibleNode> stillCompleted = ringOf(user, "Pay rent");
    EXPECT_TRUE(stillCompleted && stillCompleted->checked()) << "Escape cancelled";

    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << run.program().errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
