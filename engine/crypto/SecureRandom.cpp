/*
 * Fills memory with random bytes from OpenSSL; Fill reports failure by its result, and Bytes turns
 * that into an exception.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace Engine {

bool SecureRandom::Fill(std::span<uint8_t> out, std::string* error) {
    for (size_t done = 0; done < out.size();) {
        // RAND_bytes takes an int count, so a longer span is filled in several calls.
        const size_t n = std::min<size_t>(out.size() - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(n)) != 1) {
            char buf[256] = "unknown error";
            if (unsigned long code = ERR_peek_last_error()) ERR_error_string_n(code, buf, sizeof buf);
            ERR_clear_error();
            // Clears the pieces already filled as well, so a failed call never leaves a partly
            // random buffer.
            if (!out.empty()) std::memset(out.data(), 0, out.size());
            if (error) *error = std::string("the secure random generator failed: ") + buf;
            return false;
        }
        done += n;
    }
    return true;
}

std::vector<uint8_t> SecureRandom::Bytes(size_t n) {
    std::vector<uint8_t> out(n);
    std::string error;
    if (!Fill(out, &error)) throw std::runtime_error(error);
    return out;
}

}  // namespace Engine
