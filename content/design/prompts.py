"""What the game offers unasked: the popups that open by themselves, and the boosts that an ad pays for."""

from common import game_enum, numbered, stage_index

Ad = game_enum("AdsType")
Place = game_enum("AutoPopupPlace")
Popup = game_enum("AutoPopup")

DAY = 86400
# When a popup may open again: reset_type and reset_time.
TOMORROW, NEVER, AT_ONCE = (2, DAY), (3, 0), (1, 0)


def after(seconds):
    return 1, seconds


def popup(kind, again, until=0):
    return dict(popup_type=kind, reset_type=again[0], reset_time=again[1], off_stage=until)


SAMURAI = popup(Popup.StarterPackage, after(2 * DAY), until=stage_index(2, 10))
DESTROYER = popup(Popup.DestroyerPackage, after(3 * DAY), until=stage_index(3, 20))
DRAGON = popup(Popup.DragonPackage, after(3 * DAY), until=stage_index(5, 20))
HEROES = popup(Popup.HeroPackage, after(3 * DAY))
ATTENDANCE = popup(Popup.Attendance, TOMORROW)

# Per place, its groups; a group shows the first of its popups that is due. Defeats take their groups in turn.
GROUPS = {
    Place.DailyLaunch: [[ATTENDANCE], [popup(Popup.EpicRoulette, after(7 * DAY)), popup(Popup.ThreeDaysPackage, after(3 * DAY))]],
    Place.Launch: [[ATTENDANCE], [popup(Popup.InterstitialNoAds, after(3 * DAY))]],
    Place.Main_Victory: [[popup(Popup.UnitUnlock, AT_ONCE), ATTENDANCE],
                         [popup(Popup.Review, NEVER), popup(Popup.ChapterPackage_Single, after(3 * DAY)),
                          popup(Popup.PromotionPackage, after(2 * DAY))]],
    Place.Main_Defeat: [[popup(Popup.UnitUnlock, AT_ONCE), SAMURAI, DESTROYER, DRAGON], [popup(Popup.UnitUnlock, AT_ONCE), HEROES]],
}


def ad(kind, uses, from_stage, *factors):
    return dict(ads_idx=kind, use=uses, max_use=uses, stage_idx=from_stage,
                **{f"factor_{number}": factor for number, factor in enumerate((*factors, 0, 0, 0)[:3], 1)})


TABLES = {
    "auto_popup": numbered("popup_idx", [
        dict(row, popup_place=place, popup_group=group, popup_priority=priority)
        for place, groups in GROUPS.items() for group, rows in enumerate(groups, 1) for priority, row in enumerate(rows, 1)]),
    "ads_controller": [
        ad(Ad.TimerBoost, 1, stage_index(1, 4), 2, 20),  # summons twice as fast for twenty seconds
        ad(Ad.ChoiceReroll, 3, stage_index(1, 2)),
        ad(Ad.ChoiceGetAll, 2, stage_index(1, 2)),
        ad(Ad.BossChoice, 1, stage_index(1, 2)),
        ad(Ad.DailyShopAdsProduct, 2, stage_index(1, 4)),
    ],
}
