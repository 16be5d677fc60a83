#pragma once
#include "InGame/Battle/EntityHandle.hpp"

namespace Brimhold {

class BattleController;
class EnemyEntity;

// The camera's zoom on a boss as a model timer of unscaled time (zoom, then hold). With intro
// attacks the boss also stands frozen and plays two attacks; the intro ends early when the boss
// dies or leaves. The settings are the battle world's scene fields.
class BattleBossFocus {
public:
    explicit BattleBossFocus(BattleController& ctx) : _ctx(ctx) {}

    void Play(EnemyEntity& boss, bool playIntroAttacks);
    void Advance(float unscaledDt);
    // The boss its intro keeps frozen; unset when none.
    EntityHandle IntroEnemy() const { return _introEnemy; }

private:
    void End();

    BattleController& _ctx;
    bool _active = false;
    bool _intro = false;
    EntityHandle _boss;
    float _elapsed = 0.0f;
    int _attacks = 0;
    EntityHandle _introEnemy;
};

} // namespace Brimhold
