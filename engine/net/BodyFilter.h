#pragma once
// Transforms a response body as it arrives, on the request's worker thread (a decryption, say), so
// the body is never held twice and the main thread never waits for the transform.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class BodyFilter {
public:
    virtual ~BodyFilter() = default;
    // Appends what bytes turn into to body; false when they are bad (the request then fails).
    virtual bool Write(std::span<const uint8_t> bytes, std::vector<uint8_t>& body) = 0;
    // After the last bytes; false when the body is bad as a whole.
    virtual bool Finish(std::vector<uint8_t>& body) = 0;
    // Why Write or Finish failed.
    virtual std::string error() const = 0;
};

}  // namespace Engine
