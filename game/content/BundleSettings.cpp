/*
 * Asks Core for the bundle block on every call, so the fallback serves only while Core returns
 * null.
 */
#include "game/content/BundleSettings.h"

namespace Quarlow::Utils {

using Projects::Ironhowl::Core;

const Core::Classes::Bundles& BundleSettings() {
    // Static, so the returned reference stays valid after the call.
    static const Core::Classes::Bundles empty = [] {
        Core::Classes::Bundles block;
        block.m_keySize = "0";
        return block;
    }();
    const Core::Classes::Bundles* bundles = Core::bundles();
    return bundles ? *bundles : empty;
}

bool IsVirtualBundles() { return BundleSettings().assetBundle() == Projects::Ironhowl::Enums::AssetBundleType::Virtual; }

}  // namespace Quarlow::Utils
