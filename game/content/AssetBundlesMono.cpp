/*
 * Runs the bundle loads and downloads as routines on one lasting host. A plain load goes from
 * LoadBundleAsync to LoadAsync, whose LoadRoutine waits for the request, stores the bundle in the
 * table of AssetBundles and calls onComplete. An encrypted one first passes through
 * DownloadRoutine with a decrypting filter and then joins the same path from memory. The two start
 * times are static, so overlapping loads share one clock and their logged durations mix.
 */
#include "game/content/AssetBundlesMono.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/content/AES.h"
#include "game/content/AssetBundles.h"
#include "game/services/ServiceHost.h"

namespace Quarlow::Utils {

namespace {
constexpr double kDownloadTimeoutSeconds = 2.0;

Engine::Ref<AssetBundlesMono>& Instance() {
    static Engine::Ref<AssetBundlesMono> instance;
    return instance;
}

float Now() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }

// table: the static store's, which only AssetBundlesMono may reach.
Engine::Routine LoadRoutine(std::shared_ptr<Engine::AssetBundleCreateRequest> request, std::string bundleKey,
                            Progress onLoading, Action onComplete, BundleTable* table) {
    // The entry is written only after the wait and before onComplete, so the callback can use the
    // bundle. The assignment replaces an existing entry, so of two overlapping loads of one key
    // the last to finish stays.
    co_await AwaitBundleRequest(request, std::move(onLoading));
    (*table)[bundleKey] = request->assetBundle;
    if (onComplete) onComplete();
    // Comes after onComplete, so the total includes the callback's own time, and a LogStart made
    // inside the callback resets the count first.
    AssetBundlesMono::LogEnd();
}

using Finished = std::function<void(Engine::WebRequest&)>;

// Follows a request to its end: on success done(request); on failure its error as a warning, then
// onFailed(request).
Engine::Routine DownloadRoutine(std::shared_ptr<Engine::WebRequest> request, Finished done, Progress onLoading,
                                Finished onFailed) {
    // Polls once per frame. Nothing is reported after the request is done, so the last progress
    // value may be below 1.
    while (!request->isDone()) {
        if (onLoading) onLoading(request->downloadProgress());
        co_await Engine::NextFrame{};
    }
    if (request->result() == Engine::WebRequest::Result::Success) {
        if (done) done(*request);
    } else {
        Engine::Debug::LogWarning(request->error());
        if (onFailed) onFailed(*request);
    }
}

// Maps a step's own progress onto [from, from + 0.5]; empty when there is nobody to tell.
Progress Half(const Progress& onLoading, float from) {
    // Returning an empty function keeps the callee's null check working; a wrapper around an empty
    // one would pass that check and then throw when called.
    if (!onLoading) return nullptr;
    // With from 0.5, a step that is half done reports 0.5 + 0.5 * 0.5 = 0.75.
    return [onLoading, from](float p) { onLoading(from + p * 0.5f); };
}
}  // namespace

AssetBundlesMono* AssetBundlesMono::main() {
    // Awake is what fills Instance(), so it must have run by the time CreateHost returns.
    if (!Instance()) CreateHost<AssetBundlesMono>("AssetBundlesMono (Singleton)", {.hidden = true, .survivesSceneChanges = true});
    return Instance().Get();
}

void AssetBundlesMono::Awake() {
    // A second instance does not replace the first and, unlike in ASSETBUNDLES, is not destroyed.
    if (!Instance()) Instance().Reset(this);
    gameObject()->DontDestroyOnLoad();
}

void AssetBundlesMono::LoadBundlesAsync(std::vector<std::string> bundleList, bool encrypted, int loadBundleID,
                                        Progress onLoading, Action onComplete) {
    // The lambda gives LoadBundleAsync the shape the queue calls. encrypted is bound once, so a
    // list is either wholly encrypted or wholly plain.
    LoadBundleQueue(std::move(bundleList), loadBundleID,
                    [this, encrypted](const std::string& key, Progress progress, Action done) {
                        LoadBundleAsync(key, encrypted, std::move(progress), std::move(done));
                    },
                    std::move(onLoading), std::move(onComplete));
}

void AssetBundlesMono::LoadBundleAsync(const std::string& bundleKey, bool encrypted, Progress onLoading, Action onComplete) {
    // A loaded bundle completes at once, with no progress call and no timing log. A load still
    // under way is not seen here, so asking again starts a second one.
    if (BundleTables::Loaded(AssetBundles::m_bundles(), bundleKey)) {
        if (onComplete) onComplete();
    } else if (encrypted) {
        DecryptAndLoadBundleAsync(bundleKey, std::move(onLoading), std::move(onComplete));
    } else {
        LoadAsync(Engine::AssetBundle::LoadFromFileAsync(StreamingAssetsFile(bundleKey)), bundleKey, std::move(onLoading),
                  std::move(onComplete));
    }
}

