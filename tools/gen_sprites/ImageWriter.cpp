/*
 * Saves an RGBA pixel buffer as PNG or JPEG. The first Write picks the format from size and
 * opacity, hands over to the second, and then deletes the sibling file of the other format. The
 * second Write checks the buffer, saves under a temporary name and renames the result into place.
 * Failures to save surface as exceptions.
 */
#include "ImageWriter.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace GenSprites {

namespace {

// Frees the SDL surface on every exit path, including the throws. The pixels stay with the
// caller's vector, because the surface merely wraps them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The thread id hash keeps threads apart, and staying in the target's folder lets the final step
// be a plain rename.
std::filesystem::path TempName(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    return temp;
}

} // namespace

ImageWriter::Format ImageWriter::Choose(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The product is taken in 64 bits to avoid int overflow. The limit is 262144 pixels, so a 512
    // by 160 picture (81920) is PNG without scanning its alpha.
    if (static_cast<std::int64_t>(width) * height < JpegMinPixels) return Format::Png;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return Format::Png;
    return Format::Jpeg;
}

const char* ImageWriter::Extension(Format format) { return format == Format::Jpeg ? ".jpg" : ".png"; }

std::filesystem::path ImageWriter::Write(const std::filesystem::path& base, int width, int height,
                                         const std::vector<std::uint8_t>& rgba) {
    const Format format = Choose(width, height, rgba);
    std::filesystem::path file = base;
    file += Extension(format);
    Write(file, format, width, height, rgba);
    std::filesystem::path other = base;
    other += Extension(format == Format::Jpeg ? Format::Png : Format::Jpeg);
    // Reached only after a successful save, since Write throws otherwise. The error code keeps a
    // missing sibling from raising an exception.
    std::error_code ec;
    std::filesystem::remove(other, ec);
    return file;
}

void ImageWriter::Write(const std::filesystem::path& file, Format format, int width, int height,
                        const std::vector<std::uint8_t>& rgba) {
    // Four bytes per pixel: a 2 by 2 image needs exactly 16. The sign checks come first because
    // the product is unsigned.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("image size does not match its pixels");
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot wrap the pixels: ") + SDL_GetError());
    const std::filesystem::path temp = TempName(file);
    const int result = format == Format::Jpeg ? IMG_SaveJPG(surface.get(), temp.string().c_str(), JpegQuality)
                                              : IMG_SavePNG(surface.get(), temp.string().c_str());
    if (result != 0) {
        // Cleanup errors are swallowed so that the save error is the one reported.
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    }
    std::filesystem::rename(temp, file);
}

} // namespace GenSprites
