/*
 * Follows the backend's start from the dependency check to the running modules. Initialize starts
 * a check on a worker, the worker queues the start, and the next frame runs it on the main thread
 * and sets m_isInitialized. The tests therefore wait for the checks first and run a frame after
 * that. The check's answer and the analytics callback are process-wide, so the fixture sets or
 * clears them around each test.
 */
#include <gmock/gmock.h>

#include <thread>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/services/Backend.h"
#include "game/config/BackendSettings.h"
#include "game/services/ToolsMainThread.h"
#include "tests/game/config/ConfigTestSupport.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

using Engine::Backend::App;
using Engine::Backend::DependencyStatus;
using ::testing::HasSubstr;
using Testing::ConfigTest;
using Testing::LogCapture;

class BackendSettingsTest : public ConfigTest {
protected:
    BackendSettingsTest() {
        Tools::MainThread::Init();
        App::SetCheckBehaviour({std::chrono::milliseconds(0), DependencyStatus::Available});
    }
    ~BackendSettingsTest() override {
        // A held answer would keep the wait below from ending, so it is released first. Waiting
        // then keeps a late worker from running into the next test.
        App::HoldAnswers(false);
        App::WaitForChecks();
        BackendSettings::analyticsInitialization = nullptr;
    }
};

TEST_F(BackendSettingsTest, ASecondCallWhileTheCheckRunsStartsNoSecondCheck) {
    BackendSettings backend;
    App::HoldAnswers(true);
    // The counter runs on across tests, so only its growth is compared.
    const int before = App::checksStarted();
    backend.Initialize();
    backend.Initialize();
    EXPECT_EQ(App::checksStarted(), before + 1);
    EXPECT_TRUE(backend.m_hasProcess);

    App::HoldAnswers(false);
    App::WaitForChecks();
    // The process flag drops when the check ends, while the initialised flag waits for the queued
    // start in the next frame.
    EXPECT_FALSE(backend.m_hasProcess);
    Frames(1);
    EXPECT_TRUE(backend.m_isInitialized);
    backend.Initialize();
    EXPECT_EQ(App::checksStarted(), before + 1) << "initialised: nothing more to do";
}

TEST_F(BackendSettingsTest, ModulesStartInOrderOnTheMainThreadInTheNextFrame) {
    BackendSettings backend;
    // Analytics is listed twice, so it must start twice.
    backend.m_frameworks = {Enums::BackendModule::Databasse, Enums::BackendModule::Analytics,
                            Enums::BackendModule::CrashReporting, Enums::BackendModule::Analytics};
    std::vector<std::thread::id> analyticsStarts;
    bool initialisedBeforeAnalytics = true;
    BackendSettings::analyticsInitialization = [&] {
        analyticsStarts.push_back(std::this_thread::get_id());
        initialisedBeforeAnalytics = backend.m_isInitialized;
    };

    backend.Initialize();
    App::WaitForChecks();
    EXPECT_TRUE(analyticsStarts.empty()) << "the worker only queues the start";
    EXPECT_FALSE(backend.m_isInitialized);
    Frames(1);
    // Both starts must carry this thread's id, which proves they did not run on the worker.
    EXPECT_THAT(analyticsStarts, ::testing::ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
    EXPECT_FALSE(initialisedBeforeAnalytics);
    EXPECT_TRUE(backend.m_isInitialized);
}

TEST_F(BackendSettingsTest, AFailedCheckLogsItsStatusAndALaterCallTriesAgain) {
    for (DependencyStatus status : {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableUpdateRequired,
                                    DependencyStatus::UnavailableOther}) {
        const std::string name(Engine::Backend::ToString(status));
        SCOPED_TRACE(name);
        BackendSettings backend;
        int analyticsStarts = 0;
        BackendSettings::analyticsInitialization = [&] { ++analyticsStarts; };
        backend.m_frameworks = {Enums::BackendModule::Analytics};
        App::SetCheckBehaviour({std::chrono::milliseconds(0), status});
        LogCapture log;

        backend.Initialize();
        App::WaitForChecks();
        // The frames give a wrongly queued start the chance to run, so the zero count below means
        // something.
        Frames(2);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].type, Engine::LogType::Error);
        EXPECT_THAT(log.Entries()[0].message, HasSubstr(name));
        EXPECT_FALSE(backend.m_hasProcess);
        EXPECT_FALSE(backend.m_isInitialized);
        EXPECT_EQ(analyticsStarts, 0);

        App::SetCheckBehaviour({std::chrono::milliseconds(0), DependencyStatus::Available});
        const int before = App::checksStarted();
        // The failure left both flags down, so the same object may start a new check.
        backend.Initialize();
        EXPECT_EQ(App::checksStarted(), before + 1);
        App::WaitForChecks();
        Frames(1);
        EXPECT_TRUE(backend.m_isInitialized);
        EXPECT_EQ(analyticsStarts, 1);
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl
