#pragma once
#include "Common/Enums/ELanguageType.hpp"
#include "core/Event.hpp"
#include "core/Vec2.hpp"
#include "scene/Component.hpp"
#include <string>
#include <vector>

namespace Engine {
class Label;
}

namespace Brimhold::UI {

// Shows a text key with "{0}", "{1}"... parameters on a label, following the current language.
class Localizer : public Engine::Component {
public:
    struct FontSizeCustomer {
        ELanguageType Language = ELanguageType::ko;
        int Size = 0;
    };

    // The label the text goes to; the node's own Label when none is set.
    void SetTarget(Engine::Label* label) { _text = label; }
    void SetAutoLocalize(bool autoLocalize) { _autoLocalize = autoLocalize; }
    void AddSize(FontSizeCustomer size) { _sizes.push_back(size); }

    void SetLKey(std::string lkey, std::vector<std::string> params = {});
    void SetColor(Engine::Color color);
    void SetSize(float size);
    void SetLanguage(ELanguageType lang);

    const std::string& LKey() const { return _lkey; }
    const std::vector<std::string>& Params() const { return _params; }
    // Step 2 of the redraw on its own: parameters replace their placeholders one after another.
    static std::string Format(std::string text, const std::vector<std::string>& params);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText();
    Engine::Label* Target();

    bool _autoLocalize = true;
    ELanguageType _language = ELanguageType::ko;
    std::string _lkey;
    Engine::Label* _text = nullptr;
    std::vector<FontSizeCustomer> _sizes;
    std::vector<std::string> _params;
    Engine::Event<ELanguageType>::Token _subscription = 0;
};

} // namespace Brimhold::UI
