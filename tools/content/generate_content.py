#!/usr/bin/env python3
"""Writes Brimhold's shipped data set: assets/TableDatas/*.json and assets/Config/*.json.

The JSON files are what the game loads and what ships; this script is how they are made, so edit the
numbers here and run it again (it is deterministic: the same script writes the same bytes):

    python3 tools/content/generate_content.py            # writes into assets/
    python3 tools/content/generate_content.py --check    # fails when assets/ differs from the script

Texts live next to the rows that use them; screen texts that code names directly are in ui_texts.tsv.
The balance intent behind the numbers is in docs/content.md.
"""
import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))

# ---------------------------------------------------------------------------------------------------
# Enumerations (numbers are fixed by the game)
# ---------------------------------------------------------------------------------------------------
RARITIES = ['Common', 'Uncommon', 'Rare', 'Epic', 'Legendary', 'Mythic', 'Transcend']
SLOTS = ['Weapon', 'Helmet', 'Robe', 'Boots', 'Gloves', 'Ring', 'Pendant']
STATS = ['AttackDamage', 'AttackSpeed', 'AttackRange', 'CritChance', 'CritDamage', 'PhysicalDamage',
         'SkillDamage', 'SkillCooldown', 'UnitDamage', 'StunChance', 'DoubleAttackChance',
         'MultiAttackChance', 'MultiAttackCount', 'InstantKillChance', 'CoinBonus', 'Health',
         'BlockChance', 'DodgeChance', 'Armor', 'Luck', 'MoveSpeed', 'KnockbackRegistance']
STAT = {name: i for i, name in enumerate(STATS)}
CURRENCY = {'Gold': 0, 'Diamond': 1, 'ForgeStone': 2, 'SkillStone': 3, 'UnitStone': 4, 'ResearchStone': 5,
            'DungeonKey_Skill': 6, 'DungeonKey_Unit': 7}
SKILL_IDS = [2000, 2001, 2002, 2003, 2004, 2100, 2101, 2102, 2103, 2200, 2201, 2202, 2300, 2301, 2400]
UNIT_IDS = [3000, 3001, 3002, 3100, 3101, 3200, 3300, 3400]
for i, sid in enumerate(SKILL_IDS):
    CURRENCY['SkillShard_%d' % sid] = 100 + i
for i, uid in enumerate(UNIT_IDS):
    CURRENCY['UnitShard_%d' % uid] = 200 + i
TARGETING = ['Hero', 'Nearest', 'Fast', 'Weakest', 'BossOrElite', 'MostClustered', 'Random']
TGT = {name: i for i, name in enumerate(TARGETING)}
EFFECTS = ['Splash', 'Ignite', 'Stun', 'Weak', 'Slow', 'Freeze', 'Poison']
EFF = {name: i for i, name in enumerate(EFFECTS)}
CONDITIONS = ['WaitUpdate', 'Stage', 'Forge', 'ForgeLevel', 'Upgrade', 'CombatPower', 'Guide']
COND = {name: i for i, name in enumerate(CONDITIONS)}
UNLOCKS = ['Lock', 'ForgeUpgradeOpen', 'AutoForgeShow', 'GuidMissionOpen', 'ReviewShow', 'SkillSlot1Open',
           'SkillSlot2Open', 'SkillSlot3Open', 'SkillSlot4Open', 'SkillSlot5Open', 'UnitSlot1Open',
           'UnitSlot2Open', 'UnitSlot3Open', 'UnitSlot4Open', 'NavigationShopShow', 'NavigationUpgradeShow',
           'NavigationDungeonShow', 'DungeonSkillOpen', 'DungeonUnitOpen', 'FastForwardOpen', 'AutoForge2Open',
           'AutoForge3Open', 'AutoForge4Open', 'AutoForge5Open', 'UpgradeUnitOpen', 'SkillSweepOpen',
           'UnitSweepOpen']
MISSIONS = ['LoginDaily', 'ForgeEquipment', 'KillEnemy', 'KillElite', 'KillBoss', 'ClearWave', 'ClearStage',
            'DrawSkill', 'DrawUnit', 'ClearDungeon', 'UpgradeResearch', 'WatchAd', 'UpgradeForge', 'CombatPower',
            'SweepDungeon', 'ClearDungeon1', 'ClearDungeon2']
MIS = {name: i for i, name in enumerate(MISSIONS)}
ENEMY_TYPE = {'normal': 0, 'elite': 1, 'boss': 2}
MOVE_TYPE = {'Linear': 0, 'Diagonal': 1, 'SmallSpiral': 2, 'BigSpiral': 3}
HIT_TYPE = {'Single': 0, 'Area': 1, 'Chain': 2}
SKILL_DUNGEON_ID = 1000
UNIT_DUNGEON_ID = 2000
MAX_LEVEL = 29  # skills and units: upgrade rows for levels 0..29

# ---------------------------------------------------------------------------------------------------
# Texts
# ---------------------------------------------------------------------------------------------------
TEXTS = {}


def text(key, ko, en):
    """Registers a text key once; a second registration must say the same."""
    if key in TEXTS and TEXTS[key] != (ko, en):
        raise SystemExit('text key %s registered twice with different texts' % key)
    TEXTS[key] = (ko, en)
    return key


