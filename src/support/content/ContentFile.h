#pragma once

#include <istream>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace bf {

/// Opens a baked file such as "fonts/NotoSansCJK-Bold.ttc" for reading, or answers null when there is none. Content
/// that the game needs only now and then (a whole font, a part of the sprite pack) is opened through this alone, so
/// that a platform that does not have every file at hand can fetch one when it is first asked for.
std::unique_ptr<std::istream> OpenContent(std::string_view name);

/// True while a baked file is on its way: a platform that fetches its content asks for a file that it does not have
/// yet and answers true until it has come. The caller then draws a stand-in and asks again on a later frame, since the
/// program never waits. Where every file is at hand (the desktop) it is always false.
bool ContentComing(std::string_view name);

/// True where the content's files may be replaced by a later version's while the game runs, as the system's package
/// manager upgrades an installed game (the desktop). A file that is read by the places that another file gives is then
/// opened at the start, so that the game goes on reading the version it started with.
bool ContentReplacedWhileRunning();

/// A baked file that is there but cannot be read as what the build made of it: cut short, overwritten or of another
/// version. No screen can do without what it holds, so a callback does not keep it to itself as it keeps other errors:
/// it ends the game, which names the file and asks for the game to be installed again.
struct DamagedContent : std::runtime_error {
    /// `why` is what the reader found wrong.
    DamagedContent(std::string_view name, std::string_view why);
    /// A baked file that the game asks for and that is not there.
    static DamagedContent Missing(std::string_view name);

private:
    explicit DamagedContent(const std::string& message);
};

}  // namespace bf
