#include "town/TownScreens.h"

#include "engine/object/GameObject.h"
#include "town/CastleAni.h"
#include "town/MainGameUIManager.h"
#include "town/P_ChatBtnList.h"
#include "town/P_Community.h"
#include "town/P_MAP.h"
#include "town/P_Option.h"
#include "town/P_POST.h"
#include "town/P_Top.h"
#include "town/P_UserInfo.h"
#include "town/cChat.h"
#include "town/cChatZone.h"
#include "town/cSocketProcess_Chat.h"

void BuildChatProtocol() {
    eng::GameObject::Create("cSocketProcess_Chat")->AddComponent<cSocketProcess_Chat>();
}

eng::GameObject* BuildTownScreens(eng::GameObject* root) {
    MainGameUIManager* town = MainGameUIManager::Create(root);
    CastleAni::Create(root);
    P_Option::Create(root);
    P_ChatBtnList::Create(root);
    cChatZone::Create(root)->gameObject()->localPosition = {-120, -440, 0};
    cChat::Create(root);
    P_Top::Create(root);
    P_Community::Create(root);
    P_POST::Create(root);
    P_MAP::Create(root);
    P_UserInfo::Create(root);
    return town->obj_Move;
}
