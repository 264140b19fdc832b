// Scenes and templates name the audio components and fill their fields by name.
#include "AudioTestSupport.h"

namespace Engine::Testing {
namespace {

using AudioContent = SilentAudioTest;

TEST_F(AudioContent, SourceFieldsAndClipReferencesComeFromDocuments) {
    RegisterAudioTypes();
    const TypeInfo* type = Registry::Find("AudioSource");
    ASSERT_TRUE(type);
    ASSERT_TRUE(Registry::Find("AudioListener"));

    GameObject* go = GameObject::Create("music");
    // Holds back the component's awakening until EndBatch; otherwise playOnAwake would act before
    // the clip was read.
    World::Get().BeginBatch();
    Component* component = type->AddTo(*go);
    const auto track = ToneClip(3.0f);
    LoadReport report("test scene");
    ReadContext context(report);
    // Takes the place of a document's asset lookup and must be set before ReadFields. It answers
    // for one path, so a mangled reference would yield null and fail the clip check below.
    context.resolveAsset = [&](std::string_view path) -> std::shared_ptr<Asset> {
        return path == "sounds/music_menu_01.wav" ? track : nullptr;
    };
    // Works on type-erased data: the TypeInfo supplies both the field list and the address of its
    // object inside the component.
    Registry::ReadFields(*type, type->AddressIn(*component), nlohmann::json::parse(R"({
        "clip": "sounds/music_menu_01.wav", "volume": 0.4, "loop": true, "spatialBlend": 1,
        "minDistance": 0, "priority": 10, "ignoreListenerPause": true})"), context);
    World::Get().EndBatch();

    auto* source = dynamic_cast<AudioSource*>(component);
    ASSERT_TRUE(source);
    EXPECT_EQ(report.warningCount(), 0u);
    // Pointer equality shows that the field holds the very clip the resolver returned.
    EXPECT_EQ(source->clip, track);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->minDistance, 0.0f);
    EXPECT_EQ(source->priority, 10);
    EXPECT_TRUE(source->ignoreListenerPause);
    EXPECT_TRUE(source->isPlaying());  // playOnAwake, once the fields are in
}

}  // namespace
}  // namespace Engine::Testing
