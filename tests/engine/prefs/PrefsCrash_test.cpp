// Prefs under hostile conditions: kill -9 at random points, and a disk that fills up.
// Both run the store in a forked child (Prefs is closed in the parent first, so no SQLite
// connection crosses the fork); the child never returns into the test framework.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include "PrefsTestSupport.h"
#include "PrefsTestValues.h"

namespace {

using Engine::Prefs;
using namespace PrefsTest;

class PrefsCrash : public Fixture {};

// The child's n-th set: keys are reused (updates and type changes), values carry the counter.
struct Step {
    std::string key;
    Value value;
};

constexpr uint64_t kKeys = 23;

Step StepAt(uint64_t n) {
    std::string key = "key" + std::to_string(n % kKeys);
    switch (n % 3) {
        case 0: return {key, static_cast<int>(static_cast<uint32_t>(n * 2654435761u))};
        case 1: return {key, static_cast<float>(n) * 0.37f - 1000.0f};
        default: return {key, "значение-" + std::to_string(n) + "-'; DROP TABLE prefs; --"};
    }
}

// Reports "open" on fd, then sets StepAt(first), StepAt(first + 1)… and reports each n once its
// Set has returned.
[[noreturn]] void SetForever(const fs::path& dir, uint64_t first, int fd) {
    if (!Prefs::Open(dir)) _exit(3);
    if (::write(fd, "open\n", 5) != 5) _exit(4);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);  // if never killed
    for (uint64_t n = first; std::chrono::steady_clock::now() < deadline; ++n) {
        Step step = StepAt(n);
        Set(step.key, step.value);
        char line[32];
        int size = std::snprintf(line, sizeof line, "%llu\n", static_cast<unsigned long long>(n));
        if (::write(fd, line, static_cast<size_t>(size)) != size) _exit(4);  // one write: atomic on a pipe
    }
    _exit(5);
}

// Reads until "open\n" has arrived (or EOF); returns what was read.
std::string ReadUntilOpen(int fd) {
    std::string out;
    char c;
    while (out.find("open\n") == std::string::npos) {
        ssize_t got = ::read(fd, &c, 1);
        if (got == 0 || (got < 0 && errno != EINTR)) break;
        if (got > 0) out += c;
    }
    return out;
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0) out.append(buffer, static_cast<size_t>(got));
    return out;
}

