/*
 * Settles the values parked by the castle and lord requests: result 0 copies those that are set
 * into cGlobalInfos, and every answer empties them, so none is committed twice.
 */
#include "core/requests/PendingSession.h"

#include "core/cGlobalInfos.h"

void PendingSession::CastleSelectAnswered(int32_t nResult) {
    // With nothing waiting, even result 0 leaves the castle unchanged.
    if (nResult == 0 && nCastleType) cGlobalInfos::nCastleType = *nCastleType;
    nCastleType.reset();
}

void PendingSession::CreatKingAnswered(int32_t nResult) {
    if (nResult == 0) {
        if (nProfile) cGlobalInfos::nProfile = *nProfile;
        if (strNickname) cGlobalInfos::strNickname = *strNickname;
    }
    nProfile.reset();
    strNickname.reset();
}

void PendingSession::Clear() {
    nCastleType.reset();
    nProfile.reset();
    strNickname.reset();
}
