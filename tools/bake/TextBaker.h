#pragma once

#include "Files.h"

namespace bf::bake {

/// Turns the feature files, which hold all languages beside each key, into one flat YAML document per language.
void BakeTexts(const fs::path& sourceFolder, const fs::path& outputFolder);

}  // namespace bf::bake
