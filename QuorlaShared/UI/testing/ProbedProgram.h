// A built program started as a process, offscreen, whose screen a test reads through its screen
// probe: for the tests of the executables, which cannot reach the program's objects.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quorla::ui::testing {

// How long a program is given to end once asked: a sanitized program's leak check at its end
// takes more than 10 s on a busy machine.
inline constexpr int kProgramEndMilliseconds = 60000;

// One item of the probe's document.
struct ProbedItem {
    std::string id;
    std::string text;
    bool visible = false;
    // The top edge in the window.
    int top = 0;
    // Whether it takes input: a click on a disabled item does nothing.
    bool enabled = true;

    bool operator==(const ProbedItem&) const = default;
};

// The user and group a program runs as, where a test as root starts it as another user.
struct ProgramUser {
    uid_t uid = 0;
    gid_t gid = 0;

    bool operator==(const ProgramUser&) const = default;
};

// Starts at construction with `environment` (HOME and the XDG folders are the caller's), plus the
// offscreen platform unless it names another, software Qt Quick and a probe file of its own, in a
// folder given to `probeOwner` when the program runs as that user (the caller starts it so). Every
// wait is bounded and real: the program is another process. At the end the program and whatever
// it started (its process group) are killed.
class ProbedProgram {
public:
    ProbedProgram(const QString& program, const QStringList& arguments,
                  QProcessEnvironment environment,
                  const std::optional<ProgramUser>& probeOwner = std::nullopt);
    ~ProbedProgram();
    ProbedProgram(const ProbedProgram&) = delete;
    ProbedProgram& operator=(const ProbedProgram&) = delete;

    // Until the probe shows `done` over its items; false when the time ran out or the program
    // ended first.
    [[nodiscard]] bool waitUntil(const std::function<bool(const std::vector<ProbedItem>&)>& done,
                                 int timeoutMilliseconds = 30000);
    // Until an item named `identifier` is shown.
    [[nodiscard]] bool waitForItem(const std::string& identifier, int timeoutMilliseconds = 30000);
    // Until the item's top edge has stayed put for 200 ms (a view that scrolled has come to rest,
    // so a press is a click and does not stop its movement); false when it has no item.
    [[nodiscard]] bool waitUntilStill(const std::string& identifier,
                                      int timeoutMilliseconds = 5000);
    // The items of the probe's latest document; empty before the first.
    [[nodiscard]] std::vector<ProbedItem> items() const;
    // The first item named `identifier`, or none.
    [[nodiscard]] std::optional<ProbedItem> item(const std::string& identifier) const;

    // Input to the program's window, as its mouse and keyboard would give it
    // (ScreenProbeCommands.h): each waits until the program has handled it, and is true when it
    // found its target (a click: a shown item of that name). False when the time ran out or the
    // program ended first.
    [[nodiscard]] bool click(const std::string& identifier, int timeoutMilliseconds = 10000);
    [[nodiscard]] bool type(const std::string& text, int timeoutMilliseconds = 10000);
    // One notch of the wheel toward the end over the shown item of that name.
    [[nodiscard]] bool scroll(const std::string& identifier, int timeoutMilliseconds = 10000);
    [[nodiscard]] bool press(const std::string& keyName, int timeoutMilliseconds = 10000);

    // Sends SIGTERM and waits for the end: the exit code of a normal exit, none when the program
    // was ended by a signal or did not end in time (then it is killed).
    [[nodiscard]] std::optional<int> terminate(int timeoutMilliseconds = kProgramEndMilliseconds);

    [[nodiscard]] QProcess& process() { return process_; }
    // What the program wrote to its standard error so far.
    [[nodiscard]] QByteArray errorOutput();

private:
    // Ends whatever of the program's group is left.
    void killGroup();
    // Appends one command line and waits until the probe reports it handled.
    bool send(const char* name, const std::string& argument, int timeoutMilliseconds);
    // The probe's "input" counts: handled, failed; zeros before the first report.
    [[nodiscard]] std::pair<int, int> inputCounts() const;

    QTemporaryDir folder_;
    QString probeFile_;
    QString inputFile_;
    int inputsSent_ = 0;
    QProcess process_;
    QByteArray errorOutput_;
    pid_t group_ = 0;
};

// Clicks `identifier`, first turning the wheel over `scroller` (a view that scrolls) until it is
// in sight, letting the view come to rest after each notch, as a person scrolls to a row below
// the window's end.
[[nodiscard]] bool clickScrolledTo(ProbedProgram& program, const std::string& scroller,
                                   const std::string& identifier);

}  // namespace quorla::ui::testing
