// The program as a screen reader meets it: a session bus of its own (dbus-run-session), on which
// the desktop's bus launcher starts the accessibility bus for its first client, and the tree each
// program exposes there, read and acted on through libatspi as an assistive technology does.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include <QProcess>
#include <QTemporaryDir>

struct _AtspiAccessible;

namespace quorla::app::testing {

// One object of a program's accessible tree. Every read asks the program over the bus (nothing is
// cached), so it tells what the program exposes now; an object the program has let go reads empty.
class AccessibleNode {
public:
    explicit AccessibleNode(_AtspiAccessible* adopted);

    [[nodiscard]] std::string name() const;
    [[nodiscard]] std::string description() const;
    // The role's name as AT-SPI gives it: "push button", "check box", "dialog", ...
    [[nodiscard]] std::string role() const;
    [[nodiscard]] bool focused() const;
    [[nodiscard]] bool checked() const;
    [[nodiscard]] bool showing() const;
    [[nodiscard]] bool selected() const;
    // The process that exposes it.
    [[nodiscard]] pid_t processId() const;
    [[nodiscard]] std::vector<AccessibleNode> children() const;
    [[nodiscard]] std::optional<AccessibleNode> parent() const;
    // The names of its actions, in their order.
    [[nodiscard]] std::vector<std::string> actions() const;
    // Calls the action named so, as a screen reader's activation does: false when it has none or
    // the call failed.
    [[nodiscard]] bool doAction(const std::string& action) const;
    // Its text, for an object with the text interface; empty otherwise.
    [[nodiscard]] std::string text() const;
    // "role 'name'", for a failure's message.
    [[nodiscard]] std::string describe() const;
    // Its showing subtree, one object a line, indented by depth: what a failure saw.
    [[nodiscard]] std::string outline(int depth = 0) const;

    // The first showing object in this subtree, itself included, that `matches`; hidden subtrees
    // are passed over as a screen reader's review does.
    [[nodiscard]] std::optional<AccessibleNode> find(
        const std::function<bool(const AccessibleNode&)>& matches) const;
    // The showing object of that role and name.
    [[nodiscard]] std::optional<AccessibleNode> find(const std::string& role,
                                                     const std::string& name) const;
    // The object that has the keyboard focus, where a screen reader reads it: the one the
    // program's last focus event named while its focused state is set (else the first showing
    // focused one), or the deepest focused one inside it.
    [[nodiscard]] std::optional<AccessibleNode> focusedObject() const;
    // The nearest dialog it lies in, itself included.
    [[nodiscard]] std::optional<AccessibleNode> enclosingDialog() const;

    // The same object of the program: the bus names it by its path.
    [[nodiscard]] bool operator==(const AccessibleNode& other) const;

private:
    std::shared_ptr<_AtspiAccessible> object_;
};

// The session bus and the accessibility bus it launches, for the whole test process: libatspi
// connects once per process. Ended with the process; its daemons end with dbus-run-session.
class ScreenReader {
public:
    // Started on first use; throws std::runtime_error naming what did not start.
    [[nodiscard]] static ScreenReader& shared();

    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // For the programs it reads (DBUS_SESSION_BUS_ADDRESS): they find the accessibility bus
    // through it, as on a desktop.
    [[nodiscard]] const std::string& sessionBusAddress() const { return sessionBus_; }
    // The application the program of `pid` registered on the accessibility bus, none until then.
    [[nodiscard]] std::optional<AccessibleNode> application(pid_t pid) const;

    // Until `done`, asked again every 20 ms of real time (the programs are other processes); false
    // when `timeoutMilliseconds` ran out first.
    [[nodiscard]] static bool waitUntil(const std::function<bool()>& done,
                                        int timeoutMilliseconds = 20000);

    // Each "object:state-changed:checked" a program sent since the last take, as the object and
    // whether it became checked; a screen reader hears these as the state read out.
    struct CheckedChange {
        AccessibleNode object;
        bool checked;
    };
    [[nodiscard]] std::vector<CheckedChange> takeCheckedChanges();

private:
    ScreenReader();

    QTemporaryDir home_;
    QProcess session_;
    std::string sessionBus_;
};

}  // namespace quorla::app::testing
