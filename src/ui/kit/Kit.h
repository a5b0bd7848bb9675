#pragma once

// All that a layout file needs.

#include "core/localization/LocalizedTMP.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "ui/kit/Motion.h"
#include "ui/kit/Panels.h"
