#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "engine/time/Routine.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The player's cosmetics in their four kinds (image, frame, name effect, trophy) and the one equipped of each. A
/// seasonal cosmetic stays owned after it expires, but the kind's default takes its place. A kind is one of the four
/// `Cosmetic_` items; any other is ignored.
class ProfileDataArchive : public DataArchive<ProfileDataArchive> {
public:
    static constexpr const char* dbkey = "profile";
    static constexpr int DefaultProfileImageIndex = 101;
    static constexpr int DefaultProfileFrameIndex = 201;
    static constexpr int DefaultNameEffectIndex = 301;
    static constexpr int DefaultTrophyIndex = 1000;

    struct CosmeticData {
        int idx = 0;
        bool is_new = false;  ///< Not yet seen on the profile screen.
        DateTime acquire_date;

        void NotNew();
    };

    struct ProfileData {
        int equipped_profile_image_idx = 0;
        int equipped_profile_frame_idx = 0;
        int equipped_name_effect_idx = 0;
        int equipped_trophy_idx = 0;
        OrderedMap<int, CosmeticData> profile_image;
        OrderedMap<int, CosmeticData> profile_frame;
        OrderedMap<int, CosmeticData> name_effect;
        OrderedMap<int, CosmeticData> trophy;

        /// Equips a cosmetic; the caller checks that it is owned.
        void ChangeCosmetic(Enums::ItemIndex kind, int id);
        bool HasNewCosmetic(Enums::ItemIndex kind) const;
        /// Puts the default in place of each expired cosmetic.
        void CheckExpiredCosmetic();
    };

    struct ResponseCosmeticData {
        int idx = 0;
        bool is_unlocked = false;
        bool is_new = false;
        std::string acquire_date;  ///< "yyyy-MM-dd HH:mm:ss", UTC.
        BF_FIELDS(idx, is_unlocked, is_new, acquire_date)
    };

    struct ResponseProfileData {
        int equipped_profile_image_idx = 0;
        int equipped_profile_frame_idx = 0;
        int equipped_name_effect_idx = 0;
        int equipped_trophy_idx = 0;
        std::vector<ResponseCosmeticData> profile_image;
        std::vector<ResponseCosmeticData> profile_frame;
        std::vector<ResponseCosmeticData> name_effect;
        std::vector<ResponseCosmeticData> trophy;
        BF_FIELDS(equipped_profile_image_idx, equipped_profile_frame_idx, equipped_name_effect_idx, equipped_trophy_idx,
                  profile_image, profile_frame, name_effect, trophy)
    };

    ProfileData profileData;

    void SetData(const std::optional<ResponseProfileData>& record);
    ResponseProfileData GetResponseData() const;

    bool IsOwned(Enums::ItemIndex kind, int id) const;
    /// Adds a cosmetic, marked new, unless it is owned.
    void AddCosmetic(Enums::ItemIndex kind, int id);
    /// Null when not owned.
    CosmeticData* GetCosmetic(Enums::ItemIndex kind, int id);
    int GetEquippedCosmeticIndex(Enums::ItemIndex kind) const;
    /// Watches for the earliest expiry among the equipped cosmetics.
    void RefreshExpireCoroutine();

private:
    void EquipDefaultsIfUnset();
    void AddDefaultOwned();
    Routine ExpireCoroutine();

    RoutineHandle expireCoroutine;
    DateTime currentExpireTime;
};

}  // namespace bf
