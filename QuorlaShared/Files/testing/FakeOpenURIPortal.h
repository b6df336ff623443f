// The desktop's OpenURI portal for tests: org.freedesktop.portal.OpenURI on its own connection to
// a test bus, recording every OpenFile call and answering its request's Response on demand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QVariantMap>

namespace quorla::files::testing {

// One OpenFile call, with what its descriptor showed when it arrived.
struct FakeOpenURIPortalCall {
    QString parentWindow;
    QVariantMap options;
    // The request object path the portal answered.
    QString requestPath;
    // The file the descriptor was open on (its /proc link) and the bytes it read.
    std::string filePath;
    std::string fileBytes;
};

class FakeOpenURIPortal {
public:
    // Connects to the bus at `address` and owns the portal's name there. Throws
    // `std::runtime_error` when it cannot.
    explicit FakeOpenURIPortal(const std::string& address);
    ~FakeOpenURIPortal();
    FakeOpenURIPortal(const FakeOpenURIPortal&) = delete;
    FakeOpenURIPortal& operator=(const FakeOpenURIPortal&) = delete;

    [[nodiscard]] const std::vector<FakeOpenURIPortalCall>& calls() const;
    // Sends Response(code, {}) on the request of call `index`.
    void respond(std::size_t index, uint code);

private:
    struct Served;
    std::unique_ptr<Served> served_;
};

}  // namespace quorla::files::testing
