#pragma once

#include "core/localization/LocalizedTMP.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/SpriteChangeController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace bf {

/// A button with a label and a cost, in an active or an inactive look. Its setters chain.
/// In every switcher, index 1 is the active look and index 0 the inactive one.
class CurrencyButtonItem : public Component {
public:
    /// A green button with the label above the currency's icon and the cost.
    static CurrencyButtonItem& Build(Node& parent, std::string name, Sprite currency);

    Ref<Button> button;
    Ref<LocalizedTMP> buttonText;
    Ref<Label> costText;
    Ref<ColorChangeController> costTextColorCont;
    Ref<SpriteChangeController> buttonSpriteCont;
    /// Optional.
    Ref<SpriteChangeController> innerSpriteCont;

    Ref<Button> GetButton() const { return button; }

    CurrencyButtonItem& Initialized(const std::string& buttonStr, const std::string& costStr);
    CurrencyButtonItem& Initialized(const std::string& buttonStr, const std::string& replaceStr,
                                    const std::string& replaceNewStr, const std::string& costStr);
    CurrencyButtonItem& SetCostText(const std::string& costStr);
    CurrencyButtonItem& SetCostColor(bool isActive);

    /// The cost looks inactive only when the button is off and `isWithFontColor` is set.
    CurrencyButtonItem& SetButtonActive(bool isOn, bool visible = true, bool isWithFontColor = true);
    CurrencyButtonItem& SetButtonActive_WithTextColor(bool isOn, bool visible, bool isTextColor);

    CurrencyButtonItem& AddOnClickEvent(std::function<void(Ref<Button>)> onClick);
    /// Also removes what was bound to the button in other ways.
    CurrencyButtonItem& RemoveAllOnClickEvent();

protected:
    void SetLook(bool isOn, bool visible);
};

/// A currency button with several costs, each coloured by itself.
class MultiCurrencyButtonItem : public CurrencyButtonItem {
public:
    static MultiCurrencyButtonItem& Build(Node& parent, std::string name, const std::vector<Sprite>& currencies);

    std::vector<Ref<Label>> costTextArray;
    std::vector<Ref<ColorChangeController>> costTextColorContArray;

    MultiCurrencyButtonItem& Initialized(const std::string& buttonStr, const Texts& costStr);
    MultiCurrencyButtonItem& Initialized(const std::string& buttonStr, const std::string& replaceStr,
                                         const std::string& replaceNewStr, const Texts& costStr);
    MultiCurrencyButtonItem& SetCostText(const Texts& costStr);
    MultiCurrencyButtonItem& SetCostColor(const std::vector<bool>& isActive);
    MultiCurrencyButtonItem& SetButtonActive_WithTextColor(bool isOn, bool visible,
                                                           const std::vector<bool>& isTextColor);
};

}  // namespace bf
