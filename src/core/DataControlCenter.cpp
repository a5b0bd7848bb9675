/*
 * Makes every live property drop its scene-bound handlers when a scene unloads, and can count
 * those properties. OnCreate subscribes the clearing to the unload event; both walks follow the
 * list that starts at IProperty::newest.
 */
#include "core/DataControlCenter.h"

#include "core/DataWithObserver.h"
#include "core/QuenUtility.h"

namespace bf {

int DataControlCenter::PropertyCount() {
    int count = 0;
    for (auto* property = IProperty::newest; property; property = property->older) ++count;
    return count;
}

void DataControlCenter::OnCreate() {
    MySingletonOnSceneDontDestroy::OnCreate();
    scene::OnUnloaded().Add(this, &ClearSceneBoundHandlers);
}

void DataControlCenter::ClearSceneBoundHandlers() {
    QuenUtility::Log("Scene Changed!! + Property List clear", Enums::EndPoint::QA);
    // The walk reads each link after the call, so ClearOnChange must not destroy the property.
    for (auto* property = IProperty::newest; property; property = property->older) property->ClearOnChange();
}

}  // namespace bf
