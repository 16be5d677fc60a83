/*
 * Gives the headless driver the game's own script commands and one check for monkey runs. Each
 * command splits its argument text into words, insists on an exact count and throws
 * std::runtime_error on bad arguments; the two expect commands throw it too when the comparison
 * fails. wait-stage and expect-currency ask the live systems, while expect-save reads the file on
 * disk and so sees only what has already been written.
 */
#include "Core/ScriptCommands.hpp"
#include "Common/Enums/ECurrencyType.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "headless/HeadlessDriver.hpp"
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brimhold {

namespace {

// Splits on whitespace and knows no quotes, so one argument cannot hold a space: two words meant
// as one value make the count wrong and the command throws.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

double Number(const std::string& text, const std::string& what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12" passes and "12x" throws with end
    // left on the x. Empty text needs its own test, because end then already points at the
    // terminator.
    if (text.empty() || *end != '\0') throw std::runtime_error(what + " is not a number: \"" + text + "\"");
    return value;
}

bool Compare(double actual, const std::string& op, double expected) {
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "<") return actual < expected;
    if (op == "<=") return actual <= expected;
    if (op == ">") return actual > expected;
    if (op == ">=") return actual >= expected;
    throw std::runtime_error("unknown comparison \"" + op + "\"");
}

// Used for messages only. The stream keeps its default six significant digits, so 1234567 is shown
// as 1.23457e+06, while Compare works on the full value.
std::string Show(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void WaitStage(Engine::HeadlessDriver& driver, const std::string& args) {
    const auto words = Words(args);
    if (words.size() != 2) throw std::runtime_error("wait-stage needs a level and seconds");
    const int level = static_cast<int>(Number(words[0], "the level"));
    // The test is "at least", so a level that was already reached or passed also satisfies the
    // wait. The level is captured by value; a fraction was cut off above, so "2.9" waits for 2.
    driver.WaitUntil([level] { return SystemRegistry::Get<StageSystem>().Level() >= level; },
                     Number(words[1], "the seconds"), "stage " + words[0]);
}

void ExpectCurrency(const std::string& args) {
    const auto words = Words(args);
    if (words.size() != 3)
        throw std::runtime_error("expect-currency needs a currency, a comparison and a number");
    Enums::ECurrencyType type{};
    if (!Enums::TryParse(words[0], type)) throw std::runtime_error("no currency \"" + words[0] + "\"");
    const double held = SystemRegistry::Get<CurrencySystem>().Get(type);
    if (!Compare(held, words[1], Number(words[2], "the amount")))
        throw std::runtime_error(words[0] + " is " + Show(held) + ", expected " + words[1] + " " + words[2]);
}

nlohmann::json ReadSaveValue(const std::string& key, const std::string& pointer) {
    const auto file = SaveLoadSystem::DataRoot() / "SaveData" / (key + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("no save file " + file.string());
    // With exceptions turned off, broken JSON comes back as a discarded value, which lets the
    // error below name the file.
    const auto document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) throw std::runtime_error(file.string() + " is not JSON");
    // The pointer must start with a slash, as in "/Level"; otherwise this constructor throws.
    const nlohmann::json::json_pointer at(pointer);
    if (!document.contains(at)) throw std::runtime_error(key + " has no " + pointer);
    return document.at(at);
}

void ExpectSave(const std::string& args) {
    const auto words = Words(args);
    if (words.size() != 4)
        throw std::runtime_error("expect-save needs a key, a pointer, a comparison and a value");
    const nlohmann::json value = ReadSaveValue(words[0], words[1]);
    const std::string& op = words[2];
    bool ok = false;
    if (value.is_number()) {
        ok = Compare(value.get<double>(), op, Number(words[3], "the value"));
    } else {
        // Strings are compared without their quotes; other values use their JSON text, so a
        // boolean matches the word true or false.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        if (op != "==" && op != "!=")
            throw std::runtime_error(words[1] + " is not a number: " + value.dump());
        // Equal text must pass for == and differing text for !=. With "a" against "b" and !=, both
        // sides are false, so the result is true.
        ok = (text == words[3]) == (op == "==");
    }
    if (!ok)
        throw std::runtime_error(words[0] + words[1] + " is " + value.dump() + ", expected " + op + " " +
                                 words[3]);
}

// A random run must never leave the wallet below zero, even for a frame between two actions.
std::optional<std::string> NegativeCurrency() {
    // Returns the first currency found below zero as the failure text; an empty result means the
    // wallet is fine.
    const auto& wallet = SystemRegistry::Get<CurrencySystem>();
    for (const auto& entry : Enums::EnumEntries(Enums::ECurrencyType{})) {
        if (const auto held = wallet.Get(entry.Value); held < 0)
            return std::string(entry.Name) + " is " + std::to_string(held);
    }
    return std::nullopt;
}

} // namespace

void ScriptCommands::Install(Engine::HeadlessDriver& driver) {
    // The handler keeps a reference to the driver, so it must not run after the driver is gone.
    driver.AddCommand("wait-stage", [&driver](const std::string& args) { WaitStage(driver, args); });
    driver.AddCommand("expect-currency", ExpectCurrency);
    driver.AddCommand("expect-save", ExpectSave);
    driver.AddMonkeyCheck(NegativeCurrency);
}

} // namespace Brimhold
