#include "render/Font.hpp"
#include "platform/Log.hpp"
#include <SDL_ttf.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace Engine {

namespace {

constexpr const char* kNanumDir = "/usr/share/fonts/truetype/nanum/";
// More open faces than a game needs; beyond this the oldest are closed.
constexpr std::size_t kMaxOpenFaces = 48;

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Asks fontconfig for a file; the pattern is ours, never outside input.
std::filesystem::path FcMatch(const char* pattern) {
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::array<char, 512> buffer{};
    std::string out;
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return IsFile(out) ? std::filesystem::path(out) : std::filesystem::path();
}

} // namespace

struct Font::Impl {
    using Key = std::tuple<int, bool, int>;
    struct Face {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };

    Files files;
    std::map<Key, Face> faces;
    std::uint64_t uses = 0;

    ~Impl() {
        for (auto& [key, face] : faces) TTF_CloseFont(face.font);
        faces.clear();
        TTF_Quit();
    }

    TTF_Font* Get(int size, bool bold, int outline) {
        size = std::clamp(size, MinPixelSize, MaxPixelSize);
        outline = std::clamp(outline, 0, size);
        const Key key{size, bold, outline};
        if (auto it = faces.find(key); it != faces.end()) {
            it->second.lastUse = ++uses;
            return it->second.font;
        }
        if (faces.size() >= kMaxOpenFaces) CloseOldest();
        TTF_Font* font = Open(size, bold);
        TTF_SetFontOutline(font, outline);
        faces[key] = {font, ++uses};
        return font;
    }

    TTF_Font* Open(int size, bool bold) {
        const bool boldFile = bold && !files.bold.empty();
        const auto& path = boldFile ? files.bold : files.regular;
        TTF_Font* font = TTF_OpenFont(path.string().c_str(), size);
        if (!font) throw std::runtime_error("Cannot open font '" + path.string() + "': " + TTF_GetError());
        if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        // The font's own hints. Light hinting runs FreeType's auto-hinter, which first surveys the
        // whole Hangul character map for every face it opens (each size and outline is a face):
        // about 1 ms per face, which made text the largest part of the first "InGame" frame.
        TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
        return font;
    }

    void CloseOldest() {
        auto oldest = std::min_element(faces.begin(), faces.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        faces.erase(oldest);
    }
};

Font::Files Font::FindDefault() {
    Files files{std::filesystem::path(kNanumDir) / "NanumGothic.ttf",
                std::filesystem::path(kNanumDir) / "NanumGothicBold.ttf"};
    if (!IsFile(files.regular)) {
        files.regular = FcMatch("NanumGothic:lang=ko");
        files.bold = FcMatch("NanumGothic:style=Bold:lang=ko");
        if (files.regular.empty())
            throw std::runtime_error(
                "No font for text: NanumGothic is missing (install the Debian package fonts-nanum)");
        Log::Warning("NanumGothic is not in " + std::string(kNanumDir) + "; using " + files.regular.string());
    }
    if (!IsFile(files.bold)) files.bold.clear();
    return files;
}

Font::Font(Files files) {
    // TTF_Init counts its users, so every Font pairs it with the TTF_Quit in ~Impl.
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("Cannot start the font engine: ") + TTF_GetError());
    _impl = std::make_unique<Impl>();
    _impl->files = std::move(files);
    _impl->Get(16, false, 0); // fail now, with the file's name, rather than at the first label
}

Font::~Font() = default;

const Font::Files& Font::GetFiles() const { return _impl->files; }

int Font::Measure(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0;
    int w = 0;
    int h = 0;
    const std::string text(utf8);
    if (TTF_SizeUTF8(_impl->Get(pixelSize, bold, 0), text.c_str(), &w, &h) != 0) return 0;
    return w;
}

Font::Metrics Font::GetMetrics(int pixelSize, bool bold) {
    TTF_Font* font = _impl->Get(pixelSize, bold, 0);
    return {TTF_FontAscent(font), TTF_FontLineSkip(font)};
}

void* Font::Handle(int pixelSize, bool bold, int outline) { return _impl->Get(pixelSize, bold, outline); }

} // namespace Engine
