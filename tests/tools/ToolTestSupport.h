/*
 * Gives the tool tests a way to start a program through the shell, file helpers to set up its
 * input and read its results, and a fixture whose folder lives exactly as long as one test.
 */
#pragma once
// Runs a tool executable and gives back its exit code and output; a scratch folder per test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ToolTest {

namespace fs = std::filesystem;

struct ToolRun {
    int exitCode;
    std::string output;  // stdout and stderr
};

// Inside single quotes the shell changes nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and opens it again. it's becomes 'it'\''s'.
inline std::string Quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args) {
    std::string command = Quoted(tool);
    for (const auto& arg : args) command.append(1, ' ').append(Quoted(arg));
    ToolRun run{-1, {}};
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // Called only after the output is read to its end, since a tool facing a full pipe would wait
    // for a reader.
    const int status = ::pclose(pipe);
    // Anything but a normal exit gives -1, which no real exit code can be.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// $IRONHOWL_TEST_TMP (set by ctest) or the system temp dir, + a folder for this test, emptied.
class ScratchTest : public ::testing::Test {
protected:
    ScratchTest() {
        const char* base = std::getenv("IRONHOWL_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
               ("tools-" + std::to_string(::getpid())) / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ScratchTest() override { fs::remove_all(dir_); }

    fs::path dir_;
};

}  // namespace ToolTest
