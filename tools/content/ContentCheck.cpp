// content_check: checks a data set outside the game, or lists the resource paths it names so that
// the art and sound generators can make exactly those files.
#include "Core/Table/Scripts/ContentChecker.hpp"
#include "Core/Table/Scripts/ResourceContentRules.hpp"
#include "platform/Log.hpp"
#include <exception>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

using namespace Brimhold;

namespace {

// Returns the exit status for a wrong command line, 2, which keeps it apart from the 1 of a failed
// check or an exception.
int Usage() {
    std::cerr << "usage: content_check ASSET_DIR\n"
                 "       content_check --list sprites|rigs|sounds|templates ASSET_DIR\n";
    return 2;
}

// Finds the kind whose name plus "s" equals `kindName`, then prints the paths of that kind one to
// a line.
int List(std::string_view kindName, const std::string& root) {
    const ContentSet set(ContentSet::ReadDocuments(root), root);
    std::set<std::string> paths; // each path once, sorted
    // Tells a misspelt kind from one that has no paths: the first gets the usage text and status
    // 2, the second prints nothing and returns 0.
    bool known = false;
    for (auto kind : {ResourceContentRules::Kind::Sprite, ResourceContentRules::Kind::Rig,
                      ResourceContentRules::Kind::Sound, ResourceContentRules::Kind::Template}) {
        if (std::string(ResourceContentRules::KindName(kind)) + "s" != kindName) continue;
        known = true;
        for (const auto& ref : ResourceContentRules::Collect(set))
            if (ref.Type == kind) paths.insert(ref.Path);
    }
    if (!known) return Usage();
    for (const auto& path : paths) std::cout << path << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderr(false);
    try {
        // With `--list` and just one more argument argc is 3, so both tests here lead to the usage
        // text.
        if (argc == 4 && std::string_view(argv[1]) == "--list") return List(argv[2], argv[3]);
        if (argc != 2) return Usage();
        const ContentReport report = ContentChecker::CheckFolder(argv[1]);
        std::cout << report.ToString();
        std::cout << (report.Passed() ? "content check passed\n" : "content check FAILED\n");
        // The status carries the verdict as well, so a script can test it without reading the
        // report.
        return report.Passed() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
