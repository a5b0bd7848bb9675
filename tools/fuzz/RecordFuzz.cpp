// Damaged and hostile records against the game's reading of them: a player's whole record as the shared world answers
// it at the start and as the device's copy holds it, an entry of the raid board that another player wrote, the mail to
// everyone and to the player, the date of the time page, the publisher's remote settings of the ads and offers, and the
// device's own files of preferences and settings, from a corpus of real ones (a game's own saves), changed as
// RecordReading.h tells.
//
//   brackenfell-fuzz-records --corpus tools/fuzz/records --seconds 30 --seed 1

#include "RecordReading.h"
#include "data/cloud/SharedNode.h"
#include "data/mail/MailDataArchive.h"
#include "data/ranking/RankingDataArchive.h"
#include "data/record/ResponseUserData.h"
#include "data/record/SaveKeys.h"
#include "platform/ScratchFolder.h"
#include "platform/Settings.h"
#include "platform/device/Preferences.h"
#include "services/publisher/TessalineGameConfig.h"

namespace bf::fuzz {
namespace {

template <class T>
Json ReadAgain(const Json& written) {
    return ToJson(FromJson<T>(written));
}

template <class T>
Written WrittenForm(T value) {
    return [value = std::make_shared<T>(std::move(value))] { return ToJson(*value); };
}

/// The record that the shared world answers at the start is a value already parsed, whose written form the game
/// compares with it; the device's copy is text.
Written ReadPlayerRecord(const std::string& text) {
    const Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return nullptr;
    if (!value.is_object()) throw RecordError("expected an object");
    Json written = ToJson(FromJson<GameData::ResponseUserData>(value));
    // A later version's members are kept beside what this one reads.
    UnreadMembers(value, written);
    return [written = std::move(written)] { return written; };
}

Written ReadStoredPlayerRecord(const std::string& text) {
    return WrittenForm(FromJsonText<GameData::ResponseUserData>(text));
}

/// A board, a node of entries by player, skips an entry that cannot be read and shows the others.
Written ReadBoard(const std::string& text) {
    const Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return nullptr;
    auto board = shared_node::ReadChildren<RankingDataArchive::ResponseData>(Json{{"rival", value}});
    if (board.empty()) return nullptr;
    return WrittenForm(std::move(board.begin()->second));
}

Written ReadMail(const std::string& text) {
    const Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return nullptr;
    return WrittenForm(FromJson<MailDataArchive::MailList>(value));
}

/// The mail of one player, beside which of it they read, claimed and deleted, as their game reads it from the world.
Written ReadPlayersMail(const std::string& text) {
    const Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return nullptr;
    return WrittenForm(FromJson<MailDataArchive::ResponseDataSet>(value));
}

/// The time page's date header, which the game's clock takes when it ends in " GMT", and a record's date.
Written ReadDate(const std::string& text) {
    const std::optional<DateTime> date = DateTime::TryParse(text);
    if (!date) return nullptr;
    return [iso = date->ToIso()] { return Json(iso); };
}

Json ReadDateAgain(const Json& written) {
    const std::optional<DateTime> date = DateTime::TryParse(written.get<std::string>());
    return date ? Json(date->ToIso()) : Json();
}

/// The game settings of the publisher's remote configuration, as the game reads them from the device's copy.
Written ReadGameSettings(const std::string& text) { return WrittenForm(FromJsonText<TessalineGameConfig>(text)); }

/// The device's files are read where the game keeps them: a folder of the program's own.
const std::filesystem::path& DeviceFile(const char* name) {
    static const platform::ScratchFolder folder;
    static std::map<std::string, std::filesystem::path> files;
    return files.try_emplace(name, folder / name).first->second;
}

/// The preferences as the game holds them once it has read the file, which a damaged file leaves empty: every name
/// that the text gives, with the value that the game found for it.
Json PreferencesRead(const std::string& text) {
    const std::filesystem::path& file = DeviceFile(platform::PreferenceFile::kName);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    const platform::PreferenceFile preferences(file);
    Json held = Json::object();
    const Json given = Json::parse(text, nullptr, false);
    if (given.is_structured())
        for (const auto& [name, value] : given.items())
            if (const auto* found = preferences.Find(name))
                std::visit([&held, &name](const auto& kept) { held[name] = kept; }, *found);
    return held;
}

/// The settings file refuses what it cannot use, naming the entry; what it reads it holds as it was written.
Json SettingsRead(const std::string& text) {
    const std::filesystem::path& file = DeviceFile("settings.json");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    try {
        return Json::parse(*platform::Settings::Load(file).asRead);
    } catch (const std::runtime_error& refusal) {
        throw RecordError(refusal.what());
    }
}

/// A device's file as the game holds it once read, and the same of what it holds written out again.
template <Json (*read)(const std::string& text)>
Written ReadFile(const std::string& text) {
    return [held = read(text)] { return held; };
}

template <Json (*read)(const std::string& text)>
Json ReadFileAgain(const Json& written) {
    return read(written.dump());
}

const std::map<std::string, Kind> kKinds = {
    {"user_data", {ReadPlayerRecord, ReadAgain<GameData::ResponseUserData>}},
    {"stored_user_data", {ReadStoredPlayerRecord, ReadAgain<GameData::ResponseUserData>}},
    {"board_entry", {ReadBoard, ReadAgain<RankingDataArchive::ResponseData>}},
    {"mail_list", {ReadMail, ReadAgain<MailDataArchive::MailList>}},
    {"mail_data", {ReadPlayersMail, ReadAgain<MailDataArchive::ResponseDataSet>}},
    {"date", {ReadDate, ReadDateAgain, false}},
    {"game_settings", {ReadGameSettings, ReadAgain<TessalineGameConfig>}},
    {"preferences", {ReadFile<PreferencesRead>, ReadFileAgain<PreferencesRead>}},
    {"settings", {ReadFile<SettingsRead>, ReadFileAgain<SettingsRead>}},
};

}  // namespace
}  // namespace bf::fuzz

int main(int argc, char** argv) {
    return bf::fuzz::ReadRecords("Damaged and hostile records against the game's reading of them", bf::fuzz::kKinds,
                                 argc, argv);
}
