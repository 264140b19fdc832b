// ironhowl-encrypt --key-file FILE --key-size N IN OUT
//
// Writes the encrypted form of a bundle file: a fresh random 16-byte IV, then the AES-CBC/PKCS#7
// ciphertext of the whole of IN. The key is the first N bytes (16, 24 or 32) of the key text, the
// first line of FILE. The key only ever comes from a file, so it never shows in the process list,
// and no message prints it.
#include "engine/crypto/Aes.h"
#include "tools/common/FileIo.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Options {
    std::string keyFile;
    int keySize = 0;
    std::string in, out;
};

bool Parse(int argc, char** argv, Options& options) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--key-file" && i + 1 < argc) {
            options.keyFile = argv[++i];
        } else if (arg == "--key-size" && i + 1 < argc) {
            const std::string value = argv[++i];
            options.keySize = value == "16" || value == "24" || value == "32" ? std::stoi(value) : -1;
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.size() != 2 || options.keyFile.empty() || options.keySize == 0) return false;
    options.in = files[0];
    options.out = files[1];
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "ironhowl-encrypt: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: ironhowl-encrypt --key-file FILE --key-size 16|24|32 IN OUT\n");
        return 2;
    }
    if (options.keySize < 0) return Fail("the key size must be 16, 24 or 32");
    std::string error;
    auto keyFile = Tools::ReadFile(options.keyFile, &error);
    if (!keyFile) return Fail(error);
    std::string_view keyText(reinterpret_cast<const char*>(keyFile->data()), keyFile->size());
    keyText = keyText.substr(0, keyText.find_first_of("\r\n"));
    auto key = Engine::Aes::KeyFromText(keyText, static_cast<size_t>(options.keySize), &error);
    if (!key) return Fail(options.keyFile + ": " + error);

    auto plain = Tools::ReadFile(options.in, &error);
    if (!plain) return Fail(error);
    const std::vector<uint8_t> encrypted = Engine::Aes::EncryptWithIv(*key, *plain, &error);
    if (encrypted.empty()) return Fail(error);
    if (!Tools::WriteFileAtomically(options.out, encrypted, &error)) return Fail(error);
    std::printf("encrypted %s: %zu bytes\n", options.out.c_str(), encrypted.size());
    return 0;
}
