#!/usr/bin/env python3
"""Extracts the game's icons from the Game Icons set into resources/sprites/<atlas>/<name>.svg.

The set comes from the npm package @iconify-json/game-icons (CC BY 3.0, see resources/CREDITS.md).
The SVGs are committed, so the build needs no network; run this only to change the choice below.

    scripts/extract-icons.py                 # fetches the package with `npm pack` into a temporary folder
    scripts/extract-icons.py path/icons.json # uses an icons.json already at hand

Only the package's icons.json is read (never unpacked to disk, never executed). Each icon is
written white on transparent, so the game tints it with the colour it is drawn in; the few HUD
icons whose name or use fixes a colour are written in it.
"""
import json
import os
import re
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "@iconify-json/game-icons"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "resources", "sprites")

# atlas -> sprite name -> icon of the set.
CHOICE = {
    # Card art (Card table IMAGE, ATLASINDEX 0: the face's first art atlas; equipment cards show their item).
    "CardImage_0": {
        "Card_Strike": "broadsword", "Card_Guard": "shield", "Card_Rally": "knight-banner",
        "Card_Str": "muscle-up", "Card_Dex": "sprint", "Card_Int": "brain",
        "Card_Cleave": "axe-swing", "Card_TwinStrike": "dervish-swords", "Card_ShieldBash": "shield-impact",
        "Card_QuickSlash": "quick-slash", "Card_Rampage": "bloody-sword", "Card_RecklessCharge": "charging-bull",
        "Card_Exploit": "target-arrows", "Card_Whirlwind": "whirlwind", "Card_Execute": "guillotine",
        "Card_Earthshaker": "earth-crack", "Card_Onslaught": "crossed-swords", "Card_RisingBlade": "sparkling-sabre",
        "Card_Brace": "crenulated-shield", "Card_SecondWind": "cycle", "Card_BattleCry": "shouting",
        "Card_Anticipate": "eye-target", "Card_Expose": "cracked-shield", "Card_Intimidate": "wolf-howl",
        "Card_Recall": "recycle", "Card_Fortify": "stone-tower", "Card_Unshakable": "stone-wall",
        "Card_Overcharge": "lightning-helix", "Card_Purify": "sparkles", "Card_SecondBreath": "health-potion",
        "Card_InnerFire": "fire", "Card_GuardedStance": "checked-shield", "Card_Thorns": "thorny-vine",
        "Card_Regrowth": "sprout", "Card_Momentum": "fire-dash", "Card_Bloodlust": "bleeding-heart",
        "Card_Composure": "lotus", "Card_DivineShield": "energy-shield", "Card_BattleTrance": "meditation",
        "Card_IronWill": "mailed-fist", "Card_ManaSpring": "fountain",
        "Card_Wound": "open-wound", "Card_Burn": "burning-embers", "Card_Dread": "terror",
        "Equip_LeatherCap": "helmet", "Equip_IronHelm": "black-knight-helm", "Equip_ChainMail": "chain-mail",
        "Equip_PlateArmor": "breastplate", "Equip_TravelCloak": "cloak", "Equip_CrimsonCape": "cape",
        "Equip_ShortSword": "plain-dagger", "Equip_KnightSword": "piercing-sword", "Equip_GreatAxe": "battle-axe",
        "Equip_KiteShield": "bordered-shield",
    },
    # Power icons (Power table IMAGE), drawn on buff icons and pop-ups.
    "Buff": {
        "Power_Shackles": "manacles", "Power_Entrench": "brick-wall", "Power_IronWill": "mailed-fist",
        "Power_Daze": "knocked-out-stars", "Power_Strength": "biceps", "Power_Insight": "brain",
        "Power_Infernal": "daemon-skull", "Power_Regen": "health-increase", "Power_Fester": "shambling-zombie",
        "Power_Harden": "stone-block", "Power_Thorns": "thorny-vine", "Power_Regrowth": "sprout",
        "Power_Bloodlust": "bleeding-heart", "Power_Momentum": "fire-dash", "Power_Trance": "meditation",
        "Power_Weak": "broken-axe", "Power_Vulnerable": "broken-shield", "Power_Burning": "burning-dot",
        "Power_Ward": "magic-shield", "Power_Fury": "enrage", "Power_Agility": "sprint",
        "Power_Pawn": "chess-pawn", "Power_DivineShield": "energy-shield", "Power_BonePlating": "crossed-bones",
        "Power_Thief": "robber", "Power_ManaSpring": "fountain", "Power_Composure": "lotus",
    },
    # Equipment icons (Equip table ICON, drawn on the equipment card).
    "Equip": {
        "Equip_LeatherCap": "helmet", "Equip_IronHelm": "black-knight-helm", "Equip_ChainMail": "chain-mail",
        "Equip_PlateArmor": "breastplate", "Equip_TravelCloak": "cloak", "Equip_CrimsonCape": "cape",
        "Equip_ShortSword": "plain-dagger", "Equip_KnightSword": "piercing-sword", "Equip_GreatAxe": "battle-axe",
        "Equip_KiteShield": "bordered-shield",
        # The slot marks on an equipment face (EquipData_Manager::GetSlotIcon), over the grade frame.
        "ItemSlot_Helmet": "light-helm", "ItemSlot_Armor": "chest-armor", "ItemSlot_Cape": "vampire-cape",
        "ItemSlot_OneHand": "pointy-sword", "ItemSlot_TwoHand": "two-handed-sword",
    },
    # World tiles (TileEvent table TILESPRITE).
    "Tiles": {
        "Tile_Castle": "castle", "Tile_Boss": "crowned-skull",
        "Tile_Zombie": "shambling-zombie", "Tile_Zombie_Elite": "raise-zombie",
        "Tile_Demon": "imp", "Tile_Demon_Elite": "devil-mask",
        "Tile_Mummy": "mummy-head", "Tile_Mummy_Elite": "ankh",
        "Tile_Skeleton": "skeleton", "Tile_Skeleton_Elite": "death-skull",
        "Tile_AttackCard": "sword-altar", "Tile_SkillCard": "spell-book", "Tile_Gold": "coins-pile",
        "Tile_CardShop": "shop", "Tile_EquipShop": "anvil", "Tile_Str": "muscle-up", "Tile_Dex": "sprint",
        "Tile_Int": "brain", "Tile_Recovery": "water-fountain", "Tile_Enchant": "rune-stone",
        # The stamp that drops onto a used tile.
        "tile_used_mark_red": ("wax-seal", "#d9412f"),
    },
    # Enemy intents: one icon per part an intent shows (attack, armour, buff, debuff, run, spawn, wait).
    "Intents": {
        "Attack": "broadsword", "Armor": "shield", "Buff": "upgrade", "Debuff": "poison-bottle", "Run": "run",
        "Spawn": "raise-skeleton", "Wait": "knocked-out-stars",
    },
    # Enemies, "<FOLDER>_<MODEL>" of the Enemy table.
    "Enemies": {
        "Zombie_Walker": "shambling-zombie", "Zombie_Crawler": "half-body-crawling", "Zombie_Brute": "raise-zombie",
        "Zombie_Ghoul": "bone-gnawer",
        "Skeleton_Warrior": "skull-shield", "Skeleton_Archer": "bow-arrow", "Skeleton_Knight": "visored-helm",
        "Skeleton_BoneLord": "crowned-skull", "Skeleton_Minion": "skeleton", "Skeleton_Mage": "skull-staff",
        "Skeleton_DeathKnight": "death-skull",
        "Mummy_Servant": "mummy-head", "Mummy_Priest": "ankh", "Mummy_Guardian": "anubis",
        "Mummy_Pharaoh": "pharoah", "Mummy_Scarab": "scarab-beetle", "Mummy_Wraith": "floating-ghost",
        "Demon_Imp": "imp", "Demon_Hellhound": "wolf-head", "Demon_Brute": "minotaur", "Demon_Cultist": "cultist",
        "Demon_PitFiend": "diablo-skull", "Demon_Archdemon": "horned-skull", "Demon_Spawn": "imp-laugh",
    },
}


