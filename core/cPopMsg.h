#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Label;
class Button;
class Tweener;
}  // namespace eng::ui

// The message box of the current scene: a title, a text, OK running the box method named when it
// was opened, and a cancel button. OK never closes the box by itself: a callback that sends a
// request leaves it open under the busy overlay until the reply closes it or reopens it.
class cPopMsg : public eng::Behaviour {
  public:
    static inline cPopMsg* g_Instance = nullptr;

    static constexpr const char* kBadCount = "잘못된 수량을 입력하였습니다.";
    static constexpr const char* kNoRaidEntry = "오늘은 더 이상 입장할 수 없습니다.";

    eng::ui::Panel* p_Pop = nullptr;
    eng::ui::Tweener* aniPop = nullptr;  // the scene's to play; no operation of the box drives it
    eng::ui::Label* lb_Msg = nullptr;
    eng::ui::Label* lb_BTNOK = nullptr;
    eng::ui::Button* btn_OK = nullptr;  // the method of its first click action is the callback
    eng::ui::Label* lb_Title = nullptr;
    // Written by the screens that open the box; never cleared, so a callback sends whatever the
    // last opener wrote.
    int64_t nFindHeroUnique = 0;
    int64_t nSelectHeroUnique = 0;
    int32_t nKing = 0;
    int64_t nOutHeroUnique = 0;
    eng::ui::Button* btn_Exit = nullptr;
    int64_t ItemUnique = 0;
    std::string ItemCount;
    int64_t nArmyCreateUnique = 0;

    // Builds the box, parked, under parent.
    static cPopMsg* Create(eng::GameObject* parent);

    // true: text and OK's callback replaced, the box brought on top; false: closed, text and
    // callback kept. Neither while the box is held.
    void EnablePOP(bool OnOff, const std::string& Msg, const std::string& strBtnEvnet);
    // Opens the box as the one way on: it covers the whole screen, stays on top of every pop-up,
    // also of those opened later, and keeps its text and callback until the scene ends; any other
    // opening or closing of the box is refused and logged, and so is the back key.
    void EnableHeldPOP(const std::string& Msg, const std::string& strBtnEvnet);
    bool IsHeld() const { return held_; }
    // OK's and the title's captions in the stored language.
    void SetLabel();
    // The callback that OK runs; empty when none was given.
    std::string Callback() const;

    // The OK callbacks.
    void OnExit();
    void OnGoLogin();
    void OnDownload();
    void OnQuit();
    void OnSelectFirstCastle();
    void OnFindHeroCancel();
    void OnSelectHeroCancel();
    void OnOutHero();
    void OnFatiguePlus();
    void OnItemSell();
    void OnMaterialItemSell();
    void OnMoveHomeCancel();
    void OnHao();
    void OnHaoFin();
    void OnItemSlotUpgrade();
    void OnMarketDelete();
    void OnMarketBuy();
    void OnArmyCreateCancel();
    void OnArmyFree();
    void OnArmyReward();
    void OnArmyFood();
    void OnArmyTraning();
    void OnArmyHeal();
    void OnArmyRest();
    void OnCommandCancel();
    void OnArmyRestCancel();
    void OnCashMerchant();
    void OnMiniwarMsg();
    void cancelwar();
    void firstwar();
    void OnMiniwarExit();

    // Parks the box outside the pop-up stack: depth -200, x -1000, y and z kept.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // A scene change asked for by OK; a second press during the fade would start a second load.
    bool bLeaving_ = false;
    bool held_ = false;
    eng::GameObject* cover_ = nullptr;  // takes the taps beside a held box
};
