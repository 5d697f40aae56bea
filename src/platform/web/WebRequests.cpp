/*
 * Runs HTTP GET requests on worker threads and hands the results to callbacks on the thread that
 * calls PumpEvents. Get files a Transfer and starts its worker, Run fills in the response through
 * curl, Finish flags it, and PumpEvents joins the worker and calls back. Each Transfer lives on
 * the heap, so the worker's reference holds while its pointer moves from transfers_ to
 * delivering_. Refused and offline requests skip the worker but take the same way out.
 */
#include "platform/web/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"

namespace engine::web {

struct WebRequests::Transfer {
    RequestId id = 0;
    std::string url;
    // Zero means no limit to curl, so Get raises tiny positive timeouts to 1: 0.0004 s is 0.4 ms
    // and would otherwise be cut to 0.
    long timeoutMs = 0;
    Callback callback;
    Handle<Object> owner;
    // Tells a request made without an owner from one whose owner has since gone, as the handle
    // reads as null in both cases.
    bool hasOwner = false;
    // PumpEvents waits until the frame count has passed this, so a callback does not run in the
    // frame of its own Get.
    long long callFrame = 0;
    // Atomic because the worker polls it during the transfer while another thread may set it.
    std::atomic<bool> cancelled{false};
    bool finished = false;  // guarded by finishedMutex_
    Response response;      // the worker's until finished, the main thread's after
    std::thread worker;
};

namespace {

WebRequests* instance = nullptr;

bool IsHttpUrl(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.starts_with("http://") || head.starts_with("https://");
}

struct BodySink {
    std::string* body;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit.
    if (sink->body->size() + bytes > WebRequests::kMaxBodyBytes) {
        sink->tooLarge = true;
        return 0;  // anything but `bytes` ends the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
}

// A non-zero return makes curl abort the transfer.
int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

const std::string kTooLarge =
    "Body is larger than " + std::to_string(WebRequests::kMaxBodyBytes / (1024 * 1024)) + " MiB";
const std::string kNotHttp = "Only http and https addresses are allowed";

}  // namespace

WebRequests::WebRequests(Runtime& runtime) : runtime_(runtime) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (instance)
        Log::Error("WebRequests is already installed; this second one is not the Instance");
    else
        instance = this;
    runtime_.AddSystem(this);
}

WebRequests::~WebRequests() {
    // Flags all transfers before joining any, so the workers wind down together and not one after
    // another.
    for (auto& t : transfers_) t->cancelled = true;
    for (auto& t : transfers_)
        if (t->worker.joinable()) t->worker.join();
    runtime_.RemoveSystem(this);
    if (instance == this) instance = nullptr;
}

WebRequests* WebRequests::Instance() { return instance; }

RequestId WebRequests::Get(const std::string& url, float timeoutSeconds, Callback callback, Object* owner) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = nextId_++;
    t.url = url;
    // A day at most keeps the conversion in range; non-positive (or NaN) means no limit.
    t.timeoutMs =
        timeoutSeconds > 0 ? std::max(1L, static_cast<long>(std::min(timeoutSeconds, 86400.0f) * 1000.0f)) : 0;
    t.callback = std::move(callback);
    t.owner = owner;
    t.hasOwner = owner != nullptr;
    t.callFrame = runtime_.time().frameCount;
    transfers_.push_back(std::move(transfer));

    if (!IsHttpUrl(url)) {
        Log::Warning("Web request refused: " + kNotHttp);
        t.response.error = kNotHttp;
        Finish(t);
    } else if (App::InternetReachability() == NetworkReachability::NotReachable) {
        t.response.error = "No internet connection";
        Finish(t);
    } else {
        t.worker = std::thread([this, &t] {
            Run(t);
            Finish(t);
        });
    }
    return t.id;
}

void WebRequests::Run(Transfer& t) {
    Response& r = t.response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "Cannot start the transfer";
        return;
    }
    BodySink sink{&r.body};
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Get checks only the first address; this holds redirects to the same two schemes.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, ("motel-sim/" + App::Version()).c_str());
    // Refuses a body whose announced length is too large; WriteBody catches one whose length was
    // not known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Progress reports are off by default, and without them CheckCancelled would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t.cancelled);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    r.httpStatus = static_cast<int>(status);
    if (code == CURLE_OK) {
        // Curl counts any completed exchange as a success, so a 404 arrives here too: ok stays
        // false, the error names the status and the body is kept.
        r.ok = status >= 100 && status < 400;
        if (!r.ok) r.error = "HTTP error " + std::to_string(status);
        return;
    }
    // Drops what came in before the failure, so a partial body is not taken for a whole one.
    r.body.clear();
    // A refusal by WriteBody reaches curl as a plain write error, so the sink's flag is what tells
    // the real reason.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        r.error = kTooLarge;
    else if (code == CURLE_OPERATION_TIMEDOUT)
        r.error = "Request timed out";
    else if (code == CURLE_UNSUPPORTED_PROTOCOL)
        r.error = kNotHttp;
    else
        r.error = std::string(curl_easy_strerror(code)) + (detail[0] ? std::string(": ") + detail : "");
}

void WebRequests::Finish(Transfer& t) {
    {
        // The lock makes the finished response visible to the thread that sees the flag, and keeps
        // WaitForTransfers from missing the signal between its check and its sleep.
        std::lock_guard lock(finishedMutex_);
        t.finished = true;
    }
    finishedSignal_.notify_all();
}

// Also searches delivering_, so one callback can stop a later one of the same batch. A cancelled
// transfer stays listed until PumpEvents drops it without calling back.
void WebRequests::Cancel(RequestId id) {
    for (auto* list : {&transfers_, &delivering_})
        for (auto& t : *list)
            if (t->id == id) t->cancelled = true;
}

int WebRequests::PendingCount() const { return static_cast<int>(transfers_.size()); }

void WebRequests::WaitForTransfers(double maxRealSeconds) {
    std::unique_lock lock(finishedMutex_);
    // One finished transfer is enough to return; with no transfers at all the full time passes.
    // Nothing is delivered here, which is left to PumpEvents.
    finishedSignal_.wait_for(lock, std::chrono::duration<double>(maxRealSeconds), [this] {
        return std::any_of(transfers_.begin(), transfers_.end(), [](auto& t) { return t->finished; });
    });
}

void WebRequests::PumpEvents() {
    const long long frame = runtime_.time().frameCount;
    {
        // Held only while sorting out the finished transfers: a callback that starts a refused
        // request reaches Finish, which takes this same mutex and would deadlock.
        std::lock_guard lock(finishedMutex_);
        for (auto& t : transfers_)
            if (t->finished && t->callFrame < frame) delivering_.push_back(std::move(t));
        // Moving a transfer out leaves a null pointer in the list, and these are removed here.
        std::erase(transfers_, nullptr);
    }
    // Callbacks may start or cancel requests; a request they start waits for the next frame.
    for (auto& t : delivering_) {
        // Comes before the skip below, since destroying a thread that is still joinable ends the
        // program.
        if (t->worker.joinable()) t->worker.join();
        if (t->cancelled || (t->hasOwner && !t->owner)) continue;
        Callback callback = std::move(t->callback);
        callback(t->response);
    }
    delivering_.clear();
}

}  // namespace engine::web