# The battle's buff icons and power pop-ups read the power icons from the "UI" atlas, the card
# pop-ups from "Buff": the same icons in both. The inventory draws its items and their slot marks
# from "UI" too.
CHOICE["UI"] = dict(CHOICE["Buff"])
CHOICE["UI"].update(CHOICE["Equip"])
# The HUD's own icons, named by the screens, in the colour their name or their use gives them
# (an icon drawn in a widget's own colour stays white): the card preview's kinds, the armour badge
# (a number is written on it), money, the owned-card counter, enemy stars, reward items.
CHOICE["UI"].update({
    "icon_sword_B": "broadsword", "icon_shield_D": ("shield", "#4f7fc0"),
    "icon_laurel": ("laurels", "#f2c14e"), "icon_skull": ("skull-crossed-bones", "#d8d8d8"),
    "icon_gold": ("two-coins", "#f2c14e"), "icon_gold_yellow": ("two-coins", "#f2c14e"),
    "icon_deck_blue": ("card-draw", "#6fa8ff"), "icon_star_yellow": ("round-star", "#ffd54a"),
    "icon_anvil": "anvil", "icon_Card": "card-random", "fx_confetti": ("party-popper", "#ffd166"),
    # Shown while the pile viewer and the dictionary fill their grids.
    "icon_loading": "hourglass", "loading_ring_white": "hourglass",
})


