#!/usr/bin/env python3
"""A rough bot run over the shipped tables, for tuning: how long a steady player takes per stage.

    python3 tools/content/balance_sim.py [--hours 72] [--seed 1] [--sessions] [--verbose]

The bot forges every stone, keeps an item when it raises combat power and sells it otherwise, upgrades
the forge when it can pay, draws and slots skills and units, runs the dungeons with its keys, claims the
missions and fights wave after wave. The battle is a simplified 2D model of the real one (same stat
formulas, spawn streams, ranges and attack timing; skills reduced to their expected hits), so its
figures are estimates for tuning, not promises.
"""
import argparse
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, '..', '..', 'assets'))
STEP = 0.1
SLOT_ORDER = [1, 2, 3, 0, 4, 5, 6]
ST = {n: i for i, n in enumerate(['AttackDamage', 'AttackSpeed', 'AttackRange', 'CritChance', 'CritDamage',
                                  'PhysicalDamage', 'SkillDamage', 'SkillCooldown', 'UnitDamage', 'StunChance',
                                  'DoubleAttackChance', 'MultiAttackChance', 'MultiAttackCount',
                                  'InstantKillChance', 'CoinBonus', 'Health', 'BlockChance', 'DodgeChance', 'Armor',
                                  'Luck', 'MoveSpeed', 'KnockbackRegistance'])}
HERO_FIELDS = ['_attackDamage', '_attackSpeed', '_attackRange', '_critChance', '_critDamage', '_physicalDamage',
               '_skillDamage', '_skillCooldown', '_unitDamage', '_stunChance', '_doubleAttackChance',
               '_multiAttackChance', '_multiAttackCount', '_instantKillChance', '_coinBonus', '_health',
               '_blockChance', '_dodgeChance', '_armor', '_luck', '_moveSpeed']
BODY = {0: 0.2, 1: 0.3, 2: 0.4}
WINDUP = 0.3

# Expected behaviour of every skill and unit attack: (kind, hits per enemy per cast, radius)
#  single: n shots at the target; pierce: n shots hitting the target and enemies behind it;
#  area: one strike of radius r; zone: repeated strikes; ring: orbiting tops; all: sweeping beams.
SKILL_MODEL = {
    200: ('area', 1, 'Arg2'), 201: ('zone', 1.25, 'Arg3'), 202: ('single', 'n', 0), 203: ('area', '2n', 'Arg2'),
    204: ('all', 'n', 0), 205: ('pierce', 'n', 0), 206: ('single', 'n', 0), 207: ('pierce', 1.5, 0),
    208: ('zone', 4, 'Arg4'), 209: ('pierce', 'n', 0), 210: ('area', 1, 'Arg2'), 211: ('zone', 6, 'Arg3'),
    212: ('zone', 9, 'Arg4'), 213: ('ring', 6, 0), 214: ('zone', '10n', 'Arg4'),
}


def load(name):
    with open(os.path.join(ASSETS, 'TableDatas', name + '.json'), encoding='utf-8') as f:
        doc = json.load(f)
    return {int(k): row for k, row in zip(doc['keyList'], doc['dataList']) if row is not None}


def config(name):
    with open(os.path.join(ASSETS, 'Config', name + '.json'), encoding='utf-8') as f:
        return json.load(f)


