#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace Engine {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trimmed(const char* text, size_t size) {
    std::string line(text, size);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
    return line;
}

}  // namespace

// What the curl callbacks see: the worker's private buffers, published by Finish.
struct WebRequest::Transfer {
    WebRequest* request;
    std::vector<uint8_t> body;
    std::string statusLine;  // of the last response, when redirected
    bool tooLarge = false;

    static size_t OnBody(char* bytes, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->request->aborted_.load(std::memory_order_relaxed)) return 0;
        if (n > t->request->maxBytes_ - t->body.size()) {
            t->tooLarge = true;
            return 0;
        }
        t->body.insert(t->body.end(), bytes, bytes + n);
        return n;
    }

    static size_t OnHeader(char* bytes, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (n > 5 && std::string_view(bytes, 5) == "HTTP/") t->statusLine = Trimmed(bytes, n);
        return n;
    }

    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        if (total > 0)
            t->request->progress_.store(std::clamp(static_cast<float>(now) / static_cast<float>(total), 0.0f, 1.0f),
                                        std::memory_order_relaxed);
        return t->request->aborted_.load(std::memory_order_relaxed) ? 1 : 0;
    }
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, double timeoutSeconds, size_t maxBytes) {
    InitCurlOnce();
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), timeoutSeconds, maxBytes));
    // The worker holds no reference, so the last owner's destructor can stop and join it.
    request->worker_ = std::thread([r = request.get()] { r->Run(); });
    return request;
}

WebRequest::WebRequest(std::string url, double timeoutSeconds, size_t maxBytes)
    : url_(std::move(url)), timeoutSeconds_(timeoutSeconds), maxBytes_(maxBytes), multi_(curl_multi_init()) {}

WebRequest::~WebRequest() {
    Abort();
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequest::Abort() {
    aborted_.store(true, std::memory_order_relaxed);
    Finish(Result::ConnectionError, 0, "Request aborted", {});
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebRequest::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    CURL* easy = curl_easy_init();
    if (!multi || !easy) {
        if (easy) curl_easy_cleanup(easy);
        Finish(Result::ConnectionError, 0, "Cannot start the request", {});
        return;
    }
    Transfer transfer{this};
    char detail[CURL_ERROR_SIZE] = "";
    const long timeoutMs = timeoutSeconds_ > 0 ? static_cast<long>(std::clamp(timeoutSeconds_ * 1000.0, 1.0, 2e9)) : 0L;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server must never redirect us into the local file system.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    CURLcode code = CURLE_FAILED_INIT;
    curl_multi_add_handle(multi, easy);
    while (!aborted_.load(std::memory_order_relaxed)) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) code = message->data.result;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);  // Abort wakes it
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);

    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        Finish(Result::DataProcessingError, status,
               "Received data is larger than the limit of " + std::to_string(maxBytes_) + " bytes", {});
    } else if (code == CURLE_OK && status >= 400) {
        Finish(Result::ProtocolError, status,
               transfer.statusLine.empty() ? "HTTP error " + std::to_string(status) : transfer.statusLine,
               std::move(transfer.body));
    } else if (code == CURLE_OK) {
        progress_.store(1.0f, std::memory_order_relaxed);
        Finish(Result::Success, status, {}, std::move(transfer.body));
    } else {
        std::string error;
        switch (code) {
            case CURLE_OPERATION_TIMEDOUT: error = "Request timeout"; break;
            case CURLE_COULDNT_CONNECT: error = "Cannot connect to destination host"; break;
            case CURLE_COULDNT_RESOLVE_HOST: error = "Cannot resolve destination host"; break;
            case CURLE_FILE_COULDNT_READ_FILE: error = "Couldn't read file"; break;
            case CURLE_UNSUPPORTED_PROTOCOL: error = "Unsupported protocol"; break;
            case CURLE_URL_MALFORMAT: error = "Malformed URL"; break;
            default: error = detail[0] ? detail : curl_easy_strerror(code); break;
        }
        Finish(Result::ConnectionError, status, std::move(error), {});
    }
}

void WebRequest::Finish(Result result, long responseCode, std::string error, std::vector<uint8_t> body) {
    std::lock_guard guard(lock_);
    if (done_.load(std::memory_order_relaxed)) return;
    result_ = result;
    responseCode_ = responseCode;
    error_ = std::move(error);
    data_ = std::move(body);
    done_.store(true, std::memory_order_release);
}

WebRequest::Result WebRequest::result() const {
    std::lock_guard guard(lock_);
    return result_;
}

long WebRequest::responseCode() const {
    std::lock_guard guard(lock_);
    return responseCode_;
}

std::string WebRequest::error() const {
    std::lock_guard guard(lock_);
    return error_;
}

const std::vector<uint8_t>& WebRequest::data() const {
    static const std::vector<uint8_t> none;
    return isDone() ? data_ : none;
}

std::string WebRequest::text() const {
    const auto& bytes = data();
    return {bytes.begin(), bytes.end()};
}

}  // namespace Engine
