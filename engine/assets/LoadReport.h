#pragma once
// Warnings about one asset document. Each distinct message is logged once, prefixed by the
// document's source, so a template instantiated a hundred times warns about a bad field once.
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

class LoadReport {
public:
    // source names the file in every message: "bundle content/cars.bundle: assets/cars/bus.json".
    explicit LoadReport(std::string source) : source_(std::move(source)) {}

    const std::string& source() const { return source_; }
    // Logs "<source>: <message>" as a warning unless this report logged the same message before.
    void Warn(std::string_view message);
    size_t warningCount() const;

private:
    std::string source_;
    mutable std::mutex mutex_;  // a document parsed on a worker is instantiated on the main thread
    std::set<std::string, std::less<>> logged_;
};

}  // namespace Engine