def load_ui_texts():
    with open(os.path.join(HERE, 'ui_texts.tsv'), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            parts = line.split('\t')
            if len(parts) != 3:
                raise SystemExit('ui_texts.tsv line %d: expected key, Korean and English separated by tabs' % number)
            key, ko, en = parts
            text(key, ko.replace('\\n', '\n'), en.replace('\\n', '\n'))


def described(kind, key, ko, en, desc_ko, desc_en):
    """The Name and Desc text keys of a row: lkey_<kind>_<key> and lkey_<kind>_<key>_desc."""
    return {'Name': text('lkey_%s_%s' % (kind, key), ko, en),
            'Desc': text('lkey_%s_%s_desc' % (kind, key), desc_ko, desc_en)}


def num(x, digits=4):
    """A float rounded for the asset, so that files stay short and stable."""
    return round(float(x), digits)


# ---------------------------------------------------------------------------------------------------
# Economy
# ---------------------------------------------------------------------------------------------------
RARITY_TEXT = {
    'Common': ('일반', 'Common'), 'Uncommon': ('고급', 'Uncommon'), 'Rare': ('희귀', 'Rare'),
    'Epic': ('영웅', 'Epic'), 'Legendary': ('전설', 'Legendary'), 'Mythic': ('신화', 'Mythic'),
    'Transcend': ('초월', 'Transcend'),
}
RARITY_VALUE = [1.0, 1.3, 1.7, 2.2, 2.9, 3.8, 5.0]
RARITY_STAT_COUNT = [1, 1, 2, 2, 3, 3, 4]
RARITY_STAT_CHANCE = [0.35, 0.5, 0.55, 0.65, 0.7, 0.8, 0.9]
RARITY_COLOR = ['#B9B9B9', '#5FD35F', '#4AA8FF', '#B565FF', '#FFB833', '#FF5A4E', '#4FF4E8']
EQUIP_PRICE = [5, 12, 30, 75, 180, 450, 1100]

# (growth, base, per-level, min, max, percent, modifier) per stat; growth 0 is linear in the item level.
STAT_ROLL = {
    'AttackDamage': (0, 6.0, 0.15, 0.85, 1.15, False, 0),
    'AttackSpeed': (0, 0.03, 0.01, 0.85, 1.15, True, 1),
    'AttackRange': (0, 0.2, 0.0, 0.9, 1.1, False, 0),
    'CritChance': (0, 0.015, 0.01, 0.85, 1.15, True, 0),
    'CritDamage': (0, 0.08, 0.02, 0.85, 1.15, True, 0),
    'PhysicalDamage': (0, 0.04, 0.02, 0.85, 1.15, True, 0),
    'SkillDamage': (0, 0.1, 0.05, 0.85, 1.15, True, 0),
    'SkillCooldown': (0, 0.012, 0.008, 0.85, 1.15, True, 0),
    'UnitDamage': (0, 0.1, 0.05, 0.85, 1.15, True, 0),
    'StunChance': (0, 0.01, 0.005, 0.85, 1.15, True, 0),
    'DoubleAttackChance': (0, 0.02, 0.008, 0.85, 1.15, True, 0),
    'MultiAttackChance': (0, 0.015, 0.006, 0.85, 1.15, True, 0),
    'MultiAttackCount': (0, 0.6, 0.012, 0.85, 1.15, False, 0),
    'InstantKillChance': (0, 0.006, 0.003, 0.85, 1.15, True, 0),
    'CoinBonus': (0, 0.05, 0.02, 0.85, 1.15, True, 0),
    'Health': (0, 30.0, 0.15, 0.85, 1.15, False, 0),
    'BlockChance': (0, 0.012, 0.006, 0.85, 1.15, True, 0),
    'DodgeChance': (0, 0.012, 0.006, 0.85, 1.15, True, 0),
    'Armor': (0, 4.0, 0.15, 0.85, 1.15, False, 0),
    'Luck': (0, 0.02, 0.005, 0.85, 1.15, True, 0),
}
STAT_TEXT = {
    'AttackDamage': ('공격력', 'Attack', '기본 공격과 기술, 소환수 피해의 바탕이 됩니다.',
                     'The base of basic attack, skill and unit damage.'),
    'AttackSpeed': ('공격 속도', 'Attack Speed', '1초에 던지는 무기의 수가 늘어납니다.', 'Throw your weapon more often.'),
    'AttackRange': ('사거리', 'Range', '더 먼 적을 공격합니다.', 'Reach enemies farther away.'),
    'CritChance': ('치명타 확률', 'Critical Chance', '공격이 치명타가 될 확률입니다.', 'The chance that a hit is critical.'),
    'CritDamage': ('치명타 피해', 'Critical Damage', '치명타가 주는 피해 배율입니다.', 'How much harder a critical hit lands.'),
    'PhysicalDamage': ('물리 피해', 'Physical Damage', '기본 공격의 피해가 늘어납니다.', 'More damage from your basic attack.'),
    'SkillDamage': ('기술 피해', 'Skill Damage', '장착한 기술의 피해가 늘어납니다.', 'More damage from your equipped skills.'),
    'SkillCooldown': ('기술 가속', 'Skill Haste', '기술을 더 자주 사용합니다.', 'Use your skills more often.'),
    'UnitDamage': ('소환수 피해', 'Unit Damage', '소환수의 피해가 늘어납니다.', 'More damage from your units.'),
    'StunChance': ('기절 확률', 'Stun Chance', '기본 공격이 적을 기절시킬 확률입니다.', 'The chance that a basic attack stuns.'),
    'DoubleAttackChance': ('연속 공격', 'Double Attack', '무기를 한 번 더 던질 확률입니다.', 'The chance to throw a second time.'),
    'MultiAttackChance': ('다중 공격', 'Multi Attack', '여러 적에게 추가로 던질 확률입니다.', 'The chance to throw at extra targets.'),
    'MultiAttackCount': ('다중 공격 수', 'Multi Attack Count', '다중 공격 때 추가로 던지는 수입니다.', 'Extra throws of a multi attack.'),
    'InstantKillChance': ('즉사 확률', 'Instant Kill', '일반 적을 단숨에 쓰러뜨릴 확률입니다.', 'The chance to fell a normal enemy at once.'),
    'CoinBonus': ('골드 보너스', 'Gold Bonus', '장비를 팔 때 더 많은 골드를 받습니다.', 'More gold when you sell items.'),
    'Health': ('체력', 'Health', '버틸 수 있는 피해의 양입니다.', 'How much damage you can take.'),
    'BlockChance': ('막기 확률', 'Block Chance', '공격을 막아낼 확률입니다.', 'The chance to block a hit.'),
    'DodgeChance': ('회피 확률', 'Dodge Chance', '공격을 피할 확률입니다.', 'The chance to dodge a hit.'),
    'Armor': ('방어력', 'Armor', '받는 피해가 줄어듭니다.', 'Reduces the damage you take.'),
    'Luck': ('행운', 'Luck', '일반 적이 제련석을 떨어뜨릴 확률입니다.', 'The chance that a normal enemy drops a forge stone.'),
}
SLOT_TEXT = {'Weapon': ('무기', 'Weapon'), 'Helmet': ('투구', 'Helmet'), 'Robe': ('갑옷', 'Armor'),
             'Boots': ('신발', 'Boots'), 'Gloves': ('장갑', 'Gloves'), 'Ring': ('반지', 'Ring'),
             'Pendant': ('목걸이', 'Pendant')}
SLOT_MAIN = {'Weapon': ['AttackDamage'], 'Helmet': ['Health'], 'Robe': ['Health', 'Armor'], 'Boots': ['Armor'],
             'Gloves': ['AttackDamage'], 'Ring': ['SkillDamage'], 'Pendant': ['UnitDamage']}
SLOT_SUB = {
    'Weapon': ['CritChance', 'CritDamage', 'PhysicalDamage', 'DoubleAttackChance', 'InstantKillChance', 'StunChance'],
    'Helmet': ['Armor', 'BlockChance', 'SkillCooldown', 'Luck'],
    'Robe': ['DodgeChance', 'BlockChance', 'UnitDamage', 'CoinBonus'],
    'Boots': ['DodgeChance', 'AttackSpeed', 'Luck', 'CoinBonus'],
    'Gloves': ['AttackSpeed', 'CritChance', 'MultiAttackChance', 'DoubleAttackChance', 'StunChance'],
    'Ring': ['SkillCooldown', 'CritDamage', 'CritChance', 'CoinBonus'],
    'Pendant': ['SkillDamage', 'InstantKillChance', 'Health', 'MultiAttackCount'],
}
# Item names: an adjective per rarity and variant, a noun per slot and variant.
ADJECTIVE = {
    'Common': [('녹슨', 'Rusty'), ('투박한', 'Crude'), ('낡은', 'Worn')],
    'Uncommon': [('무쇠', 'Cast-Iron'), ('단단한', 'Sturdy'), ('청동', 'Bronze')],
    'Rare': [('강철', 'Steel'), ('담금질한', 'Tempered'), ('정련된', 'Refined')],
    'Epic': [('미스릴', 'Mithril'), ('룬이 새겨진', 'Runed'), ('흑요석', 'Obsidian')],
    'Legendary': [('용비늘', 'Dragonscale'), ('불꽃의', 'Blazing'), ('거인의', "Giant's")],
    'Mythic': [('별철', 'Starmetal'), ('천공의', 'Celestial'), ('폭풍의', 'Stormforged')],
    'Transcend': [('태초의', 'Primordial'), ('영원의', 'Eternal'), ('신들의', 'Godforged')],
}
NOUN = {
    'Weapon': [('망치', 'Hammer'), ('도끼', 'Axe'), ('단검', 'Dagger')],
    'Helmet': [('투구', 'Helm'), ('면갑', 'Visor')],
    'Robe': [('앞치마', 'Apron'), ('사슬 갑옷', 'Mail')],
    'Boots': [('장화', 'Boots'), ('각반', 'Greaves')],
    'Gloves': [('장갑', 'Gloves'), ('건틀릿', 'Gauntlets')],
    'Ring': [('반지', 'Ring'), ('인장 반지', 'Signet')],
    'Pendant': [('목걸이', 'Pendant'), ('부적', 'Amulet')],
}

FORGE_WEIGHTS = [
    [9000, 1000, 0, 0, 0, 0, 0],
    [8200, 1600, 200, 0, 0, 0, 0],
    [7400, 2100, 450, 50, 0, 0, 0],
    [6600, 2600, 700, 100, 0, 0, 0],
    [5900, 2900, 1000, 180, 20, 0, 0],
    [5200, 3100, 1350, 300, 50, 0, 0],
    [4600, 3200, 1700, 420, 80, 0, 0],
    [4000, 3200, 2050, 600, 140, 10, 0],
    [3500, 3100, 2350, 800, 220, 30, 0],
    [3000, 3000, 2600, 1000, 340, 60, 0],
    [2600, 2850, 2800, 1200, 470, 80, 0],
    [2200, 2700, 2900, 1450, 620, 120, 10],
    [1900, 2500, 3000, 1700, 700, 180, 20],
    [1600, 2300, 3000, 1950, 850, 260, 40],
    [1300, 2100, 3000, 2200, 1000, 340, 60],
    [1100, 1900, 2900, 2400, 1150, 450, 100],
    [900, 1700, 2800, 2600, 1300, 560, 140],
    [700, 1500, 2700, 2750, 1500, 650, 200],
    [500, 1300, 2600, 2900, 1700, 720, 280],
    [400, 1100, 2400, 3000, 1900, 800, 400],
]
# (gold per press, presses, minutes) to leave each level; the top level has no next level.
FORGE_UPGRADE = [
    (150, 3, 1), (300, 4, 3), (600, 5, 5), (1000, 5, 10), (1600, 6, 15), (2500, 6, 20), (3800, 7, 30),
    (5500, 7, 45), (8000, 8, 60), (11000, 8, 90), (15000, 9, 120), (20000, 9, 150), (27000, 10, 180),
    (36000, 10, 240), (48000, 10, 300), (63000, 10, 360), (82000, 10, 420), (105000, 10, 480),
    (135000, 10, 600), (0, 0, 0),
]


def forge_item_levels(level):
    """The triangular item-level draw of a forge level: (min, max, mode). Every level is 1 or more."""
    return 1 + 2 * level, 4 + 4 * level, 2 + 3 * level


def write_currency(tables):
    rows = []
    names = {
        'Gold': ('골드', 'Gold', '장비를 팔거나 방치 보상으로 얻습니다. 대장간 강화에 씁니다.',
                 'Earned by selling items and from idle rewards. Spent on forge upgrades.'),
        'Diamond': ('다이아', 'Diamond', '미션으로 얻는 귀한 보석입니다. 강화 시간 단축과 상점에 씁니다.',
                    'A precious gem from missions. Shortens upgrades and buys shop goods.'),
        'ForgeStone': ('제련석', 'Forge Stone', '장비 하나를 만드는 데 1개가 듭니다. 적이 떨어뜨립니다.',
                       'One forges one item. Dropped by enemies.'),
        'SkillStone': ('기술석', 'Skill Stone', '기술을 뽑는 데 씁니다.', 'Spent to draw skills.'),
        'UnitStone': ('소환석', 'Unit Stone', '소환수를 뽑는 데 씁니다.', 'Spent to draw units.'),
        'ResearchStone': ('연구석', 'Research Stone', '연구에 쓰일 돌입니다. 곧 만나요!',
                          'For research, coming soon!'),
        'DungeonKey_Skill': ('기술석 던전 열쇠', 'Skill Dungeon Key', '기술석 던전에 들어가거나 소탕할 때 씁니다.',
                             'Opens or sweeps the Skill Stone Dungeon.'),
        'DungeonKey_Unit': ('소환석 던전 열쇠', 'Unit Dungeon Key', '소환석 던전에 들어가거나 소탕할 때 씁니다.',
                            'Opens or sweeps the Unit Stone Dungeon.'),
    }
    for name, value in CURRENCY.items():
        if name.startswith('SkillShard_') or name.startswith('UnitShard_'):
            owner = int(name.split('_')[1])
            ko, en = SKILL_TEXT[owner][:2] if owner in SKILL_TEXT else UNIT_TEXT[owner][:2]
            entry = (ko + ' 조각', en + ' Shard', ko + ' 강화에 쓰는 조각입니다.', 'Upgrades ' + en + '.')
        else:
            entry = names[name]
        rows.append((value, {
            'Id': value, 'Currency': value, **described('currency', name, *entry),
            'IconImage': 'Sprites/UIs/Icon/Currency/%s' % name,
        }))
    tables['CurrencyTable'] = rows


def write_equipment(tables):
    rows = [(0, {'Id': 0, 'Name': text('lkey_equip_0', '견습생의 망치', "Apprentice's Hammer"), 'SlotType': 0,
                 'Rarity': 0, 'Price': 1, 'Sprite': 'Sprites/UIs/Icon/Equipment/0'})]
    for s, slot in enumerate(SLOTS):
        for r, rarity in enumerate(RARITIES):
            for n, (noun_ko, noun_en) in enumerate(NOUN[slot]):
                item_id = 10000 + 1000 * s + 100 * r + n
                adj_ko, adj_en = ADJECTIVE[rarity][n % len(ADJECTIVE[rarity])]
                rows.append((item_id, {
                    'Id': item_id,
                    'Name': text('lkey_equip_%d' % item_id, '%s %s' % (adj_ko, noun_ko), '%s %s' % (adj_en, noun_en)),
                    'SlotType': s, 'Rarity': r, 'Price': EQUIP_PRICE[r],
                    'Sprite': 'Sprites/UIs/Icon/Equipment/%d' % item_id,
                }))
    tables['EquipmentTable'] = rows
    tables['EquipmentSlotTable'] = [(s, {
        'Id': s, 'Type': s, 'Name': text('lkey_slot_%s' % slot, *SLOT_TEXT[slot]),
        'MainStat': [STAT[x] for x in SLOT_MAIN[slot]], 'SubStat': [STAT[x] for x in SLOT_SUB[slot]],
    }) for s, slot in enumerate(SLOTS)]
    stat_rows = []
    for name, (growth, base, per_level, lo, hi, percent, modifier) in STAT_ROLL.items():
        i = STAT[name]
        stat_rows.append((i, {
            'Id': i, 'StatType': i, **described('stat', name, *STAT_TEXT[name]), 'Condition': 0, 'IsPercent': percent,
            'ModifierType': modifier, 'GrowthType': growth, 'BaseValue': base, 'LevelValue': per_level,
            'RandomMin': lo, 'RandomMax': hi,
        }))
    tables['EquipmentStatTable'] = stat_rows
    tables['RarityTable'] = [(r, {
        'Id': r, 'Rarity': r, 'RarityValue': RARITY_VALUE[r], 'MaxStatCount': RARITY_STAT_COUNT[r],
        'StatChance': RARITY_STAT_CHANCE[r], 'Name': text('lkey_rarity_%s' % rarity, *RARITY_TEXT[rarity]),
        'ColorCode': RARITY_COLOR[r],
    }) for r, rarity in enumerate(RARITIES)]
    tables['EquipmentCostTable'] = [(r, {'Id': r, 'EquipmentRarity': r, 'EquipmentCost': EQUIP_PRICE[r] * 2})
                                    for r in range(len(RARITIES))]


def write_forge(tables):
    levels, weights, item_levels = [], [], []
    for level, (cost, presses, minutes) in enumerate(FORGE_UPGRADE):
        levels.append((level, {'Id': level, 'Weight_rarity': level, 'Weight_level': level, 'UpgradeCost': cost,
                               'UpgradeCount': presses, 'UpgradeDuration': minutes}))
        rates = FORGE_WEIGHTS[level]
        assert sum(rates) == 10000, level
        weights.append((level, {'Id': level, 'RateList': rates}))
        lo, hi, mode = forge_item_levels(level)
        item_levels.append((level, {'Id': level, 'ForgeLevel': level, 'MinLevel': lo, 'MaxLevel': hi,
                                    'ModeLevel': mode}))
    tables['ForgeLevelTable'] = levels
    tables['ForgeWeight_RarityTable'] = weights
    tables['ForgeWeight_LevelTable'] = item_levels


# ---------------------------------------------------------------------------------------------------
# Skills and units
# ---------------------------------------------------------------------------------------------------
# id: (ko name, en name, rarity, attack id, view class, interval s, damage factor at level 0,
#      targeting, effects, (Arg1..Arg5), ko description, en description)
SKILL_TEXT = {}
SKILLS = [
    (2000, '쇠못 투척', 'Iron Nails', 0, 205, 'Toothpick', 5, 0.8, 'Nearest', [], (3, 0, 0, 0, 0),
     '쇠못 {1}개를 던집니다. 쇠못은 적을 꿰뚫으며 {0}의 피해를 줍니다.',
     'Throws {1} iron nails that pierce every enemy in their path for {0} damage.'),
    (2001, '리벳 연사', 'Rivet Barrage', 0, 202, 'Chestnut', 6, 0.7, 'Weakest', [], (5, 0, 0, 0, 0),
     '가장 약한 적에게 달군 리벳 {1}개를 연달아 던져 각각 {0}의 피해를 줍니다.',
     'Flings {1} red-hot rivets in a row at the weakest enemy, {0} damage each.'),
    (2002, '모루 낙하', 'Falling Anvil', 0, 200, 'DropDuck', 7, 2.2, 'MostClustered', [], (1, 1.0, 0, 0, 0),
     '적이 가장 많이 모인 곳에 모루를 떨어뜨려 반경 {2} 안의 적에게 {0}의 피해를 주고 밀쳐 냅니다.',
     'Drops an anvil where enemies crowd, dealing {0} damage within {2} and knocking them back.'),
    (2003, '불씨 다트', 'Ember Darts', 1, 209, 'RedPepper', 6, 0.7, 'Nearest', ['Ignite'], (4, 0, 0, 0, 0),
     '불씨 다트 {1}개를 쏩니다. 다트는 적을 꿰뚫으며 {0}의 피해를 주고 불태웁니다.',
     'Shoots {1} ember darts that pierce enemies for {0} damage and set them alight.'),
    (2004, '광재 폭탄', 'Slag Bombs', 1, 206, 'PoisonPotato', 7, 0.8, 'Weakest', ['Poison'], (4, 0, 0, 0, 0),
     '끓는 광재 폭탄 {1}개를 연달아 던져 각각 {0}의 피해를 주고 중독시킵니다.',
     'Lobs {1} boiling slag bombs, each dealing {0} damage and poisoning the target.'),
    (2100, '불똥 비', 'Ember Rain', 1, 201, 'TomatoRain', 8, 2.8, 'MostClustered', ['Ignite'], (1, 4.0, 1.3, 0, 0),
     '{2}초 동안 반경 {3}에 불똥을 뿌립니다. 모두 합쳐 {0}보다 큰 피해를 주고 적을 불태웁니다.',
     'Rains embers on a spot of radius {3} for {2} seconds, burning enemies for more than {0} in all.'),
    (2101, '풀무 돌풍', 'Bellows Gust', 2, 207, 'Cucumber', 8, 1.5, 'Nearest', [], (1, 1.0, 0.25, 0, 0),
     '풀무 바람을 일으켜 지나가는 모든 적에게 {0}의 피해를 주고 멀리 밀어냅니다.',
     'Blasts a gust from the bellows that hits every enemy it passes for {0} and pushes them back.'),
    (2102, '광재 가마솥', 'Slag Cauldron', 2, 211, 'DirtyPot', 9, 0.9, 'MostClustered', ['Weak'], (1, 5.0, 1.2, 0, 0),
     '{2}초 동안 끓어오르는 가마솥을 엎어 반경 {3}의 적에게 {1}초마다 {0}의 피해를 주고 약화시킵니다.',
     'Tips over a cauldron for {2} seconds: every {1}s it deals {0} within {3} and weakens enemies.'),
    (2103, '무쇠 덩이 낙하', 'Iron Ingot Drop', 2, 210, 'DropRefrigerator', 9, 3.5, 'BossOrElite', ['Stun'],
     (1, 1.4, 0, 0, 0),
     '강한 적을 노려 거대한 무쇠 덩이를 떨어뜨립니다. 반경 {2}의 적에게 {0}의 피해를 주고 기절시킵니다.',
     'Drops a huge iron ingot on the strongest foe: {0} damage within {2}, stunning them.'),
    (2200, '회전 칼날', 'Whirling Blades', 3, 212, 'MincingBlade', 9, 0.6, 'MostClustered', [], (1, 4.0, 0.5, 1.2, 0),
     '{2}초 동안 반경 {4}에 칼날이 휘몰아쳐 {3}초마다 {0}의 피해를 줍니다.',
     'Blades whirl over radius {4} for {2} seconds, dealing {0} every {3}s.'),
    (2201, '담금질 파도', 'Quench Surge', 3, 208, 'Watermelon', 10, 1.6, 'MostClustered', ['Slow'],
     (1, 3.0, 1.0, 1.5, 0),
     '담금질 물을 쏟아 {2}초 동안 반경 {4}의 적에게 {3}초마다 {0}의 피해를 주고 밀쳐 내며 느리게 합니다.',
     'Pours quenching water over radius {4} for {2}s: {0} damage every {3}s, knockback and slow.'),
    (2202, '가시 주괴', 'Spiked Ingots', 4, 203, 'Durian', 10, 1.5, 'BossOrElite', [], (3, 1.2, 0, 0, 0),
     '가시 돋친 주괴 {1}개를 차례로 떨어뜨립니다. 주괴마다 반경 {2}에 두 번, {0}의 피해를 줍니다.',
     'Drops {1} spiked ingots one after another; each hits twice within {2} for {0}.'),
    (2300, '회전 망치', 'Orbiting Hammers', 4, 213, 'Naruto', 10, 1.0, 'Nearest', [], (3, 5.0, 0.5, 1.2, 0),
     '{2}초 동안 망치 {1}개가 주위를 돌며 닿는 적에게 {3}초마다 {0}의 피해를 줍니다.',
     'For {2} seconds {1} hammers circle you, hitting enemies they touch for {0} every {3}s.'),
    (2301, '용광로 연기', 'Furnace Smoke', 5, 214, 'BlenderFoam', 11, 0.8, 'MostClustered', ['Weak'],
     (2, 5.0, 0.5, 1.4, 0),
     '뜨거운 연기 {1}줄기가 적에게 흘러가 {2}초 동안 {3}초마다 {0}의 피해를 주고 약화시킵니다.',
     'Sends {1} clouds of furnace smoke drifting at enemies: {0} every {3}s for {2}s, weakening them.'),
    (2400, '용융 광선', 'Molten Beam', 6, 204, 'LaserView', 8, 4.0, 'Nearest', ['Ignite'], (2, 3.0, 0, 0, 0),
     '녹아내린 쇳물 광선 {1}줄기를 {2}초 동안 한 바퀴 휘둘러 닿는 적마다 {0}의 피해를 주고 불태웁니다.',
     'Sweeps {1} beams of molten metal around in {2} seconds, burning each enemy touched for {0}.'),
]
for s in SKILLS:
    SKILL_TEXT[s[0]] = (s[1], s[2])

# id: (ko, en, rarity, first attack id, tiers, view class, interval, range, damage factor, targeting,
#      effects, args(tier) -> (Arg1..Arg5, SubProjectileId), ko desc, en desc)
UNIT_TEXT = {}
UNITS = [
    (3000, '불꽃 땜장이', 'Spark Tinker', 0, 300, 5, 'Missle', 3, 5.0, 0.9, 'Nearest', ['Splash'],
     lambda t: (1 + t, 0, 0, 0, 0, 0),
     '유도 불꽃 {1}발을 쏘아 올립니다. 불꽃은 적을 쫓아가 주변까지 {0}의 피해를 줍니다.',
     'Launches {1} homing sparks that chase enemies and burst for {0} damage.'),
    (3001, '잿불 임프', 'Cinder Imp', 0, 305, 5, 'ThrowSeed', 3, 4.5, 0.8, 'Nearest', ['Ignite'],
     lambda t: (1 + t, 0.3, 0, 0, 0, 0),
     '잿불 덩이 {1}개를 던져 {0}의 피해를 주고 불태웁니다.',
     'Hurls {1} cinders for {0} damage each, setting enemies alight.'),
    (3002, '프리즘 파수꾼', 'Prism Sentry', 1, 310, 5, 'IronLaserView', 4, 6.0, 2.0, 'Nearest', [],
     lambda t: (1 + (t + 1) // 2, 1.0, 0.25, 0.3, 15, 0),
     '광선 {1}줄기를 {2}초 동안 쏘아 닿는 적에게 모두 {0}의 피해를 줍니다.',
     'Fires {1} beams for {2} seconds, dealing {0} in all to each enemy they cross.'),
    (3100, '서리 대장장이', 'Frost Smith', 2, 315, 6, 'Snow', 4, 5.0, 1.6, 'MostClustered', ['Slow'],
     lambda t: (1 + t // 2, 3.0, 0.5, 1.0, 0, 0),
     '서리 덩이 {1}개를 던져 {2}초 동안 반경 {4}의 적에게 모두 {0}의 피해를 주고 느리게 합니다.',
     'Throws {1} frost clumps: {0} damage in all over {2}s within {4}, slowing enemies.'),
    (3101, '폭풍 모루', 'Storm Anvil', 3, 321, 6, 'ChainBolt', 3, 5.5, 1.3, 'Nearest', [],
     lambda t: (1, 2 + t, 2.0, 0, 0, 601 if t >= 3 else 0),
     '번개를 내리쳐 {0}의 피해를 줍니다. 번개는 근처의 적에게 {2}번 튕깁니다.',
     'Strikes with lightning for {0} damage that jumps to {2} nearby enemies.'),
    (3200, '황동 벌집', 'Brass Hive', 4, 327, 6, 'Drone', 4, 6.0, 0.8, 'Random', [],
     lambda t: (1, 2 + t, 0.8, 0.5, 0, 0),
     '황동 벌 {2}마리를 날려 보냅니다. 벌은 {0}의 피해를 주고 터지며 주변에도 피해를 줍니다.',
     'Sends out {2} brass bees that sting for {0} and burst on impact.'),
    (3300, '풀무 정령', 'Bellows Djinn', 5, 333, 6, 'Typhoon', 4, 5.0, 2.2, 'MostClustered', [],
     lambda t: (1 + t // 2, 0.7, 0.35, 0.5, 0, 602),
     '회오리 {1}개를 보내 {0}의 피해를 줍니다. 회오리는 멈춘 자리에서 세 갈래로 갈라집니다.',
     'Sends {1} whirlwinds for {0} damage; each splits three ways where it stops.'),
    (3400, '태양의 수호자', 'Solar Warden', 6, 339, 6, 'LineLaserView', 4, 6.0, 0.5, 'BossOrElite', ['Ignite'],
     lambda t: (0, 2.0 + 0.2 * t, 0.25, 0.3, 0, 603 if t >= 2 else 0),
     '{2}초 동안 햇빛을 모아 강한 적을 태웁니다. {3}초마다 {0}의 피해를 줍니다.',
     'Focuses sunlight on the strongest foe for {2} seconds, burning it for {0} every {3}s.'),
]
for u in UNITS:
    UNIT_TEXT[u[0]] = (u[1], u[2])


def upgrade_cost(level):
    """Shards to rise from this level to the next: one per duplicate draw, so early levels are cheap."""
    return 1 + (level * 3) // 5 + (level * level) // 40


def upgrade_rows(owner, owner_id, factor, rest):
    """Levels 0..MAX_LEVEL of a skill or unit: keyed owner id x 100 + level, damage up 8% a level.
    rest(level) gives the row's own columns, which follow the shared ones."""
    rows = []
    for level in range(MAX_LEVEL + 1):
        key = owner_id * 100 + level
        rows.append((key, {
            'Id': key, owner: owner_id, 'Level': level, 'UpgradeCost': upgrade_cost(level),
            'DamageMultiplier': num(factor * (1 + 0.08 * level)), **rest(level),
        }))
    return rows


def write_skills(tables, attacks, projectiles):
    skills, upgrades = [], []
    for order, (sid, ko, en, rarity, attack, view, interval, factor, target, effects, args, desc_ko,
                desc_en) in enumerate(SKILLS):
        shard = CURRENCY['SkillShard_%d' % sid]
        skills.append((sid, {
            'Id': sid, **described('skill', sid, ko, en, desc_ko, desc_en), 'Rarity': rarity,
            'SpriteImage': 'Sprites/UIs/Icon/Skill/%d' % sid, 'UnitPrefab': '', 'Shard': shard, 'Order': order,
        }))
        upgrades += upgrade_rows('SkillId', sid, factor, lambda level: {'Interval': interval, 'SkillSkillId': attack})
        attacks.append(attack_row(attack, 0, True, False, target, 'Area', attack, 0, args, effects))
        projectiles.append(projectile_row(attack, 9.0, 'Skill/%d' % sid, view, 'Hit_Skill'))
    tables['SkillTable'] = skills
    tables['SkillUpgradeTable'] = upgrades


def write_units(tables, attacks, projectiles):
    units, upgrades = [], []
    for (uid, ko, en, rarity, first_attack, tiers, view, interval, reach, factor, target, effects, args, desc_ko,
         desc_en) in UNITS:
        shard = CURRENCY['UnitShard_%d' % uid]
        rig = ''.join(part.capitalize() for part in en.split(' '))
        units.append((uid, {
            'Id': uid, **described('unit', uid, ko, en, desc_ko, desc_en), 'Rarity': rarity, 'TargetType': target,
            'SpriteImage': 'Sprites/UIs/Icon/Unit/%d' % uid, 'UnitPrefab': 'Rigs/Unit/%s' % rig, 'Shard': shard,
        }))
        levels_per_tier = (MAX_LEVEL + 1) // tiers
        upgrades += upgrade_rows('UnitId', uid, factor, lambda level: {
            'Range': reach, 'Interval': interval,
            'UnitSkillId': first_attack + min(level // levels_per_tier, tiers - 1),
        })
        projectiles.append(projectile_row(first_attack, 8.0, 'Unit/%d' % uid, view, 'Hit_Unit'))
        for tier in range(tiers):
            a1, a2, a3, a4, a5, sub = args(tier)
            attacks.append(attack_row(first_attack + tier, tier, True, False, target, 'Single', first_attack, sub,
                                      (a1, a2, a3, a4, a5), effects))
    # Secondary shots: the storm anvil's extra bolt, the djinn's split whirlwinds, the warden's flare.
    projectiles.append(projectile_row(601, 10.0, 'Unit/3101_Bolt', 'ChainBolt', 'Hit_Unit'))
    projectiles.append(projectile_row(602, 6.0, 'Unit/3300_Split', 'Typhoon', 'Hit_Unit'))
    projectiles.append(projectile_row(603, 10.0, 'Unit/3400_Flare', 'ProjectileView', 'Hit_Unit'))
    tables['UnitTable'] = units
    tables['UnitUpgradeTable'] = upgrades


def attack_row(attack_id, level, can_crit, basic, target, hit, projectile, sub, args, effects):
    a1, a2, a3, a4, a5 = args
    return (attack_id, {
        'Id': attack_id, 'Level': level, 'CanCritical': can_crit, 'IsBasic': basic, 'TargetType': TGT[target],
        'HitType': HIT_TYPE[hit], 'ProjectileId': projectile, 'SubProjectileId': sub, 'Arg1': a1,
        'Arg2': num(a2), 'Arg3': num(a3), 'Arg4': num(a4), 'Arg5': a5, 'OnHitEffect': [EFF[e] for e in effects],
    })


def projectile_row(projectile_id, speed, sprite, view, hit_effect):
    return (projectile_id, {
        'Id': projectile_id, 'MoveSpeed': speed, 'SpriteImage': 'Sprites/Projectile/%s' % sprite,
        'ProjectilePrefab': 'Prefabs/Projectile/%s' % view, 'HitEffect': 'Prefabs/VFXs/%s' % hit_effect, 'Sfx': '',
    })


GACHA_ANCHORS = {  # dungeon level: weights per rarity
    1: [7000, 2500, 500, 0, 0, 0, 0],
    10: [4500, 3200, 1700, 500, 100, 0, 0],
    20: [2600, 2900, 2500, 1300, 550, 130, 20],
    30: [1500, 2200, 2500, 2000, 1200, 450, 150],
}


def gacha_weights(level):
    points = sorted(GACHA_ANCHORS)
    for lo, hi in zip(points, points[1:]):
        if lo <= level <= hi:
            t = (level - lo) / (hi - lo)
            rates = [round(a + (b - a) * t) for a, b in zip(GACHA_ANCHORS[lo], GACHA_ANCHORS[hi])]
            rates[0] += 10000 - sum(rates)
            return rates
    raise ValueError(level)


def write_shop(tables):
    products = [  # (id, reward, amount, price currency, price)
        (1, 'ForgeStone', 100, 'Diamond', 30),
        (2, 'ForgeStone', 600, 'Diamond', 150),
        (3, 'Gold', 20000, 'Diamond', 50),
        (4, 'SkillStone', 50, 'Diamond', 100),
        (5, 'UnitStone', 50, 'Diamond', 100),
        (6, 'DungeonKey_Skill', 2, 'Diamond', 60),
        (7, 'DungeonKey_Unit', 2, 'Diamond', 60),
        (8, 'Diamond', 10, 'Gold', 25000),
    ]
    tables['ShopItemTable'] = [(pid, {
        'Id': pid, 'RewardCurrencyId': CURRENCY[reward], 'LevelValue': 0, 'RewardAmount': amount,
        'PriceCurrencyId': CURRENCY[price_currency], 'PriceAmount': price, 'DiscountRate': 0,
        'Icon': 'Sprites/UIs/Icon/Shop/%d' % pid,
    }) for pid, reward, amount, price_currency, price in products]


# ---------------------------------------------------------------------------------------------------
# Battle
# ---------------------------------------------------------------------------------------------------
# id: (ko, en, type, health, attack, range, attacks/s, knockback resistance, move speed, move type, rig,
#      ko desc, en desc)
ENEMIES = [
    (5001, '그을음 요정', 'Soot Sprite', 'normal', 22, 3, 0.7, 1.0, 0.0, 1.1, 'Linear', 'SootSprite',
     '굴뚝에서 태어난 작은 요정. 빠르지만 약합니다.', 'A tiny sprite born in a chimney. Quick but frail.'),
    (5002, '녹 딱정벌레', 'Rust Beetle', 'normal', 46, 4, 0.7, 0.7, 0.3, 0.6, 'Linear', 'RustBeetle',
     '쇠를 갉아먹는 딱정벌레. 느리지만 단단합니다.', 'A beetle that gnaws on iron. Slow but tough.'),
    (5003, '광재 슬라임', 'Slag Slime', 'normal', 34, 4, 0.75, 0.8, 0.1, 0.8, 'SmallSpiral', 'SlagSlime',
     '식은 광재가 엉겨 붙어 움직이는 덩어리입니다.', 'Cooled slag that clumped together and crawled off.'),
    (5004, '잿불 박쥐', 'Cinder Bat', 'normal', 20, 3, 2.5, 0.9, 0.0, 1.4, 'Diagonal', 'CinderBat',
     '날개에서 불씨를 흩뿌리며 멀리서 공격합니다.', 'Scatters embers from its wings and strikes from afar.'),
    (5005, '고철 고블린', 'Scrap Goblin', 'normal', 40, 6, 3.2, 0.6, 0.1, 0.8, 'Linear', 'ScrapGoblin',
     '주운 고철을 던지는 고블린입니다.', 'A goblin that throws the scrap it scavenges.'),
    (5006, '재 망령', 'Ash Wraith', 'normal', 60, 7, 3.0, 0.8, 0.2, 0.9, 'BigSpiral', 'AshWraith',
     '꺼진 용광로의 재에서 깨어난 망령입니다.', 'A wraith risen from the ashes of a dead furnace.'),
    (6001, '무쇠 트롤', 'Iron Troll', 'elite', 320, 12, 0.9, 0.6, 0.6, 0.55, 'Linear', 'IronTroll',
     '온몸이 무쇠로 덮인 트롤. 한 방이 묵직합니다.', 'A troll clad in cast iron. Every blow lands heavy.'),
    (6002, '용암 사냥개', 'Magma Hound', 'elite', 260, 10, 0.9, 1.0, 0.4, 1.0, 'Diagonal', 'MagmaHound',
     '용암을 흘리며 달려드는 사냥개입니다.', 'A hound that charges in trailing lava.'),
    (6003, '태엽 기사', 'Clockwork Knight', 'elite', 420, 13, 2.8, 0.7, 0.7, 0.6, 'Linear', 'ClockworkKnight',
     '버려진 대장간의 태엽으로 움직이는 기사입니다.', 'A knight driven by the clockwork of an abandoned smithy.'),
    (7001, '광재 왕', 'Slag King', 'boss', 900, 16, 1.1, 0.6, 0.9, 0.45, 'Linear', 'SlagKing',
     '광재 늪을 다스리는 거대한 왕입니다.', 'The towering king of the slag marshes.'),
    (7002, '녹슨 용', 'Rust Wyrm', 'boss', 1300, 20, 3.5, 0.7, 0.9, 0.5, 'BigSpiral', 'RustWyrm',
     '녹을 내뿜어 모든 쇠를 삭게 만드는 용입니다.', 'A wyrm whose breath rusts all metal.'),
    (7003, '잿빛 거인', 'Ash Titan', 'boss', 1800, 26, 1.2, 0.5, 1.0, 0.4, 'SmallSpiral', 'AshTitan',
     '태초의 용광로를 지키는 잿빛 거인입니다.', 'The ashen giant that guards the primordial furnace.'),
]
ENEMY_BY_ID = {e[0]: e for e in ENEMIES}
# Each enemy's own attack: (attack id, projectile speed, projectile sprite, hit effect), by enemy id.
ENEMY_ATTACKS = {
    5001: (401, 12.0, 'Soot', 'Hit_Claw'), 5002: (402, 12.0, 'RustBite', 'Hit_Claw'),
    5003: (403, 12.0, 'SlagGlob', 'Hit_Slag'), 5004: (404, 8.0, 'Ember', 'Hit_Ember'),
    5005: (405, 7.0, 'Scrap', 'Hit_Scrap'), 5006: (406, 8.0, 'AshBolt', 'Hit_Ash'),
    6001: (407, 10.0, 'IronFist', 'Hit_Slam'), 6002: (408, 10.0, 'MagmaSpit', 'Hit_Ember'),
    6003: (409, 9.0, 'Crossbolt', 'Hit_Bolt'), 7001: (410, 10.0, 'SlagWave', 'Hit_Slam'),
    7002: (411, 8.0, 'RustBreath', 'Hit_Rust'), 7003: (412, 10.0, 'AshQuake', 'Hit_Slam'),
}

STAGES = [  # (ko, en, normal enemies, elite, boss)
    ('잿빛 광산 입구', 'Ashen Mine Gate', [5001, 5003], 6001, 7001),
    ('녹슨 갱도', 'Rusted Tunnels', [5001, 5002, 5003], 6001, 7001),
    ('광재 늪', 'Slag Marsh', [5003, 5002, 5004], 6001, 7001),
    ('용암 협곡', 'Lava Gorge', [5004, 5003, 5005], 6002, 7002),
    ('무너진 대장간', 'Fallen Smithy', [5005, 5002, 5004], 6002, 7002),
    ('태엽 요새', 'Clockwork Keep', [5005, 5006, 5001], 6002, 7002),
    ('재의 평원', 'Plains of Ash', [5006, 5004, 5002], 6003, 7003),
    ('불꽃 심연', 'Ember Abyss', [5006, 5005, 5003], 6003, 7003),
    ('별철 봉우리', 'Starmetal Peak', [5005, 5006, 5004], 6003, 7003),
    ('태초의 용광로', 'Primordial Furnace', [5006, 5005, 5002], 6003, 7003),
]
STAGE_HP_GROWTH = 2.3
STAGE_ATK_GROWTH = 1.5
WAVE_HP = [round(STAGE_HP_GROWTH ** (w / 5), 3) for w in range(5)]  # smooth into the next stage
WAVE_ATK = [round(STAGE_ATK_GROWTH ** (w / 5), 3) for w in range(5)]
WAVE_PHASES = [2, 2, 3, 3, 4]
# Three dungeon levels match one stage.
DUNGEON_GROWTH = STAGE_HP_GROWTH ** (1 / 3)
DUNGEON_ATK_GROWTH = STAGE_ATK_GROWTH ** (1 / 3)
BOSS_PHASE_HP = [0.25, 0.35, 0.45, 0.55, 0.7]  # the boss of waves 1-4 is a lesser appearance


def write_stages(tables):
    stages, waves, phases = [], [], []
    for s, (ko, en, normals, elite, boss) in enumerate(STAGES, 1):
        stage_hp = STAGE_HP_GROWTH ** (s - 1)
        stage_atk = STAGE_ATK_GROWTH ** (s - 1)
        stages.append((s, {
            'Id': s, 'Name': text('lkey_stage_%d' % s, ko, en), 'HpMultiplier': num(stage_hp),
            'AtkMultiplier': num(stage_atk), 'StageImage': 'Sprites/Stage/Background/Stage%02d' % s,
            'ObjectImage': 'Sprites/Stage/Object/Stage%02d' % s,
        }))
        for w in range(1, 6):
            wave_key = s * 10000 + w * 100
            waves.append((wave_key, {'Id': wave_key, 'StageId': s, 'Wave': w, 'HpMultiplier': WAVE_HP[w - 1],
                                     'AtkMultiplier': WAVE_ATK[w - 1]}))
            count = WAVE_PHASES[w - 1]
            for p in range(1, count + 1):
                phases.append((wave_key + p, phase_row(wave_key + p, s, w, p, count, normals, elite, boss)))
    tables['StageTable'] = stages
    tables['WaveTable'] = waves
    tables['PhaseTable'] = phases


def phase_row(key, stage, wave, phase, count, normals, elite, boss):
    first = normals[(wave + phase) % len(normals)]
    second = normals[(wave + phase + 1) % len(normals)]
    size = 4 + wave // 2 + phase + stage // 3
    row = {'Id': key, 'Stage': stage, 'Wave': wave, 'Phase': phase, 'HpMultiplier': 1.0, 'AtkMultiplier': 1.0}
    if phase == count:  # the boss phase: the boss and a few followers
        row.update(HpMultiplier=BOSS_PHASE_HP[wave - 1], AtkMultiplier=num(0.5 + 0.1 * wave),
                   EnemyIds=[first], EnemyCounts=[2 + wave // 2], SpawnInterval=[2.5], EliteId=boss)
    elif wave >= 2 and phase == count - 1:  # an elite leads the phase before the boss
        row.update(EnemyIds=[first, second], EnemyCounts=[size - 1, size // 2], SpawnInterval=[1.4, 2.2],
                   EliteId=elite)
    else:
        row.update(EnemyIds=[first, second], EnemyCounts=[size, size // 2], SpawnInterval=[1.2, 2.0], EliteId=0)
    return row


def write_enemies(tables, attacks, projectiles):
    rows = []
    for (eid, ko, en, kind, health, attack, reach, speed, resist, move, move_type, rig, desc_ko,
         desc_en) in ENEMIES:
        attack_id, projectile_speed, sprite, hit = ENEMY_ATTACKS[eid]
        rows.append((eid, {
            'Id': eid, **described('enemy', eid, ko, en, desc_ko, desc_en), 'Type': ENEMY_TYPE[kind], 'Health': health,
            'AttackDamage': attack, 'AttackRange': reach, 'AttackSpeed': speed, 'KnockbackRegistance': resist,
            'MoveSpeed': move, 'MoveType': MOVE_TYPE[move_type], 'SkillId': attack_id, 'ImmuneEffects': 0,
            'ProfileImage': '', 'EnemyPrefab': 'Rigs/Enemy/%s' % rig,
        }))
        attacks.append(attack_row(attack_id, 0, False, True, 'Hero', 'Single', attack_id, 0, (0, 0, 0, 0, 0), []))
        projectiles.append(projectile_row(attack_id, projectile_speed, 'Enemy/' + sprite, 'ProjectileView', hit))
    tables['EnemyTable'] = rows


def write_targeting(tables):
    presets = {  # Tier, Proximity, Finishability, Sticky, Overkill, Random, Cluster, Age
        'Hero': (0, 0, 0, 0, 0, 0, 0, 0),
        'Nearest': (0, 10.0, 0.5, 1.0, 2.0, 0, 0, 0.2),
        'Fast': (0, 2.0, 0.0, 0.5, 1.0, 0, 0, 8.0),
        'Weakest': (0, 1.0, 10.0, 0.5, 3.0, 0, 0, 0.0),
        'BossOrElite': (10, 2.0, 0.5, 2.0, 0.5, 0, 0, 0.0),
        'MostClustered': (0, 1.0, 0.0, 0.5, 1.0, 0, 10, 0.0),
        'Random': (0, 0.0, 0.0, 0.0, 1.0, 10, 0, 0.0),
    }
    tables['TargetingPresetTable'] = [(TGT[name], {
        'Id': TGT[name], 'Tier': v[0], 'Proximity': v[1], 'Finishability': v[2], 'Sticky': v[3], 'Overkill': v[4],
        'Random': v[5], 'Cluster': v[6], 'Age': v[7],
    }) for name, v in presets.items()]
    names = {'Hero': ('영웅', 'Hero'), 'Nearest': ('가장 가까운 적', 'Nearest'), 'Fast': ('가장 오래된 적', 'Oldest'),
             'Weakest': ('가장 약한 적', 'Weakest'), 'BossOrElite': ('강한 적 우선', 'Bosses First'),
             'MostClustered': ('밀집한 적', 'Most Crowded'), 'Random': ('무작위', 'Random')}
    for name, (ko, en) in names.items():
        text('lkey_targeting_%s' % name, ko, en)


def write_dungeons(tables):
    dungeons = [  # type, name, key currency, dungeon id, unlock, ko, en, ko desc, en desc
        (0, 'SkillDungeon', 'DungeonKey_Skill', SKILL_DUNGEON_ID, 'DungeonSkillOpen',
         '기술석 던전', 'Skill Stone Dungeon',
         '길을 따라 몰려오는 적을 놓치지 말고 모두 처치하세요. 기술석을 얻습니다.',
         'Defeat every enemy marching along the path before it slips past. Rewards skill stones.'),
        (1, 'UnitDungeon', 'DungeonKey_Unit', UNIT_DUNGEON_ID, 'DungeonUnitOpen',
         '소환석 던전', 'Unit Stone Dungeon',
         '다가오는 강력한 적 하나를 쓰러뜨리세요. 소환석을 얻습니다.',
         'Bring down one mighty foe before it reaches you. Rewards unit stones.'),
    ]
    tables['DungeonTable'] = [(kind, {
        'Id': kind, 'Type': kind, 'RequiredToken': CURRENCY[key], 'RequiredAmount': 1,
        'Name': text('lkey_dungeon_%s' % name, ko, en),
        'Description': text('lkey_dungeon_%s_desc' % name, desc_ko, desc_en),
        'Sprite': '', 'DungeonId': dungeon_id, 'Condition': UNLOCKS.index(unlock),
    }) for kind, name, key, dungeon_id, unlock, ko, en, desc_ko, desc_en in dungeons]
    skill_rows, unit_rows = [], []
    for level in range(1, 31):
        skill_enemy = 5001 if level <= 10 else 5004 if level <= 20 else 5006
        skill_rows.append((SKILL_DUNGEON_ID + level, {
            'Id': SKILL_DUNGEON_ID + level, 'Level': level, 'EnemyId': skill_enemy, 'EnemyCount': 20 + level // 2,
            'HpMultiplier': num(1.0 * DUNGEON_GROWTH ** (level - 1)), 'RewardId': CURRENCY['SkillStone'],
            'RewardAmount': 50 + 10 * (level - 1),
        }))
        unit_enemy = 7001 if level <= 10 else 7002 if level <= 20 else 7003
        unit_rows.append((UNIT_DUNGEON_ID + level, {
            'Id': UNIT_DUNGEON_ID + level, 'Level': level, 'EnemyId': unit_enemy,
            'AtkMultiplier': num(0.6 * DUNGEON_ATK_GROWTH ** (level - 1)),
            'HpMultiplier': num(0.8 * DUNGEON_GROWTH ** (level - 1)),
            'AtkSpeedMultiplier': 1, 'RewardId': CURRENCY['UnitStone'], 'RewardAmount': 50 + 10 * (level - 1),
        }))
    tables['Dungeon_SkillTable'] = skill_rows
    tables['Dungeon_UnitTable'] = unit_rows
    tables['GachaWeight_SkillUnitTable'] = [(level, {'Id': level, 'RateList': gacha_weights(level)})
                                            for level in range(1, 31)]


def write_effects(tables):
    effects = [  # type, value, duration, ko, en, ko desc, en desc
        ('Ignite', 0.5, 3, '화상', 'Burn', '3초 동안 0.5초마다 피해를 입습니다.', 'Takes damage every 0.5s for 3 seconds.'),
        ('Stun', 0, 1, '기절', 'Stun', '1초 동안 움직이지도 공격하지도 못합니다.', 'Cannot move or attack for 1 second.'),
        ('Weak', 0.2, 3, '약화', 'Weaken', '3초 동안 받는 피해가 20% 늘어납니다.', 'Takes 20% more damage for 3 seconds.'),
        ('Slow', 0.5, 2, '둔화', 'Slow', '2초 동안 이동 속도가 절반이 되고 공격이 느려집니다.',
         'Moves at half speed and attacks slower for 2 seconds.'),
        ('Freeze', 1.0, 2, '빙결', 'Freeze', '1.5초 동안 얼어붙어 아무것도 하지 못합니다.',
         'Frozen solid and helpless for 1.5 seconds.'),
        ('Poison', 0.3, 4, '중독', 'Poison', '4초 동안 0.5초마다 피해를 입습니다.', 'Takes damage every 0.5s for 4 seconds.'),
    ]
    tables['EffectTable'] = [(EFF[name], {
        'Id': EFF[name], 'EffectType': EFF[name], **described('effect', name, ko, en, desc_ko, desc_en),
        'Value': value, 'Duration': duration,
    }) for name, value, duration, ko, en, desc_ko, desc_en in effects]


# ---------------------------------------------------------------------------------------------------
# Missions, unlocks, research
# ---------------------------------------------------------------------------------------------------
MISSION_TEXT = {
    'LoginDaily': ('게임에 접속하기', 'Log in'),
    'ForgeEquipment': ('장비 {0}개 제작하기', 'Forge {0} items'),
    'KillEnemy': ('적 {0}마리 처치하기', 'Defeat {0} enemies'),
    'KillElite': ('정예 적 {0}마리 처치하기', 'Defeat {0} elites'),
    'KillBoss': ('보스 {0}마리 처치하기', 'Defeat {0} bosses'),
    'ClearWave': ('웨이브 {0}번 클리어하기', 'Clear {0} waves'),
    'ClearStage': ('스테이지 {0}개 클리어하기', 'Clear {0} stages'),
    'DrawSkill': ('기술 {0}번 뽑기', 'Draw {0} skills'),
    'DrawUnit': ('소환수 {0}번 뽑기', 'Draw {0} units'),
    'ClearDungeon': ('던전 {0}번 클리어하기', 'Clear a dungeon {0} times'),
    'WatchAd': ('광고 {0}번 보기', 'Watch {0} ads'),
    'UpgradeForge': ('대장간 {0}번 강화하기', 'Upgrade the forge {0} times'),
    'CombatPower': ('전투력 {0} 달성하기', 'Reach {0} combat power'),
    'SweepDungeon': ('던전 {0}번 소탕하기', 'Sweep a dungeon {0} times'),
    'ClearDungeon1': ('기술석 던전 {0}번 클리어하기', 'Clear the Skill Stone Dungeon {0} times'),
    'ClearDungeon2': ('소환석 던전 {0}번 클리어하기', 'Clear the Unit Stone Dungeon {0} times'),
}


def mission_text(kind):
    return text('lkey_mission_%s' % kind, *MISSION_TEXT[kind])


DAILY = [  # id, type, target, reward, amount
    (1, 'LoginDaily', 1, 'Diamond', 30),
    (2, 'ForgeEquipment', 50, 'DungeonKey_Skill', 2),
    (3, 'KillEnemy', 200, 'DungeonKey_Unit', 2),
    (4, 'ClearWave', 10, 'ForgeStone', 60),
    (5, 'KillBoss', 5, 'Diamond', 40),
    (6, 'WatchAd', 1, 'ForgeStone', 100),
]
GUIDE = [  # type, target, cumulative, reward, amount
    ('ForgeEquipment', 1, True, 'ForgeStone', 10),
    ('ForgeEquipment', 5, True, 'ForgeStone', 15),
    ('ClearWave', 1, True, 'Gold', 300),
    ('KillEnemy', 20, True, 'ForgeStone', 20),
    ('ClearWave', 2, True, 'SkillStone', 50),
    ('DrawSkill', 5, True, 'ForgeStone', 30),
    ('ForgeEquipment', 30, True, 'Gold', 800),
    ('ClearWave', 4, True, 'UnitStone', 50),
    ('DrawUnit', 5, True, 'Diamond', 50),
    ('ClearStage', 1, True, 'DungeonKey_Skill', 2),
    ('ClearDungeon1', 1, True, 'SkillStone', 50),
    ('UpgradeForge', 1, True, 'Diamond', 50),
    ('KillElite', 3, True, 'ForgeStone', 50),
    ('CombatPower', 300, True, 'DungeonKey_Unit', 2),
    ('ClearDungeon2', 1, True, 'UnitStone', 50),
    ('ForgeEquipment', 100, False, 'Gold', 3000),
    ('ClearStage', 2, True, 'Diamond', 80),
    ('SweepDungeon', 1, True, 'DungeonKey_Skill', 2),
    ('UpgradeForge', 3, True, 'SkillStone', 100),
    ('KillBoss', 10, True, 'ForgeStone', 100),
    ('DrawSkill', 30, True, 'DungeonKey_Unit', 2),
    ('CombatPower', 1000, True, 'Diamond', 100),
    ('ClearStage', 3, True, 'UnitStone', 100),
    ('ForgeEquipment', 300, False, 'Gold', 10000),
    ('DrawUnit', 30, True, 'DungeonKey_Skill', 3),
    ('UpgradeForge', 6, True, 'Diamond', 150),
    ('ClearStage', 5, True, 'SkillStone', 200),
    ('CombatPower', 5000, True, 'UnitStone', 200),
    ('ClearDungeon', 20, True, 'Diamond', 200),
    ('ClearStage', 10, True, 'Diamond', 500),
]
UNLOCK_RULES = {  # unlock: (condition, count); stage counts are stage x 100 + wave
    'Lock': ('WaitUpdate', 1),
    'ForgeUpgradeOpen': ('Forge', 10),
    'AutoForgeShow': ('Stage', 102),
    'GuidMissionOpen': ('Stage', 0),
    'ReviewShow': ('Stage', 301),
    'SkillSlot1Open': ('Stage', 103),
    'SkillSlot2Open': ('Stage', 201),
    'SkillSlot3Open': ('Stage', 301),
    'SkillSlot4Open': ('Stage', 501),
    'SkillSlot5Open': ('Stage', 801),
    'UnitSlot1Open': ('Stage', 105),
    'UnitSlot2Open': ('Stage', 301),
    'UnitSlot3Open': ('Stage', 601),
    'UnitSlot4Open': ('Stage', 901),
    'NavigationShopShow': ('Stage', 102),
    'NavigationUpgradeShow': ('Stage', 103),
    'NavigationDungeonShow': ('Stage', 201),
    'DungeonSkillOpen': ('Stage', 201),
    'DungeonUnitOpen': ('Stage', 202),
    'FastForwardOpen': ('Stage', 102),
    'AutoForge2Open': ('ForgeLevel', 2),
    'AutoForge3Open': ('ForgeLevel', 4),
    'AutoForge4Open': ('ForgeLevel', 7),
    'AutoForge5Open': ('ForgeLevel', 10),
    'UpgradeUnitOpen': ('Stage', 105),
    'SkillSweepOpen': ('Upgrade', 1),   # opened by the first clear of the skill dungeon
    'UnitSweepOpen': ('Upgrade', 1),    # opened by the first clear of the unit dungeon
}
CONDITION_TEXT = {
    'WaitUpdate': ('업데이트 예정입니다', 'Coming in a future update'),
    'Stage': ('스테이지 {0}-{1}에서 열립니다', 'Unlocks at stage {0}-{1}'),
    'Forge': ('장비를 {0}개 제작하면 열립니다', 'Unlocks after forging {0} items'),
    'ForgeLevel': ('대장간 {0}레벨에서 열립니다', 'Unlocks at forge level {0}'),
    'Upgrade': ('던전을 한 번 클리어하면 열립니다', 'Unlocks after clearing the dungeon once'),
    'CombatPower': ('전투력 {0}에서 열립니다', 'Unlocks at {0} combat power'),
    'Guide': ('가이드 미션을 {0}번째까지 완료하면 열립니다', 'Unlocks after guide mission {0}'),
}
RESEARCH = [  # type number, ko, en, ko desc, en desc, prerequisites, x, y
    (4000, '단련된 팔', 'Tempered Arms', '영웅의 공격력이 늘어납니다.', "Raises the hero's attack.", [], 0, 0),
    (4001, '가벼운 손목', 'Light Wrists', '영웅의 공격 속도가 빨라집니다.', "Raises the hero's attack speed.", [1], 0, 1),
    (4002, '부식의 비밀', 'Secrets of Rust', '적의 체력이 줄어듭니다.', "Lowers enemies' health.", [1], 1, 1),
    (4003, '기술석 감정', 'Skill Stone Appraisal', '기술석 던전의 보상이 늘어납니다.',
     'More rewards from the Skill Stone Dungeon.', [2], 0, 2),
    (4004, '소환석 감정', 'Unit Stone Appraisal', '소환석 던전의 보상이 늘어납니다.',
     'More rewards from the Unit Stone Dungeon.', [3], 1, 2),
    (4005, '넓은 창고', 'Bigger Storehouse', '방치 보상이 더 오래 쌓입니다.', 'Idle rewards pile up for longer.', [4, 5], 0, 3),
    (4006, '견습생 고용', 'Hire Apprentices', '자동 제작 수가 늘어납니다.', 'Auto forge makes more items.', [6], 1, 3),
    (4007, '풀무 개량', 'Better Bellows', '자동 제작이 빨라집니다.', 'Auto forge works faster.', [7], 0, 4),
    (4008, '날카로운 눈', 'Keen Eye', '치명타 확률이 늘어납니다.', 'Raises the critical chance.', [8], 1, 4),
    (4009, '장인의 일격', "Master's Strike", '치명타 피해가 늘어납니다.', 'Raises the critical damage.', [9], 0, 5),
]


def write_missions(tables):
    for kind in MISSION_TEXT:
        mission_text(kind)
    tables['DailyMissionTable'] = [(mid, {
        'Id': mid, 'Name': mission_text(kind), 'MissionType': MIS[kind], 'TargetCount': target,
        'RewardCurrency': CURRENCY[reward], 'RewardAmount': amount,
    }) for mid, kind, target, reward, amount in DAILY]
    guide = [(i, {
        'Id': i, 'Name': mission_text(kind), 'MissionType': MIS[kind], 'TargetCount': target,
        'IsCumulative': cumulative, 'RewardCurrency': CURRENCY[reward], 'RewardAmount': amount,
    }) for i, (kind, target, cumulative, reward, amount) in enumerate(GUIDE)]
    tables['GuideMissionTable'] = guide
    tables['GuidMissionTable'] = [(key, dict(row)) for key, row in guide]
    tables['ContentsUnlockTable'] = [(UNLOCKS.index(kind), {
        'Id': UNLOCKS.index(kind), 'ContentsType': UNLOCKS.index(kind), 'Condition': COND[condition], 'Count': count,
    }) for kind, (condition, count) in UNLOCK_RULES.items()]
    for condition, (ko, en) in CONDITION_TEXT.items():
        text('lkey_unlock_condition_%s' % condition, ko, en)
    nodes, levels = [], []
    for index, (rtype, ko, en, desc_ko, desc_en, prerequisites, x, y) in enumerate(RESEARCH, 1):
        nodes.append((index, {
            'Id': index, **described('research', rtype, ko, en, desc_ko, desc_en), 'PrerequisiteNodes': prerequisites,
            'PosX': x, 'PosY': y, 'MaxLevel': 5, 'ResearchType': rtype, 'IconSprite': '',
        }))
        for level in range(1, 6):
            key = index * 100 + level
            levels.append((key, {'Id': key, 'NodeId': index, 'Level': level, 'UpgradeCost': 20 * level * index,
                                 'UpgradeDuration': 30 * level, 'EffectValue': num(0.02 * level)}))
    tables['ResearchNodeTable'] = nodes
    tables['ResearchUpgradeTable'] = levels


# ---------------------------------------------------------------------------------------------------
# Configs
# ---------------------------------------------------------------------------------------------------
def point(x, y, z=0.0):
    return {'x': x, 'y': y, 'z': z}


HERO_SPAWN = point(0.0, -1.2)
UNIT_POINTS = [point(-1.3, -1.8), point(1.3, -1.8), point(-2.3, -0.9), point(2.3, -0.9)]


def spawn_points(hero, units, enemy, radius, boundary):
    return {'HeroSpawnPoint': hero, 'CanSpawnUnit': True, 'UnitSpawnPoints': units, 'EnemySpawnPoint': enemy,
            'EnemySpawnRadius': radius, 'EnemySpawnBoundary': boundary}


def configs():
    hero = {
        'BasicEntitySkillId': 100,
        '_attackDamage': 5.0, '_attackSpeed': 1.0, '_attackRange': 5.5, '_critChance': 0.05, '_critDamage': 1.5,
        '_physicalDamage': 0.0, '_skillDamage': 1.0, '_skillCooldown': 0.0, '_unitDamage': 1.0, '_stunChance': 0.0,
        '_doubleAttackChance': 0.05, '_multiAttackChance': 0.0, '_multiAttackCount': 2.0,
        '_instantKillChance': 0.0, '_coinBonus': 0.0, '_health': 150.0, '_blockChance': 0.0, '_dodgeChance': 0.0,
        '_armor': 0.0, '_luck': 0.4, '_moveSpeed': 0.0,
    }
    combat = {'AtkWeight': 1.0, 'SkillWeight': 1.0, 'UnitWeight': 1.0, 'IKWeight': 4.5, 'DefWeight': 1.0,
              'DefConstant': 100.0}
    field = {'x': -3.8, 'y': 3.4, 'width': 7.6, 'height': 2.6}  # the band above the hero enemies enter
    spawn_stage = spawn_points(HERO_SPAWN, UNIT_POINTS, point(0.0, 5.0), 1.8, field)
    spawn_skill = spawn_points(point(0.0, 1.8),
                               [point(-0.9, 1.2), point(0.9, 1.2), point(-0.9, 2.4), point(0.9, 2.4)],
                               point(0.0, 5.8), 0.0, {'x': -4.2, 'y': -2.2, 'width': 8.4, 'height': 8.2})
    spawn_unit = spawn_points(HERO_SPAWN, UNIT_POINTS, point(0.0, 5.2), 0.0, field)
    dungeon_skill = {
        'Type': 0, 'Id': SKILL_DUNGEON_ID, 'RequiredCurrencyType': CURRENCY['DungeonKey_Skill'],
        'RequiredCurrencyAmount': 1, 'KnockbackRegistanceAddend': 0.5,
        'ThumnailSprite': 'Sprites/UIs/Dungeon/SkillDungeon_Thumbnail',
        'DifficultySprite': 'Sprites/UIs/Dungeon/SkillDungeon_Difficulty',
        'StartLife': 3, 'SpawnInterval': 0.8,
        # A diamond around the hero, walked clockwise from the top; the last corner is the exit.
        'PathCorners': [point(0.0, 5.8), point(3.8, 1.8), point(0.0, -2.2), point(-3.8, 1.8), point(-0.6, 5.2)],
        'MoveSpeedMultiplier': 0.8,
    }
    dungeon_unit = {
        'Type': 1, 'Id': UNIT_DUNGEON_ID, 'RequiredCurrencyType': CURRENCY['DungeonKey_Unit'],
        'RequiredCurrencyAmount': 1, 'KnockbackRegistanceAddend': 1.0,
        'ThumnailSprite': 'Sprites/UIs/Dungeon/UnitDungeon_Thumbnail',
        'DifficultySprite': 'Sprites/UIs/Dungeon/UnitDungeon_Difficulty',
        'RangeMultifier': 1.0, 'ScaleMultiplier': 1.3,
    }
    return {
        'HeroConfig': hero, 'CombatPowerConfig': combat, 'SpawnPointConfig_Stage': spawn_stage,
        'SpawnPointConfig_DungeonSkill': spawn_skill, 'SpawnPointConfig_DungeonUnit': spawn_unit,
        'DungeonSkillConfig': dungeon_skill, 'DungeonUnitConfig': dungeon_unit,
    }


# ---------------------------------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------------------------------
TABLE_ORDER = [
    'LocalizationTable', 'CurrencyTable', 'RarityTable', 'EquipmentStatTable', 'EquipmentSlotTable',
    'EquipmentTable', 'EquipmentCostTable', 'ForgeLevelTable', 'ForgeWeight_LevelTable', 'ForgeWeight_RarityTable',
    'GachaWeight_SkillUnitTable', 'ProjectileTable', 'EntitySkillTable', 'TargetingPresetTable', 'EffectTable',
    'SkillTable', 'SkillUpgradeTable', 'UnitTable', 'UnitUpgradeTable', 'EnemyTable', 'StageTable', 'WaveTable',
    'PhaseTable', 'DungeonTable', 'Dungeon_SkillTable', 'Dungeon_UnitTable', 'DailyMissionTable',
    'GuideMissionTable', 'GuidMissionTable', 'ContentsUnlockTable', 'ShopItemTable', 'ResearchNodeTable',
    'ResearchUpgradeTable',
]


def dump(value):
    return json.dumps(value, ensure_ascii=False, separators=(', ', ': '))


def table_file(rows):
    keys = ',\n'.join('    ' + dump(str(key)) for key, _ in rows)
    data = ',\n'.join('    ' + dump(row) for _, row in rows)
    return '{\n  "keyList": [\n%s\n  ],\n  "dataList": [\n%s\n  ]\n}\n' % (keys, data)


def build():
    load_ui_texts()
    tables, attacks, projectiles = {}, [], []
    write_currency(tables)
    write_equipment(tables)
    write_forge(tables)
    attacks.append(attack_row(100, 0, True, True, 'Nearest', 'Single', 100, 0, (0, 0, 0, 0, 0), []))
    projectiles.append(projectile_row(100, 11.0, 'ThrowWeapon', 'ThrowWeapon', 'Hit_Weapon'))
    write_skills(tables, attacks, projectiles)
    write_units(tables, attacks, projectiles)
    write_enemies(tables, attacks, projectiles)
    tables['EntitySkillTable'] = sorted(attacks)
    tables['ProjectileTable'] = sorted(projectiles)
    write_shop(tables)
    write_stages(tables)
    write_targeting(tables)
    write_dungeons(tables)
    write_effects(tables)
    write_missions(tables)
    tables['LocalizationTable'] = [(key, {'Id': key, 'Korean': ko, 'English': en})
                                   for key, (ko, en) in sorted(TEXTS.items())]
    assert sorted(tables) == sorted(TABLE_ORDER), set(tables) ^ set(TABLE_ORDER)
    files = {'TableDatas/%s.json' % name: table_file(tables[name]) for name in TABLE_ORDER}
    table_set = {'tableList': [{'type': name, 'path': 'TableDatas/%s' % name} for name in TABLE_ORDER]}
    files['TableDatas/Tables.json'] = json.dumps(table_set, ensure_ascii=False, indent=2) + '\n'
    for name, config in configs().items():
        files['Config/%s.json' % name] = json.dumps(config, ensure_ascii=False, indent=2) + '\n'
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(ROOT, 'assets'), help='asset folder to write')
    parser.add_argument('--check', action='store_true', help='compare instead of writing')
    args = parser.parse_args()
    files = build()
    stale = []
    for relative, content in sorted(files.items()):
        path = os.path.join(args.out, relative)
        current = open(path, encoding='utf-8').read() if os.path.exists(path) else None
        if current == content:
            continue
        stale.append(relative)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8', newline='\n') as f:
                f.write(content)
    if args.check and stale:
        print('out of date with generate_content.py: ' + ', '.join(stale))
        return 1
    print('%d files, %d %s' % (len(files), len(stale), 'differ' if args.check else 'written'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
