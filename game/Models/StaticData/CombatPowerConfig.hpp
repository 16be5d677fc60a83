/*
 * Holds the tunable numbers of the combat-power formula, read-only once Parse has filled them; the
 * formula itself is not computed here.
 */
#pragma once
#include "Models/StaticData/ConfigBase.hpp"
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Brimhold {

// Weights of the combat-power formula.
class CombatPowerConfig : public ConfigBase {
public:
    // Parse hands this name to the reader, so it appears in the error text for a bad member.
    static constexpr std::string_view ClassName = "CombatPowerConfig";

    CombatPowerConfig() = default;
    static std::shared_ptr<CombatPowerConfig> Parse(const nlohmann::ordered_json& document);

    float AtkWeight() const { return _atkWeight; }
    float SkillWeight() const { return _skillWeight; }
    float UnitWeight() const { return _unitWeight; }
    float IKWeight() const { return _ikWeight; }
    float DefWeight() const { return _defWeight; }
    float DefConstant() const { return _defConstant; }

    std::vector<std::string> Problems() const override;

private:
    // These defaults apply to members the document leaves out, and taken together they pass
    // Problems.
    float _atkWeight = 1.0f;
    float _skillWeight = 1.0f;
    float _unitWeight = 1.0f;
    float _ikWeight = 4.5f;
    float _defWeight = 1.0f;
    float _defConstant = 100.0f;
};

} // namespace Brimhold
