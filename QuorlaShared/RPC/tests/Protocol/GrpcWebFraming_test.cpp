/*
 * Tests the gRPC-Web byte format without a network: how a request is framed, and how a complete
 * HTTP answer is read as one message or one error. Small helpers build frames, trailers, gzip data
 * and encoded statuses, and okAnswer puts them into an answer with HTTP status 200. Nearly every
 * test then passes such an answer to readUnaryAnswer and checks the message or the gRPC code.
 * Malformed input has to come back as an error value with a code.
 */
#include "RPC/Protocol/GrpcWebFraming.h"

#include <zlib.h>

#include <google/protobuf/any.pb.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>
#include <QByteArray>

namespace quorla::rpc {
namespace {

using GrpcWebFraming::readUnaryAnswer;

// A frame's flags byte, then its payload's length in big-endian order.
std::string frameHeader(unsigned char flags, std::size_t length) {
    // All the bytes start out as the flags; the loop then overwrites bytes 1 to 4 with the length,
    // which leaves the flags in byte 0 only.
    std::string header(GrpcWebFraming::kFrameHeaderBytes, static_cast<char>(flags));
    for (std::size_t i = 0; i < 4; ++i) {
        // The lowest byte goes last: for a length of 300, or 0x012C, header[4] becomes 0x2C,
        // header[3] becomes 0x01 and the other two become zero.
        header[4 - i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    return header;
}

std::string frame(unsigned char flags, std::string_view payload) {
    return frameHeader(flags, payload.size()) + std::string(payload);
}

// The top bit of the flags marks a frame of trailers. Its payload is text, one "name: value" line
// after another, each ended by CR LF, which callers must write themselves.
std::string trailerFrame(const std::string& fields) {
    return frame(0x80, fields);
}

std::string gzipped(std::string_view bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and checksum in place of its own
    // zlib wrapper.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after deflateInit2. A buffer
    // of that size lets a single deflate call with Z_FINISH write everything.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    // The zlib field may be declared without const, hence the cast; deflate only reads its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The bound is larger than the result as a rule, and the unused zero bytes would otherwise
    // follow the gzip data inside the frame.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The status message of the gRPC error model, written field by field.
std::string statusBytes(int code, const std::string& message,
                        const std::vector<google::protobuf::Any>& details) {
    std::string bytes;
    {
        // The inner scope matters: the coded stream gives back its unused buffer when it is
        // destroyed, and only then does the string hold exactly the bytes written.
        google::protobuf::io::StringOutputStream output(&bytes);
        google::protobuf::io::CodedOutputStream coded(&output);
        // A tag is the field number times 8 plus the wire type. So 8 is field 1 as a varint, while
        // 18 and 26 are fields 2 and 3 with a length in front.
        coded.WriteTag(8);
        // The code is written even when it is 0, which a proto3 serializer would leave out; one
        // malformed case below uses such a status.
        coded.WriteVarint32(static_cast<std::uint32_t>(code));
        coded.WriteTag(18);
        coded.WriteVarint32(static_cast<std::uint32_t>(message.size()));
        coded.WriteString(message);
        // A repeated message field is the same tag once for each element, so no details means no
        // bytes at all.
        for (const auto& detail : details) {
            const auto encoded = detail.SerializeAsString();
            coded.WriteTag(26);
            coded.WriteVarint32(static_cast<std::uint32_t>(encoded.size()));
            coded.WriteString(encoded);
        }
    }
    return bytes;
}

// The type URL is set directly, not through PackFrom, so that tests can use unusual prefixes and
// payloads that are not encoded messages.
google::protobuf::Any anyDetail(const std::string& typeURL, const std::string& value) {
    google::protobuf::Any any;
    any.set_type_url(typeURL);
    any.set_value(value);
    return any;
}

HttpAnswer okAnswer(std::string body, RPCHeaders headers = {}) {
    return {.httpStatus = 200, .headers = std::move(headers), .body = std::move(body)};
}

TEST(GrpcWebFramingTest, TheRequestBodyIsOneUncompressedFrameWithItsBigEndianLength) {
    // A length of 300 needs two bytes, so a wrong byte order would show; a length below 256 would
    // only prove the position of one byte.
    const std::string message(300, 'm');
    const auto body = GrpcWebFraming::requestBody(message);
    ASSERT_EQ(body.size(), 305u);
    // The explicit count of 5 is needed because the literal starts with zero bytes, at which a
    // plain C string would end.
    EXPECT_EQ(body.substr(0, 5), std::string("\x00\x00\x00\x01\x2c", 5));
    EXPECT_EQ(body.substr(5), message);
}

TEST(GrpcWebFramingTest, AMessageFrameFollowedByAnOkTrailerIsTheMessage) {
    const auto outcome = readUnaryAnswer(
        okAnswer(frame(0, "payload") + trailerFrame("grpc-status: 0\r\nX-Extra: a\r\n")));
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(*outcome.message, "payload");
    // Trailer names are looked up in lower case however they were sent, and each name holds a list
    // of values.
    EXPECT_EQ(outcome.trailers.at("x-extra"), std::vector<std::string>{"a"});

    // An empty details field is accepted beside status 0. Beside a failing status it makes the
    // answer malformed, as the table of malformed answers shows.
    const auto withOkDetails = readUnaryAnswer(okAnswer(
        frame(0, "payload") + trailerFrame("grpc-status: 0\r\ngrpc-status-details-bin:\r\n")));
    ASSERT_TRUE(withOkDetails.message.has_value());
    EXPECT_EQ(*withOkDetails.message, "payload");
}

TEST(GrpcWebFramingTest, AGzipFrameIsInflatedOnlyWhenTheAnswerNamesGzip) {
    const std::string message(100000, 'z');
    const auto body = frame(1, gzipped(message)) + trailerFrame("grpc-status: 0\r\n");
    const auto outcome = readUnaryAnswer(okAnswer(body, {{"grpc-encoding", {"gzip"}}}));
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(*outcome.message, message);

    // The same bytes without the grpc-encoding header: the flag says compressed but nothing says
    // how, so the answer is an internal error (13) and the compressed bytes are not passed on as
    // the message.
    const auto unnamed = readUnaryAnswer(okAnswer(body));
    ASSERT_FALSE(unnamed.message.has_value());
    EXPECT_EQ(unnamed.message.error().code, 13);
}

TEST(GrpcWebFramingTest, TheStatusComesFromTheDetailsBinFieldPaddedOrNot) {
    // The encoded status says 9 and "update" while the plain trailer fields say 2 and "other", so
    // the result shows which source won.
    const auto status =
        statusBytes(9, "update",
                    {anyDetail("type.googleapis.com/taskapp.v1.TaskAppErrorDetail", "A"),
                     anyDetail("example.com/x/taskapp.v1.TaskAppErrorDetail", "B"),
                     anyDetail("bare.Name", "C")});
    auto padded = QByteArray::fromStdString(status).toBase64().toStdString();
    ASSERT_NE(padded.back(), 'A');
    for (const bool keepPadding : {true, false}) {
        SCOPED_TRACE(keepPadding);
        auto encoded = padded;
        while (!keepPadding && encoded.back() == '=') {
            encoded.pop_back();
        }
        const auto outcome = readUnaryAnswer(okAnswer(trailerFrame(
            "grpc-status: 2\r\ngrpc-message: other\r\ngrpc-status-details-bin: " + encoded +
            "\r\n")));
        ASSERT_FALSE(outcome.message.has_value());
        const auto& error = outcome.message.error();
        EXPECT_EQ(error.code, 9);
        EXPECT_EQ(error.message, "update");
        // Only the type.googleapis.com/ prefix is removed from a type URL. Another host stays part
        // of the name, so its type cannot be mistaken for the known one, and a name without a
        // slash is kept whole.
        const std::vector<rpc_contract::ErrorDetailPayload> expected = {
            {.typeName = "taskapp.v1.TaskAppErrorDetail", .payload = "A"},
            {.typeName = "example.com/x/taskapp.v1.TaskAppErrorDetail", .payload = "B"},
            {.typeName = "bare.Name", .payload = "C"}};
        EXPECT_EQ(error.details, expected);
        // The metadata keeps the trailer as it was sent, although the error's code came from the
        // details.
        EXPECT_EQ(error.metadata.at("grpc-status"), std::vector<std::string>{"2"});
    }
}

TEST(GrpcWebFramingTest, ATrailersOnlyAnswerCarriesItsStatusInTheHeaders) {
    // The message is percent-encoded: %20 becomes a space and %2F a slash, while the lone % at the
    // end, with no digits after it, is kept as it stands.
    const RPCHeaders headers = {{"grpc-status", {"14"}},
                                {"grpc-message", {"down%20for%2Fnow%"}},
                                {"x-served-by", {"a", "b"}}};
    const auto outcome = readUnaryAnswer(okAnswer("", headers));
    ASSERT_FALSE(outcome.message.has_value());
    EXPECT_EQ(outcome.message.error().code, 14);
    EXPECT_EQ(outcome.message.error().message, "down for/now%");
    EXPECT_EQ(outcome.message.error().metadata, headers);
    // With an empty body there is no trailer frame, so the HTTP headers serve as the trailers too,
    // repeated values included.
    EXPECT_EQ(outcome.trailers, headers);
}

TEST(GrpcWebFramingTest, AStatusOutsideTheKnownCodesIsKept) {
    // The codes defined by gRPC end at 16; a higher number is passed on and not folded into
    // UNKNOWN (2).
    const auto outcome = readUnaryAnswer(okAnswer(trailerFrame("grpc-status: 99\r\n")));
    ASSERT_FALSE(outcome.message.has_value());
    EXPECT_EQ(outcome.message.error().code, 99);
}

TEST(GrpcWebFramingTest, HttpFailuresMapToTheirGrpcCodes) {
    // Each HTTP status has a bare, empty answer, so the code can come from nowhere else. Four
    // statuses share 14, UNAVAILABLE, and 500 gives 2, UNKNOWN.
    const std::vector<std::pair<int, int>> cases = {{400, 13}, {401, 16}, {403, 7},
                                                    {404, 12}, {429, 14}, {502, 14},
                                                    {503, 14}, {504, 14}, {500, 2}};
    for (const auto& [httpStatus, code] : cases) {
        SCOPED_TRACE(httpStatus);
        const auto outcome = readUnaryAnswer({.httpStatus = httpStatus, .headers = {}, .body = ""});
        ASSERT_FALSE(outcome.message.has_value());
        EXPECT_EQ(outcome.message.error().code, code);
    }
}

TEST(GrpcWebFramingTest, MalformedAnswersAreInternalErrors) {
    // A valid trailer frame, reused so that a row is wrong only in the way its name says.
    const auto ok = trailerFrame("grpc-status: 0\r\n");
    // The truncated frame is 12 bytes cut to 8: its header promises 7 bytes of payload and 3 are
    // left. The signed zeros are there because a lenient number parser would read them as 0 and
    // accept the message. The rows on details cover a status that contradicts its details, or has
    // none to go with them; a message frame in front must not turn these into a success.
    const std::vector<std::pair<std::string, HttpAnswer>> cases = {
        {"no trailers", okAnswer(frame(0, "m"))},
        {"two messages", okAnswer(frame(0, "m") + frame(0, "n") + ok)},
        {"a frame after the trailers", okAnswer(ok + frame(0, "m"))},
        {"truncated frame", okAnswer(frame(0, "message").substr(0, 8))},
        {"short header", okAnswer(std::string("\x00\x00", 2))},
        {"ok without message", okAnswer(ok)},
        {"trailers-only ok", okAnswer("", {{"grpc-status", {"0"}}})},
        {"no grpc-status", okAnswer(frame(0, "m") + trailerFrame("x: y\r\n"))},
        {"grpc-status not a number", okAnswer(trailerFrame("grpc-status: 1x\r\n"))},
        {"grpc-status with a sign", okAnswer(frame(0, "m") + trailerFrame("grpc-status: -0\r\n"))},
        {"grpc-status with a plus", okAnswer(frame(0, "m") + trailerFrame("grpc-status: +0\r\n"))},
        {"details-bin not base64", okAnswer(trailerFrame("grpc-status-details-bin: ***\r\n"))},
        {"empty details beside grpc-status 13",
         okAnswer(frame(0, "m") + trailerFrame("grpc-status: 13\r\ngrpc-status-details-bin:\r\n"))},
        {"details with code 0 beside grpc-status 5",
         okAnswer(frame(0, "m") +
                  trailerFrame(
                      "grpc-status: 5\r\ngrpc-status-details-bin: " +
                      QByteArray::fromStdString(statusBytes(0, "ok", {})).toBase64().toStdString() +
                      "\r\n"))},
        {"empty details beside an invalid grpc-status",
         okAnswer(frame(0, "m") + trailerFrame("grpc-status: ok\r\ngrpc-status-details-bin:\r\n"))},
        {"empty details without grpc-status",
         okAnswer(frame(0, "m") + trailerFrame("grpc-status-details-bin:\r\n"))},
        {"trailers-only with empty details beside grpc-status 5",
         okAnswer("", {{"grpc-status", {"5"}}, {"grpc-status-details-bin", {""}}})},
        {"broken gzip", okAnswer(frame(1, "not gzip") + ok, {{"grpc-encoding", {"gzip"}}})},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        const auto outcome = readUnaryAnswer(answer);
        ASSERT_FALSE(outcome.message.has_value());
        // The code is 13, INTERNAL, even where the trailers name another failure such as 5,
        // because a contradictory answer is not believed in part.
        EXPECT_EQ(outcome.message.error().code, 13);
    }
}

TEST(GrpcWebFramingTest, AMessageIsReadUpToTheLimitAndRefusedOneByteOver) {
    constexpr auto limit = GrpcWebFraming::kMaxMessageBytes;
    // The bytes of every row, made once: each row's message is a prefix of them.
    const std::string zeros(limit + 1, '\0');
    const auto trailer = trailerFrame("grpc-status: 0\r\n");
    struct Case {
        const char* name;
        bool gzip;
        std::size_t size;
    };
    const Case cases[] = {
        {"plain at the limit", false, limit},
        {"plain one byte over", false, limit + 1},
        {"gzip at the limit", true, limit},
        {"gzip one byte over", true, limit + 1},
    };
    // The encoding header is set for the plain rows too, so they also show that a frame with flag
    // 0 is not inflated.
    HttpAnswer answer = okAnswer({}, {{"grpc-encoding", {"gzip"}}});
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string_view message(zeros.data(), row.size);
        // The body reuses the last row's buffer.
        answer.body.clear();
        if (row.gzip) {
            // A run of zeros compresses to a small fraction of its size, so the row one byte over
            // can only be refused by its inflated size.
            answer.body += frame(1, gzipped(message));
        } else {
            // Header and message are appended separately because frame() would make further copies
            // of a message as large as the limit.
            answer.body += frameHeader(0, row.size);
            answer.body += message;
        }
        answer.body += trailer;

        const auto outcome = readUnaryAnswer(answer);

        if (row.size <= limit) {
            ASSERT_TRUE(outcome.message.has_value());
            EXPECT_EQ(outcome.message->size(), row.size);
        } else {
            ASSERT_FALSE(outcome.message.has_value());
            // Too large is code 8, not the 13 of malformed data, so a caller can tell the two
            // apart.
            EXPECT_EQ(outcome.message.error().code, 8);
        }
    }
}

TEST(GrpcWebFramingTest, AnAnswerWhoseBodyWasLeftUnreadIsResourceExhausted) {
    auto answer = okAnswer("", {{"content-type", {"application/grpc-web+proto"}}});
    // The body is empty, so only this flag says that there was one and that it was dropped for its
    // size.
    answer.bodyTooLarge = true;

    const auto outcome = readUnaryAnswer(answer);

    ASSERT_FALSE(outcome.message.has_value());
    EXPECT_EQ(outcome.message.error().code, 8);
    // The headers had arrived before the body was given up, so the error still carries them.
    EXPECT_EQ(outcome.message.error().metadata, answer.headers);
}

}  // namespace
}  // namespace quorla::rpc
