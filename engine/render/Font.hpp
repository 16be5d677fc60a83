#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

namespace Engine {

// A TrueType face (regular and bold files) opened lazily at each pixel size and outline width
// that text asks for. The default face is NanumGothic, which covers Hangul.
class Font {
public:
    struct Files {
        std::filesystem::path regular;
        std::filesystem::path bold; // may be empty: bold is then synthesised from the regular face
    };

    struct Metrics {
        int ascent = 0;   // pixels above the baseline
        int lineSkip = 0; // distance between baselines
    };

    // NanumGothic from fonts-nanum, else whatever fontconfig offers for it (with a warning).
    // Throws std::runtime_error saying what to install when there is no usable font.
    static Files FindDefault();

    // Throws std::runtime_error naming the file when the regular face cannot be opened.
    explicit Font(Files files);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Files& GetFiles() const;
    // Width in pixels of UTF-8 text on one line.
    int Measure(std::string_view utf8, int pixelSize, bool bold);
    Metrics GetMetrics(int pixelSize, bool bold);
    // The open face for the text rasteriser (a TTF_Font*); never null. Valid until the next call
    // that opens a new size, which may close old ones.
    void* Handle(int pixelSize, bool bold, int outline);

    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
