#pragma once
// A font family for texts: a regular face and optional bold, italic and bold-italic faces (a
// style without its own face draws with the regular one). A font that could not be loaded is
// kept as a placeholder: its texts draw as boxes, and the failure is logged once.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FontFace.h"

namespace Engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Font {
public:
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string name);
    // DejaVu Sans in its four styles, from the resources' fonts folder or the system's.
    static const std::shared_ptr<Font>& Default();

    // Adds the face of another style; false (and a log line, once) when it cannot be loaded.
    bool LoadStyle(FontStyle style, const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    bool isMissing() const { return !faces_[0]; }
    // The face for a style (falling back to the regular face); nullptr for a placeholder font.
    FontFace* Face(FontStyle style) const;

private:
    explicit Font(std::string name) : name_(std::move(name)) {}
    static std::unique_ptr<FontFace> ReadFace(const std::filesystem::path& path);

    std::string name_;
    std::array<std::unique_ptr<FontFace>, 4> faces_;
};

}  // namespace Engine
