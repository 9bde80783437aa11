/*
 * Creates the hero, item, shop and market screens under one root, then registers some of them in
 * lists that other parts of the program own. Creation comes first because the lists take pointers
 * to finished screens and to panels inside them.
 */
#include "heroes_items/HeroItemScreens.h"

#include "core/AnimationItem.h"
#include "core/Attach.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_FLASH_EVENT.h"
#include "heroes_items/P_FLASH_EVENT_GUIDE.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_Event_Suc.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_Hero_Upgrade.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_ItemInfo.h"
#include "heroes_items/P_ItemInfo2.h"
#include "heroes_items/P_MERCHANT.h"
#include "heroes_items/P_Shop.h"
#include "heroes_items/P_Shop_pcw.h"
#include "heroes_items/P_Smithy.h"
#include "town/DragMap.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

void BuildHeroItemScreens(eng::GameObject* root) {
    P_MERCHANT* merchant = P_MERCHANT::Create(root);
    P_Shop* shop = P_Shop::Create(root);
    P_Shop_pcw::Create(root);
    P_Event_FindHero* findHero = P_Event_FindHero::Create(root);
    P_Event_SelectHero* selectHero = P_Event_SelectHero::Create(root);
    P_Hero* roster = P_Hero::Create(root);
    P_Hero_Upgrade::Create(root);
    P_Hero_ITEM* itemPicker = P_Hero_ITEM::Create(root);
    P_Inventory* lord = P_Inventory::Create(root);
    // Its pointer is not kept because no list below takes it; the roster row reaches it through
    // g_Instance.
    HeroInfo::Create(root);
    P_ItemInfo::Create(root);
    P_ItemInfo2::Create(root);
    P_Hero_Event_Suc* reward = P_Hero_Event_Suc::Create(root);
    P_Smithy* smithy = P_Smithy::Create(root);
    P_DrugStore* drugStore = P_DrugStore::Create(root);
    P_EXCHANGE* market = P_EXCHANGE::Create(root);
    P_ITEM_SALE::Create(root);
    P_EXCHANGE_ITEMINFO::Create(root);
    P_EXCHANGE_MSG::Create(root);
    P_FLASH_EVENT* cityEvents = P_FLASH_EVENT::Create(root);
    P_FLASH_EVENT_GUIDE::Create(root);

    // Takes the panels, not the screens, so each Create must have set its panel by now. The shop
    // gives Pop1 where the others give p_Pop.
    attach::Join(DragMap::kBlockers, {roster->p_Pop, findHero->p_Pop, selectHero->p_Pop, lord->p_Pop,
                                      smithy->p_Pop, drugStore->p_Pop, shop->Pop1, market->p_Pop});
    // Takes the screens themselves. A new screen goes into each list whose owner has to know it;
    // one list does not imply another.
    attach::Join(MainGameUIManager::kScreens, {merchant, shop, findHero, selectHero, roster, itemPicker, lord,
                                               smithy, drugStore, market, cityEvents, reward});
    attach::Join(LordState::kViews, {lord, drugStore});
    // Reads Ani_New from the roster, so the roster must build it within Create.
    attach::Join(MainGameUIManager::kNewMarks, {roster->Ani_New});
}
