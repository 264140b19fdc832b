/*
 * Loads a family of faces into slots indexed by FontStyle, with the regular face in slot 0. Files
 * go through ReadFace and memory through FromBytes; a face that fails is reported and left null,
 * and Face then falls back to slot 0.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#include "engine/runtime/Application.h"
#include "engine/render/BuiltinAssets.h"

namespace Engine {
namespace {

std::filesystem::path FindDefaultFontFile(const std::string& file) {
    const std::filesystem::path folders[] = {
        Application::streamingAssetsPath() / "resources" / "fonts",
        "/usr/share/fonts/truetype/dejavu",
    };
    // Folders are tried in order, so a streaming-assets copy wins over the system's. The
    // error_code overload treats an unreadable folder as a miss where the other one would throw.
    for (const auto& folder : folders)
        if (std::error_code ec; std::filesystem::is_regular_file(folder / file, ec)) return folder / file;
    return file;  // not found: Load reports it
}

}  // namespace

std::unique_ptr<FontFace> Font::ReadFace(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::unique_ptr<FontFace> face;
    if (in) face = FontFace::FromBytes({std::istreambuf_iterator<char>(in), {}}, path.filename().string());
    // Reached with a null face both when the file did not open and when its bytes did not parse.
    if (!face) BuiltinAssets::ReportMissing("font", path.string());  // once; its text draws as boxes
    return face;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::shared_ptr<Font> font(new Font(path.stem().string()));
    font->faces_[0] = ReadFace(path);
    return font;
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    std::shared_ptr<Font> font(new Font(name));
    font->faces_[0] = FontFace::FromBytes(std::move(bytes), name);
    if (!font->faces_[0]) BuiltinAssets::ReportMissing("font", name);
    return font;
}

bool Font::LoadStyle(FontStyle style, const std::filesystem::path& path) {
    // The slot is overwritten even on failure, so a failed reload drops the style's previous face.
    faces_[static_cast<size_t>(style)] = ReadFace(path);
    return faces_[static_cast<size_t>(style)] != nullptr;
}

FontFace* Font::Face(FontStyle style) const {
    const auto& face = faces_[static_cast<size_t>(style)];
    return face ? face.get() : faces_[0].get();
}

const std::shared_ptr<Font>& Font::Default() {
    // Built once, on the first call; a placeholder result is kept as well and not retried.
    static const std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> f = Load(FindDefaultFontFile("DejaVuSans.ttf"));
        // Without a regular face the other styles are not even looked for.
        if (!f->isMissing()) {
            f->LoadStyle(FontStyle::Bold, FindDefaultFontFile("DejaVuSans-Bold.ttf"));
            f->LoadStyle(FontStyle::Italic, FindDefaultFontFile("DejaVuSans-Oblique.ttf"));
            f->LoadStyle(FontStyle::BoldAndItalic, FindDefaultFontFile("DejaVuSans-BoldOblique.ttf"));
        }
        return f;
    }();
    return font;
}

}  // namespace Engine
