#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Files.h"
#include "platform/sign_in/SignIn.h"

namespace bf::platform {

/// Who is signed in on this device, as a sign-in service holds it: in memory for any thread, and in a file of the
/// data folder that only its owner may read. The session in memory changes only once the file holds the new one,
/// so a failed write leaves both as they were. Each service says how its session reads and writes as text.
template <typename Session>
class KeptSession {
public:
    /// With an empty path nothing outlives the process. A session that `untilStored` is taken only once the platform
    /// has stored the file, which a browser does after copying it to its storage: one whose record lives elsewhere
    /// would be orphaned by a sign-in that a closed tab lost. Otherwise it goes along with the next stored write.
    explicit KeptSession(std::filesystem::path file, bool untilStored = false)
        : file(std::move(file)), untilStored(untilStored) {}

    Session Current() const {
        std::lock_guard lock(mutex);
        return session;
    }

    /// Writes `text`, the stored form of `next`, and then takes `next`; answers `done` either way. A file that the
    /// last load could not read is never written over: it may hold the sign-ins that only it knows.
    void Keep(const Session& next, const std::string& text, const SignIn::Callback& done) {
        if (Unread()) return done(AuthFailure(AuthErrorCode::Storage, kDamaged));
        std::optional<std::string> before;
        try {
            if (!file.empty()) {
                before = ReadFileIfPresent(file);
                WriteFileAtomically(file, text);
            }
        } catch (const std::exception& error) {
            return done(AuthFailure(AuthErrorCode::NotKept, error.what()));
        }
        if (file.empty() || !untilStored) return Take(next, done);
        AfterStored([this, next, done, before = std::move(before)](std::optional<std::string> refusal) {
            if (!refusal) return Take(next, done);
            // What a later load reads must be what the storage holds, or a retry would take a session never stored.
            try {
                if (before) {
                    WriteFileAtomically(file, *before);
                } else {
                    std::filesystem::remove(file);
                }
            } catch (const std::exception& error) {
                *refusal += std::string("; ") + error.what();
            }
            done(AuthFailure(AuthErrorCode::NotKept, *refusal));
        });
    }

    /// Takes what `decode` makes of the stored text and of the session held until now, when there is a file.
    /// Throws when the file cannot be read as a session; the session then stays as it was.
    void Load(const std::function<Session(const std::string& text, const Session& held)>& decode) {
        std::optional<std::string> text;
        try {
            text = ReadFileIfPresent(file);
        } catch (const std::exception&) {
            SetUnread(true);
            throw;
        }
        std::lock_guard lock(mutex);
        unread = false;
        if (!text) return;
        try {
            session = decode(*text, session);
        } catch (const std::exception&) {
            unread = true;
            // The parser's own message would quote the file, secrets and all.
            throw std::runtime_error(kDamaged);
        }
    }

private:
    static constexpr const char* kDamaged = "The stored sign-in (sign_in.json) is damaged.";

    bool Unread() const {
        std::lock_guard lock(mutex);
        return unread;
    }
    void SetUnread(bool value) {
        std::lock_guard lock(mutex);
        unread = value;
    }
    void Take(const Session& next, const SignIn::Callback& done) {
        {
            std::lock_guard lock(mutex);
            session = next;
        }
        done({});
    }

    const std::filesystem::path file;
    const bool untilStored;
    mutable std::mutex mutex;
    Session session;
    /// Whether the file was there and could not be read when last loaded.
    bool unread = false;
};

}  // namespace bf::platform
