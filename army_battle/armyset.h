#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Sprite;
class WidgetBuilder;
}  // namespace eng::ui

// One row of the army management pop-up: the army of one hero (or of the lord) with its troop
// icon, a squad of ten soldier figures that march in place while the pop-up is shown, its state
// icon and, while it rests, the countdown that the selected row writes into the detail pane.
class armyset : public eng::Behaviour {
  public:
    static constexpr size_t kFigures = 10;
    static constexpr const char* kBlankFigure = "asd";  // a slot of the layout with no figure

    int64_t nUnique = 0;
    int32_t count = 0;     // leadership: the most troops
    int32_t nowcount = 0;  // troops
    int32_t atk = 0;
    int32_t def = 0;
    int32_t hp = 0;
    int32_t move = 0;
    int32_t up = 0;      // loyalty, hundredths
    int32_t middle = 0;  // training, hundredths
    int32_t down = 0;    // morale, hundredths
    float timer = 0;     // seconds of rest left while resting
    std::string state;   // "rest", "recovery" or empty
    std::string armyclass;
    std::string hero;    // the portrait's sprite name
    std::string armstr;  // the figure base the flip works with
    std::array<eng::ui::Sprite*, kFigures> man{};
    eng::ui::Sprite* curser = nullptr;  // the selection mark
    eng::ui::Sprite* sprclass = nullptr;
    eng::ui::Button* sprstate = nullptr;  // its normal sprite is the state text
    eng::ui::Sprite* sprhero = nullptr;
    eng::ui::Sprite* sprherobg = nullptr;
    bool oncur = false;  // the selected row: it owns the countdown label
    float ntimer = 0;    // clock of the figure flip
    eng::GameObject* rest_ani = nullptr;
    std::string sprname;  // the figure base of the troop type
    int32_t nState = 0;
    int32_t nHeroState = 0;
    bool bKing = false;                  // the lord's own army
    eng::ui::Button* btn_Row = nullptr;  // the row's tap; off while the row is empty

    static constexpr const char* kRest = "rest";
    static constexpr const char* kRecovery = "recovery";
    static constexpr const char* kEmptyClass = "a15";

    // An empty row under parent at height y.
    static armyset* Create(eng::GameObject* parent, size_t index, float y);

    void Setarmy(int32_t HeroState, float nTimer, int32_t State, int64_t Unique, const std::string& heros,
                 const std::string& aclass, int32_t counts, int32_t nowcounts, int32_t atks, int32_t defs,
                 int32_t hps, int32_t moves, int32_t ups, int32_t middles, int32_t downs);
    // Numbers 0, texts empty, every icon and figure hidden.
    void ClearItem();
    void Setstate(const std::string& states);
    // The row's tap: this army becomes the selected one.
    void Onsclick();
    // The state icon's tap: a rest ends early, the server decides.
    void OnEndRest();

    bool Tappable() const;
    void SetTappable(bool on);
    bool CurserShown() const;
    void ShowCurser(bool on);

    void Update() override;
    const eng::MethodTable& Methods() const override;

  private:
    void Flip();
    void CountDown();

    int32_t shownSeconds_ = -1;  // what lbTimer shows from this row; -1 nothing yet
};
