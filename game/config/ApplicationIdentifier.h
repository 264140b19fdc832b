#pragma once
// An application's identity in the two stores: the Android application id and the store id on
// the other mobile platform. The rate prompt's ApplicationManager names this type as its nested
// ApplicationIdentifier.
#include <string>
#include <utility>

namespace Quarlow::Projects::Ironhowl {

class ApplicationIdentifier {
public:
    ApplicationIdentifier(std::string androidBundleID, std::string iOSAppID)
        : bundleID(std::move(androidBundleID)), iOSAppID(std::move(iOSAppID)) {}

    const std::string& BundleID() const { return bundleID; }
    const std::string& IOSAppID() const { return iOSAppID; }

    std::string bundleID;
    std::string iOSAppID;
};

}  // namespace Quarlow::Projects::Ironhowl