TEST_F(PrefsCrash, KillNineNeverLosesACompletedSet) {
    constexpr int kRounds = 40;
    std::mt19937 random(20240611);  // fixed: the same kill points every run
    // Every fourth kill counts from the fork, so that it may land inside Open (creating the file,
    // replaying the WAL of the previous kill); the others count from the end of Open, so that
    // they land among the sets however fast this machine is.
    std::uniform_int_distribution<int> fromForkMicros(0, 6000), fromOpenMicros(0, 8000);
    const fs::path file = dir_ / "prefs.db";

    std::map<std::string, Value> model;  // every reported set, in order
    uint64_t next = 0;                   // the first set not reported yet
    int roundsWithSets = 0, roundsWithInFlight = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SetForever(dir_, next, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::string reports;
        if (round % 4 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(fromForkMicros(random)));
        } else {
            reports = ReadUntilOpen(pipeFds[0]);
            std::this_thread::sleep_for(std::chrono::microseconds(fromOpenMicros(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself, status " << status;
        reports += ReadAll(pipeFds[0]);
        ::close(pipeFds[0]);
        if (reports.rfind("open\n", 0) == 0) reports.erase(0, 5);

        uint64_t reported = 0;
        for (size_t pos = 0; pos < reports.size();) {
            size_t end = reports.find('\n', pos);
            ASSERT_NE(end, std::string::npos) << "a partial report";
            ASSERT_EQ(std::stoull(reports.substr(pos, end - pos)), next) << "reports out of order";
            Step step = StepAt(next++);
            model.insert_or_assign(step.key, step.value);
            ++reported;
            pos = end + 1;
        }
        if (reported > 0) ++roundsWithSets;

        // The file opens cleanly, holds every reported set, and at most the one set that was in
        // flight when the kill came (done but not yet reported) is newer.
        ASSERT_EQ(IntegrityCheck(file), "ok");
        LogCapture log;
        ASSERT_TRUE(Prefs::Open(dir_));
        ASSERT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
        const Step inFlight = StepAt(next);
        for (uint64_t k = 0; k < kKeys; ++k) {
            const std::string key = "key" + std::to_string(k);
            auto it = model.find(key);
            bool asReported = it != model.end() ? bool(Holds(key, it->second)) : !Prefs::HasKey(key);
            if (asReported) continue;
            ASSERT_EQ(key, inFlight.key) << "a reported set was lost";
            ASSERT_TRUE(Holds(key, inFlight.value)) << "neither the reported value nor the one in flight";
            model.insert_or_assign(key, inFlight.value);  // the next child sets it again: same value
            ++roundsWithInFlight;
        }
        Prefs::Close();
        ASSERT_TRUE(FilesStartingWith(dir_, "prefs.db.damaged").empty());
    }
    std::printf("[ NOTE     ] %d kills, %d after at least one set, %llu sets reported, %d in-flight sets found done\n",
                kRounds, roundsWithSets, static_cast<unsigned long long>(next), roundsWithInFlight);
    EXPECT_GE(roundsWithSets, kRounds / 8) << "too few kills landed among the sets";
}

// A disk that fills up mid-session (RLIMIT_FSIZE makes every growth of the database files fail
// with EFBIG, for root too): the set warns with the key and the reason, the value stays readable
// for the session, and the file stays sound.
TEST_F(PrefsCrash, FailedWriteWarnsAndKeepsTheValueInMemory) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("before", 1);
    Prefs::Close();
    const fs::path file = dir_ / "prefs.db";

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string verdict = [&]() -> std::string {
            LogCapture log;
            if (!Prefs::Open(dir_)) return "Open failed";
            Prefs::SetInt("warmup", 2);
            std::error_code ec;
            uintmax_t limit = std::max(fs::file_size(file, ec), fs::file_size(file.string() + "-wal", ec));
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit rl{};
            ::getrlimit(RLIMIT_FSIZE, &rl);
            rl.rlim_cur = static_cast<rlim_t>(limit);
            if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) return "setrlimit failed";
            log.Clear();
            Prefs::SetInt("after", 42);
            Prefs::SetString("after.text", std::string(20000, 'x'));
            Prefs::DeleteKey("before");
            auto warnings = log.Warnings();
            if (warnings.size() != 3) return "expected 3 warnings, got " + std::to_string(warnings.size());
            if (!Contains(warnings[0], "'after'") || !Contains(warnings[0], file.string()))
                return "the warning lacks the key or the path: " + warnings[0];
            if (!Contains(warnings[0], "full") && !Contains(warnings[0], "I/O error"))
                return "the warning lacks the reason: " + warnings[0];
            if (Prefs::GetInt("after") != 42 || Prefs::GetString("after.text").size() != 20000 ||
                Prefs::HasKey("before"))
                return "the session lost the in-memory change";
            Prefs::Close();
            return "ok";
        }();
        ssize_t ignored = ::write(pipeFds[1], verdict.data(), verdict.size());
        (void)ignored;
        _exit(0);
    }
    ::close(pipeFds[1]);
    const std::string verdict = ReadAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed, status " << status;
    ASSERT_EQ(verdict, "ok");

    EXPECT_EQ(IntegrityCheck(file), "ok");
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(Holds("before", 1));
    EXPECT_TRUE(Holds("warmup", 2));
    EXPECT_FALSE(Prefs::HasKey("after"));
    // The disk has room again: sets persist.
    Prefs::SetInt("after", 43);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_TRUE(Holds("after", 43));
}

}  // namespace
