#!/usr/bin/env python3
"""Writes the character rigs under assets/Rigs from the tables.

Every enemy row's EnemyPrefab and every unit row's UnitPrefab names a rig ("Rigs/Enemy/SootSprite"); the
hero's rig is "Rigs/Hero". Each rig has the bones "root" (the feet), "body" (the hit point) and "weapon"
(the muzzle), the clips "idle", "move", "attack" and "die" (the hero: "attack_0".."attack_2", picked by
weapon id % 10, and "attack" as a copy of "attack_0"), and a "fire" event on every attack clip.

    python3 tools/gen_rigs/gen_rigs.py            # rewrite assets/Rigs
    python3 tools/gen_rigs/gen_rigs.py --check    # fail when assets/Rigs differs from what this writes

Sprites follow docs/art.md: 100 px per unit, characters face right, the pivot sits at the feet.
"""
import argparse
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
ASSETS = os.path.join(ROOT, 'assets')
PIXELS_PER_UNIT = 100.0

# Enemy picture sizes by tier (EEnemyType 0 normal, 1 elite, 2 boss) and where the feet sit in them.
ENEMY_PIXELS = {0: 160, 1: 200, 2: 300}
ENEMY_PIVOT_Y = {0: 0.0625, 1: 0.125, 2: 0.125}
UNIT_PIXELS, UNIT_PIVOT_Y = 160, 0.05
# Hero_Body: 160 x 200, feet pivot at (0.5, 0.03); the hand and the head's centre in pixels from the top left.
HERO_SIZE, HERO_PIVOT, HERO_HAND, HERO_HEAD = (160, 200), (0.5, 0.03), (122, 148), (84, 64)


def r(value):
    """Rounds to 4 places so that the files stay short and identical on every machine."""
    value = round(float(value), 4)
    return 0.0 if value == 0 else value


def key(time, **values):
    out = {'time': r(time)}
    out.update({k: r(v) for k, v in values.items()})
    return out


def clip(name, duration, bones, events=()):
    out = {'name': name, 'duration': r(duration)}
    if events:
        out['events'] = [{'name': n, 'time': r(t)} for n, t in events]
    out['bones'] = bones
    return out


def idle(s):
    return clip('idle', 1.0, {
        'body': {'translate': [key(0, y=0), key(0.5, y=0.03 * s), key(1.0, y=0)],
                 'scale': [key(0, x=1, y=1), key(0.5, x=1.03, y=0.97), key(1.0, x=1, y=1)]},
    })


def move(s, hop):
    """A walk cycle: two bobs and a sway per 0.5 s; hopping kinds (slimes, fliers) bob higher."""
    lift = (0.12 if hop else 0.05) * s
    return clip('move', 0.5, {
        'body': {'translate': [key(0, y=0), key(0.125, y=lift), key(0.25, y=0), key(0.375, y=lift), key(0.5, y=0)],
                 'rotate': [key(0, angle=-4), key(0.25, angle=4), key(0.5, angle=-4)]},
    })


def strike(name, duration, fire, s, lean, swing):
    """Wind up (lean back, weapon raised), strike at the "fire" event, settle."""
    return clip(name, duration, {
        'body': {'rotate': [key(0, angle=0), key(fire * 0.8, angle=lean), key(fire, angle=-lean * 0.6),
                            key(duration, angle=0)],
                 'translate': [key(0, x=0), key(fire * 0.8, x=-0.04 * s), key(fire, x=0.08 * s),
                               key(duration, x=0)]},
        'weapon': {'rotate': [key(0, angle=0), key(fire * 0.8, angle=swing), key(fire, angle=-swing * 0.5),
                              key(duration, angle=0)]},
    }, [('fire', fire)])


def die(s):
    """A jolt, a stagger backwards (the art faces right) and a collapse onto the feet. It stays upright
    enough that the tier ring painted under elites and bosses keeps to the ground."""
    return clip('die', 0.75, {
        # Tilt and squash both on the root: a child turning under a squashed parent would shear.
        'root': {'scale': [key(0, x=1, y=1), key(0.125, x=0.92, y=1.08), key(0.5, x=1.15, y=0.6),
                           key(0.75, x=1.3, y=0.25)],
                 'rotate': [key(0, angle=0), key(0.125, angle=-6), key(0.375, angle=12), key(0.75, angle=4)]},
        'body': {'translate': [key(0, x=0), key(0.5, x=-0.06 * s), key(0.75, x=-0.08 * s)]},
    })


def bone(name, parent=None, x=0, y=0):
    out = {'name': name}
    if parent:
        out['parent'] = parent
    if x:
        out['x'] = r(x)
    if y:
        out['y'] = r(y)
    return out


def figure_rig(sprite, pixels, pivot_y, muzzle, hop, attack_time):
    """One whole-figure picture on the body bone; the muzzle is a point on the figure."""
    size = pixels / PIXELS_PER_UNIT
    s = size / 1.6
    feet = pivot_y * size
    body_y = feet + 0.35 * (size - feet)
    return {
        'bones': [bone('root'), bone('body', 'root', y=body_y - feet),
                  bone('weapon', 'body', x=muzzle[0] * size, y=muzzle[1] * size)],
        'sprites': [{'bone': 'body', 'sprite': sprite, 'offset': [0.0, r(-(body_y - feet))],
                     'size': [r(size), r(size)], 'order': 0}],
        'clips': [idle(s), move(s, hop), strike('attack', attack_time, attack_time * 0.5, s, 10, 30), die(s)],
    }


