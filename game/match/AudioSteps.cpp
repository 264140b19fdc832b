/*
 * Turns script lines that begin with "expect audio" into checks of the live audio service. The
 * registered factory reads the first word and hands the remaining arguments to a builder, which
 * parses them while the step is being made. The builder gives OnManager a closure that holds the
 * parsed values, and that closure looks at the sources when the step runs. Checks report through a
 * shared "expected ..., found ..." text, to which they add what they saw.
 */
#include "game/match/AudioSteps.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/automation/AutomationRunner.h"
#include "engine/automation/Comparison.h"
#include "engine/automation/StepHelpers.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/match/AudioManager.h"

namespace Quarlow::Projects::Ironhowl::Match {

namespace {

using Engine::StepResult;

// The null test comes first because an empty entry in the list would otherwise match a null clip.
bool Holds(const AudioManager::Clips& clips, const std::shared_ptr<Engine::AudioClip>& clip) {
    return clip && std::find(clips.begin(), clips.end(), clip) != clips.end();
}

// What the music source sounds, in words: "the menu track music_menu_02".
std::string MusicHeard(const AudioManager& manager) {
    const Engine::AudioSource* music = manager.sourceMusic.Get();
    if (!music) return "no music source";
    if (!music->isPlaying()) return "no music";
    // The menu list is tried first, so a clip that is in both lists is described as a menu track.
    const char* list = Holds(manager.clipsMenu, music->clip)   ? "the menu track "
                       : Holds(manager.clipsGame, music->clip) ? "the match track "
                                                               : "the track ";
    return list + (music->clip ? music->clip->name() : std::string("(none)"));
}

// A check of the live instance, told the start of its failure message ("expected ..., found ");
// without an instance the step fails with that start and "no AudioManager".
std::unique_ptr<Engine::Step> OnManager(std::string expected,
                                        std::function<StepResult(const AudioManager&, const std::string&)> check) {
    // Built once with the step, so a check appends just its finding, as in "expected no music,
    // found the match track" followed by the clip's name.
    std::string failure = std::move(expected) + ", found ";
    return Engine::MakeInstantStep([failure = std::move(failure), check = std::move(check)](Engine::StepContext&) {
        // Looked up when the step runs and not when it is built, since the instance may appear or
        // go in between.
        const AudioManager* manager = AudioManager::main();
        if (!manager) return StepResult::Failed(failure + "no AudioManager");
        return check(*manager, failure);
    });
}

std::unique_ptr<Engine::Step> ExpectMusic(Engine::StepArgs& args) {
    static constexpr std::array<std::string_view, 3> kLists = {"menu", "game", "none"};
    // The result is used as an index into kLists: 0 menu, 1 game, 2 none. Reordering the words
    // would change the meaning of the tests below.
    const size_t list = args.Choice("menu, game or none", kLists);
    const char* expected = list == 0 ? "expected a menu track" : list == 1 ? "expected a match track" : "expected no music";
    return OnManager(expected, [list](const AudioManager& manager, const std::string& failure) {
        const Engine::AudioSource* music = manager.sourceMusic.Get();
        const bool playing = music && music->isPlaying();
        // "none" also holds when there is no music source. The other two need a source that is
        // playing and whose clip belongs to the chosen list.
        const bool holds = list == 2 ? !playing
                                     : playing && Holds(list == 0 ? manager.clipsMenu : manager.clipsGame, music->clip);
        return StepResult::Check(holds, failure + MusicHeard(manager));
    });
}

std::unique_ptr<Engine::Step> ExpectSound(Engine::StepArgs& args) {
    static constexpr std::array<std::string_view, 2> kStates = {"silent", "playing"};
    // "silent" comes first in kStates, so index 1 means playing.
    const bool playing = args.Choice("playing or silent", kStates) == 1;
    return OnManager(playing ? "expected an interface sound" : "expected no interface sound",
                     [playing](const AudioManager& manager, const std::string& failure) {
                         const Engine::AudioSource* sound = manager.sourceSound.Get();
                         // Unlike the music check, a missing source fails here even when silence
                         // is expected.
                         if (!sound) return StepResult::Failed(failure + "no sound source");
                         return StepResult::Check(sound->isPlaying() == playing,
                                                  failure + (sound->isPlaying() ? "one playing" : "silence"));
                     });
}

std::unique_ptr<Engine::Step> ExpectVolume(Engine::StepArgs& args) {
    static constexpr std::array<std::string_view, 2> kSources = {"music", "sound"};
    const size_t which = args.Choice("music or sound", kSources);
    // The calls must keep this order, because the script line gives the source, then the
    // comparison, then the number.
    const Engine::Comparison op = Engine::ParseComparison(args, false);
    const float expected = args.Float("a volume");
    const std::string wanted = std::string(kSources[which]) + " volume " +
                               Engine::DescribeExpectation(op, Engine::FormatFloat(expected));
    return OnManager(wanted, [which, op, expected](const AudioManager& manager, const std::string& failure) {
        // Compares the source's own volume, not the preference: a value written with
        // VolumeMusic(float) alone does not show here, while one set with SetMusicVolume does.
        const Engine::AudioSource* source = (which == 0 ? manager.sourceMusic : manager.sourceSound).Get();
        // kSources is static, so the closure can use it without a capture after ExpectVolume has
        // returned.
        if (!source) return StepResult::Failed(failure + "no " + std::string(kSources[which]) + " source");
        return StepResult::Check(Engine::Compare(source->volume, op, expected, 1e-4),
                                 failure + Engine::FormatFloat(source->volume));
    });
}

std::unique_ptr<Engine::Step> ExpectKept() {
    return OnManager("expected one AudioManager kept across scene changes",
                     [](const AudioManager& manager, const std::string& failure) {
                         const size_t live = Engine::World::Get().FindObjectsOfType<AudioManager>(true).size();
                         // The count is settled before the object is examined; with two instances
                         // the message ends in "found 2".
                         if (live != 1) return StepResult::Failed(failure + std::to_string(live));
                         return StepResult::Check(manager.gameObject()->survivesSceneChanges(),
                                                  failure + "one that goes with its scene");
                     });
}

}  // namespace

void RegisterAudioSteps() {
    Engine::AutomationRunner::RegisterStep("expect audio", [](Engine::StepArgs& args) -> std::unique_ptr<Engine::Step> {
        static constexpr std::array<std::string_view, 4> kWhat = {"music", "sound", "volume", "kept"};
        switch (args.Choice("music, sound, volume or kept", kWhat)) {
            case 0: return ExpectMusic(args);
            case 1: return ExpectSound(args);
            case 2: return ExpectVolume(args);
            // Index 3, "kept", lands here. A word added to kWhat needs its own case, or it would
            // run this check too.
            default: return ExpectKept();
        }
    });
}

}  // namespace Quarlow::Projects::Ironhowl::Match
