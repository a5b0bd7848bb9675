"""Every sound effect, as a recipe for tools/audio/synth.py. The recipe "Levelup" is baked as the clip "Sfx_Levelup"."""
from synth import noise, struck, tone, tune


# Instruments

def bell(pitch):
    return struck(pitch, 0.7, [1, 2, 3.01, 4.2])


def pluck(pitch):
    return tone(pitch, 0.18, wave="soft")


def horn(pitch, length=0.2):
    return tone(pitch, length, wave="brass", attack=0.025, decay=0.9, vibrato=0.003)


def held_horn(pitch):
    return horn(pitch, 0.9)


def choir(pitch):
    return tone(pitch, 0.9, wave="soft", attack=0.25, decay=2, vibrato=0.006)


# Ingredients

click = noise(3000, 0.02)
swish = noise(900, 0.14, to=3200, focus=2, attack=0.06, decay=3)
whoosh = noise(300, 0.4, to=1500, focus=1.5, attack=0.22, decay=3)
thud = tone(170, 0.14, to=55) + noise(500, 0.06) * 0.6
knock = struck(420, 0.09, [1, 2.6]) + click * 0.4
clang = struck(1150, 0.32, [1, 1.51, 2.76, 3.9]) * 0.6 + click
anvil = struck(1480, 0.55, [1, 2.32, 2.9, 4.1]) * 0.7 + thud * 0.5
twang = tone(260, 0.12, to=190, wave="buzz", decay=6) + noise(4200, 0.16, to=1800, focus=3, attack=0.02) * 0.5
shot = (noise(2200, 0.22, to=350, focus=0.6, decay=7) + tone(220, 0.1, to=60)).crunch()
boom = (noise(700, 0.7, to=70, focus=0.6, decay=5) + tone(120, 0.45, to=36)).crunch()
rubble = knock.pitched(0.6).repeat(7, 0.083, 0.8, 1.07) * 0.5 + noise(400, 0.8, to=150, decay=3) * 0.6
flame = noise(450, 0.4, to=1300, focus=0.7, attack=0.08, decay=3).tremolo(31, 0.4)
zap = tone(1900, 0.2, to=240, wave="buzz").tremolo(70) + noise(5200, 0.18, to=2200) * 0.6
ice = struck(2600, 0.25, [1, 1.37, 1.93]).repeat(6, 0.05, 0.85, 0.93) * 0.5 + noise(7000, 0.5, to=4000) * 0.3
splat = noise(1500, 0.16, to=300, focus=4) + tone(380, 0.1, to=110) * 0.6
bubble = tone(280, 0.07, to=760)
squeak = tone(2300, 0.07, to=3100, wave="soft").repeat(2, 0.07, 0.7, 0.9)
growl = (tone(105, 0.8, to=62, wave="buzz", attack=0.12, decay=2) + noise(520, 0.8, to=260, attack=0.12, decay=2)).tremolo(27)
wail = tone(520, 0.8, to=260, wave="soft", attack=0.2, decay=2, vibrato=0.04).echo()
sparkle = tune("E6 G6 C7 E7 G7", 0.04, pluck).echo() * 0.5
coin = tune("B5 E6", 0.05, lambda pitch: struck(pitch, 0.25, [1, 2, 3.2]))
drum = tone(110, 0.35, to=62) + noise(260, 0.12) * 0.6
cymbal = noise(7500, 0.9, focus=0.5, decay=5) * 0.3

slash = swish + clang.at(0.08) * 0.6
chop = swish.pitched(0.75) + (thud + clang.pitched(0.7) * 0.4).at(0.1)
stab = swish.pitched(1.4) + knock.at(0.06) * 0.8
smash = thud.pitched(0.6) + boom.pitched(1.5) * 0.5
bite = knock.pitched(1.5).repeat(2, 0.04) + splat.at(0.03) * 0.5
poof = noise(1300, 0.2, to=400, attack=0.015)
blessing = tune("G5+D6 B5+G6", 0.09, choir) * 0.6 + sparkle * 0.5