def hero_rig():
    w, h = HERO_SIZE[0] / PIXELS_PER_UNIT, HERO_SIZE[1] / PIXELS_PER_UNIT
    feet = (HERO_SIZE[0] * HERO_PIVOT[0], HERO_SIZE[1] * (1 - HERO_PIVOT[1]))  # pixels from the top left

    def at(p):
        return ((p[0] - feet[0]) / PIXELS_PER_UNIT, (feet[1] - p[1]) / PIXELS_PER_UNIT)

    body_y = 0.6
    hand, head = at(HERO_HAND), at(HERO_HEAD)
    attacks = [('attack_0', 0.5, 0.25, 14, 70),   # sword or hammer: overhead throw
               ('attack_1', 0.625, 0.3125, 18, 95),  # axe: a heavier wind-up
               ('attack_2', 0.375, 0.1875, 8, 45)]   # staff: a quick flick
    clips = [idle(1.0), move(1.0, False)]
    clips += [strike(n, d, f, 1.0, lean, swing) for n, d, f, lean, swing in attacks]
    clips.append(dict(clips[2], name='attack'))
    clips.append(die(1.0))
    return {
        'bones': [bone('root'), bone('body', 'root', y=body_y),
                  bone('head', 'body', x=head[0], y=head[1] - body_y),
                  bone('weapon', 'body', x=hand[0], y=hand[1] - body_y)],
        'sprites': [{'bone': 'body', 'sprite': 'Sprites/InGame/Hero_Body', 'offset': [0.0, r(-body_y)],
                     'size': [r(w), r(h)], 'order': 0}],
        'clips': clips,
    }


def table_rows(name):
    with open(os.path.join(ASSETS, 'TableDatas', name + '.json'), encoding='utf-8') as f:
        return json.load(f)['dataList']


def rig_name(path, folder):
    prefix = 'Rigs/%s/' % folder
    if not path.startswith(prefix) or '/' in path[len(prefix):] or not path[len(prefix):].isalnum():
        raise SystemExit('gen_rigs: %r is not a rig path under %s' % (path, prefix))
    return path[len(prefix):]


def all_rigs():
    rigs = {'Rigs/Hero': hero_rig()}
    for row in table_rows('EnemyTable'):
        name = rig_name(row['EnemyPrefab'], 'Enemy')
        tier = row['Type']
        # Fliers (move type 1) and hoppers (2) bob higher; ranged kinds shoot from the front of the figure.
        hop = row['MoveType'] in (1, 2)
        rigs[row['EnemyPrefab']] = figure_rig('Sprites/InGame/Enemy/' + name, ENEMY_PIXELS[tier],
                                              ENEMY_PIVOT_Y[tier], (0.28, 0.05), hop, 0.75)
    for table in ('UnitTable', 'SkillTable'):
        for row in table_rows(table):
            path = row.get('UnitPrefab', '')
            if not path or path in rigs:
                continue
            name = rig_name(path, 'Unit')
            rigs[path] = figure_rig('Sprites/InGame/Unit/' + name, UNIT_PIXELS, UNIT_PIVOT_Y, (0.25, 0.08),
                                    False, 0.5)
    return rigs


def render(rig):
    return json.dumps(rig, indent=1, ensure_ascii=False) + '\n'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true', help='compare instead of writing')
    parser.add_argument('--out', default=ASSETS, help='asset folder to write into (default: assets/)')
    args = parser.parse_args()
    rigs = all_rigs()
    wanted = {os.path.join(args.out, *path.split('/')) + '.json': render(rig) for path, rig in rigs.items()}
    rig_dir = os.path.join(args.out, 'Rigs')
    present = set()
    for folder, _, files in os.walk(rig_dir):
        present.update(os.path.join(folder, f) for f in files if f.endswith('.json'))
    stale = sorted(present - set(wanted))
    if args.check:
        drift = [f for f, text in sorted(wanted.items())
                 if not os.path.exists(f) or open(f, encoding='utf-8').read() != text]
        for f in drift + stale:
            print('gen_rigs: %s differs from the generator' % os.path.relpath(f, ROOT), file=sys.stderr)
        if drift or stale:
            print('gen_rigs: run python3 tools/gen_rigs/gen_rigs.py', file=sys.stderr)
            return 1
        print('gen_rigs: %d rigs up to date' % len(wanted))
        return 0
    for f in stale:
        os.remove(f)
    for f, text in wanted.items():
        os.makedirs(os.path.dirname(f), exist_ok=True)
        with open(f, 'w', encoding='utf-8', newline='\n') as out:
            out.write(text)
    print('gen_rigs: wrote %d rigs' % len(wanted))
    return 0


if __name__ == '__main__':
    sys.exit(main())