# Sprites drawn with a dark rim (see main).
OUTLINED = ("Equip_", "ItemSlot_")
RIM, RIM_WIDTH = "#2a2630", 28


def fetch_icons_json(folder):
    subprocess.run(["npm", "pack", PACKAGE, "--pack-destination", folder], check=True,
                   stdout=subprocess.DEVNULL)
    tgz = [f for f in os.listdir(folder) if f.endswith(".tgz")]
    if len(tgz) != 1:
        sys.exit("npm pack gave no single archive")
    with tarfile.open(os.path.join(folder, tgz[0])) as archive:
        member = archive.getmember("package/icons.json")
        return json.load(archive.extractfile(member))


def icon_body(data, name):
    icons, aliases = data["icons"], data.get("aliases", {})
    seen = set()
    while name not in icons:
        if name in seen or name not in aliases:
            return None
        seen.add(name)
        name = aliases[name]["parent"]
    return icons[name]["body"]


def main():
    if len(sys.argv) > 1:
        with open(sys.argv[1], encoding="utf-8") as f:
            data = json.load(f)
    else:
        with tempfile.TemporaryDirectory() as folder:
            data = fetch_icons_json(folder)
    size = data.get("width", 512)
    missing = []
    for atlas, sprites in CHOICE.items():
        os.makedirs(os.path.join(SPRITES, atlas), exist_ok=True)
        for sprite, choice in sprites.items():
            icon, colour = choice if isinstance(choice, tuple) else (choice, "#ffffff")
            body = icon_body(data, icon)
            if body is None:
                missing.append(icon)
                continue
            body = body.replace("currentColor", colour)
            # Items and slot marks lie on grade-coloured backs, silver and gold among them, where a
            # white shape alone fades: a dark rim drawn under the shape keeps it readable.
            if sprite.startswith(OUTLINED):
                body = ('<g stroke="{0}" stroke-width="{1}" stroke-linejoin="round">{2}</g>{2}'
                        .format(RIM, RIM_WIDTH, body))
            # Only drawing elements belong in the artwork.
            if re.search(r"<\s*(script|foreignObject)|\son\w+\s*=", body, re.IGNORECASE):
                sys.exit("unexpected content in icon " + icon)
            svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 {0} {0}">'
                   "<!-- {1} (Game Icons, CC BY 3.0) -->{2}</svg>\n").format(size, icon, body)
            with open(os.path.join(SPRITES, atlas, sprite + ".svg"), "w", encoding="utf-8") as f:
                f.write(svg)
    if missing:
        sys.exit("icons not in the set: " + ", ".join(sorted(set(missing))))


if __name__ == "__main__":
    main()
