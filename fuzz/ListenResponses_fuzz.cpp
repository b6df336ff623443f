// The watch view over Listen responses from the server: any run of responses keeps every raised
// snapshot in "updatedAt" then name order, with changes that agree with its documents, and a
// view that restarts or resumes stays usable.
//
// Input: records of one control byte and two bytes of length (big-endian) followed by that many
// bytes of a serialized ListenResponse. Control 0 applies the response, 1 ends the stream (a
// snapshot from the cache) and begins the next, 2 begins a stream without ending one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "FirebaseAdapters/DocumentClient/CloudWatchView.h"
#include "google/firestore/v1/firestore.pb.h"

namespace {

using namespace quorla::firebase_adapters;
namespace v1 = google::firestore::v1;

// Small, so that the bound on the view is reached too.
constexpr std::size_t kMaxViewBytes = 64 * 1024;

std::tuple<bool, std::int64_t, std::int32_t, std::string> orderOf(const v1::Document& document) {
    const auto found = document.fields().find("updatedAt");
    if (found == document.fields().end() || !found->second.has_timestamp_value()) {
        return {false, 0, 0, document.name()};
    }
    const auto& time = found->second.timestamp_value();
    return {true, time.seconds(), time.nanos(), document.name()};
}

void check(const FirestoreSyncQuerySnapshot& snapshot) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < snapshot.documents.size(); ++i) {
        const auto& document = snapshot.documents[i];
        if (!document.exists || document.fromCache != snapshot.fromCache ||
            !names.insert(document.document->name()).second) {
            std::abort();
        }
        if (i > 0 &&
            !(orderOf(*snapshot.documents[i - 1].document) < orderOf(*document.document))) {
            std::abort();
        }
    }
    bool additionsBegan = false;
    for (const auto& change : snapshot.changes) {
        const bool present = names.contains(change.document.document->name());
        if (change.kind == FirestoreSyncDocumentChange::Kind::removed) {
            if (present || additionsBegan) {
                std::abort();
            }
        } else {
            additionsBegan = true;
            if (!present) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CloudWatchView view(kMaxViewBytes);
    (void)view.beginStream();
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::uint8_t control = data[at];
        const std::size_t length = (std::size_t{data[at + 1]} << 8) | data[at + 2];
        at += 3;
        if (length > size - at) {
            break;
        }
        v1::ListenResponse response;
        const bool parsed = response.ParseFromArray(data + at, static_cast<int>(length));
        at += length;
        if (control % 3 == 1) {
            if (const auto cached = view.raiseFromCache()) {
                check(*cached);
            }
            (void)view.beginStream();
            continue;
        }
        if (control % 3 == 2) {
            (void)view.beginStream();
            continue;
        }
        if (!parsed) {
            continue;
        }
        const auto step = view.apply(response);
        if (step.raised) {
            check(*step.raised);
        }
        if (step.restart) {
            if (!view.beginStream().empty()) {
                std::abort();
            }
        }
    }
    return 0;
}
