#pragma once
// HTTP GET requests for the game. Each transfer runs on a worker thread of its own; the answer
// reaches the caller on the main thread, from the frame's backend events, at least one frame
// after the call and never inside it.
//
//   auto* web = engine::web::WebRequests::Instance();
//   web->Get(url, 60, [this](const engine::web::Response& r) { ... }, this);
//
// A routine waits for the answer with co_await engine::WaitUntil{[&] { return done; }}.
//
// Requests whose caller may go away pass that caller as `owner`: once it is destroyed the
// callback is dropped. Get also returns an id for Cancel. Either way the transfer is stopped
// and the callback is never called.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"

namespace engine::web {

struct Response {
    bool ok = false;     // an answer came with a status below 400
    int httpStatus = 0;  // 0 when no answer came
    std::string body;    // kept for error statuses too; empty when the transfer failed
    std::string error;   // empty when ok
};

using RequestId = uint64_t;

class WebRequests : public RuntimeSystem {
public:
    // Largest body accepted; a longer one fails the request.
    static constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;
    using Callback = std::function<void(const Response&)>;

    // Joins the runtime's frame until destroyed; destroy it before the runtime. One per
    // runtime: a second one logs an error and does not become the Instance.
    explicit WebRequests(Runtime& runtime);
    // Stops every running transfer and joins its thread; no callback runs afterwards.
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // The installed service, or null when none is.
    static WebRequests* Instance();

    // Starts a GET. Only http:// and https:// addresses are sent; others, and every request
    // while App::InternetReachability() is NotReachable, fail without a transfer (answered a
    // frame later all the same). timeoutSeconds <= 0: no time limit of its own.
    RequestId Get(const std::string& url, float timeoutSeconds, Callback callback, Object* owner = nullptr);
    // Drops the callback of a request not yet answered and stops its transfer.
    void Cancel(RequestId id);
    // Transfers not yet through a frame: running, or finished and waiting to be answered
    // (cancelled and dropped ones too, until their transfer has stopped).
    int PendingCount() const;
    // Blocks until some transfer has finished and waits for delivery, or the real time is
    // up: for headless runs and tests that step frames faster than the network answers.
    void WaitForTransfers(double maxRealSeconds);

    void PumpEvents() override;

private:
    struct Transfer;
    static void Run(Transfer& transfer);
    void Finish(Transfer& transfer);

    Runtime& runtime_;
    // Both main thread only: running or finished transfers in call order, and those whose
    // callbacks the current pump is calling.
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Transfer>> delivering_;
    RequestId nextId_ = 1;
    // Workers mark their transfer finished under this lock and wake WaitForTransfers.
    mutable std::mutex finishedMutex_;
    std::condition_variable finishedSignal_;
};

}  // namespace engine::web
