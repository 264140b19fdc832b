// Async bundle loads: file reading and checking on one worker thread; the results are published to
// the requests once per frame by a hidden component on the main thread. Entries are decoded later,
// on first use, so a load never pays for content nobody has asked for yet.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/World.h"

namespace Engine {

// Shared by the worker, which fills it, and the main thread, which publishes it.
struct PendingLoad {
    std::string label;
    std::shared_ptr<AssetBundleCreateRequest> request;
    std::atomic<bool> finished{false};
    std::shared_ptr<AssetBundle> bundle;  // written before finished is set
    std::string error;
};

// One thread for every async load, so loads finish in request order and never compete for cores
// with each other.
class BundleLoadWorker {
public:
    static BundleLoadWorker& Get() {
        static BundleLoadWorker worker;
        return worker;
    }

    void Post(std::function<std::unique_ptr<BundleFile>(std::string* error)> open, std::shared_ptr<PendingLoad> load) {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
            jobs_.push_back({std::move(open), std::move(load)});
        }
        wake_.notify_one();
    }

    ~BundleLoadWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    struct Job {
        std::function<std::unique_ptr<BundleFile>(std::string* error)> open;
        std::shared_ptr<PendingLoad> load;
    };

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            Execute(job);
        }
    }

    static void Execute(Job& job) {
        PendingLoad& load = *job.load;
        try {
            if (auto file = job.open(&load.error))
                load.bundle = std::make_shared<AssetBundle>(AssetBundle::PassKey{}, std::move(file));
        } catch (const std::exception& e) {
            load.bundle.reset();
            load.error = "bundle " + load.label + ": " + e.what();
        }
        job.open = nullptr;
        load.finished.store(true, std::memory_order_release);
        load.finished.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::thread thread_;
    bool stop_ = false;
};

// Hidden, survives scene changes, and sleeps (disabled) while no load is pending.
class BundleLoadPump final : public Component {
public:
    const char* TypeName() const override { return "BundleLoadPump"; }

    static bool Add(std::shared_ptr<PendingLoad> load) {
        static Ref<BundleLoadPump> pump;  // empties when its world ends
        if (!pump) {
            if (!World::Current()) return false;
            GameObject* host = GameObject::Create("AssetBundleLoads");
            host->SetHidden(true);
            host->DontDestroyOnLoad();
            pump.Reset(host->AddComponent<BundleLoadPump>());
        }
        pump->pending_.push_back(std::move(load));
        pump->SetEnabled(true);
        return true;
    }

    void Update() override {
        // On the virtual clock a frame takes no real time, so a load would pass any amount of game
        // time; waiting for the worker there makes loads take one frame and runs repeatable.
        const Runtime* runtime = Runtime::Current();
        if (runtime && runtime->options().virtualClock)
            for (const auto& load : pending_) load->finished.wait(false, std::memory_order_acquire);
        std::erase_if(pending_, [](const std::shared_ptr<PendingLoad>& load) { return Publish(*load); });
        if (pending_.empty()) SetEnabled(false);
    }

private:
    // true once the load is done and its request says so.
    static bool Publish(PendingLoad& load) {
        if (!load.finished.load(std::memory_order_acquire)) return false;
        AssetBundleCreateRequest& request = *load.request;
        if (!load.bundle) Debug::LogWarning(load.error);
        else if (AssetBundle::Register(load.bundle)) request.assetBundle = std::move(load.bundle);
        load.bundle.reset();
        request.progress = 1.0f;
        request.isDone = true;
        return true;
    }

    std::vector<std::shared_ptr<PendingLoad>> pending_;
};

namespace {
std::shared_ptr<AssetBundleCreateRequest> StartLoad(std::string label,
                                                    std::function<std::unique_ptr<BundleFile>(std::string*)> open) {
    auto load = std::make_shared<PendingLoad>();
    load->label = std::move(label);
    load->request = std::make_shared<AssetBundleCreateRequest>();
    auto request = load->request;
    if (!BundleLoadPump::Add(load)) {
        Debug::LogWarning("bundle " + load->label + ": an async load needs a running Runtime");
        request->isDone = true;
        request->progress = 1.0f;
        return request;
    }
    BundleLoadWorker::Get().Post(std::move(open), std::move(load));
    return request;
}
}  // namespace

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path) {
    return StartLoad(path, [path](std::string* error) { return BundleFile::Open(path, error); });
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes, std::string label) {
    auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return StartLoad(label, [shared, label](std::string* error) { return BundleFile::FromMemory(std::move(*shared), label, error); });
}

}  // namespace Engine
