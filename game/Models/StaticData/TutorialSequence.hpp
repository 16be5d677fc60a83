#pragma once
#include "Models/StaticData/ConfigBase.hpp"
#include "Models/StaticData/TutorialStep.hpp"
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace Brimhold {

// The steps of the first-start tutorial, in order ("Config/TutorialSequence": {"Steps": [...]}).
class TutorialSequence : public ConfigBase {
public:
    static constexpr std::string_view ClassName = "TutorialSequence";

    TutorialSequence() = default;
    explicit TutorialSequence(std::vector<TutorialStep> steps) : _steps(std::move(steps)) {}
    static std::shared_ptr<TutorialSequence> Parse(const nlohmann::ordered_json& document);

    const std::vector<TutorialStep>& Steps() const { return _steps; }

    // A signal step must name a signal, or it could never be passed.
    std::vector<std::string> Problems() const override;

private:
    std::vector<TutorialStep> _steps;
};

} // namespace Brimhold
