#pragma once
#include "UIs/UIBase.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include <cstdint>

namespace Engine {
class Label;
}

namespace Brimhold::UI {

// Hours and minutes left on two labels (the words around them are the template's); a countdown
// redraws only when the count of whole minutes left changes.
class LocalizedTimer : public UIBase {
public:
    void SetTimer(int hour, int minute);
    void SetTimer(std::int64_t seconds);
    void StartTimer(std::int64_t targetTicks);
    void Stop();

    void SetLabels(Engine::Label* hour, Engine::Label* minute) {
        _LBL_Hour = hour;
        _LBL_Minute = minute;
    }

protected:
    void OnDisable() override { Stop(); }

private:
    Engine::Task<void> CountdownAsync(std::int64_t targetTicks, Engine::CancellationToken token);

    Engine::Label* _LBL_Hour = nullptr;
    Engine::Label* _LBL_Minute = nullptr;
    Engine::CancellationSource _cts;
};

} // namespace Brimhold::UI
