/*
 * Makes a uniquely named folder under the system's temporary one and deletes it with all its
 * contents on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bf::test {

/// A fresh folder that is removed with this object.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the X's inside this very string, so path is set only afterwards.
        std::string name = (std::filesystem::temp_directory_path() / "brackenfell-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch folder");
        path = name;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    std::filesystem::path path;
};

}  // namespace bf::test
