#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bf::platform {

/// The file's bytes, or nothing when there is no such file. Throws when it cannot be read.
std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& file);

/// Replaces the file so that a crash leaves either the old or the new content. The file is
/// readable by its owner only. Throws when it cannot be written.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

/// Makes the folder when it is missing, and takes away what others may do with it and with each file in it, since all
/// that the game keeps there is the player's own. A folder that a player gave the game is tightened as well as one that
/// it made. Throws when the folder cannot be made.
void MakePrivateFolder(const std::filesystem::path& folder);

/// Creates an empty file readable by its owner only when there is none, so that whatever fills it later keeps to that.
/// Throws when it cannot be created.
void CreatePrivateFile(const std::filesystem::path& file);

/// Adds the line and its line end to the end of the file, or nothing when it cannot be written whole. A last line that
/// an earlier crash left unfinished is dropped first, so that every line of the file stands whole. Answers whether the
/// line was added.
bool AppendLine(const std::filesystem::path& file, std::string_view line);

/// Calls `stored` once what has been written to files is kept where it outlives the program (at once where writing a
/// file keeps it), with the reason when the system refused to keep it.
void AfterStored(std::function<void(std::optional<std::string> refusal)> stored);

/// Why what the system kept could not be read into the files when the program started, or nothing when it was (as it
/// always is where the files are the system's own). Until it is read, nothing written is kept, so that the record kept
/// stays as it was.
std::optional<std::string> StoredUnread();

/// Reads what the system kept again, after `StoredUnread`: once it is read, the program starts afresh on it; until
/// then, `failed` is called with the reason.
void ReadStoredAgain(std::function<void(std::string reason)> failed);

}  // namespace bf::platform
