/*
 * Runs WebRequest against the loopback server and against files in a temporary directory, and
 * checks result, error text, body and response code. Get starts the request by itself; the tests
 * then poll until it is done or has reached the state they want. The fixture sets up the routes
 * and one small bundle file for each test and removes the whole directory afterwards. The last
 * test passes a body filter along, which sees the data before it becomes the request's body.
 */
#include "engine/net/WebRequest.h"

#include "tests/engine/net/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cctype>
#include <thread>

using Engine::WebRequest;
using Result = WebRequest::Result;
namespace fs = std::filesystem;

namespace {

// Polls in small steps; false when the condition did not hold within a generous bound.
bool Eventually(const std::function<bool()>& condition) {
    // Twenty seconds outlasts the time-outs of at most 5 s given to requests that run to their
    // end, so one that fails by its own time-out is still seen as done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The expectation is not fatal: a request that never finishes is still returned, and the caller's
// own checks run on it.
std::shared_ptr<WebRequest> Finished(std::shared_ptr<WebRequest> request) {
    EXPECT_TRUE(Eventually([&] { return request->isDone(); })) << request->url();
    return request;
}

// The process id keeps test processes that run side by side apart. Within one process each call
// gives the same path, and creating it again does no harm.
fs::path TempDir() {
    const char* base = std::getenv("IRONHOWL_TEST_TMP");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / ("webrequest-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// 65536 bytes, far over the cap of 1024 used below, and also used as a cap that fits exactly.
const std::string kBig(64 * 1024, 'x');

// A port on 127.0.0.1 with nobody listening.
int ClosedPort() {
    // The kernel picks a free port for the bind and the socket is closed without ever listening,
    // so a connection to that port is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class WebRequestTest : public ::testing::Test {
protected:
    // "/slow" promises 1000 bytes and sends none, and "/half" sends 50 of 100 before it hangs,
    // which holds the progress at 0.5. "/to-file" redirects to the bundle on disk.
    WebRequestTest()
        : bundle_(TempDir() / "cars"),
          server_({
              {"/hello", {NetTest::Reply("200 OK", "Hello, Ironhowl")}},
              {"/missing", {NetTest::Reply("404 Not Found", "no such bundle")}},
              {"/slow", {"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", true}},
              {"/half", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(50, 'h'), true}},
              {"/big", {NetTest::Reply("200 OK", kBig)}},
              {"/big-unsized", {NetTest::Reply("200 OK", kBig, false)}},
              {"/to-file", {NetTest::Reply("302 Found", "", true, "Location: file://" + bundle_.string() + "\r\n")}},
          }) {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a test reads it.
        std::ofstream(bundle_, std::ios::binary) << "IHBUNDLE cars";
    }
    // Takes the whole directory, and with it the files that single tests add beside the bundle.
    ~WebRequestTest() override { fs::remove_all(bundle_.parent_path()); }

    // Must stay declared before server_: members are built in this order, and the "/to-file" route
    // uses this path.
    fs::path bundle_;
    NetTest::LoopbackHttpServer server_;
};

}  // namespace

TEST_F(WebRequestTest, OutcomesOfFinishedRequests) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        size_t maxBytes;
        Result result;
        std::string error;
        std::string body;
        // Local files have no HTTP status and report 0, which is why "not checked" needs a
        // negative value.
        long responseCode = -1;  // -1: not checked
    };
    const std::string missingFile = "file://" + (bundle_.parent_path() / "no-such-bundle").string();
    // "/big" announces its 65536 bytes, while "/big-unsized" shows its size only as the data
    // arrives; both must fail at 1024 and leave no body. The cap itself is allowed, so 65536 bytes
    // pass a cap of 65536. A 404 keeps its body and gives the status line as its error. The
    // redirect to a file fails although the same file can be asked for directly.
    const std::vector<Case> cases = {
        {"http body", server_.Url("/hello"), 5, WebRequest::DefaultMaxBytes, Result::Success, "", "Hello, Ironhowl", 200},
        {"http 404", server_.Url("/missing"), 5, WebRequest::DefaultMaxBytes, Result::ProtocolError,
         "HTTP/1.1 404 Not Found", "no such bundle", 404},
        {"time-out", server_.Url("/slow"), 1, WebRequest::DefaultMaxBytes, Result::ConnectionError, "Request timeout", ""},
        {"sized body over the cap", server_.Url("/big"), 5, 1024, Result::DataProcessingError,
         "Received data is larger than the limit of 1024 bytes", ""},
        {"unsized body over the cap", server_.Url("/big-unsized"), 5, 1024, Result::DataProcessingError,
         "Received data is larger than the limit of 1024 bytes", ""},
        {"body at the cap", server_.Url("/big-unsized"), 5, kBig.size(), Result::Success, "", kBig, 200},
        {"redirect into the file system", server_.Url("/to-file"), 5, WebRequest::DefaultMaxBytes,
         Result::ConnectionError, "Unsupported protocol", ""},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 5, WebRequest::DefaultMaxBytes,
         Result::ConnectionError, "Cannot connect to destination host", ""},
        {"local file", "file://" + bundle_.string(), 2, WebRequest::DefaultMaxBytes, Result::Success, "", "IHBUNDLE cars", 0},
        {"missing local file", missingFile, 2, WebRequest::DefaultMaxBytes, Result::ConnectionError, "Couldn't read file", ""},
        {"local file over the cap", "file://" + bundle_.string(), 2, 4, Result::DataProcessingError,
         "Received data is larger than the limit of 4 bytes", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Finished(WebRequest::Get(c.url, c.timeout, c.maxBytes));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->text(), c.body);
        if (c.responseCode >= 0) {
            EXPECT_EQ(request->responseCode(), c.responseCode);
        }
        if (c.result == Result::Success) {
            EXPECT_EQ(request->downloadProgress(), 1.0f);
        }
    }
}

TEST_F(WebRequestTest, LocalFilesArriveWholeUnderTheUsualUrlRules) {
    const fs::path dir = bundle_.parent_path();
    // 3145745 bytes; the odd 17 make the last read a short one for any power-of-two buffer above
    // 16 bytes.
    std::string big(3 * 1024 * 1024 + 17, '\0');  // several reads
    // 131 * i alone repeats every 256 bytes, so swapped blocks would look alike. Adding i / 4099
    // shifts the pattern by one every 4099 bytes, which makes neighbouring blocks of 4096 differ.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 + i / 4099);
    std::ofstream(dir / "big bundle", std::ios::binary) << big;
    // Opening the stream creates the file; nothing is written, so it stays at 0 bytes.
    std::ofstream(dir / "empty", std::ios::binary).flush();
    const std::string at = "file://" + dir.string();
    struct Case {
        const char* name;
        std::string url;
        size_t maxBytes;
        Result result;
        std::string error;
        // A reference, so the 3 MB body is not copied into each case. It must name a string that
        // outlives the table, hence the locals none and cars below.
        const std::string& body;
    };
    const std::string none;
    const std::string cars = "IHBUNDLE cars";
    // No directory "sub" exists, so "/./sub/../cars" works only if the dots are resolved in the
    // text of the URL before the file is opened. The query is dropped, and localhost is accepted
    // as host where another name is not. An escaped NUL is refused; decoded, it would end a C
    // string path at "/ca".
    const std::vector<Case> cases = {
        {"escaped name, several reads long", at + "/big%20bundle", WebRequest::DefaultMaxBytes, Result::Success, "", big},
        {"at the cap", at + "/big%20bundle", big.size(), Result::Success, "", big},
        {"a byte over the cap", at + "/big%20bundle", big.size() - 1, Result::DataProcessingError,
         "Received data is larger than the limit of " + std::to_string(big.size() - 1) + " bytes", none},
        {"localhost, dot segments and a query", "file://localhost" + dir.string() + "/./sub/../cars?v=2",
         WebRequest::DefaultMaxBytes, Result::Success, "", cars},
        {"empty file", at + "/empty", WebRequest::DefaultMaxBytes, Result::Success, "", none},
        {"another host", "file://elsewhere" + bundle_.string(), WebRequest::DefaultMaxBytes, Result::ConnectionError,
         "Malformed URL", none},
        {"escaped NUL", at + "/ca%00rs", WebRequest::DefaultMaxBytes, Result::ConnectionError, "Malformed URL", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Finished(WebRequest::Get(c.url, 5, c.maxBytes));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->error(), c.error);
        // Holds for the failures too, as no HTTP response is involved.
        EXPECT_EQ(request->responseCode(), 0);
        // Compared inside EXPECT_TRUE so that a mismatch prints the size and not megabytes of
        // data.
        EXPECT_TRUE(request->text() == c.body) << request->data().size() << " bytes";
        if (c.result == Result::Success) {
            EXPECT_EQ(request->downloadProgress(), 1.0f);
        }
    }
}

