/*
 * Sets the texts, look and click actions of buttons that show a cost. The label goes in as a
 * localization key, while the cost is shown as given. SetLook handles the button and its sprites
 * but not the cost's colour, so the methods that switch a button on or off call SetCostColor after
 * it. The version for several costs shares SetLook and the label, and goes through its own arrays
 * for the costs.
 */
#include "core/widgets/CurrencyButtonItem.h"

namespace bf {

CurrencyButtonItem& CurrencyButtonItem::Initialized(const std::string& buttonStr, const std::string& costStr) {
    buttonText->LocalizeByKey(buttonStr);
    return SetCostText(costStr);
}

CurrencyButtonItem& CurrencyButtonItem::Initialized(const std::string& buttonStr, const std::string& replaceStr,
                                                    const std::string& replaceNewStr, const std::string& costStr) {
    buttonText->LocalizeByKey(buttonStr, replaceStr, replaceNewStr);
    return SetCostText(costStr);
}

CurrencyButtonItem& CurrencyButtonItem::SetCostText(const std::string& costStr) {
    costText->SetText(costStr);
    return *this;
}

CurrencyButtonItem& CurrencyButtonItem::SetCostColor(bool isActive) {
    // The colour list needs the inactive colour first and the active one second; a shorter list
    // makes the lookup throw.
    costTextColorCont->SetColor(isActive ? 1 : 0);
    return *this;
}

CurrencyButtonItem& CurrencyButtonItem::SetButtonActive(bool isOn, bool visible, bool isWithFontColor) {
    // An off button passes false, for the inactive colour, when isWithFontColor is true, and true
    // when it is false; an on button passes true either way.
    return SetButtonActive_WithTextColor(isOn, visible, isOn || !isWithFontColor);
}

CurrencyButtonItem& CurrencyButtonItem::SetButtonActive_WithTextColor(bool isOn, bool visible, bool isTextColor) {
    SetLook(isOn, visible);
    return SetCostColor(isTextColor);
}

void CurrencyButtonItem::SetLook(bool isOn, bool visible) {
    button->SetActive(visible);
    button->interactable = isOn;
    buttonSpriteCont->SetSprite(isOn ? 1 : 0);
    if (innerSpriteCont) innerSpriteCont->SetSprite(isOn ? 1 : 0);
}

CurrencyButtonItem& CurrencyButtonItem::AddOnClickEvent(std::function<void(Ref<Button>)> onClick) {
    // An empty function is ignored. The handler passes the button along, so one function can serve
    // several buttons.
    if (onClick) button->OnClick.Add(this, [this, onClick = std::move(onClick)] { onClick(button); });
    return *this;
}

CurrencyButtonItem& CurrencyButtonItem::RemoveAllOnClickEvent() {
    button->OnClick.Clear();
    return *this;
}

MultiCurrencyButtonItem& MultiCurrencyButtonItem::Initialized(const std::string& buttonStr, const Texts& costStr) {
    buttonText->LocalizeByKey(buttonStr);
    // These methods hide the base's methods of the same name and do not override them: through a
    // CurrencyButtonItem reference, the single-cost versions run.
    return SetCostText(costStr);
}

MultiCurrencyButtonItem& MultiCurrencyButtonItem::Initialized(const std::string& buttonStr,
                                                              const std::string& replaceStr,
                                                              const std::string& replaceNewStr, const Texts& costStr) {
    buttonText->LocalizeByKey(buttonStr, replaceStr, replaceNewStr);
    return SetCostText(costStr);
}

MultiCurrencyButtonItem& MultiCurrencyButtonItem::SetCostText(const Texts& costStr) {
    // Fewer texts than labels leave the remaining labels as they were. More texts throw at the
    // first one without a label, after the earlier ones have been set.
    for (size_t i = 0; i < costStr.size(); ++i) costTextArray.at(i)->SetText(costStr[i]);
    return *this;
}

MultiCurrencyButtonItem& MultiCurrencyButtonItem::SetCostColor(const std::vector<bool>& isActive) {
    // Matches by position in the same way: {true, false} colours the first cost active and the
    // second inactive.
    for (size_t i = 0; i < isActive.size(); ++i) costTextColorContArray.at(i)->SetColor(isActive[i] ? 1 : 0);
    return *this;
}

MultiCurrencyButtonItem& MultiCurrencyButtonItem::SetButtonActive_WithTextColor(bool isOn, bool visible,
                                                                                const std::vector<bool>& isTextColor) {
    SetLook(isOn, visible);
    return SetCostColor(isTextColor);
}

}  // namespace bf
