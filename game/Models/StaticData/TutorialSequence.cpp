/*
 * Turns the tutorial's JSON document into a shared list of steps and checks that list in a
 * separate pass. Parse reads the steps in document order and hands the reader the default of each
 * field. Problems then reports steps that are readable but unusable, as text with their index, and
 * changes nothing.
 */
#include "Models/StaticData/TutorialSequence.hpp"
#include "Models/StaticData/ConfigReader.hpp"
#include <string>

namespace Brimhold {

std::shared_ptr<TutorialSequence> TutorialSequence::Parse(const nlohmann::ordered_json& document) {
    const ConfigReader reader(document, std::string(ClassName));
    auto config = std::make_shared<TutorialSequence>();
    const auto steps = document.find("Steps");
    if (steps == document.end()) return config;
    // A missing key gives an empty tutorial, while a value that is not an array is reported.
    if (!steps->is_array()) reader.Fail("Steps", "is not a list");
    for (std::size_t i = 0; i < steps->size(); ++i) {
        // The index becomes part of the reader's name, so the third step is
        // "TutorialSequence.Steps[2]".
        const ConfigReader step((*steps)[i], std::string(ClassName) + ".Steps[" + std::to_string(i) + "]");
        TutorialStep parsed;
        parsed.Anchor = step.Enum("Anchor", parsed.Anchor);
        parsed.Gate = step.Enum("Gate", parsed.Gate);
        parsed.Signal = step.Enum("Signal", parsed.Signal);
        parsed.Dim = step.Bool("Dim", parsed.Dim);
        config->_steps.push_back(parsed);
    }
    return config;
}

std::vector<std::string> TutorialSequence::Problems() const {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        const TutorialStep& step = _steps[i];
        if (step.Gate == Enums::ETutorialGate::Signal && step.Signal == Enums::ETutorialSignal::None)
            problems.push_back("Steps[" + std::to_string(i) + "] waits for a signal but names none");
        // Checked apart from the gate, so one step can add two problems.
        if (step.Anchor == Enums::ETutorialAnchor::None)
            problems.push_back("Steps[" + std::to_string(i) + "] points at no button");
    }
    return problems;
}

} // namespace Brimhold
