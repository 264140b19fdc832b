#pragma once
// A GET request (http, https or file://) that runs on a worker thread of its own (kept for later
// requests once it is done) and is polled from the main thread, typically once a frame from a
// routine:
//
//   auto request = Engine::WebRequest::Get("file:///…/content/cars", 2.0);
//   while (!request->isDone()) { onLoading(request->downloadProgress()); co_await Engine::NextFrame{}; }
//   if (request->result() != Engine::WebRequest::Result::Success) Debug::LogWarning(request->error());
//
// The worker writes only this object's own state; every accessor is safe from any thread.
// Dropping the last reference while the transfer runs aborts it and waits for the worker, so no
// callback outlives the request.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/BodyFilter.h"

namespace Engine {

class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static constexpr size_t DefaultMaxBytes = size_t{256} << 20;

    // Starts the transfer. timeoutSeconds bounds the whole request, connecting included
    // (0 or less: no limit). A body larger than maxBytes ends it with DataProcessingError. A filter
    // transforms a successful body on the worker (a local file's piece by piece, as it is read);
    // when it rejects the body the request ends with DataProcessingError and the filter's error.
    static std::shared_ptr<WebRequest> Get(std::string url, double timeoutSeconds, size_t maxBytes = DefaultMaxBytes,
                                           std::unique_ptr<BodyFilter> filter = nullptr);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // 0..1; stays 0 while the size is unknown, 1 once the request has succeeded.
    float downloadProgress() const { return progress_.load(std::memory_order_relaxed); }
    Result result() const;
    // The HTTP status (0 for file:// and for requests that got no reply).
    long responseCode() const;
    // Empty on success; otherwise readable: "Request timeout", "HTTP/1.1 404 Not Found", ...
    std::string error() const;
    // The received body once done: empty before, and after any error but ProtocolError (whose
    // body is the server's error page).
    const std::vector<uint8_t>& data() const;
    std::string text() const;
    // Moves the body out once done (empty before); data() is empty afterwards. Main thread.
    std::vector<uint8_t> TakeData();

    // Ends the transfer at once: done, ConnectionError, "Request aborted". No effect once done.
    void Abort();

private:
    struct Transfer;
    WebRequest(std::string url, double timeoutSeconds, size_t maxBytes, std::unique_ptr<BodyFilter> filter);
    void Run();
    // Reads a file:// URL naming a non-empty regular file with plain file I/O and finishes; false,
    // having done nothing, for any other URL or file, which curl then handles.
    bool ReadLocalFile();
    // The first outcome wins: Abort and the worker may both try to finish.
    void Finish(Result result, long responseCode, std::string error, std::vector<uint8_t> body);
    // Success with body, through the filter when there is one.
    void Succeed(long responseCode, std::vector<uint8_t> body);
    void FilterFailed(long responseCode);

    const std::string url_;
    const double timeoutSeconds_;
    const size_t maxBytes_;
    const std::unique_ptr<BodyFilter> filter_;
    std::atomic<bool> aborted_{false};
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0.0f};
    mutable std::mutex lock_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::vector<uint8_t> data_;  // written once, before done_ is set
    void* multi_ = nullptr;      // CURLM*, woken by Abort
    std::future<void> finished_;  // ready once the worker is done with this request
};

}  // namespace Engine
