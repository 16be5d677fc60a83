/*
 * Collects sprite paths from JSON in two stages: a sorted list of files is built first, then each
 * is parsed and walked recursively, appending to one shared list. While descending, the walk
 * carries the member name, the nearest enclosing id and its row, so a path found deep inside still
 * knows its context. Duplicates are kept, in file and document order.
 */
#include "TableScanner.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

namespace GenSprites {

namespace {

constexpr const char* SpritePrefix = "Sprites/";
constexpr std::size_t MaxFileBytes = 64u * 1024u * 1024u;

// A spelling that is absent or holds a non-integer is passed over, so the next one may still
// supply the id.
std::optional<long> RowId(const nlohmann::ordered_json& object) {
    for (const char* key : {"Id", "id", "ID"}) {
        auto it = object.find(key);
        if (it != object.end() && it->is_number_integer()) return it->get<long>();
    }
    return std::nullopt;
}

void Walk(const nlohmann::ordered_json& node, const std::string& file, const std::string& field,
          std::optional<long> id, const nlohmann::ordered_json* row, std::vector<SpriteRef>& out, int depth) {
    // Limits the recursion; values nested more than 64 levels below the root are ignored.
    if (depth > 64) return;
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (s.rfind(SpritePrefix, 0) == 0 && s.size() > std::char_traits<char>::length(SpritePrefix))
            out.push_back({s, file, field, id, row ? *row : nlohmann::ordered_json()});
        return;
    }
    if (node.is_array()) {
        // Items keep the array's own member name, id and row.
        for (const auto& item : node) Walk(item, file, field, id, row, out, depth + 1);
        return;
    }
    if (node.is_object()) {
        std::optional<long> rowId = RowId(node);
        // Chosen before the id falls back to the inherited one; afterwards an object without its
        // own id would look like a row and replace the outer one.
        const nlohmann::ordered_json* rowNode = rowId ? &node : row;
        if (!rowId) rowId = id;
        for (auto it = node.begin(); it != node.end(); ++it)
            Walk(it.value(), file, it.key(), rowId, rowNode, out, depth + 1);
    }
}

} // namespace

void TableScanner::ScanText(const std::string& text, const std::string& fileStem,
                            std::vector<SpriteRef>& out) {
    // Throws on malformed text before the walk starts, so a broken file adds no references.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    Walk(doc, fileStem, "", std::nullopt, nullptr, out, 0);
}

std::vector<SpriteRef> TableScanner::Scan(const std::filesystem::path& assetsRoot, std::ostream& warnings) {
    std::vector<SpriteRef> refs;
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsRoot, ec)) return refs;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(assetsRoot, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order differs between machines; sorting keeps the warnings and the choices stable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // A failed size lookup yields the largest possible value, so such a file is skipped here
        // too.
        if (std::filesystem::file_size(file, ec) > MaxFileBytes) {
            warnings << "gen_sprites: warning: skipping oversized " << file.string() << "\n";
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        try {
            ScanText(buffer.str(), file.stem().string(), refs);
        } catch (const nlohmann::json::exception& e) {
            warnings << "gen_sprites: warning: " << file.string() << " does not parse (" << e.what() << ")\n";
        }
    }
    return refs;
}

} // namespace GenSprites