# Many of these sound at once, so they are the quietest.
FIGHTING = dict(
    Unit01_Attack=slash.pitched(1.25),
    Unit02_Attack_1=twang, Unit02_Attack_2=knock.pitched(1.3),
    Unit03_Attack=slash,
    Unit04_Attack=chop,
    Unit05_Attack_1=flame, Unit05_Attack_2=boom.pitched(2) + flame * 0.4,
    Unit06_Attack_1=whoosh.pitched(0.9), Unit06_Attack_2=smash,
    Unit07_Attack_1=shot, Unit07_Attack_2=knock.pitched(1.8), Unit07_Skill_1=shot.repeat(3, 0.08),
    Unit08_Attack=stab.pitched(1.2),
    Unit09_Attack_1=tone(2500, 0.22, to=1500, wave="reed", attack=0.03) * 0.4 + swish, Unit09_Attack_2=knock.pitched(1.6),
    Unit10_Attack=squeak * 0.5 + bite,
    Unit11_Attack_1=swish.pitched(1.5) + clang.pitched(1.7).at(0.05) * 0.5, Unit11_Attack_2=clang.pitched(1.3) + slash.at(0.08),
    Unit12_Attack=stab,
    Unit13_Attack_1=swish.pitched(0.7) + thud.at(0.08), Unit13_Attack_2=knock + thud * 0.6, unit13_Attack_3=growl.pitched(2.6) + bite.at(0.15),
    Unit14_Attack_1=noise(6000, 0.3, attack=0.03, decay=1).tremolo(45) * 0.5 + knock, Unit14_Attack_2=boom.pitched(1.3),
    Unit15_Attack=thud + clang.pitched(0.55) * 0.7,
    Unit16_Attack_1=thud.pitched(0.8) + knock.pitched(0.5), Unit16_Attack_2=smash + rubble.pitched(2) * 0.6,
    Unit18_Attack_1=tone(700, 0.22, to=1400, wave="soft", attack=0.04), Unit18_Attack_2=bell(1320).pitched(1.5),
    Unit18_Skill_1=blessing, Unit18_Skill_2=blessing.pitched(1.335),
    Unit19_Attack_1=flame.pitched(0.7) + growl.pitched(2) * 0.4, Unit19_Attack_2=boom.pitched(1.7) + flame * 0.6,
    Unit20_Attack_1=swish.pitched(1.6).tremolo(50), Unit20_Skill_1=poof + slash.pitched(1.3).at(0.1),
    Unit21_Attack_1=tone(1300, 0.35, to=330, wave="reed", decay=2).tremolo(38, 0.5),
    Unit22_Attack_1=anvil.pitched(0.8), Unit22_Skill_1=anvil.repeat(2, 0.18) + sparkle.at(0.2),
    Unit30_Attack_1=shot.pitched(0.8) + sparkle * 0.2, Unit30_Skill_1=shot.pitched(0.65).echo() + zap * 0.5,
    Unit32_Attack_1=swish.pitched(1.3) + thud.at(0.06), Unit32_Skill_1=growl.pitched(1.7) * 0.6 + smash,
    Unit1009_Attack_1=tone(150, 0.2, to=240, wave="buzz").tremolo(34) + bubble.at(0.12), Unit1009_Attack_2=splat,
    Unit1010_Attack_1=bubble.repeat(2, 0.06, 1, 1.2),
    Unit1011_Attack_1=bite.pitched(0.8),
    Unit1012_Attack_1=tone(220, 0.22, to=330, wave="buzz", attack=0.04, vibrato=0.05) + swish.pitched(2).at(0.1),
    Unit1013_Attack_1=noise(5200, 0.2, to=2600, focus=2, attack=0.03), Unit1013_Attack_2=splat.pitched(1.4),
    Unit1014_Attack_1=thud + ice.pitched(1.3) * 0.7,
    Unit1015_Attack_1=squeak.pitched(0.7) * 0.5 + bite, Unit1015_Skill_1=bubble.repeat(4, 0.06, 0.9, 0.88),
    Tower1_Attack_1=twang.pitched(0.8), Tower2_Attack_2=knock.pitched(0.9),
    Enemy_Castle1002_Attack_1=shot.pitched(0.55), Enemy_Castle1002_Attack_2=boom.pitched(1.4),
    Neutral_Tower_Attack_1=twang.pitched(0.7), Neutral_Tower_Attack_2=knock.pitched(0.8),
    Enemy_die_1=tone(430, 0.16, to=170, wave="reed") * 0.6 + poof,
    Enemy_die_2=tone(320, 0.2, to=120, wave="brass") * 0.6 + poof.pitched(0.8),
    Enemy_die_3=tone(620, 0.14, to=260, wave="soft") * 0.6 + poof.pitched(1.2),
    Gold_Fx=coin, Diamond_Fx=struck(2093, 0.35, [1, 1.5, 2.01]), Key_Fx=clang.pitched(2).repeat(2, 0.05, 0.7, 1.12),
)

