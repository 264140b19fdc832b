#pragma once
// The host of the bundle store's routines (loads, decryption, downloads) and its timing log. One
// instance, main, made on first use on a hidden object that survives scene changes.
//
// Every load completes: a bundle that cannot be read, decrypted or parsed is left absent (or
// empty) after a warning, and onComplete still runs, so no caller waits for ever.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/runtime/Component.h"
#include "game/content/BundleLoading.h"

namespace Quarlow::Utils {

class AssetBundlesMono final : public Engine::Component {
public:
    using Downloaded = std::function<void(const std::vector<uint8_t>& bytes)>;

    // Seconds of real time since start: at the last LogStart, and at the last LogStart or LogDuration.
    static inline float startTotalTime = 0.0f;
    static inline float startLoadingTime = 0.0f;

    static AssetBundlesMono* main();

    void LoadBundlesAsync(std::vector<std::string> bundleList, bool encrypted, int loadBundleID, Progress onLoading,
                          Action onComplete);
    void LoadBundleAsync(const std::string& bundleKey, bool encrypted, Progress onLoading, Action onComplete);
    // Follows the request, stores its bundle (or an empty entry) under bundleKey, then
    // onComplete and LogEnd.
    void LoadAsync(std::shared_ptr<Engine::AssetBundleCreateRequest> request, const std::string& bundleKey,
                   Progress onLoading, Action onComplete);
    // Reads localPath/bundleKey (progress 0..0.5), decrypts it and loads the bundle from memory
    // (0.5..1). A key that is not set, a failed read or a failed decryption leaves the bundle
    // absent and completes after the warnings.
    void DecryptAndLoadBundleAsync(const std::string& bundleKey, Progress onLoading, Action onComplete);
    // GET with a 2-second time-out. On success call(bytes); on failure the request's error as a
    // warning, then onFailed.
    void DownloadAsync(const std::string& url, Downloaded call, Progress onLoading, Action onFailed = nullptr);

    // The streaming-assets folder as a URL.
    static std::string localPath();

    // Timing log, with colour mark-up.
    static void LogStart(const std::string& log);
    static void LogDuration(const std::string& log);
    static void LogEnd();

    void Awake() override;
    const char* TypeName() const override { return "AssetBundlesMono"; }
};

}  // namespace Quarlow::Utils
