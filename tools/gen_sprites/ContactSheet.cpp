/*
 * Renders the listed sprites one after another, fits each into a square cell and pastes it onto
 * one sheet, which is saved as a PNG after the last cell. Write fills the grid row by row and
 * hands each sprite to Resample, so only the sheet and the current sprite need to be in memory.
 */
#include "ContactSheet.hpp"

#include "ImageWriter.hpp"

#include <algorithm>
#include <cmath>

namespace GenSprites {

Canvas ContactSheet::Resample(const Canvas& source, int width, int height) {
    Canvas out(width, height);
    float sx = static_cast<float>(source.Width()) / static_cast<float>(width);
    float sy = static_cast<float>(source.Height()) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int x0 = static_cast<int>(std::floor(static_cast<float>(x) * sx));
            int y0 = static_cast<int>(std::floor(static_cast<float>(y) * sy));
            // The max keeps the block at least one source pixel wide, which turns averaging into
            // pixel repetition when growing. From 64 to 160 pixels sx is 0.4, so x = 3 reads just
            // source column 1.
            int x1 = std::max(x0 + 1, static_cast<int>(std::floor(static_cast<float>(x + 1) * sx)));
            int y1 = std::max(y0 + 1, static_cast<int>(std::floor(static_cast<float>(y + 1) * sy)));
            Canvas::Pixel sum;
            int n = 0;
            for (int yy = y0; yy < std::min(y1, source.Height()); ++yy) {
                for (int xx = x0; xx < std::min(x1, source.Width()); ++xx) {
                    const auto& p = source.At(xx, yy);
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                    sum.a += p.a;
                    ++n;
                }
            }
            // An empty block would divide by zero, so that output pixel keeps its initial value.
            if (n == 0) continue;
            float inv = 1.0f / static_cast<float>(n);
            out.At(x, y) = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
        }
    }
    return out;
}

void ContactSheet::Write(const SpriteCatalog& catalog, const std::vector<std::string>& paths,
                         const std::filesystem::path& file, int cell, int columns) {
    const int pad = 6;
    int count = static_cast<int>(paths.size());
    // Rounds up so a part-filled row gets its space: 9 paths in 8 columns give (9 + 7) / 8 = 2
    // rows. An empty list still yields one row. The column count must be positive.
    int rows = std::max(1, (count + columns - 1) / columns);
    Canvas sheet(columns * (cell + pad) + pad, rows * (cell + pad) + pad);
    sheet.FillAll(Color::Hex(0x303040));
    for (int i = 0; i < count; ++i) {
        int cx = pad + (i % columns) * (cell + pad);
        int cy = pad + (i / columns) * (cell + pad);
        for (int ty = 0; ty < cell; ty += 16)
            for (int tx = 0; tx < cell; tx += 16)
                sheet.Fill(Shape::Box(Rect::FromSize(static_cast<float>(cx + tx), static_cast<float>(cy + ty),
                                                     16, 16)),
                           ((tx + ty) / 16) % 2 ? Color::Hex(0x5A5A6A) : Color::Hex(0x6A6A7A));
        Canvas sprite = catalog.RenderPath(paths[static_cast<std::size_t>(i)]);
        // The smaller ratio fits both sides and keeps the proportions. A 128 by 64 sprite in a 160
        // cell gives k = 1.25, so it becomes 160 by 80 and is centred with 40 pixels above and
        // below.
        float k = std::min(static_cast<float>(cell) / static_cast<float>(sprite.Width()),
                           static_cast<float>(cell) / static_cast<float>(sprite.Height()));
        int w = std::max(1, static_cast<int>(static_cast<float>(sprite.Width()) * k));
        int h = std::max(1, static_cast<int>(static_cast<float>(sprite.Height()) * k));
        sheet.Draw(Resample(sprite, w, h), cx + (cell - w) / 2, cy + (cell - h) / 2);
    }
    ImageWriter::Write(file, ImageWriter::Format::Png, sheet.Width(), sheet.Height(), sheet.ToRgba8(false));
}

} // namespace GenSprites
