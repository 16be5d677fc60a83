// Paints every sprite of the game into an asset folder, deterministically:
//   gen_sprites <assets-dir> [--tables <source-assets>] [--only <regex>] [--sheet <file.png>] [--cell <px>] [--threads <n>] [--list]
// --tables names the folder whose JSON files may name more sprite paths; each of them gets a picture.
// --only paints only the paths matching the regular expression; --sheet also writes a contact sheet of what was painted.
#include "ContactSheet.hpp"
#include "SpriteCatalog.hpp"
#include "SpriteSet.hpp"
#include "TableScanner.hpp"

#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the command line asked for. Threads 0 means no choice was made and main picks a number; Out
// may be empty only when List is set.
struct Options {
    std::filesystem::path Out;
    std::optional<std::filesystem::path> Tables;
    std::string Only;
    std::optional<std::filesystem::path> Sheet;
    unsigned Threads = 0;
    int Cell = 160;
    bool List = false;
};

// Gives nullopt for anything it can't use, and main then prints the usage. An option missing its
// value fails its own test, can't pass as a folder because of its leading dash, and so reaches the
// last branch, as does a second folder.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--tables" && hasValue) {
            o.Tables = args[++i];
        } else if (a == "--only" && hasValue) {
            o.Only = args[++i];
        } else if (a == "--sheet" && hasValue) {
            o.Sheet = args[++i];
        } else if (a == "--threads" && hasValue) {
            const std::string& v = args[++i];
            unsigned n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole text must be a number, so "8x" fails although its start parses. Zero is
            // refused because it stands for "not given" in Options.
            if (ec != std::errc() || end != v.data() + v.size() || n == 0 || n > 64) return std::nullopt;
            o.Threads = n;
        } else if (a == "--cell" && hasValue) {
            const std::string& v = args[++i];
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.Cell);
            if (ec != std::errc() || end != v.data() + v.size() || o.Cell < 16 || o.Cell > 1024)
                return std::nullopt;
        } else if (a == "--list") {
            o.List = true;
        } else if (!a.empty() && a[0] != '-' && o.Out.empty()) {
            o.Out = a;
        } else {
            return std::nullopt;
        }
    }
    // Listing writes no files, so it alone works without a folder.
    if (o.Out.empty() && !o.List) return std::nullopt;
    return o;
}

} // namespace

// Scans, builds, filters, then lists or writes. Returns 0 on success, 1 when a sprite fails or an
// exception arrives, and 2 for a bad command line.
int main(int argc, char** argv) {
    std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::cerr << "usage: gen_sprites <assets-dir> [--tables <source-assets>] [--only <regex>] [--sheet "
                     "<file.png>]"
                     " [--cell <px>] [--threads <n>] [--list]\n";
        return 2;
    }
    try {
        std::vector<GenSprites::SpriteRef> refs;
        // Without --tables refs stays empty and the catalog is built from no table references.
        if (options->Tables) refs = GenSprites::TableScanner::Scan(*options->Tables, std::cerr);
        GenSprites::SpriteCatalog all = GenSprites::SpriteSet::Build(refs, std::cerr);
        GenSprites::SpriteCatalog chosen = options->Only.empty() ? all : all.Filtered(options->Only);
        // Returns before anything is written, so --sheet has no effect together with --list.
        if (options->List) {
            for (const std::string& path : chosen.Paths()) std::cout << path << "\n";
            return 0;
        }
        // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
        unsigned threads =
            options->Threads ? options->Threads : std::max(1u, std::thread::hardware_concurrency());
        int failed = chosen.WriteAll(options->Out, threads, std::cerr);
        // Comes before the failure check, so a run with failed sprites still attempts its sheet.
        // Cells over 200 pixels change the last argument from 8 to 4.
        if (options->Sheet)
            GenSprites::ContactSheet::Write(chosen, chosen.Paths(), *options->Sheet, options->Cell,
                                            options->Cell > 200 ? 4 : 8);
        if (failed > 0) {
            std::cerr << "gen_sprites: " << failed << " sprites failed\n";
            return 1;
        }
        std::cout << "gen_sprites: wrote " << chosen.Size() << " sprites to " << options->Out.string()
                  << "\n";
    } catch (const std::exception& e) {
        std::cerr << "gen_sprites: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
