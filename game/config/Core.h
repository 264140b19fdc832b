#pragma once
// The game's fixed configuration, shipped in the built-in resource "Core": legal and social
// texts, content-bundle settings, the project's identity and graphics quality, and the back end.
// The static accessors read the loaded CoreObject and give nullptr while it cannot be loaded.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ApplicationIdentifier.h"
#include "game/config/BackendSettings.h"
#include "game/config/Enums.h"

namespace Quarlow::Projects::Ironhowl {

class Core {
public:
    struct Classes {
        class Legal {
        public:
            const std::string& termsHeader() const { return m_termsHeader; }
            const std::string& termsMessage() const { return m_termsMessage; }
            const std::string& consentHeader() const { return m_consentHeader; }
            const std::string& consentMessage() const { return m_consentMessage; }
            const std::string& urlTerms() const { return m_urlTerms; }
            const std::string& urlPrivacy() const { return m_urlPrivacy; }

            std::string m_termsHeader;
            std::string m_termsMessage;
            std::string m_consentHeader;
            std::string m_consentMessage;
            std::string m_urlTerms;
            std::string m_urlPrivacy;
        };

        class Social {
        public:
            const std::string& rateUsMessage() const { return m_rateUsMessage; }
            const std::string& urlFacebook() const { return m_urlFacebook; }
            const std::string& urlTwitter() const { return m_urlTwitter; }
            const std::string& urlInstagram() const { return m_urlInstagram; }
            const std::string& urlYouTube() const { return m_urlYouTube; }

            std::string m_rateUsMessage;
            std::string m_urlFacebook;
            std::string m_urlTwitter;
            std::string m_urlInstagram;
            std::string m_urlYouTube;
        };

        // Content-bundle settings. The key text and size are secrets: never log them.
        class Bundles {
        public:
            // The choices the editor offers for the key fields and the key size.
            struct BundleIDs {
                static constexpr std::string_view Scenes = "scenes";
                static constexpr std::string_view Cars = "cars";
                static constexpr std::string_view Arenas = "arenas";
                static constexpr std::string_view Extentions = "extentions";
            };
            struct KeySizes {
                static constexpr std::string_view Aes128 = "16";
                static constexpr std::string_view Aes192 = "24";
                static constexpr std::string_view Aes256 = "32";
            };

            Enums::AssetBundleType assetBundle() const { return m_assetBundle; }
            const std::string& keyScenes() const { return m_keyScenes; }
            const std::string& keyCars() const { return m_keyCars; }
            const std::string& keyArenas() const { return m_keyArenas; }
            const std::string& keyExtentions() const { return m_keyExtentions; }
            bool encrypted() const { return m_encrypted; }
            const std::string& key() const { return m_key; }
            // m_keySize as an integer; 0 (with a warning) when it is not decimal digits.
            int keySize() const;
            // A new list: scenes, cars, arenas, extensions.
            std::vector<std::string> collection() const;

            Enums::AssetBundleType m_assetBundle = Enums::AssetBundleType::Real;
            std::string m_keyScenes;
            std::string m_keyCars;
            std::string m_keyArenas;
            std::string m_keyExtentions;
            bool m_encrypted = false;
            std::string m_keySize;
            std::string m_key;
        };

        class Project {
        public:
            bool isAndroid() const { return true; }
            bool isIOS() const { return false; }
            bool isMobile() const { return true; }
            Enums::Platform platform() const { return Enums::Platform::ANDROID; }
            // PAID when the running application is the paid edition (m_androidIDPaid).
            Enums::Version version() const;
            // The running application's id with the other platform's store id of its edition.
            ApplicationIdentifier identifier() const;
            const std::string& urlLiveVersion() const { return m_urlLiveVersionAndroid; }

            // Stores the level under "quality" and applies it to the engine; main thread.
            void QualitySet(int value) const;
            // The stored level; 0 when absent.
            int QualityGet() const;

            // Set by the menu showroom while it has a lens-flare manager, which re-checks its
            // settings after every QualitySet; unset, QualitySet only stores and applies.
            static inline std::function<void()> showroomLensFlareRecheck;

            std::string m_appleIDFree;
            std::string m_appleIDPaid;
            std::string m_urlLiveVersioniOS;
            std::string m_urlLiveVersionAndroid;
            // Android application id of the paid edition.
            std::string m_androidIDPaid;
        };
    };

    // The Core of the loaded "Core" resource; nullptr while it cannot be loaded.
    static Core* main();
    static const Classes::Legal* legal();
    static const Classes::Social* social();
    static const Classes::Bundles* bundles();
    static const Classes::Project* project();
    static BackendSettings* backend();

    Classes::Legal m_legal;
    Classes::Social m_social;
    Classes::Bundles m_bundles;
    Classes::Project m_project;
    BackendSettings m_backend;
};

}  // namespace Quarlow::Projects::Ironhowl