class Data:
    def __init__(self):
        for name in ['Equipment', 'EquipmentSlot', 'EquipmentStat', 'Rarity', 'ForgeLevel', 'ForgeWeight_Level',
                     'ForgeWeight_Rarity', 'GachaWeight_SkillUnit', 'Skill', 'Unit', 'SkillUpgrade', 'UnitUpgrade',
                     'Stage', 'Wave', 'Phase', 'Enemy', 'EntitySkill', 'Dungeon_Skill', 'Dungeon_Unit',
                     'DailyMission', 'GuideMission', 'ContentsUnlock']:
            setattr(self, name, load(name + 'Table'))
        self.hero = config('HeroConfig')
        self.cp = config('CombatPowerConfig')
        self.dskill = config('DungeonSkillConfig')
        self.dunit = config('DungeonUnitConfig')
        self.pools = {}
        for key in self.Equipment:
            if key:
                self.pools.setdefault(key // 100 * 100, []).append(key)


def stat_value(stats, base, s):
    b = base[s] if s < len(base) else 0.0
    a, f = stats.get((s, 0), 0.0), stats.get((s, 1), 0.0)
    return max(0.0, max(0.0, b + a) * (1 + f))


class Player:
    def __init__(self, data, rng):
        self.d, self.rng = data, rng
        self.base = [data.hero[f] for f in HERO_FIELDS] + [0.0]
        self.items = {0: (0, 1, [(0, 10.0, 0)])}  # slot -> (equipment id, level, [(stat, value, modifier)])
        self.money = {0: 0, 1: 0, 2: 0, 3: 0, 4: 0, 6: 0, 7: 0}
        self.forge_level, self.presses, self.upgrade_end = 0, 0, 0.0
        self.skills, self.units = {}, {}
        self.skill_slots, self.unit_slots = [], []
        self.shards = {}
        self.stage, self.wave, self.progress = 1, 1, 101
        self.dungeon = {0: 1, 1: 1}
        self.unlocked = set()
        self.forged = 0
        self.counts, self.daily, self.guide = {}, {}, 0
        self.claimed = set()
        self.time = 0.0
        self.last_claim = 0.0
        self.evaluate_unlocks()

    # -- stats ----------------------------------------------------------------------------------------
    def stats(self, items=None):
        total = {}
        for item in (items or self.items).values():
            factor = self.d.Rarity[self.d.Equipment[item[0]]['Rarity']]['RarityValue']
            for s, v, m in item[2]:
                total[(s, m)] = total.get((s, m), 0.0) + v * factor
        return lambda s: stat_value(total, self.base, s)

    def combat_power(self, items=None):
        g = self.stats(items)
        cfg = self.d.cp
        e = g(0) * (1 - g(3) + g(3) * g(4))
        c = 1 if g(7) < 0 else 1 - min(g(7), 0.99)
        skill_value = sum(self.d.Rarity[self.d.Skill[s]['Rarity']]['RarityValue'] * (self.skills[s] + 1)
                          for s in self.skill_slots)
        unit_value = sum(self.d.Rarity[self.d.Unit[u]['Rarity']]['RarityValue'] * (self.units[u] + 1)
                         for u in self.unit_slots)
        skill = skill_value * (e * g(6) / c) * cfg['SkillWeight']
        attack = ((1 - g(10)) + 2 * g(10) + 2 * ((1 - g(11)) + g(11) * g(12)) + (1 - g(13)) + g(13) * cfg['IKWeight']) \
            * e * g(1) * (g(5) + 1) * cfg['AtkWeight']
        unit = e * g(8) * unit_value * cfg['UnitWeight']
        defence = cfg['DefWeight'] * g(15) / ((cfg['DefConstant'] / (cfg['DefConstant'] + g(18))) *
                                             ((1 - g(17)) + (1 - g(16)) + math.exp(-g(1) * g(9))))
        return skill + attack + unit + defence

    # -- forge ----------------------------------------------------------------------------------------
    def roll(self, row, level):
        r = self.rng.random()
        return row['BaseValue'] * (1 + row['LevelValue'] * level) * (row['RandomMin'] + (row['RandomMax'] - row['RandomMin']) * r)

    def forge_one(self):
        d, rng = self.d, self.rng
        empty = [s for s in SLOT_ORDER if s not in self.items]
        slot = empty[0] if empty else rng.choice(SLOT_ORDER)
        weights = d.ForgeWeight_Rarity[d.ForgeLevel[self.forge_level]['Weight_rarity']]['RateList']
        rarity = rng.choices(range(len(weights)), weights=[max(0, w) for w in weights])[0]
        item_id = rng.choice(d.pools[10000 + 1000 * slot + 100 * rarity])
        lv = d.ForgeWeight_Level[self.forge_level]
        level = round(rng.triangular(lv['MinLevel'], lv['MaxLevel'], lv['ModeLevel']))
        rare = d.Rarity[rarity]
        count = sum(1 for _ in range(rare['MaxStatCount']) if rare['StatChance'] >= rng.random())
        slot_row = d.EquipmentSlot[slot]
        stats = [(s, self.roll(d.EquipmentStat[s], level), d.EquipmentStat[s]['ModifierType']) for s in slot_row['MainStat']]
        subs, left = slot_row['SubStat'], len(slot_row['SubStat'])
        for s in subs:
            if count <= 0:
                break
            if rng.random() <= count / left:
                stats.append((s, self.roll(d.EquipmentStat[s], level), d.EquipmentStat[s]['ModifierType']))
                count -= 1
            left -= 1
        self.forged += 1
        self.count('ForgeEquipment', 1)
        candidate = dict(self.items)
        candidate[slot] = (item_id, level, stats)
        if slot not in self.items or self.combat_power(candidate) > self.combat_power():
            self.items = candidate
        else:
            price = d.Equipment[item_id]['Price']
            self.money[0] += round((1 + self.stats()(14)) * price)

    def forge_all(self):
        while self.money[2] > 0:
            self.money[2] -= 1
            self.forge_one()
        self.evaluate_unlocks()

    def upgrade_forge(self):
        d = self.d
        if self.upgrade_end and self.time >= self.upgrade_end:
            self.forge_level += 1
            self.presses, self.upgrade_end = 0, 0.0
            self.count('UpgradeForge', 1)
            self.evaluate_unlocks()
        if self.upgrade_end or 'ForgeUpgradeOpen' not in self.unlocked or self.forge_level + 1 not in d.ForgeLevel:
            return
        row = d.ForgeLevel[self.forge_level]
        while not self.upgrade_end and self.money[0] >= row['UpgradeCost']:
            self.money[0] -= row['UpgradeCost']
            self.presses += 1
            if self.presses >= row['UpgradeCount']:
                self.upgrade_end = self.time + row['UpgradeDuration'] * 60
        while self.upgrade_end and self.upgrade_end - self.time > 1800 and self.money[1] >= 5:
            self.money[1] -= 5
            self.upgrade_end -= 1800
        if self.upgrade_end and self.upgrade_end - self.time < 1800:
            self.upgrade_end = self.time  # the free skip

    # -- collections ----------------------------------------------------------------------------------
    def draw(self, kind):
        d = self.d
        table, owned, stone = (d.Skill, self.skills, 3) if kind == 0 else (d.Unit, self.units, 4)
        need = 'NavigationUpgradeShow' if kind == 0 else 'UpgradeUnitOpen'
        while need in self.unlocked and self.money[stone] >= 50:
            self.money[stone] -= 50
            weights = d.GachaWeight_SkillUnit[self.dungeon[kind]]['RateList']
            for _ in range(5):
                rarity = self.rng.choices(range(len(weights)), weights=weights)[0]
                ids = [k for k, row in table.items() if row['Rarity'] == rarity]
                pick = self.rng.choice(ids)
                if pick in owned:
                    self.shards[pick] = self.shards.get(pick, 0) + 1
                else:
                    owned[pick] = 0
            self.count('DrawSkill' if kind == 0 else 'DrawUnit', 5)
        upgrades = d.SkillUpgrade if kind == 0 else d.UnitUpgrade
        for pick in owned:
            while pick * 100 + owned[pick] + 1 in upgrades and self.shards.get(pick, 0) >= upgrades[pick * 100 + owned[pick]]['UpgradeCost']:
                self.shards[pick] -= upgrades[pick * 100 + owned[pick]]['UpgradeCost']
                owned[pick] += 1
        slots = sum(1 for i in range(5 if kind == 0 else 4)
                    if ('SkillSlot%dOpen' if kind == 0 else 'UnitSlot%dOpen') % (i + 1) in self.unlocked)
        best = sorted(owned, key=lambda k: -d.Rarity[table[k]['Rarity']]['RarityValue'] * (owned[k] + 1))[:slots]
        if kind == 0:
            self.skill_slots = best
        else:
            self.unit_slots = best

    # -- missions and unlocks -------------------------------------------------------------------------
    def count(self, kind, amount):
        self.counts[kind] = self.counts.get(kind, 0) + amount
        self.daily[kind] = self.daily.get(kind, 0) + amount

    def claim_missions(self):
        d = self.d
        for mid, row in d.DailyMission.items():
            if mid not in self.claimed and self.daily.get(MISSIONS[row['MissionType']], 0) >= row['TargetCount']:
                self.claimed.add(mid)
                self.money[row['RewardCurrency']] = self.money.get(row['RewardCurrency'], 0) + row['RewardAmount']
        while self.guide in d.GuideMission:
            row = d.GuideMission[self.guide]
            kind = MISSIONS[row['MissionType']]
            have = int(self.combat_power()) if kind == 'CombatPower' else self.counts.get(kind, 0)
            if have < row['TargetCount']:
                break
            self.money[row['RewardCurrency']] = self.money.get(row['RewardCurrency'], 0) + row['RewardAmount']
            self.guide += 1

    def new_day(self):
        self.daily, self.claimed = {'LoginDaily': 1}, set()

    def evaluate_unlocks(self):
        progress = {1: self.progress, 2: self.forged, 3: self.forge_level, 5: int(self.combat_power())}
        for row in self.d.ContentsUnlock.values():
            if row['Count'] <= progress.get(row['Condition'], 0):
                self.unlocked.add(UNLOCKS[row['ContentsType']])


MISSIONS = ['LoginDaily', 'ForgeEquipment', 'KillEnemy', 'KillElite', 'KillBoss', 'ClearWave', 'ClearStage', 'DrawSkill',
            'DrawUnit', 'ClearDungeon', 'UpgradeResearch', 'WatchAd', 'UpgradeForge', 'CombatPower', 'SweepDungeon',
            'ClearDungeon1', 'ClearDungeon2']
UNLOCKS = ['Lock', 'ForgeUpgradeOpen', 'AutoForgeShow', 'GuidMissionOpen', 'ReviewShow', 'SkillSlot1Open', 'SkillSlot2Open',
           'SkillSlot3Open', 'SkillSlot4Open', 'SkillSlot5Open', 'UnitSlot1Open', 'UnitSlot2Open', 'UnitSlot3Open',
           'UnitSlot4Open', 'NavigationShopShow', 'NavigationUpgradeShow', 'NavigationDungeonShow', 'DungeonSkillOpen',
           'DungeonUnitOpen', 'FastForwardOpen', 'AutoForge2Open', 'AutoForge3Open', 'AutoForge4Open', 'AutoForge5Open',
           'UpgradeUnitOpen', 'SkillSweepOpen', 'UnitSweepOpen']


class Enemy:
    def __init__(self, row, hp_mult, atk_mult, x, y):
        self.row, self.kind = row, row['Type']
        self.hp = self.max_hp = row['Health'] * hp_mult
        self.damage = row['AttackDamage'] * atk_mult
        self.range, self.speed, self.interval = row['AttackRange'], row['MoveSpeed'], 1 / row['AttackSpeed']
        self.x, self.y, self.timer, self.dot, self.age = x, y, 0.0, 0.0, 0.0


class Battle:
    """One run: hero at the origin, enemies walking in; returns (success, seconds, kills by type)."""

    def __init__(self, player, range_factor=1.0, path=None, path_time=None):
        self.p, self.rng = player, player.rng
        self.g = player.stats()
        self.enemies, self.kills = [], {0: 0, 1: 0, 2: 0}
        self.hp = self.g(15)
        self.reach = self.g(2) * range_factor
        self.hero_timer = 0.0
        self.path, self.path_time, self.leaks = path, path_time, 0
        d = player.d
        self.casts = []
        for sid in player.skill_slots:
            up = d.SkillUpgrade[sid * 100 + player.skills[sid]]
            attack = d.EntitySkill[up['SkillSkillId']]
            dmg = self.g(0) * self.g(6) * up['DamageMultiplier']
            self.casts.append([(1 - self.g(7)) * up['Interval'], 0.0, attack, dmg, self.reach])
        for uid in player.unit_slots:
            up = d.UnitUpgrade[uid * 100 + player.units[uid]]
            attack = d.EntitySkill[up['UnitSkillId']]
            dmg = self.g(0) * self.g(8) * up['DamageMultiplier']
            self.casts.append([up['Interval'], 0.0, attack, dmg, up['Range']])

    def in_range(self, reach):
        return [e for e in self.enemies if e.hp > 0 and math.hypot(e.x, e.y) <= reach + BODY[e.kind]]

    def hit(self, e, damage, can_crit=True):
        if e.hp <= 0:
            return
        if can_crit and self.rng.random() <= self.g(3):
            damage *= self.g(4)
        e.hp -= damage

    def hero_attack(self, dt):
        g = self.g
        self.hero_timer += dt
        targets = self.in_range(self.reach)
        if not targets or self.hero_timer < 1 / g(1):
            return
        self.hero_timer = 0.0
        target = min(targets, key=lambda e: math.hypot(e.x, e.y))
        damage = g(0) * (g(5) + 1)
        shots = [target]
        if self.rng.random() <= g(10):
            shots.append(target)
        if self.rng.random() <= g(11):
            shots += [self.rng.choice(targets) for _ in range(int(g(12)))]
        for e in shots:
            if e.kind == 0 and self.rng.random() <= g(13):
                e.hp = 0
            self.hit(e, damage)

    def cast(self, dt):
        for c in self.casts:
            interval, timer, attack, dmg, reach = c
            c[1] = timer + dt
            targets = self.in_range(reach)
            if not targets or c[1] < interval:
                continue
            c[1] = 0.0
            self.apply(attack, dmg, targets)

    def apply(self, attack, dmg, targets):
        aid, n = attack['Id'], max(1, attack['Arg1'])
        effects = attack['OnHitEffect']
        dot = (3.0 if 1 in effects else 0) + (2.4 if 6 in effects else 0)
        weak = 1.2 if 3 in effects else 1.0
        target = min(targets, key=lambda e: math.hypot(e.x, e.y))
        if aid in SKILL_MODEL:
            kind, hits, radius = SKILL_MODEL[aid]
            hits = {'n': n, '2n': 2 * n, '10n': 10 * n}.get(hits, hits)
            radius = attack[radius] if isinstance(radius, str) else radius
        else:  # unit attacks
            family = (aid - 300) // 5 if aid < 315 else 3 + (aid - 315) // 6
            models = [lambda: ('area', n, 0.8), lambda: ('single', n, 0), lambda: ('pierce', n, 0),
                      lambda: ('zone', 1.17 * n, attack['Arg4']), lambda: ('chain', 1 + int(attack['Arg2']), 2.0),
                      lambda: ('drone', n * int(attack['Arg2'] + 0.5), 0.8), lambda: ('area', n * 1.5, 0.7),
                      lambda: ('single', attack['Arg2'] / attack['Arg3'], 0)]
            kind, hits, radius = models[family]()
        if kind == 'single':
            for _ in range(int(hits)):
                self.hit(target, dmg * weak)
            target.dot += dot
        elif kind in ('area', 'zone', 'drone'):
            near = [e for e in targets if math.hypot(e.x - target.x, e.y - target.y) <= radius + BODY[e.kind]]
            for e in near:
                self.hit(e, dmg * hits * weak)
                e.dot += dot
        elif kind == 'pierce':
            for e in sorted(targets, key=lambda e: abs(e.x - target.x))[:2]:
                self.hit(e, dmg * hits)
                e.dot += dot
        elif kind == 'chain':
            for e in sorted(targets, key=lambda e: math.hypot(e.x - target.x, e.y - target.y))[:int(hits)]:
                self.hit(e, dmg)
        elif kind == 'ring':
            for e in targets:
                if 0.5 <= math.hypot(e.x, e.y) <= 3.0:
                    self.hit(e, dmg * hits * 0.6)
        elif kind == 'all':
            for e in targets:
                self.hit(e, dmg * hits)
                e.dot += dot

    def enemies_act(self, dt):
        g = self.g
        for e in self.enemies:
            if e.hp <= 0:
                continue
            e.age += dt
            if e.dot > 0:
                tick = min(e.dot, dt)
                e.hp -= tick
                e.dot -= tick
            if self.path:
                if e.age >= self.path_time:
                    e.hp, self.leaks = 0, self.leaks + 1
                    e.leaked = True
                continue
            dist = math.hypot(e.x, e.y)
            if dist <= e.range + 0.2 + BODY[e.kind]:
                e.timer += dt
                if e.timer >= e.interval:
                    e.timer = 0.0
                    if self.rng.random() > g(16) and self.rng.random() > g(17):
                        self.hp -= e.damage * 100 / (g(18) + 100)
            else:
                step = min(e.speed * dt, dist - 0.2 - BODY[e.kind])
                e.x -= e.x / dist * step
                e.y -= e.y / dist * step

    def collect(self):
        alive = []
        for e in self.enemies:
            if e.hp > 0:
                alive.append(e)
            elif not getattr(e, 'leaked', False):
                self.kills[e.kind] += 1
        self.enemies = alive

    def step(self, dt):
        self.cast(dt)
        self.hero_attack(dt)
        self.enemies_act(dt)
        self.collect()
        return self.hp > 0

    def spawn(self, row, hp_mult, atk_mult):
        if self.path:
            x, y = self.path
        else:
            a = self.rng.uniform(0, 2 * math.pi)
            x = max(-3.8, min(3.8, math.cos(a) * 1.8))
            y = 6.2 + max(-1.6, min(1.0, math.sin(a) * 1.8))
        self.enemies.append(Enemy(row, hp_mult, atk_mult, x, y))


def fight_wave(p):
    d = p.d
    stage, wave = d.Stage[p.stage], d.Wave[p.stage * 10000 + p.wave * 100]
    phases = sorted((r for r in d.Phase.values() if r['Stage'] == p.stage and r['Wave'] == p.wave),
                    key=lambda r: r['Phase'])
    b = Battle(p)
    t = 0.0
    for ph in phases:
        hp = ph['HpMultiplier'] * stage['HpMultiplier'] * wave['HpMultiplier']
        atk = ph['AtkMultiplier'] * stage['AtkMultiplier'] * wave['AtkMultiplier']
        if ph['EliteId'] > 0:
            b.spawn(d.Enemy[ph['EliteId']], hp, atk)
        streams = [[eid, cnt, max(0.001, iv), 0.0] for eid, cnt, iv in zip(ph['EnemyIds'], ph['EnemyCounts'], ph['SpawnInterval'])]
        while any(s[1] > 0 for s in streams):
            for s in streams:
                if s[1] > 0:
                    s[3] += STEP
                    while s[3] >= s[2] and s[1] > 0:
                        s[3] -= s[2]
                        s[1] -= 1
                        b.spawn(d.Enemy[s[0]], hp, atk)
            t += STEP
            if not b.step(STEP):
                return False, t, b.kills
    while b.enemies:
        t += STEP
        if not b.step(STEP) or t > 600:
            return False, t, b.kills
    return True, t, b.kills


def run_skill_dungeon(p):
    d = p.d
    row = d.Dungeon_Skill[d.dskill['Id'] + p.dungeon[0]]
    corners = d.dskill['PathCorners']
    length = sum(math.hypot(a['x'] - b['x'], a['y'] - b['y']) for a, b in zip(corners, corners[1:]))
    enemy = d.Enemy[row['EnemyId']]
    b = Battle(p, path=(0.0, 4.0), path_time=length / (enemy['MoveSpeed'] * d.dskill['MoveSpeedMultiplier']))
    spawned, timer, t = 0, 0.0, 0.0
    while t < 300:
        t += STEP
        b.step(STEP)
        if b.leaks >= d.dskill['StartLife']:
            return False
        if sum(b.kills.values()) >= row['EnemyCount']:
            return True
        if spawned < row['EnemyCount']:
            timer += STEP
            if timer >= d.dskill['SpawnInterval']:
                timer -= d.dskill['SpawnInterval']
                spawned += 1
                b.spawn(enemy, row['HpMultiplier'], 1.0)
        elif not b.enemies:
            return False
    return False


def run_unit_dungeon(p):
    d = p.d
    row = d.Dungeon_Unit[d.dunit['Id'] + p.dungeon[1]]
    b = Battle(p, range_factor=1 + d.dunit['RangeMultifier'])
    enemy = Enemy(d.Enemy[row['EnemyId']], row['HpMultiplier'], row['AtkMultiplier'], 0.0, 6.4)
    enemy.range *= d.dunit['RangeMultifier']
    b.enemies.append(enemy)
    t = 0.0
    while t < 180:
        t += STEP
        if not b.step(STEP):
            return False
        if not b.enemies:
            return True
    return False


def dungeons(p):
    for kind, key, table, run in ((0, 6, p.d.Dungeon_Skill, run_skill_dungeon), (1, 7, p.d.Dungeon_Unit, run_unit_dungeon)):
        if ('DungeonSkillOpen' if kind == 0 else 'DungeonUnitOpen') not in p.unlocked:
            continue
        cfg = p.d.dskill if kind == 0 else p.d.dunit
        # Entering needs a key but does not spend it: each level pays once when first cleared, and
        # sweeps (one key each) pay the level below the current one again.
        while p.money[key] > 0:
            p.time += 40
            if run(p):
                row = table[cfg['Id'] + p.dungeon[kind]]
                p.money[row['RewardId']] = p.money.get(row['RewardId'], 0) + row['RewardAmount']
                p.count('ClearDungeon', 1)
                p.count('ClearDungeon1' if kind == 0 else 'ClearDungeon2', 1)
                if cfg['Id'] + p.dungeon[kind] + 1 not in table:
                    break
                p.dungeon[kind] += 1
            elif p.dungeon[kind] > 1 and p.money[key] > 1:  # keep one key to enter again later
                p.money[key] -= 1
                row = table[cfg['Id'] + p.dungeon[kind] - 1]
                p.money[row['RewardId']] = p.money.get(row['RewardId'], 0) + row['RewardAmount']
                p.count('SweepDungeon', 1)
            else:
                break


def simulate(hours, seed, sessions, verbose):
    data = Data()
    rng = random.Random(seed)
    p = Player(data, rng)
    p.new_day()
    reached, fails, day = {}, 0, 0
    end = hours * 3600
    next_break = 4 * 3600
    while p.time < end and p.stage <= 10:
        if sessions and p.time >= next_break:
            p.time += 4 * 3600  # away; the idle reward below covers the time since the last claim
            next_break = p.time + 4 * 3600
        if int(p.time // 86400) > day:
            day = int(p.time // 86400)
            p.new_day()
        ok, t, kills = fight_wave(p)
        p.time += t + 2.0
        for kind, n in kills.items():
            p.count('KillEnemy', n)
            if kind == 1:
                p.count('KillElite', n)
            if kind == 2:
                p.count('KillBoss', n)
            p.money[2] += n * 2 if kind == 1 else n * 3 if kind == 2 else sum(
                1 for _ in range(n) if rng.random() <= p.stats()(19))
        # The idle reward can be claimed every few minutes while playing too (2 gold, 0.1 stones a second,
        # at most 4 hours at a time).
        idle = min(p.time - p.last_claim, 4 * 3600)
        if idle >= 300:
            p.money[0] += int(idle * 2)
            p.money[2] += int(idle * 0.1)
            p.last_claim = p.time
        if ok:
            p.count('ClearWave', 1)
            key = (p.stage, p.wave)
            if key not in reached:
                reached[key] = p.time
                if verbose:
                    print('%6.1f min  stage %d-%d  forge %d  cp %.0f  skills %s units %s  fails %d' % (
                        p.time / 60, p.stage, p.wave, p.forge_level, p.combat_power(),
                        {k: v for k, v in p.skills.items() if k in p.skill_slots},
                        {k: v for k, v in p.units.items() if k in p.unit_slots}, fails))
                fails = 0
            if p.stage * 10000 + (p.wave + 1) * 100 in data.Wave:
                p.wave += 1
            else:
                p.count('ClearStage', 1)
                if p.stage + 1 not in data.Stage:
                    break
                p.stage, p.wave = p.stage + 1, 1
            p.progress = max(p.progress, p.stage * 100 + p.wave)
        else:
            fails += 1
        p.forge_all()
        p.upgrade_forge()
        p.claim_missions()
        p.draw(0)
        p.draw(1)
        dungeons(p)
        p.draw(0)
        p.draw(1)
        p.evaluate_unlocks()
    return reached, p


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--hours', type=float, default=72)
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--sessions', action='store_true', help='play 4 hours, then 4 hours away, and so on')
    parser.add_argument('--verbose', action='store_true')
    args = parser.parse_args()
    reached, p = simulate(args.hours, args.seed, args.sessions, args.verbose)
    print('stage clears (time of the wave-5 clear):')
    for s in range(1, 11):
        if (s, 5) in reached:
            print('  stage %2d: %7.1f min' % (s, reached[(s, 5)] / 60))
    print('end: stage %d-%d, forge level %d, cp %.0f, dungeons %s' % (p.stage, p.wave, p.forge_level, p.combat_power(), p.dungeon))


if __name__ == '__main__':
    main()
