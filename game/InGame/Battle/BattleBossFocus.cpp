/*
 * Times one boss close-up: Play stores a handle to the boss and asks the presenter to zoom,
 * Advance counts unscaled seconds, and End lets the camera go. The boss is resolved again on each
 * active Advance, so one that has left the field gives null instead of a stale pointer.
 */
#include "InGame/Battle/BattleBossFocus.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleRig.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/IBattlePresenter.hpp"

namespace Brimhold {

void BattleBossFocus::Play(EnemyEntity& boss, bool playIntroAttacks) {
    _active = true;
    _intro = playIntroAttacks;
    _boss = _ctx.HandleOf(&boss);
    _elapsed = 0.0f;
    _attacks = 0;
    if (playIntroAttacks) _introEnemy = _boss;
    if (IBattlePresenter* presenter = _ctx.Presenter())
        presenter->FocusCamera(boss, _ctx._bossFocusZoom, _ctx._bossFocusZoomDuration,
                               _ctx._bossFocusFollowLerp);
}

void BattleBossFocus::Advance(float unscaledDt) {
    if (!_active) return;
    IBattleTarget* target = _ctx.Resolve(_boss);
    EnemyEntity* boss = target ? target->AsEnemy() : nullptr;
    // The intro ends early when the boss dies or leaves; a death focus just runs its time.
    if (_intro && (!boss || !boss->IsTargetable())) {
        End();
        return;
    }
    // Attack 0 falls due when the zoom is over and attack 1 one interval later: a zoom of 0.5 s
    // and an interval of 0.8 s give 0.5 s and 1.3 s.
    if (boss && _intro && _attacks <= 1 &&
        _elapsed >=
            _ctx._bossFocusZoomDuration + _ctx._bossIntroAttackInterval * static_cast<float>(_attacks)) {
        if (BattleRig* rig = _ctx.RigOf(boss)) rig->PlayAttack();
        if (IBattlePresenter* presenter = _ctx.Presenter()) presenter->PlayIntroAttack(*boss);
        ++_attacks;
    }
    _elapsed += unscaledDt;
    if (_elapsed >= _ctx._bossFocusZoomDuration + _ctx._bossFocusHold) End();
}

void BattleBossFocus::End() {
    if (_intro && _introEnemy == _boss) _introEnemy = {};
    _active = false;
    if (IBattlePresenter* presenter = _ctx.Presenter()) presenter->ReleaseCamera(_ctx._bossFocusRelease);
}

} // namespace Brimhold