void AssetBundlesMono::LoadAsync(std::shared_ptr<Engine::AssetBundleCreateRequest> request, const std::string& bundleKey,
                                 Progress onLoading, Action onComplete) {
    // The table is a function-local static, so the pointer stays valid however long the routine is
    // suspended.
    StartRoutine(LoadRoutine(std::move(request), bundleKey, std::move(onLoading), std::move(onComplete), &AssetBundles::m_bundles()));
}

void AssetBundlesMono::DecryptAndLoadBundleAsync(const std::string& bundleKey, Progress onLoading, Action onComplete) {
    LogStart("Start Decrypted Bundle");
    // onComplete is copied because both this failure path and the success path hold it; only one
    // of them runs. The failure path never reaches LogEnd, so no total is logged for it.
    Action fail = [bundleKey, onComplete] {
        Engine::Debug::LogWarning("AssetBundle " + bundleKey + " has not been loaded.");
        if (onComplete) onComplete();
    };
    // Decrypted on the request's thread while the file is read, so the main thread only parses.
    auto filter = Cryptography::AES::DecryptingFilter();
    // Without a key there is no filter, and reading the file would be pointless, so the load
    // completes as failed before any request is made.
    if (!filter) {
        fail();
        return;
    }
    const std::string url = localPath() + "/" + bundleKey;
    auto request = Engine::WebRequest::Get(url, kDownloadTimeoutSeconds, Engine::WebRequest::DefaultMaxBytes, std::move(filter));
    StartRoutine(DownloadRoutine(
        std::move(request),
        [this, url, bundleKey, onLoading, onComplete](Engine::WebRequest& done) {
            // The time logged here covers reading and decrypting together, as the filter works
            // during the read.
            LogDuration("Loading url: ");
            // The URL as label: its last element, the key, names the bundle as a plain load would.
            LoadAsync(Engine::AssetBundle::LoadFromMemoryAsync(done.TakeData(), url), bundleKey, Half(onLoading, 0.5f),
                      onComplete);
        },
        Half(onLoading, 0.0f),
        [fail](Engine::WebRequest& failed) {
            // The bytes arrived but did not decrypt: the read itself took its time.
            if (failed.error().starts_with(Cryptography::AES::DecryptErrorPrefix)) LogDuration("Loading url: ");
            fail();
        }));
}

void AssetBundlesMono::DownloadAsync(const std::string& url, Downloaded call, Progress onLoading, Action onFailed) {
    StartRoutine(DownloadRoutine(
        Engine::WebRequest::Get(url, kDownloadTimeoutSeconds),
        [call = std::move(call)](Engine::WebRequest& done) {
            // The bytes are passed by reference for this call only, so the receiver must copy what
            // it wants to keep.
            if (call) call(done.data());
        },
        std::move(onLoading), [onFailed = std::move(onFailed)](Engine::WebRequest&) {
            if (onFailed) onFailed();
        }));
}

// The desktop form; the phone forms ("jar:file://…!/assets", "file://…/Raw") need the application
// data path, which the engine (a desktop platform) does not have.
std::string AssetBundlesMono::localPath() {
    return "file://" + Engine::Application::streamingAssetsPath().string();
}

void AssetBundlesMono::LogStart(const std::string& log) {
    // Both clocks start at the same moment. After a start at 10.0 s, a LogDuration at 11.5 s logs
    // 1.5 and a LogEnd at 13.0 s logs 3.
    startLoadingTime = startTotalTime = Now();
    Engine::Debug::Log("<color=red>" + log + "</color>");
}

void AssetBundlesMono::LogDuration(const std::string& log) {
    Engine::Debug::Log("<color=yellow>" + log + "</color>" + Engine::NumberFormat::FormatN(Now() - startLoadingTime, 1) + " s.");
    // Restarts only the step clock, so the next step is measured from here while the total runs
    // on.
    startLoadingTime = Now();
}

void AssetBundlesMono::LogEnd() {
    // Plain loads make no LogStart, so their total counts from the last one made, or from zero if
    // there was none.
    Engine::Debug::Log("<color=green>Total time: " + Engine::NumberFormat::FormatInvariant(Now() - startTotalTime) +
                       " s.</color>");
    Engine::Debug::Log("-------------------------------");
}

}  // namespace Quarlow::Utils