// The URLs point at the running server, so an attempt to connect would raise its connection count.
TEST_F(WebRequestTest, OtherSchemesAreRefusedWithoutConnecting) {
    for (const char* scheme : {"ftp", "gopher", "dict", "telnet"}) {
        SCOPED_TRACE(scheme);
        const std::string url = std::string(scheme) + "://127.0.0.1:" + std::to_string(server_.port()) + "/cars";
        auto request = Finished(WebRequest::Get(url, 2));
        EXPECT_EQ(request->result(), Result::ConnectionError);
        EXPECT_EQ(request->error(), "Unsupported protocol");
    }
    EXPECT_EQ(server_.connections(), 0);
}

TEST_F(WebRequestTest, ReportsProgressThenAborts) {
    // The 60 s time-out is longer than Eventually waits, so it cannot end the request before Abort
    // does.
    auto request = WebRequest::Get(server_.Url("/half"), 60);
    ASSERT_TRUE(Eventually([&] { return request->downloadProgress() == 0.5f; }));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);
    // 50 bytes have arrived by now, but the body stays empty while the request is in progress.
    EXPECT_TRUE(request->data().empty());

    request->Abort();
    // Checked without polling: the request has to be done by the time Abort returns. A second
    // Abort changes nothing.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    request->Abort();
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, DroppingARunningRequestStopsIt) {
    auto request = WebRequest::Get(server_.Url("/slow"), 60);
    // Waits for the connection, so that the request is dropped while it runs and not before it has
    // begun.
    ASSERT_TRUE(Eventually([&] { return server_.connections() == 1; }));
    request.reset();  // must return without waiting for the time-out, and leave no callback behind
    auto next = Finished(WebRequest::Get(server_.Url("/hello"), 5));
    EXPECT_EQ(next->text(), "Hello, Ironhowl");
}

namespace {

// Upper-cases what it is given, piece by piece, and counts the pieces; rejects a body with a '!'.
class UpperCase final : public Engine::BodyFilter {
public:
    // The request takes ownership of the filter, so the count is kept outside it. The int must
    // outlive the filter.
    explicit UpperCase(int* pieces) : pieces_(pieces) {}
    // Appends as it goes, so for "no!" the body already holds "NO" when false is returned. The
    // test still expects an empty text, which leaves it to WebRequest to discard what a rejected
    // filter wrote.
    bool Write(std::span<const uint8_t> bytes, std::vector<uint8_t>& body) override {
        ++*pieces_;
        for (uint8_t b : bytes) {
            if (b == '!') return false;
            body.push_back(static_cast<uint8_t>(std::toupper(b)));
        }
        return true;
    }
    // Turns down a body that is empty at the end, with the same error text as a '!'.
    bool Finish(std::vector<uint8_t>& body) override { return !body.empty(); }
    std::string error() const override { return "not upper-casable"; }

private:
    int* pieces_;
};

}  // namespace

TEST_F(WebRequestTest, AFilterTransformsTheBodyOnTheWayAndItsRejectionFailsTheRequest) {
    const fs::path dir = bundle_.parent_path();
    // 3 MiB is more than the request reads in one go, so the filter must be called several times
    // and its output joined without gaps.
    std::ofstream(dir / "big", std::ios::binary) << std::string(3 * 1024 * 1024, 'a');
    std::ofstream(dir / "shout", std::ios::binary) << "no!";
    struct Case {
        const char* name;
        std::string url;
        Result result;
        std::string body;
        bool severalPieces;
    };
    const std::vector<Case> cases = {
        {"local file, read in pieces", "file://" + (dir / "big").string(), Result::Success, std::string(3 * 1024 * 1024, 'A'), true},
        {"over http, whole", server_.Url("/hello"), Result::Success, "HELLO, IRONHOWL", false},
        {"rejected while written", "file://" + (dir / "shout").string(), Result::DataProcessingError, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the request, so it is destroyed after it and the filter's pointer stays
        // valid.
        int pieces = 0;
        auto request = Finished(WebRequest::Get(c.url, 5, WebRequest::DefaultMaxBytes, std::make_unique<UpperCase>(&pieces)));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->error(), c.result == Result::Success ? "" : "not upper-casable");
        EXPECT_TRUE(request->text() == c.body) << request->data().size() << " bytes";
        // Cases marked false allow one piece at most; the count shows that a small body is not
        // split up.
        EXPECT_EQ(pieces > 1, c.severalPieces) << pieces;
        if (c.result == Result::Success) {
            // Comes after the check of the text, because TakeData moves the body out and leaves
            // data() empty.
            EXPECT_EQ(request->TakeData().size(), c.body.size());
            EXPECT_TRUE(request->data().empty()) << "the body moved out";
        }
    }
}
