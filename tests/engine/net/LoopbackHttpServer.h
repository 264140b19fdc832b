/*
 * Runs one thread that accepts connections and one more per connection that reads the request,
 * looks up its path and sends the stored reply. The threads only read the routes and share an
 * atomic stop flag, so the lock is needed for the thread list alone. Waiting for input goes in
 * steps of 20 ms, which lets each thread notice the flag and the destructor join them all.
 */
#pragma once
// A tiny HTTP server for the web request tests, on 127.0.0.1 and an ephemeral port. Each route
// answers with fixed raw bytes; a hanging route then keeps the connection open, sending nothing,
// until the client gives up or the server stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace NetTest {

struct Route {
    // Sent byte for byte, so it has to hold the status line, the headers and the blank line too.
    std::string reply;
    bool hang = false;
};

// With sized false the client learns where the body ends only from the connection closing. Each
// extra header must bring its own line break.
inline std::string Reply(const std::string& status, const std::string& body, bool sized = true,
                         const std::string& extraHeaders = "") {
    std::string head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + extraHeaders;
    if (sized) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

class LoopbackHttpServer {
public:
    // Port 0 lets the kernel choose a free port, which getsockname reads back. The thread starts
    // last, once the listener is ready.
    explicit LoopbackHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }

    ~LoopbackHttpServer() {
        // With the acceptor joined first, no thread is added to clients_ while they are joined.
        // Holding lock_ meanwhile cannot deadlock, since Serve does not take it.
        stop_ = true;
        acceptor_.join();
        std::lock_guard guard(lock_);
        for (auto& t : clients_) t.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Counted on accept, before the request is read.
    int connections() const { return connections_; }

private:
    bool Readable(int fd) {
        // A closed or failed connection also counts as readable; the recv that follows then
        // returns 0 or less.
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 20) > 0;
    }

    void Accept() {
        while (!stop_) {
            if (!Readable(listener_)) continue;
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++connections_;
            std::lock_guard guard(lock_);
            // Serve owns the socket from here on and closes it.
            clients_.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int fd) {
        std::string request;
        char buffer[4096];
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
            if (!Readable(fd)) continue;
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"
        const size_t start = request.find(' ') + 1, end = request.find(' ', start);
        // For "GET /hello HTTP/1.1" start is 4 and end is 10, which gives "/hello". An unknown
        // path gets no reply, just the close.
        auto route = routes_.find(request.substr(start, end - start));
        if (route != routes_.end()) {
            const std::string& reply = route->second.reply;
            for (size_t sent = 0; sent < reply.size();) {
                // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a
                // vanished client into an error instead of a signal that would end the test
                // process.
                ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            // Whatever else the client sends is read and dropped; 0 or less means it has gone.
            while (route->second.hang && !stop_)
                if (Readable(fd) && ::recv(fd, buffer, sizeof buffer, 0) <= 0) break;
        }
        ::close(fd);
    }

    std::map<std::string, Route> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex lock_;
    std::vector<std::thread> clients_;
    std::thread acceptor_;
};

}  // namespace NetTest
