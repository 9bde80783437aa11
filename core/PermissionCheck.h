#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"

// Asks, when the login scene starts, for the runtime permissions the client needs, one at a time,
// while any of them is missing; a refusal shows a message whose OK quits the game.
class PermissionCheck : public eng::Behaviour {
  public:
    static constexpr char kDeniedText[] =
        "권한을 거절하시면 타브렐이용이 불가능합니다.\n재접속후 다시 권한승인을 눌러주세요.";
    static constexpr char kDeniedForGoodText[] =
        "권한을 거절하시면 타브렐이용이 불가능합니다.\n휴대폰 앱 설정화면으로 가서 권한을 승인해주세요.";

    std::vector<std::string> WantedPermissions;

    // The API level in an operating-system description: the three characters after its first '-'
    // as a decimal number, blanks around it allowed; nullopt when there is no such number.
    static std::optional<int> ApiLevel(std::string_view operatingSystem);
    // The permission list for an API level, in the order they are asked for.
    static std::vector<std::string> PermissionsFor(int apiLevel);

    void CallPermission();
    void OnGrantButtonPress();
    bool CheckPermissions(const std::string& a_permission);
    void PressDeniedCanvasButton() {}

    const eng::MethodTable& Methods() const override;
    void Start() override;

  private:
    // Asks for the first missing permission from index on; past the end, checks the list again.
    void RequestFrom(size_t index);

    int passes_ = 0;  // whole passes over the list in this scene
};
