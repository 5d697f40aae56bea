/*
 * Runs WebRequests against an HTTP server on the loopback interface and checks when its callbacks
 * run and what each Response holds. A test sends a request through Send, which records the
 * delivery in an Answer, and StepUntilIdle then alternates waiting on the network with stepping
 * frames until nothing is pending. The server's handlers run on its own threads, so they share
 * state with the test only through atomics and the mutex-guarded released flag. Teardown has a
 * fixed order: held handlers are let go, the client is destroyed, the server stops, and the
 * runtime goes last.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/runtime/App.h"
#include "platform/web/WebRequests.h"
#include "support/HeadlessFixture.h"
#include "support/LoopbackServer.h"

using namespace engine;
using namespace engine::web;

namespace {

// Send's callback writes here through a reference, so an Answer must outlive its request. While
// answered is false, the other fields are only defaults and say nothing about the transfer.
struct Answer {
    bool answered = false;
    long long frame = 0;  // frame in which the callback ran
    Response response;
};

// A port on 127.0.0.1 that nothing listens on: bound to learn a free number, then closed.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so sin_port is 0 and bind lets the system pick a free port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // Overwrites address with the chosen port in network byte order, hence the ntohs below: 8080
    // is 0x1F90 and would read as 0x901F, or 36895, on a little-endian machine.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class WebRequestsTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Built after the base SetUp because it takes a reference to the runtime made there.
        web = std::make_unique<WebRequests>(*runtime);

        server.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            // Counted so that the offline test can prove no request reached the server.
            ++hits;
            res.set_content("hello", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // Answers once the test releases it (or after a bound, so a broken test cannot hang).
        server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(holdMutex);
            // The predicate is checked before sleeping, so a Release that comes before the request
            // is not lost. The 3 s bound is longer than the 1 s timeout used in the failure test,
            // so there the client gives up first.
            holdSignal.wait_for(lock, std::chrono::seconds(3), [this] { return released; });
            res.set_content("held", "text/plain");
            // Set only once the wait is over, so false means the answer was still being held.
            holdServed = true;
        });
        server.Get("/at-limit", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(WebRequests::kMaxBodyBytes, 'x'), "text/plain");
        });
        server.Get("/too-big", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the limit; together with /at-limit it pins the boundary as inclusive.
            res.set_content(std::string(WebRequests::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
        // No length announced: the body is cut off while it streams.
        server.Get("/too-big-streamed", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(1024 * 1024, 'x');
                // The comparison is strict, so one more chunk goes out when offset equals the
                // limit. With a 16 MiB limit and 1 MiB chunks, a 17th chunk is offered and the
                // stream is sure to pass the limit.
                if (offset > WebRequests::kMaxBodyBytes) {
                    sink.done();
                    return true;
                }
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // The first address is plain http, so only a check on the redirect target can refuse this
        // one.
        server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // The routes are registered before the server starts, and the port is known only
        // afterwards, so Url works from here on.
        ASSERT_TRUE(loopback.Start());
        port = loopback.port;
    }

    void TearDown() override {
        // Comes first so that a handler waiting in /hold does not sit out its 3 s while the server
        // stops.
        Release();
        // Must go while the runtime it refers to still exists. Harmless if the test has already
        // reset it.
        web.reset();
        loopback.Stop();
        HeadlessFixture::TearDown();
    }

    // Sets the flag under the lock so that a handler cannot miss the signal between its check and
    // its sleep. It wakes every waiter because a test may hold two requests, and a second call
    // changes nothing.
    void Release() {
        {
            std::lock_guard lock(holdMutex);
            released = true;
        }
        holdSignal.notify_all();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Returns the id that Cancel takes. The callback keeps references to the fixture and to
    // answer, and copies the response, which it gets only by reference. With a null owner, no
    // object's lifetime is tied to the callback.
    RequestId Send(const std::string& url, Answer& answer, float timeout = 10, Object* owner = nullptr) {
        return web->Get(
            url, timeout,
            [this, &answer](const Response& r) {
                answer.answered = true;
                answer.frame = runtime->time().frameCount;
                answer.response = r;
            },
            owner);
    }

    // Steps frames until nothing is in flight; between frames it waits for the network.
    void StepUntilIdle() {
        // The guard turns a request that never ends into a failed assertion after 1000 rounds
        // instead of a hang.
        for (int guard = 0; web->PendingCount() > 0 && guard < 1000; ++guard) {
            web->WaitForTransfers(10);
            Step();
        }
        // A fatal assertion in a helper leaves only the helper, so tests still check answered for
        // themselves.
        ASSERT_EQ(web->PendingCount(), 0);
    }

    std::unique_ptr<WebRequests> web;
    LoopbackServer loopback;
    // Bound to a member of loopback, so it has to be declared after it.
    httplib::Server& server = loopback.server;
    int port = 0;
    std::atomic<int> hits{0};
    // Declared after loopback and so destroyed before it: the handlers use these members, which is
    // why TearDown has to stop the server first.
    std::mutex holdMutex;
    std::condition_variable holdSignal;
    // Guarded by holdMutex, unlike holdServed, which the test reads without the lock and is
    // therefore atomic.
    bool released = false;
    std::atomic<bool> holdServed{false};
};

TEST_F(WebRequestsTest, AnswerComesOnALaterFrameNeverInsideTheCall) {
    EXPECT_EQ(WebRequests::Instance(), web.get());
    Answer answer;
    long long callFrame = runtime->time().frameCount;
    Send(Url("/hello"), answer);
    // Holds even if the server has already replied, since delivery needs a frame step.
    EXPECT_FALSE(answer.answered);
    EXPECT_EQ(web->PendingCount(), 1);
    StepUntilIdle();

    ASSERT_TRUE(answer.answered);
    // Only later, not exactly one frame later, because the number of frames depends on how fast
    // the network answers.
    EXPECT_GT(answer.frame, callFrame);
    EXPECT_TRUE(answer.response.ok);
    EXPECT_EQ(answer.response.httpStatus, 200);
    EXPECT_EQ(answer.response.body, "hello");
    EXPECT_EQ(answer.response.error, "");
}

TEST_F(WebRequestsTest, ErrorStatusFailsButKeepsTheBody) {
    Answer answer;
    Send(Url("/missing"), answer);
    StepUntilIdle();
    ASSERT_TRUE(answer.answered);
    EXPECT_FALSE(answer.response.ok);
    EXPECT_EQ(answer.response.httpStatus, 404);
    // An HTTP error is a completed exchange, so the server's text is kept; the transfers that
    // break off in the test below deliver an empty body.
    EXPECT_EQ(answer.response.body, "no such page");
    EXPECT_NE(answer.response.error.find("404"), std::string::npos);
}

TEST_F(WebRequestsTest, BodyUpToTheLimitIsAccepted) {
    Answer answer;
    Send(Url("/at-limit"), answer);
    StepUntilIdle();
    ASSERT_TRUE(answer.answered);
    EXPECT_TRUE(answer.response.ok) << answer.response.error;
    EXPECT_EQ(answer.response.body.size(), WebRequests::kMaxBodyBytes);
}

TEST_F(WebRequestsTest, FailedTransfersReportAnErrorAndNoBody) {
    struct Case {
        std::string url;
        float timeout;
        std::string error;  // part of the expected error text
        Answer answer;
    };
    // Each Answer lives inside its case, and the array never moves, so the references taken by
    // Send stay valid until all have finished.
    Case cases[] = {
        {Url("/hold"), 1, "timed out", {}},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 10, "connect", {}},
        {Url("/too-big"), 10, "larger than 16 MiB", {}},
        {Url("/too-big-streamed"), 10, "larger than 16 MiB", {}},
        {Url("/to-file"), 10, "Only http and https", {}},
    };
    for (Case& c : cases) Send(c.url, c.answer, c.timeout);  // all at once: they overlap
    StepUntilIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(c.answer.answered);
        EXPECT_FALSE(c.answer.response.ok);
        EXPECT_EQ(c.answer.response.body, "");
        EXPECT_NE(c.answer.response.error.find(c.error), std::string::npos) << c.answer.response.error;
    }
}

TEST_F(WebRequestsTest, OnlyHttpAddressesAreSent) {
    const char* refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/", "", "127.0.0.1/hello", "javascript:x"};
    Answer answers[std::size(refused)];
    for (size_t i = 0; i < std::size(refused); ++i) Send(refused[i], answers[i]);
    // A refusal is not delivered inside the call either, so callers see the same order as with a
    // real transfer.
    for (const Answer& a : answers) EXPECT_FALSE(a.answered);
    // One step is enough because a refused address has no network to wait for.
    Step();
    for (size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i]);
        ASSERT_TRUE(answers[i].answered);
        EXPECT_FALSE(answers[i].response.ok);
        EXPECT_EQ(answers[i].response.error, "Only http and https addresses are allowed");
    }
    // The scheme is matched without regard to case.
    Answer upperCase;
    Send("HTTP://127.0.0.1:" + std::to_string(port) + "/hello", upperCase);
    StepUntilIdle();
    EXPECT_TRUE(upperCase.response.ok);
}

TEST_F(WebRequestsTest, OfflineFailsWithoutATransferOneFrameLater) {
    App::SetInternetReachability(NetworkReachability::NotReachable);
    Answer first, chained;
    // Calls Get directly because this callback also has to send the second request.
    web->Get(Url("/hello"), 10, [&](const Response& r) {
        first.answered = true;
        first.frame = runtime->time().frameCount;
        first.response = r;
        Send(Url("/hello"), chained);  // asked from inside a delivery: answered a frame later
    });
    long long callFrame = runtime->time().frameCount;
    EXPECT_FALSE(first.answered);
    Step();
    ASSERT_TRUE(first.answered);
    EXPECT_EQ(first.frame, callFrame + 1);
    EXPECT_FALSE(first.response.ok);
    EXPECT_EQ(first.response.httpStatus, 0);
    EXPECT_EQ(first.response.error, "No internet connection");
    // Frames run N for the call, N+1 for first and N+2 for chained. Delivering requests added
    // during the same pass would answer chained at N+1 and could loop forever on a callback that
    // keeps retrying.
    EXPECT_FALSE(chained.answered);
    Step();
    ASSERT_TRUE(chained.answered);
    EXPECT_EQ(chained.frame, callFrame + 2);
    EXPECT_EQ(hits, 0);
}

TEST_F(WebRequestsTest, CallbackDroppedWhenOwnerDestroyedOrCancelled) {
    GameObject* owner = runtime->CreateObject("Requester");
    Answer ownerGone, cancelled;
    // Both requests use /hold so that neither can finish before its owner is destroyed or its id
    // cancelled.
    Send(Url("/hold"), ownerGone, 10, owner);
    RequestId id = Send(Url("/hold"), cancelled);
    runtime->Destroy(owner);
    web->Cancel(id);
    Step();  // the owner is gone at the end of this frame, before the server answers
    // Lets the server reply now, so that a callback wrongly kept would have something to deliver.
    Release();
    StepUntilIdle();
    EXPECT_FALSE(ownerGone.answered);
    EXPECT_FALSE(cancelled.answered);
}

TEST_F(WebRequestsTest, DestroyingStopsRunningTransfers) {
    Answer answer;
    Send(Url("/hold"), answer, 0);  // no time limit: only cancelling ends it
    web.reset();                    // returns while the server still holds the answer
    // Had the destructor waited for the reply, the handler would have reached its 3 s bound and
    // set this.
    EXPECT_FALSE(holdServed);
    EXPECT_EQ(WebRequests::Instance(), nullptr);
    // Checks that a frame after the destruction neither needs the object nor delivers its
    // callback.
    Step();
    EXPECT_FALSE(answer.answered);
}

}  // namespace
