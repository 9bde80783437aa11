#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Session values a request asks the server to accept. They wait here until the reply says yes, so
// a refused or lost request never leaves the session with a castle or a name the server does not
// hold.
class PendingSession {
  public:
    // req_CastleSelect; committed by _rec_CastleSelect.
    static inline std::optional<int32_t> nCastleType;
    // req_CreatKing; committed by _rec_CreatKing.
    static inline std::optional<int32_t> nProfile;
    static inline std::optional<std::string> strNickname;

    // Result 0 writes the waiting castle into cGlobalInfos::nCastleType; any answer ends the wait.
    static void CastleSelectAnswered(int32_t nResult);
    // Result 0 writes the waiting portrait, then the waiting name; any answer ends the wait.
    static void CreatKingAnswered(int32_t nResult);

    static void Clear();
};
