#pragma once

#include "core/Enums.h"
#include "data/time/TimedTurn.h"
#include "engine/scene/Node.h"
#include "support/time/DateTime.h"
#include "support/time/TimeSpan.h"

namespace bf {

class Button;
class ColorChangeController;
class IconScrollView;
class Image;
class Label;
class UnitPackageIconRevolvingAnimation;

/// A lobby icon that leads to an offer. At each refresh it reads from the player's data whether it shows and whether
/// its dot is lit; as it stands here, it never shows.
class OfferIcon : public Component {
public:
    Ref<Button> button;
    Ref<Node> notiObject;
    Ref<IconScrollView> iconScrollView;

    virtual void RefreshUI();
    bool isNotiActive() const { return notiObject->IsActiveSelf(); }

protected:
    void OnCreate() override;
    virtual void OpenOffer() {}
    /// Shows or hides the icon and lights its dot while shown, then lays the column out again.
    void Show(bool isShown, bool isLit);
    /// The same, leaving the column's layout to the next one that lays it out.
    void ShowInPlace(bool isShown, bool isLit);
};

/// Ad removal, until it is bought.
class NoAdsIcon : public OfferIcon {
public:
    void RefreshUI() override;

private:
    void OnCreate() override;
    void OpenOffer() override;
};

/// The packages of finished chapters. Its dot stays lit until their popup puts it out.
class ChapterPackageIcon : public OfferIcon {
public:
    void RefreshUI() override;
    void NotiOnOff(bool isOn) { notiObject->SetActive(isOn); }

private:
    void OnCreate() override;
    void OpenOffer() override;

    int highestChapter = 0;
};

/// The three-day packages, pictured by the pieces of their units.
class Day3Icon : public OfferIcon {
public:
    std::vector<Ref<Image>> unitImages;

    void RefreshUI() override;

private:
    void OnCreate() override;
    void OpenOffer() override;
};

/// The packages of the heroes that are still locked.
class HeroPackageIcon : public OfferIcon {
public:
    void RefreshUI() override;

private:
    void OpenOffer() override;
};

/// The week of promotion packages. It hides as the week ends, also when a clock set back has brought that end nearer.
/// It leaves the column's layout to the lobby's refresh and the no-ads icon's, which comes every second.
class PromotionPackageIcon : public OfferIcon {
public:
    void RefreshUI() override;

private:
    void OnCreate() override;
    void OpenOffer() override;

    /// The end of the week that `expiryTurn` waits for.
    DateTime armedExpiry;
    TimedTurn expiryTurn;
};

/// The live level-up and promotion offers: their number, and the time until the first one ends.
class UpgradePackageIcon : public OfferIcon {
public:
    Ref<Label> notiText, remainTimeText;

    void RefreshUI() override;

private:
    void OnCreate() override;
    void OpenOffer() override;
    void RefreshRemainTime();
};

/// The units on sale, which take turns on it.
class UnitPackageIcon : public OfferIcon {
public:
    Ref<UnitPackageIconRevolvingAnimation> revolvingAnimation;

    void RefreshUI() override;

private:
    void OpenOffer() override;

    std::vector<int> currentPackageUnitIds;
};

/// The time-limited packages, with a countdown that turns red in its last hour.
class TimePackageIcon : public OfferIcon {
public:
    Ref<Label> timePackageRemainTimeText;
    Ref<ColorChangeController> timePackageRemainTimeColorChangeCont;

private:
    void OnCreate() override;
    void OpenOffer() override;
    void ShowRemainTime(TimeSpan left);
};

// The icons of offers that are not running.
class AdsSkipIcon : public OfferIcon {
    void OpenOffer() override;
};
class StarterPackageIcon : public OfferIcon {
    void OpenOffer() override;
};
class DailyWarriorIcon : public OfferIcon {
    void OpenOffer() override;
};
class WinterLevelUpUnitIcon : public OfferIcon {
    void OpenOffer() override;
};
class DestroyerIcon : public OfferIcon {};
class AdsFreeUnitIcon : public Component {};

}  // namespace bf