HEROES_AND_INTERFACE = dict(
    Hero01_Attack_1=slash.pitched(0.8) + thud.at(0.1) * 0.6, Hero01_Skill_01=tune("G4 C5 G5", 0.1, horn) + sparkle.at(0.2),
    Hero02_Attack_1=chop.pitched(0.85), Hero02_Skill_01=swish.pitched(0.6).repeat(7, 0.16, 0.95),
    Hero03_Attack_1=twang.pitched(1.15) + sparkle * 0.15, Hero03_Attack_2=knock + bell(1760) * 0.25,
    Hero04_Attack_1=zap, Hero04_Attack_2=zap.repeat(3, 0.06, 0.9, 0.85) + boom.at(0.1) * 0.8,
    Hero05_Attack_1=shot.pitched(0.7) + bubble.pitched(0.5), Hero05_Attack_2=boom.pitched(1.5), Hero05_Attack_3=boom.pitched(1.1),
    Hero_08_Attack_1=swish + bell(1568).at(0.05) * 0.4, Hero_08_Skill_1=tune("C5+G5 E5+C6 G5+E6", 0.14, choir) + sparkle.at(0.3),
    Hero_Coming_1=whoosh + drum.at(0.3),
    Neutral_Armory_Knife_1=clang.pitched(1.4) + sparkle * 0.5, Neutral_Armory_Armor_1=clang.pitched(0.6) + sparkle * 0.5,
    NightToDay=tune("C5 E5 G5 C6", 0.13, choir) * 0.5 + squeak.pitched(1.2).repeat(2, 0.25).at(0.5) * 0.3,
    DayToNight=tune("A4 E4 C4 A3", 0.16, choir) * 0.6 + tone(392, 0.25, to=350, attack=0.05).repeat(2, 0.32).at(0.7) * 0.5,
    Crow_Die=tone(760, 0.2, to=520, wave="buzz").tremolo(60).repeat(2, 0.18, 0.8, 0.9) + poof,
    Button_Normal=tone(520, 0.06, to=820, wave="soft") + click * 0.2,
    Menu_Open=swish.pitched(1.2) * 0.4 + tune("G5 D6", 0.05, pluck),
    Card_Draw=noise(2600, 0.09, to=5200, attack=0.04) + click.at(0.08) * 0.5,
    Notification_1=tune("A5 E6", 0.1, bell), Notification_stamp=thud + knock * 0.7,
    Buy_Item_1=coin.repeat(3, 0.07, 0.8, 1.06) + bell(2093).at(0.2) * 0.5,
    Traitup=tune("G5 B5 D6 G6", 0.055, pluck) + sparkle.at(0.15),
    Get_Choice=tune("E5 A5", 0.07, bell), Get_Rare_Choice=tune("E5 A5 C#6 E6", 0.06, bell) + sparkle.at(0.2),
    Upgrade_Selection=tune("C5 E5 G5", 0.06, pluck) + bell(1047).at(0.18),
    Selection_Rare=tune("D5 F#5 A5 D6", 0.06, bell) + sparkle.at(0.2),
    Star_Buff=sparkle + bell(1568).at(0.12) * 0.6,
)

