/*
 * Puts the town and world map scenes together by calling each screen's own Create under the given
 * root, and keeps no state itself. Most results are dropped; those kept are used further down in
 * the same function, to hang one screen inside another or to hand panels to the drag map's blocker
 * group. The order in BuildTownScreens therefore matters: an owner comes before what is placed in
 * it, and the town view's drag is attached last.
 */
#include "town/TownScreens.h"

#include "core/Attach.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/ui/Panel.h"
#include "town/AllMapUIManager.h"
#include "town/CastleAni.h"
#include "town/ConnectUserList.h"
#include "town/DragMap.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/NickNameChange.h"
#include "town/P_ChatBtnList.h"
#include "town/P_Community.h"
#include "town/P_Community_notice.h"
#include "town/P_EventMsg.h"
#include "town/P_ITEM_OBTAIN.h"
#include "town/P_LevelUP.h"
#include "town/P_MAP.h"
#include "town/P_Option.h"
#include "town/P_POST.h"
#include "town/P_POST_DETAIL.h"
#include "town/P_Top.h"
#include "town/P_UserInfo.h"
#include "town/PlusManager.h"
#include "town/Select_Character.h"
#include "town/cChat.h"
#include "town/cChatZone.h"
#include "town/cSocketProcess_Chat.h"

// Created without a parent, so the object hangs under no scene root.
void BuildChatProtocol() {
    eng::GameObject::Create("cSocketProcess_Chat")->AddComponent<cSocketProcess_Chat>();
}

eng::GameObject* BuildTownScreens(eng::GameObject* root) {
    LordState::Create(root);
    MainGameUIManager* town = MainGameUIManager::Create(root);
    PlusManager::Create(town->gameObject());
    CastleAni* castle = CastleAni::Create(root);
    ConnectUserList::Create(root);
    P_Option* options = P_Option::Create(root);
    P_ChatBtnList::Create(root);
    cChatZone* chat = cChatZone::Create(root);
    chat->gameObject()->localPosition = {0, -440, 0};  // the town's chat bar
    // The list goes into the panel that cChatZone::Create has just built inside the chat pop-up,
    // so the zone has to exist first. The zone later finds the list through cChat::g_Instance.
    cChat::Create(chat->p_Chat->gameObject());
    P_Top* guild = P_Top::Create(root);
    P_Community* community = P_Community::Create(root);
    P_Community_notice::Create(root);
    P_POST::Create(root);
    P_POST_DETAIL::Create(root);
    P_ITEM_OBTAIN::Create(root);
    P_MAP::Create(root);
    P_UserInfo* lordInfo = P_UserInfo::Create(root);
    P_LevelUP::Create(root);
    P_EventMsg::Create(root);
    NickNameChange::Create(root);
    eng::Group::Add(castle->tex, DragMap::kBlockers);
    attach::Join(DragMap::kBlockers,
                 {chat->p_PopMessage, options->p_Pop, lordInfo->p_Pop, guild->p_Pop, community->P_community});
    // Made after the castle map's own drag, so that the town view is the one DragMap keeps.
    DragMap::Attach(town->obj_Move);
    return town->obj_Move;
}

void BuildWorldMapScreens(eng::GameObject* root) {
    Select_Character::Create(root);
    AllMapUIManager::Create(root);
}
