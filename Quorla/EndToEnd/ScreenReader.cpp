/*
 * Reads other programs' windows through AT-SPI, the way a screen reader does, inside a private
 * D-Bus session. The shared reader starts that session, connects libatspi to its accessibility bus
 * and registers two event listeners. From then on, nodes are found by walking down from the
 * desktop, and their properties are asked of the owning program on each call. The listeners'
 * handlers store checked and focus changes in two process-wide, mutex-guarded containers, which
 * takeCheckedChanges() empties and focusedObject() consults. These events arrive only while the
 * main context is iterated, so a caller that blocks hears nothing new.
 */
#include "Quorla/EndToEnd/ScreenReader.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <atspi/atspi.h>

namespace quorla::app::testing {
namespace {

// Applies to each wait separately, at the start and at the end of the session, so a slow start may
// take several times this long in total.
constexpr int kSessionStartMilliseconds = 30000;

// Takes ownership of a string libatspi allocated. Null becomes an empty string, so a read that
// returned null looks the same as an object with empty text.
std::string takenText(gchar* text) {
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// The state set comes with a reference of its own, which is released here. Without a set the state
// counts as not held.
bool hasAtspiState(AtspiAccessible* object, AtspiStateType state) {
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    if (states == nullptr) {
        return false;
    }
    const bool result = atspi_state_set_contains(states, state) != FALSE;
    g_object_unref(states);
    return result;
}

// Takes over one reference rather than adding one, and copies of a node share it until the last
// one goes. A caller holding a borrowed pointer must call g_object_ref first, as the event
// handlers do; otherwise the object would be released once too often.
std::shared_ptr<_AtspiAccessible> adoptedObject(AtspiAccessible* object) {
    return {object, [](AtspiAccessible* each) {
                if (each != nullptr) {
                    g_object_unref(each);
                }
            }};
}

// The checked changes the listener heard, for takeCheckedChanges().
std::mutex heardChangesMutex;
// Lock heardChangesMutex before calling this and keep it while using the returned reference.
std::vector<ScreenReader::CheckedChange>& heardChanges() {
    static std::vector<ScreenReader::CheckedChange> changes;
    return changes;
}

// Owns the event and must free it on every path, including when it has no source.
void onCheckedChanged(AtspiEvent* event, void*) {
    if (event->source != nullptr) {
        const std::lock_guard guard(heardChangesMutex);
        // The node needs its own reference to the source, because freeing the event below drops
        // the event's. A nonzero detail1 means the object became checked, zero that it became
        // unchecked.
        heardChanges().push_back(
            {AccessibleNode(static_cast<AtspiAccessible*>(g_object_ref(event->source))),
             event->detail1 != 0});
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

// The last object of each program that said it took the focus, by the program's bus name: a
// screen reader follows the focus by these events rather than by searching the tree.
std::mutex heardFocusMutex;
// Holds at most one entry per bus name, guarded by heardFocusMutex; a newer focus event replaces
// the older object.
std::map<std::string, AccessibleNode>& heardFocus() {
    static std::map<std::string, AccessibleNode> focus;
    return focus;
}

// Objects without an application or bus name all yield the empty string and so would share one
// entry in the focus map.
std::string busNameOf(AtspiAccessible* object) {
    const AtspiApplication* application = object->parent.app;
    return application != nullptr && application->bus_name != nullptr ? application->bus_name
                                                                      : std::string();
}

void onFocusChanged(AtspiEvent* event, void*) {
    // Only gains of focus are stored. A loss (detail1 of 0) leaves the old entry in place, which
    // is why focusedObject() asks the stored object again whether it is focused.
    if (event->source != nullptr && event->detail1 != 0) {
        const std::lock_guard guard(heardFocusMutex);
        heardFocus().insert_or_assign(
            busNameOf(event->source),
            AccessibleNode(static_cast<AtspiAccessible*>(g_object_ref(event->source))));
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

// Returns a copy of the node, so the caller can use it after the lock is released.
std::optional<AccessibleNode> lastFocusHeard(AtspiAccessible* application) {
    const std::lock_guard guard(heardFocusMutex);
    const auto found = heardFocus().find(busNameOf(application));
    return found != heardFocus().end() ? std::optional(found->second) : std::nullopt;
}

// What the session bus answers for the accessibility bus's address, asked as a desktop's first
// client asks it: the question starts the launcher.
std::string accessibilityBusOf(const std::string& sessionBus) {
    // A separate process asks because this one has no connection to the private session bus. A
    // failed start, a timeout and a nonzero exit all end in the exception below.
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--bus=") + QString::fromStdString(sessionBus),
               QStringLiteral("--print-reply=literal"), QStringLiteral("--dest=org.a11y.Bus"),
               QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
    if (!ask.waitForFinished(kSessionStartMilliseconds) || ask.exitCode() != 0) {
        throw std::runtime_error("the session bus gave no accessibility bus: " +
                                 ask.readAllStandardError().toStdString());
    }
    return ask.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace

AccessibleNode::AccessibleNode(_AtspiAccessible* adopted) : object_(adoptedObject(adopted)) {}

std::string AccessibleNode::name() const {
    return takenText(atspi_accessible_get_name(object_.get(), nullptr));
}

std::string AccessibleNode::description() const {
    return takenText(atspi_accessible_get_description(object_.get(), nullptr));
}

std::string AccessibleNode::role() const {
    return takenText(atspi_accessible_get_role_name(object_.get(), nullptr));
}

bool AccessibleNode::focused() const {
    return hasAtspiState(object_.get(), ATSPI_STATE_FOCUSED);
}

bool AccessibleNode::checked() const {
    return hasAtspiState(object_.get(), ATSPI_STATE_CHECKED);
}

bool AccessibleNode::showing() const {
    return hasAtspiState(object_.get(), ATSPI_STATE_SHOWING);
}

bool AccessibleNode::selected() const {
    return hasAtspiState(object_.get(), ATSPI_STATE_SELECTED);
}

pid_t AccessibleNode::processId() const {
    return static_cast<pid_t>(atspi_accessible_get_process_id(object_.get(), nullptr));
}

// Children that cannot be fetched are left out, so the result may be shorter than the reported
// count and a position in it need not be the child's AT-SPI index.
std::vector<AccessibleNode> AccessibleNode::children() const {
    std::vector<AccessibleNode> result;
    const gint count = atspi_accessible_get_child_count(object_.get(), nullptr);
    for (gint index = 0; index < count; ++index) {
        if (AtspiAccessible* child =
                atspi_accessible_get_child_at_index(object_.get(), index, nullptr)) {
            result.emplace_back(child);
        }
    }
    return result;
}

std::optional<AccessibleNode> AccessibleNode::parent() const {
    if (AtspiAccessible* parent = atspi_accessible_get_parent(object_.get(), nullptr)) {
        return AccessibleNode(parent);
    }
    return std::nullopt;
}

// Keeps every name at its AT-SPI index, even an empty one, because doAction() uses the position in
// this list as the index to invoke.
std::vector<std::string> AccessibleNode::actions() const {
    std::vector<std::string> result;
    AtspiAction* action = atspi_accessible_get_action_iface(object_.get());
    if (action == nullptr) {
        return result;
    }
    const gint count = atspi_action_get_n_actions(action, nullptr);
    for (gint index = 0; index < count; ++index) {
        result.push_back(takenText(atspi_action_get_action_name(action, index, nullptr)));
    }
    g_object_unref(action);
    return result;
}

// Runs the first action with this name: with actions "Press" and "SetFocus", asking for "SetFocus"
// invokes index 1. False means either that no action has the name or that the program refused it.
bool AccessibleNode::doAction(const std::string& name) const {
    const std::vector<std::string> names = actions();
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name) {
            AtspiAction* action = atspi_accessible_get_action_iface(object_.get());
            GError* error = nullptr;
            const bool done =
                atspi_action_do_action(action, static_cast<gint>(index), &error) != FALSE;
            g_clear_error(&error);
            g_object_unref(action);
            return done;
        }
    }
    return false;
}

std::string AccessibleNode::text() const {
    AtspiText* text = atspi_accessible_get_text_iface(object_.get());
    if (text == nullptr) {
        return {};
    }
    // An end offset of -1 reads to the end of the text.
    std::string result = takenText(atspi_text_get_text(text, 0, -1, nullptr));
    g_object_unref(text);
    return result;
}

std::string AccessibleNode::describe() const {
    return role() + " '" + name() + "'";
}

// Indents by two spaces per level, so a focused button 'Save' at depth 2 gives four spaces, then
// button 'Save' (focused). An object that is not showing is dropped along with everything below
// it.
std::string AccessibleNode::outline(int depth) const {
    if (!showing()) {
        return {};
    }
    std::string lines = std::string(static_cast<std::size_t>(depth) * 2, ' ') + describe() +
                        (focused() ? " (focused)" : "") + "\n";
    for (const AccessibleNode& child : children()) {
        lines += child.outline(depth + 1);
    }
    return lines;
}

// Searches depth first, testing a parent before its children, and returns the first match. Objects
// under one that is not showing are never reached, even if they report themselves as showing. Each
// visited object costs calls to its program, so a broad search is slow.
std::optional<AccessibleNode> AccessibleNode::find(
    const std::function<bool(const AccessibleNode&)>& matches) const {
    if (!showing()) {
        return std::nullopt;
    }
    if (matches(*this)) {
        return *this;
    }
    for (const AccessibleNode& child : children()) {
        if (std::optional<AccessibleNode> found = child.find(matches)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<AccessibleNode> AccessibleNode::find(const std::string& role,
                                                   const std::string& name) const {
    return find(
        [&](const AccessibleNode& each) { return each.role() == role && each.name() == name; });
}

std::optional<AccessibleNode> AccessibleNode::focusedObject() const {
    // The object the last focus event named, while it still holds the focus; the events the
    // program sent before its answer to that question are heard first. Without one (or before
    // any), the tree is searched for the first focused object.
    std::optional<AccessibleNode> focused = lastFocusHeard(object_.get());
    if (focused && !focused->focused()) {
        // Dispatches pending events without blocking. heardFocusMutex must not be held here, since
        // onFocusChanged() locks it during this loop.
        while (g_main_context_iteration(nullptr, FALSE) != FALSE) {
        }
        focused = lastFocusHeard(object_.get());
    }
    if (!focused || !focused->focused()) {
        focused = find([](const AccessibleNode& each) { return each.focused(); });
    }
    // A focused popup or dialog says so too: the focus is on the deepest focused object in it.
    while (focused) {
        // The search starts at the children, so each round moves strictly deeper and the loop
        // ends. If a dialog and a button inside it both report focus, the first round moves from
        // the dialog to the button and the second finds nothing further.
        std::optional<AccessibleNode> inner;
        for (const AccessibleNode& child : focused->children()) {
            inner = child.find([](const AccessibleNode& each) { return each.focused(); });
            if (inner) {
                break;
            }
        }
        if (!inner) {
            break;
        }
        focused = inner;
    }
    return focused;
}

// Starts with the object itself, so a dialog returns itself. The climb stops at the application or
// where no parent is given, and both yield nullopt.
std::optional<AccessibleNode> AccessibleNode::enclosingDialog() const {
    std::optional<AccessibleNode> each = *this;
    while (each && each->role() != "dialog" && each->role() != "application") {
        each = each->parent();
    }
    if (each && each->role() == "dialog") {
        return each;
    }
    return std::nullopt;
}

// Two reads of one object may yield different pointers, so identity is the application plus the
// object path. The path alone would not do, as two programs can use the same one.
bool AccessibleNode::operator==(const AccessibleNode& other) const {
    const AtspiObject& mine = object_->parent;
    const AtspiObject& theirs = other.object_->parent;
    return mine.app == theirs.app && std::string(mine.path) == std::string(theirs.path);
}

// One reader serves the whole process, as libatspi's connection and the event containers are
// process-wide too. It is built on first use; if the constructor throws, the next call tries
// again.
ScreenReader& ScreenReader::shared() {
    static ScreenReader reader;
    return reader;
}

ScreenReader::ScreenReader() {
    // A session of its own: the launcher puts the accessibility bus's socket in the session's
    // runtime folder, which no other session on the machine shares.
    const QString runtime = home_.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    // Only the owner may enter the runtime folder, as the XDG rules for XDG_RUNTIME_DIR demand.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited values would tie the new session to the surrounding desktop's display or buses.
    for (const char* variable :
         {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    session_.setProcessEnvironment(environment);
    // The session lasts while its standard input is open: until this object ends.
    session_.start(QStringLiteral("dbus-run-session"),
                   {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("printf '%s\\n' \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat "
                                   ">/dev/null")});
    if (!session_.waitForStarted(kSessionStartMilliseconds)) {
        throw std::runtime_error("dbus-run-session did not start");
    }
    // Output may arrive in pieces, so this waits for a full line before the address is read.
    while (!session_.canReadLine()) {
        if (!session_.waitForReadyRead(kSessionStartMilliseconds)) {
            throw std::runtime_error("dbus-run-session gave no session bus");
        }
    }
    sessionBus_ = session_.readLine().trimmed().toStdString();

    // libatspi reads the address at its start; the programs read it from the session bus.
    const std::string accessibilityBus = accessibilityBusOf(sessionBus_);
    ::setenv("AT_SPI_BUS_ADDRESS", accessibilityBus.c_str(), 1);
    // atspi_init() returns 0 on success and 1 if it was already initialised, so only larger values
    // are failures.
    const int failed = atspi_init();
    ::unsetenv("AT_SPI_BUS_ADDRESS");
    if (failed > 1) {
        throw std::runtime_error("libatspi did not reach " + accessibilityBus);
    }
    // A busy machine answers late; every read asks the program anew.
    atspi_set_timeout(10000, 30000);
    // Applications without a cache mask of their own use the desktop's, so setting it once here
    // covers programs that start later.
    AtspiAccessible* desktop = atspi_get_desktop(0);
    atspi_accessible_set_cache_mask(desktop, ATSPI_CACHE_NONE);
    g_object_unref(desktop);
    AtspiEventListener* listener = atspi_event_listener_new(onCheckedChanged, nullptr, nullptr);
    if (atspi_event_listener_register(listener, "object:state-changed:checked", nullptr) == FALSE) {
        throw std::runtime_error("libatspi did not listen for checked changes");
    }
    AtspiEventListener* focus = atspi_event_listener_new(onFocusChanged, nullptr, nullptr);
    if (atspi_event_listener_register(focus, "object:state-changed:focused", nullptr) == FALSE) {
        throw std::runtime_error("libatspi did not listen for focus changes");
    }
}

// Closing the input ends cat and with it the session. Killing is the fallback if that takes too
// long.
ScreenReader::~ScreenReader() {
    session_.closeWriteChannel();
    if (!session_.waitForFinished(kSessionStartMilliseconds)) {
        session_.kill();
        session_.waitForFinished(kSessionStartMilliseconds);
    }
}

// Yields nullopt until the program has registered on the accessibility bus, so after starting one,
// poll this through waitUntil().
std::optional<AccessibleNode> ScreenReader::application(pid_t pid) const {
    AccessibleNode desktop(atspi_get_desktop(0));
    for (const AccessibleNode& each : desktop.children()) {
        if (each.processId() == pid) {
            return each;
        }
    }
    return std::nullopt;
}

bool ScreenReader::waitUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    QDeadlineTimer deadline(timeoutMilliseconds);
    while (!deadline.hasExpired()) {
        if (done()) {
            return true;
        }
        // The programs are other processes: only real time passes here.
        QTest::qWait(20);
    }
    // Asks once more after the deadline, so a condition met during the last pause still counts and
    // a timeout of 0 still checks once.
    return done();
}

// Hands over the changes in the order heard and leaves the list empty, so each is returned once.
// Call it before an action to discard earlier changes.
std::vector<ScreenReader::CheckedChange> ScreenReader::takeCheckedChanges() {
    const std::lock_guard guard(heardChangesMutex);
    return std::exchange(heardChanges(), {});
}

}  // namespace quorla::app::testing
