#include "engine/net/WebRequest.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>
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

std::string TooLarge(size_t maxBytes) {
    return "Received data is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

// Local files are read this much at a time: small enough to stay in cache, large enough for few
// system calls; progress moves and Abort is noticed in between.
constexpr size_t kFileChunk = size_t{256} << 10;

// Runs each job right away on a thread of its own, reusing the threads of finished jobs. A new
// thread starts beside the busy one that made it (the main thread) and competes with it until the
// scheduler moves it away, which made a local read take twice as long; a waiting thread wakes
// where it ran last. A game makes few requests at once, so idle threads are simply kept.
class RequestThreads {
public:
    static RequestThreads& Get() {
        static auto* threads = new RequestThreads;  // never destroyed: waiting threads outlive exit
        return *threads;
    }

    void Run(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (jobs_.size() <= idle_) {
            wake_.notify_one();
            return;
        }
        try {
            std::thread([this] { Serve(); }).detach();
        } catch (...) {
            jobs_.pop_back();  // nobody would run it
            throw;
        }
    }

private:
    void Serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            --idle_;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // drops what it holds before waiting again
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    size_t idle_ = 0;
};

struct CurlFree {
    void operator()(char* p) const { curl_free(p); }
};
using CurlString = std::unique_ptr<char, CurlFree>;

// The path curl would open for a file:// URL, parsed by curl itself (host, dot segments, query,
// escapes); nullopt for any other URL and for those curl refuses, so curl reports them as before.
std::optional<std::string> LocalFilePath(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    char* scheme = nullptr;
    char* path = nullptr;
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK)
        return std::nullopt;
    CurlString schemeHeld(scheme);
    if (!curl_strequal(scheme, "file") || curl_url_get(parsed.get(), CURLUPART_PATH, &path, 0) != CURLUE_OK)
        return std::nullopt;
    CurlString pathHeld(path);
    int length = 0;
    CurlString decoded(curl_easy_unescape(nullptr, path, 0, &length));
    if (!decoded || std::memchr(decoded.get(), '\0', static_cast<size_t>(length))) return std::nullopt;
    return std::string(decoded.get(), static_cast<size_t>(length));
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

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, double timeoutSeconds, size_t maxBytes,
                                            std::unique_ptr<BodyFilter> filter) {
    InitCurlOnce();
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), timeoutSeconds, maxBytes, std::move(filter)));
    // The worker holds no reference, so the last owner's destructor can stop it and wait.
    auto finished = std::make_shared<std::promise<void>>();  // shared: std::function needs a copyable job
    request->finished_ = finished->get_future();
    RequestThreads::Get().Run([r = request.get(), finished] {
        r->Run();
        finished->set_value();
    });
    return request;
}

WebRequest::WebRequest(std::string url, double timeoutSeconds, size_t maxBytes, std::unique_ptr<BodyFilter> filter)
    : url_(std::move(url)),
      timeoutSeconds_(timeoutSeconds),
      maxBytes_(maxBytes),
      filter_(std::move(filter)),
      multi_(curl_multi_init()) {}

WebRequest::~WebRequest() {
    Abort();
    if (finished_.valid()) finished_.wait();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequest::Abort() {
    aborted_.store(true, std::memory_order_relaxed);
    Finish(Result::ConnectionError, 0, "Request aborted", {});
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// curl reads files 16 KB at a time into our write callback, growing the body as it goes (each
// growth copies all of it again); a bundle of tens of MB is read here into a body of its size.
bool WebRequest::ReadLocalFile() {
    auto path = LocalFilePath(url_);
    if (!path) return false;
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Size 0 may still hold data (/proc): curl reads those to the end.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > maxBytes_) {
        Finish(Result::DataProcessingError, 0, TooLarge(maxBytes_), {});
        return true;
    }
    // Through a buffer that stays in cache, appended: a body sized up front would be zeroed first,
    // one more pass over all of its memory.
    std::vector<uint8_t> body;
    body.reserve(static_cast<size_t>(size));
    std::vector<uint8_t> chunk(std::min<uint64_t>(kFileChunk, size));
    uint64_t consumed = 0;
    while (consumed < size) {
        if (aborted_.load(std::memory_order_relaxed)) return true;  // Abort has finished the request
        const ssize_t n = ::read(fd, chunk.data(), std::min<uint64_t>(chunk.size(), size - consumed));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Finish(Result::ConnectionError, 0, "Couldn't read file", {});
            return true;
        }
        if (n == 0) break;  // the file shrank: what it holds now, as curl gives
        if (!filter_) {
            body.insert(body.end(), chunk.data(), chunk.data() + n);
        } else if (!filter_->Write({chunk.data(), static_cast<size_t>(n)}, body)) {
            FilterFailed(0);
            return true;
        }
        consumed += static_cast<uint64_t>(n);
        progress_.store(static_cast<float>(consumed) / static_cast<float>(size), std::memory_order_relaxed);
    }
    if (filter_ && !filter_->Finish(body)) {
        FilterFailed(0);
        return true;
    }
    progress_.store(1.0f, std::memory_order_relaxed);
    Finish(Result::Success, 0, {}, std::move(body));
    return true;
}

void WebRequest::Run() {
    if (ReadLocalFile()) return;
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
        Finish(Result::DataProcessingError, status, TooLarge(maxBytes_), {});
    } else if (code == CURLE_OK && status >= 400) {
        Finish(Result::ProtocolError, status,
               transfer.statusLine.empty() ? "HTTP error " + std::to_string(status) : transfer.statusLine,
               std::move(transfer.body));
    } else if (code == CURLE_OK) {
        Succeed(status, std::move(transfer.body));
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

void WebRequest::Succeed(long responseCode, std::vector<uint8_t> body) {
    if (filter_) {
        std::vector<uint8_t> filtered;
        filtered.reserve(body.size());
        if (!filter_->Write(body, filtered) || !filter_->Finish(filtered)) return FilterFailed(responseCode);
        body = std::move(filtered);
    }
    progress_.store(1.0f, std::memory_order_relaxed);
    Finish(Result::Success, responseCode, {}, std::move(body));
}

void WebRequest::FilterFailed(long responseCode) { Finish(Result::DataProcessingError, responseCode, filter_->error(), {}); }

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

std::vector<uint8_t> WebRequest::TakeData() {
    std::lock_guard guard(lock_);
    if (!done_.load(std::memory_order_relaxed)) return {};
    return std::move(data_);
}

std::string WebRequest::text() const {
    const auto& bytes = data();
    return {bytes.begin(), bytes.end()};
}

}  // namespace Engine