BIG_MOMENTS = dict(
    Battle_Start=tune("G3 G3 C4 E4", 0.13, horn) + held_horn(392).at(0.52) + drum.repeat(2, 0.52),
    Battle_Win=tune("C4+G4 C4+G4 C4+G4 E4+C5 . D4+A4 F4+B4", 0.15, horn) + (tune("C4+G4+C5+E5", 0, held_horn) + cymbal + drum).at(1.05),
    Battle_Lose=tune("G4 F#4 F4", 0.34, lambda pitch: horn(pitch / 2, 0.36)) + tone(165, 1.1, to=147, wave="brass", decay=2, vibrato=0.02).at(1.02),
    Building_Broken=boom.pitched(0.7) + rubble.at(0.15) + boom.at(0.35) * 0.6,
    Neutral_Tower_Destroy=smash + rubble, Neutral_Armory_Destroy=smash + rubble + clang.repeat(3, 0.12, 0.6, 1.2).at(0.1) * 0.5,
    Huge_cannon_attack_1=shot.pitched(0.4) + boom * 0.6, Huge_cannon_attack_2=boom.pitched(0.8) + rubble * 0.5,
    Skill01_01=tone(1500, 0.8, to=380, attack=0.2, decay=1) * 0.3 + flame.pitched(0.5), Skill01_02=boom.pitched(0.7) + flame.at(0.1) * 0.4,
    Skill02_01=ice.pitched(0.8).echo() + whoosh * 0.5,
    Skill03_01=tune("C4 G4 C4 G4", 0.12, horn) + drum.repeat(4, 0.12) * 0.5,
    Skill04_01=whoosh + sparkle.pitched(0.7), Skill04_02=zap.pitched(0.6) * 0.6 + boom.pitched(1.1),
    Hero_Appear=whoosh + (tune("G4+D5 . C5+G5", 0.09, held_horn) * 0.5 + drum + cymbal).at(0.25),
    Boss_Appear=tune("D2+A2 . Eb2+Bb2", 0.3, held_horn) + drum.repeat(3, 0.3) + growl.at(0.6) * 0.7,
    Raid_Change=growl.pitched(0.7) + boom.pitched(0.6).at(0.2) * 0.7,
    Raid_Boss_1_Skill_1=smash + rubble * 0.6, Raid_Boss_1_Skill_2=smash.repeat(2, 0.16) + rubble * 0.7, Raid_Boss_1_Skill_3=smash.repeat(3, 0.14) + rubble,
    Raid_Boss_2_Skill_Fire=flame.pitched(0.45) + growl * 0.6,
    Raid_Boss_2_Skill_Exp_1=boom.pitched(1.2), Raid_Boss_2_Skill_Exp_2=boom + flame * 0.5, Raid_Boss_2_Skill_Exp_3=boom.pitched(0.75) + flame.pitched(0.6) * 0.6,
    Raid_Boss_3_Skill_1=knock.repeat(6, 0.045, 0.9, 1.08) + chop.pitched(0.6).at(0.1),
    Raid_Boss_4_Skill_1=growl.pitched(1.2) * 0.7 + (bite.pitched(0.5) + smash).at(0.25),
    Raid_Boss_5_Skill_1=whoosh.pitched(0.6) + bubble.repeat(6, 0.08, 0.9, 1.1) * 0.5, Raid_Boss_5_Skill_2=splat.pitched(0.4) + smash,
    Raid_Boss_5_Skill_3=rubble + boom * 0.7,
    Raid_Boss_6_Skill_1=wail * 0.6 + slash.pitched(0.5), Raid_Boss_6_Skill_2=wail.pitched(0.8) + whoosh, Raid_Boss_6_Skill_3=wail.pitched(0.6) + boom.at(0.2),
    Levelup=tune("C5 E5 G5 C6 E6", 0.07, bell) + tune("C5+E5+G5", 0, held_horn).at(0.28) * 0.4,
    Ascend_Complete=whoosh + (tune("F4+C5 G4+D5", 0.16, horn) + (tune("C4+G4+E5", 0, held_horn) + cymbal + sparkle).at(0.32)).at(0.3),
    Unit_Get=tune("G4 C5 E5", 0.1, horn) + (tune("C5+G5", 0, held_horn) + sparkle).at(0.3),
    Box_Open=knock.repeat(2, 0.07) + tone(190, 0.25, to=330, wave="buzz").tremolo(48).at(0.1) * 0.3 + (poof + sparkle).at(0.3),
    Get_Unit_In_Box=tune("A5 C#6 E6 A6", 0.06, bell) + cymbal * 0.6,
    ChapterPackage=tune("F5 A5 C6 . A5 C6+F6", 0.09, bell),
    Content_Open=clang.pitched(0.8) * 0.6 + tune("D5 G5 B5 D6+G6", 0.08, bell).at(0.12),
    Selection_Epic=tune("D5 F#5 A5 D6 F#6 A6", 0.055, bell) + tune("D4+A4+F#5", 0, choir) * 0.7 + cymbal,
)

# Decibels below full scale, over each sound's loudest moment.
LEVELS = [(-24, FIGHTING), (-19, HEROES_AND_INTERFACE), (-15, BIG_MOMENTS)]
