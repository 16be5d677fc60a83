/*
 * Turns the argument list into a CommandLine in one pass from left to right, and throws on the
 * first thing it cannot accept. Options with a value take the next argument through a shared
 * lambda, and the seed's text passes a stricter check of its own. The rule that ties two options
 * together waits until the loop is done, so their order does not matter.
 */
#include "CommandLine.hpp"
#include <stdexcept>

namespace {

std::uint64_t ParseSeed(const std::string& text) {
    // stoull alone is too lenient: it would wrap "-1" to a huge seed and read "12x" as 12.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("--seed needs a whole number, got \"" + text + "\"");
    try {
        return std::stoull(text);
    } catch (const std::out_of_range&) {
        throw std::invalid_argument("--seed is out of range: " + text);
    }
}

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw std::invalid_argument(a + " needs a value");
            // Moves i past the value, so the loop does not read it as an option.
            return args[++i];
        };
        if (a == "--headless")
            cl.headless = true;
        else if (a == "--help" || a == "-h")
            cl.help = true;
        else if (a == "--data-dir")
            cl.dataDir = value();
        else if (a == "--assets")
            cl.assetsDir = value();
        else if (a == "--seed")
            cl.seed = ParseSeed(value());
        else if (a == "--script")
            cl.script = value();
        else if (a == "--screenshot")
            cl.screenshot = value();
        else
            throw std::invalid_argument("unknown option " + a);
    }
    if (cl.script && !cl.headless) throw std::invalid_argument("--script needs --headless");
    return cl;
}

const char* CommandLine::Usage() {
    return "usage: brimhold [--headless] [--data-dir DIR] [--assets DIR] [--seed N]\n"
           "                [--script FILE|-] [--screenshot FILE]\n";
}
