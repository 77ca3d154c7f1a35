/*
 * Each button's sequence plays the click, waits a moment (0.1 s, or 0.5 s for the cone) and then
 * changes the scene, so it acts on the state as it is after the wait. Three things link the
 * methods: `right` carries the menu page between the arrow handlers,
 * Topping_Cake_Collider::LastItem names the topping the edit bar turns, slides or deletes, and the
 * cone colour stored by Cone_Tool_Btn decides which finished cream Next_Btn shows. OnEnable must
 * run first, since it picks the visible cake that ActiveCake later searches for.
 */
#include "scenes/topping/topping_main.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/admob_intilization.h"
#include "engine/box_geometry.h"
#include "engine/error.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "scenes/topping/cone_collider.h"
#include "scenes/topping/drag_topping_2.h"
#include "scenes/topping/topping_cake_collider.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Wait;

namespace {
// Shared by both pages of a change: each travels 15 units linearly in the same time, so they stay
// 15 apart all the way.
constexpr float kPageTime = 1.5f;
// Pages already passed wait on the right and pages still to come on the left; going forward
// therefore moves everything rightwards.
constexpr float kInView = 0, kOutRight = 15, kOutLeft = -15;
constexpr int kRoundPages = 4, kOtherPages = 3;
constexpr float kEditSpeed = 1;    // world units a second
// With the step below, a press from 0 jumps to 15 and the remaining 30 degrees to the end take 3 s
// of holding.
constexpr float kTurnSpeed = 10;   // degrees a second, while held
constexpr float kTurnStep = 15;    // degrees, at each press
constexpr float kTurnEnd = 45;     // degrees either way
}  // namespace

// Empty until OnEnable fills it; Topping_Cake_Collider::OnTriggerExit dereferences it without a
// check.
engine::ObjectHandle Topping_Main::menu_BarStatic;

// The quoted names repeat the members' spelling exactly, cone_SpriteMaskr_1 and Croos_Menu_Btn
// included. `right` and `cone_active` are not listed, so they start from their initialisers in the
// class.
void Topping_Main::Describe(engine::BehaviourInfo& info) {
    info.Field("menu_Bar", &Topping_Main::menu_Bar);
    info.Field("Round_cake_Layer", &Topping_Main::Round_cake_Layer);
    info.Field("Cake_Cone_Sprite_Mask", &Topping_Main::Cake_Cone_Sprite_Mask);
    info.Field("Cone_tool_s", &Topping_Main::Cone_tool_s);
    info.Field("Right_btn_round_cake", &Topping_Main::Right_btn_round_cake);
    info.Field("Left_btn_round_cake", &Topping_Main::Left_btn_round_cake);
    info.Field("Right_btn_other_cake", &Topping_Main::Right_btn_other_cake);
    info.Field("Left_btn_other_cake", &Topping_Main::Left_btn_other_cake);
    info.Field("Round_Cake", &Topping_Main::Round_Cake);
    info.Field("Square_Cake", &Topping_Main::Square_Cake);
    info.Field("Star_Cake", &Topping_Main::Star_Cake);
    info.Field("Main_Bg", &Topping_Main::Main_Bg);
    info.Field("Second_Bg", &Topping_Main::Second_Bg);
    info.Field("After_Active_Layer", &Topping_Main::After_Active_Layer);
    info.Field("loading", &Topping_Main::loading);
    info.Field("active_layer_s", &Topping_Main::active_layer_s);
    info.Field("star_1", &Topping_Main::star_1);
    info.Field("end_p", &Topping_Main::end_p);
    info.Field("cone_Box_Collider_1", &Topping_Main::cone_Box_Collider_1);
    info.Field("cone_Box_Collider_2", &Topping_Main::cone_Box_Collider_2);
    info.Field("cone_Box_Collider_3", &Topping_Main::cone_Box_Collider_3);
    info.Field("cone_Box_Collider_4", &Topping_Main::cone_Box_Collider_4);
    info.Field("cone_Box_Collider_5", &Topping_Main::cone_Box_Collider_5);
    info.Field("cone_SpriteMaskr_1", &Topping_Main::cone_SpriteMaskr_1);
    info.Field("cone_SpriteMask_2", &Topping_Main::cone_SpriteMask_2);
    info.Field("cone_SpriteMask_3", &Topping_Main::cone_SpriteMask_3);
    info.Field("cone_SpriteMask_4", &Topping_Main::cone_SpriteMask_4);
    info.Field("cone_SpriteMask_5", &Topping_Main::cone_SpriteMask_5);
    info.Operation("Right_Btn_Rank", &Topping_Main::Right_Btn_Rank);
    info.Operation("Left_Btn_Rank", &Topping_Main::Left_Btn_Rank);
    info.Operation("Right_Btn_Rank_other", &Topping_Main::Right_Btn_Rank_other);
    info.Operation("Left_Btn_Rank_other", &Topping_Main::Left_Btn_Rank_other);
    info.Operation("Active_Layer_Round_Cake", &Topping_Main::Active_Layer_Round_Cake);
    info.Operation("Croos_Menu_Btn", &Topping_Main::Croos_Menu_Btn);
    info.Operation("reload", &Topping_Main::reload);
    info.Operation("Next_Btn", &Topping_Main::Next_Btn);
    info.Operation("Cone_Tool_Btn", &Topping_Main::Cone_Tool_Btn);
    info.Operation("rotate_left_Btn_Down", &Topping_Main::rotate_left_Btn_Down);
    info.Operation("rotate_right_Btn_Down", &Topping_Main::rotate_right_Btn_Down);
    info.Operation("Up_Btn_Down", &Topping_Main::Up_Btn_Down);
    info.Operation("Down_Btn_Down", &Topping_Main::Down_Btn_Down);
    info.Operation("Up_Btn_All", &Topping_Main::Up_Btn_All);
    info.Operation("Del_Btn", &Topping_Main::Del_Btn);
}

void Topping_Main::OnEnable() {
    // A scene opened without the ad adapter (on its own, in a tool) has no banner to hide.
    if (AdmobIntilization* admob = AdmobIntilization::_instance.Raw()) admob->HideBanner();
    menu_BarStatic = menu_Bar;
    ShowCake(GameManager::Instance().ChosenCake("Topping_Main"));
}

// The left arrow of the kind shown is left alone: the scene opens with it hidden.
void Topping_Main::ShowCake(int32_t cake) {
    // 1 is the round cake, 2 the square and 3 the star; for another number nothing is switched and
    // the scene stays as it was opened.
    if (cake == 1) {
        Right_btn_round_cake->SetActive(true);
        Right_btn_other_cake->SetActive(false);
        Left_btn_other_cake->SetActive(false);
        Round_Cake->SetActive(true);
        Square_Cake->SetActive(false);
        Star_Cake->SetActive(false);
    } else if (cake == 2 || cake == 3) {
        Right_btn_round_cake->SetActive(false);
        Left_btn_round_cake->SetActive(false);
        Right_btn_other_cake->SetActive(true);
        Round_Cake->SetActive(false);
        Square_Cake->SetActive(cake == 2);
        Star_Cake->SetActive(cake == 3);
    }
}

// Only x is tweened, so a page keeps its own height. The page is looked up by name, so the scene
// must hold an object for each number up to the page count in use.
void Topping_Main::MovePage(const char* page, float x) {
    GetWorld().GetTweens().MoveX(Require(page), x).Time(kPageTime).Ease(Ease::Linear);
}

// Once in view it stays: paging back leaves it where it is.
void Topping_Main::BringNextButton() {
    // Next_Btn later sends the same object ten units to the left, to -13.91, at this same height.
    GetWorld().GetTweens().Move(Require("Next_Btn"), -3.91f, -1.01f).Time(kPageTime).Ease(Ease::Linear);
}

// Page names count from 1 while `right` counts from 0, so the page in view is Page(right + 1).
std::string Topping_Main::Page(int number) { return "Rank_Right_" + std::to_string(number); }

// The round cake has four pages and the other cakes three; arrows act only within them.
void Topping_Main::PageForward(int pages, engine::ObjectHandle leftArrow, engine::ObjectHandle rightArrow) {
    // `right` was already raised by the press, so Page(right) is now the page leaving and
    // Page(right + 1) the one arriving. From the first page, `right` becomes 1: Rank_Right_1
    // slides out and Rank_Right_2 slides in.
    if (right >= 1 && right < pages) {
        MovePage(Page(right).c_str(), kOutRight);
        MovePage(Page(right + 1).c_str(), kInView);
        if (right == 1) leftArrow->SetActive(true);
        // The last page is arriving: `right` is 3 for the round cake and 2 for the others.
        // Reaching it is what brings the way on into view.
        if (right == pages - 1) {
            BringNextButton();
            rightArrow->SetActive(false);
        }
    }
    // Hidden on each press of an arrow, even when the range check above moved no page.
    menu_Bar->SetActive(false);
}

void Topping_Main::PageBack(int pages, engine::ObjectHandle leftArrow, engine::ObjectHandle rightArrow) {
    // `right` was already lowered, so Page(right + 1) comes back and Page(right + 2) leaves. Going
    // back from the round cake's fourth page, `right` becomes 2: page 3 returns, page 4 goes out
    // left, and since 2 is pages - 2 the right arrow reappears.
    if (right >= 0 && right < pages - 1) {
        MovePage(Page(right + 1).c_str(), kInView);
        MovePage(Page(right + 2).c_str(), kOutLeft);
        if (right == 0) leftArrow->SetActive(false);
        if (right == pages - 2) rightArrow->SetActive(true);
    }
    menu_Bar->SetActive(false);
}

engine::StepSequence Topping_Main::Right_Btn_Rank() {
    SoundManager::Instance->playClick();
    ++right;
    co_await Wait(0.1f);
    PageForward(kRoundPages, Left_btn_round_cake, Right_btn_round_cake);
}

engine::StepSequence Topping_Main::Left_Btn_Rank() {
    SoundManager::Instance->playClick();
    --right;
    co_await Wait(0.1f);
    PageBack(kRoundPages, Left_btn_round_cake, Right_btn_round_cake);
}

engine::StepSequence Topping_Main::Right_Btn_Rank_other() {
    SoundManager::Instance->playClick();
    ++right;
    co_await Wait(0.1f);
    PageForward(kOtherPages, Left_btn_other_cake, Right_btn_other_cake);
}

engine::StepSequence Topping_Main::Left_Btn_Rank_other() {
    SoundManager::Instance->playClick();
    --right;
    co_await Wait(0.1f);
    PageBack(kOtherPages, Left_btn_other_cake, Right_btn_other_cake);
}

engine::StepSequence Topping_Main::Active_Layer_Round_Cake(int round) {
    co_await Wait(0.1f);
    SoundManager::Instance->playClick();
    active_layer_s.Object()->PlayAudio();
    // All layers go off first so that just one colour shows afterwards. Round 1 is index 0; a
    // number outside the list makes at() throw, by which time the layers are already hidden.
    for (auto& layer : Round_cake_Layer) layer->SetActive(false);
    Round_cake_Layer.at(static_cast<size_t>(round - 1))->SetActive(true);
}

engine::StepSequence Topping_Main::Croos_Menu_Btn() {
    co_await Wait(0.1f);
    // Only the bar closes; LastItem still holds its topping.
    menu_Bar->SetActive(false);
    SoundManager::Instance->playClick();
}

engine::StepSequence Topping_Main::reload() {
    co_await Wait(0.1f);
    LoadScene("Toping_Scene 1");
}

namespace {
// The collider of the cake in view: the first one that is active.
Topping_Cake_Collider& ActiveCake(engine::World& world) {
    // Cakes hidden by ShowCake fail the IsActiveAndEnabled test, which is how the chosen one is
    // found. The callback cannot end the walk, so once `found` is set the remaining objects are
    // passed over.
    Topping_Cake_Collider* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& o) {
        if (found) return;
        if (auto* c = o.GetBehaviour<Topping_Cake_Collider>(); c && c->IsActiveAndEnabled()) found = c;
    });
    if (!found) throw engine::EngineError("scene \"" + world.CurrentScene() + "\" shows no cake with a Topping_Cake_Collider");
    return *found;
}
}  // namespace

engine::Box Topping_Main::CakeBox() {
    // main_object is filled in by the collider's own OnEnable, so the cake must have been enabled
    // before this is called.
    const engine::SceneObject& cake = *ActiveCake(GetWorld()).main_object;
    const engine::TriggerBox& box = cake.RequireTriggerBox();
    return engine::WorldBox(cake, box.size, box.offset);
}

engine::StepSequence Topping_Main::Next_Btn() {
    star_1.Object()->PlayParticles();
    end_p.Object()->PlayParticles();
    SoundManager::Instance->playClick();
    SoundManager::Instance->partSound_();
    co_await Wait(0.1f);
    auto& tweens = GetWorld().GetTweens();
    tweens.Move(Require("Next_Btn"), -13.91f, -1.01f).Time(kPageTime).Ease(Ease::Linear);
    engine::ObjectHandle menu = Require("Menu_Bar_Scale");
    // Shrinks the edit bar to nothing in x and y; z keeps its present scale.
    tweens.Scale(menu, {0, 0, menu->LocalScale().z}).Time(0.1f).Ease(Ease::Linear);
    // The cream layers used while piping give way to the finished cream switched on further down.
    for (auto& cream : Cake_Cone_Sprite_Mask) cream->SetActive(false);
    Second_Bg->SetActive(true);
    Topping_Cake_Collider& cake = ActiveCake(GetWorld());
    // From here bite marks cut holes in the cake; the colour layers below need the same setting,
    // or they would stay whole over a bitten cake.
    cake.main_object->RequireSprite().mask = engine::MaskInteraction::VisibleOutsideMask;
    // Until this is set, Topping_Cake_Collider::OnPointerDown ignores taps.
    cake.a = true;
    // for_voic_Play::CheckVoice waits for this 1, then speaks the line, shows "Tap-to-Eat-Text"
    // and sets it back to 0.
    GameManager::Instance().voice = 1;
    for (auto& layer : Round_cake_Layer) layer->RequireSprite().mask = engine::MaskInteraction::VisibleOutsideMask;
    Main_Bg->SetActive(false);
    const int32_t cone = GameManager::Instance().cone;
    // GameManager's cone counts only if a colour was chosen in this scene, which `cone_active`
    // records. Colour 3 shows entry 2; with no colour chosen, entry 0 is used.
    After_Active_Layer.at(cone_active ? static_cast<size_t>(cone - 1) : 0)->SetActive(true);
    loading->SetActive(true);
}

// Every spot of the colour becomes touchable and shows no cream. The other colours' spots are
// put away, so the tip counts only the colour being piped, each colour its own 25.
void Topping_Main::ArmSpots(int cone) {
    // Pointers to the member lists, so the changes below reach the real components; both tables
    // must keep the same colour order.
    const std::vector<std::vector<engine::ComponentRef<engine::TriggerBox>>*> boxes{
        &cone_Box_Collider_1, &cone_Box_Collider_2, &cone_Box_Collider_3, &cone_Box_Collider_4,
        &cone_Box_Collider_5};
    const std::vector<std::vector<engine::ComponentRef<engine::SpriteMask>>*> masks{
        &cone_SpriteMaskr_1, &cone_SpriteMask_2, &cone_SpriteMask_3, &cone_SpriteMask_4, &cone_SpriteMask_5};
    const size_t colour = static_cast<size_t>(cone - 1);
    const auto& spots = *boxes.at(colour);
    for (size_t i = 0; i < spots.size(); ++i) {
        spots[i]->enabled = true;
        // Box and mask are paired by index, so each colour needs at least as many masks as boxes;
        // at() throws otherwise.
        masks.at(colour)->at(i)->enabled = false;
    }
    // Only the other colours' boxes are switched off; their masks keep their state.
    for (size_t other = 0; other < boxes.size(); ++other)
        if (other != colour)
            for (auto& box : *boxes[other]) box->enabled = false;
    // Looked up with Find, so a scene without the tip skips this step.
    if (engine::ObjectHandle tip = Find("cone_tool_col"))
        if (auto* collider = tip->GetBehaviour<Cone_Collider>()) collider->StartLayer();
}

engine::StepSequence Topping_Main::Cone_Tool_Btn(int cone) {
    SoundManager::Instance->playClick();
    // Done before the wait, so the spots are ready well before the cone slides in. A `cone`
    // outside 1 to 5 throws here, before the picture or cream layer changes.
    ArmSpots(cone);
    co_await Wait(0.5f);
    const size_t colour = static_cast<size_t>(cone - 1);
    engine::ObjectHandle tool = Require("cone_tool");
    if (auto* drag = tool->GetBehaviour<Drag_Topping_2>()) drag->SetEnabled(true);  // off since the last layer
    tool->RequireSprite().art = Cone_tool_s.at(colour).id;
    for (auto& cream : Cake_Cone_Sprite_Mask) cream->SetActive(false);
    Cake_Cone_Sprite_Mask.at(colour)->SetActive(true);
    Require("Cone_Layer_White")->RequireSprite().visible = true;
    // Alpha 0 makes this sprite fully transparent without switching it off.
    Require("Cone_Layer_White_After")->RequireSprite().color = {1, 1, 1, 0};
    Require("hand_cone")->RequireSprite().visible = true;
    GameManager::Instance().cone = cone;
    engine::Log::Info(std::to_string(cone));
    // Local space: 4.45 is measured from the tool's parent, unlike the page moves.
    GetWorld().GetTweens().MoveX(tool, 4.45f).Time(1.5f).Ease(Ease::Linear).InSpace(engine::Space::Local);
    cone_active = true;
}

// The edit bar acts on whatever LastItem holds when the step runs; a topping that has gone
// meanwhile leaves nothing to act on. A tap turns it one step at once, so that a short press
// shows; held, it goes on turning at the hold speed to the end of the range.
engine::StepSequence Topping_Main::Turn(float degrees) {
    SoundManager::Instance->playClick();
    co_await Wait(0.1f);
    engine::ObjectHandle target = Topping_Cake_Collider::LastItem;
    if (!target) co_return;
    auto& tweens = GetWorld().GetTweens();
    // Lifts the pause that Up_Btn_All left on this topping at the last release, before a new tween
    // is started on it.
    tweens.Resume(*target);
    // The step comes before the tween, so the hold continues from the stepped angle and not from
    // the old one.
    target->SetRotation(TurnedOneStep(target->Rotation(), degrees));
    tweens.RotateTo(target, degrees).Speed(kTurnSpeed).Ease(Ease::Linear);
}

float Topping_Main::TurnedOneStep(float now, float end) {
    // Brings the angle into one signed turn before it is compared with the end. A reading of 350
    // becomes -10, so a left press gives 5; at 40 the step is cut short at 45.
    float angle = std::remainder(now, 360.0f);  // -180 to 180
    if (end > 0) return std::min(angle + kTurnStep, end);
    return std::max(angle - kTurnStep, end);
}

// Up and down run between the top and the bottom of the cake in view (its box, where a
// topping counts as on it), and never the wrong way: a topping above the top stays put on up.
engine::StepSequence Topping_Main::Slide(bool up) {
    SoundManager::Instance->playClick();
    co_await Wait(0.1f);
    engine::ObjectHandle target = Topping_Cake_Collider::LastItem;
    if (!target) co_return;
    const engine::Box cake = CakeBox();
    const float y = target->Position().y;
    auto& tweens = GetWorld().GetTweens();
    tweens.Resume(*target);
    // The limit is never behind the topping. With the cake's top at 2, a topping at 1 rises for
    // one second, while one at 2.5 gets its own height as target and does not move.
    tweens.MoveY(target, up ? std::max(y, cake.maxY) : std::min(y, cake.minY)).Speed(kEditSpeed).Ease(Ease::Linear);
}

// Positive degrees turn left, negative right. These four pass on the sequence of Turn or Slide,
// which already holds the click and the wait.
engine::StepSequence Topping_Main::rotate_left_Btn_Down() { return Turn(kTurnEnd); }
engine::StepSequence Topping_Main::rotate_right_Btn_Down() { return Turn(-kTurnEnd); }
engine::StepSequence Topping_Main::Up_Btn_Down() { return Slide(true); }
engine::StepSequence Topping_Main::Down_Btn_Down() { return Slide(false); }

engine::StepSequence Topping_Main::Up_Btn_All() {
    SoundManager::Instance->playClick();
    co_await Wait(0.1f);
    // Pausing freezes the topping where it is; the next press of a hold button resumes it and sets
    // a new target.
    if (engine::ObjectHandle target = Topping_Cake_Collider::LastItem) GetWorld().GetTweens().Pause(*target);
}

engine::StepSequence Topping_Main::Del_Btn() {
    SoundManager::Instance->playClick();
    co_await Wait(0.1f);
    if (engine::ObjectHandle target = Topping_Cake_Collider::LastItem) Destroy(target);
    // Closes the bar even if the topping had already gone, as there is nothing left to edit.
    menu_Bar->SetActive(false);
}

CAKE_REGISTER_BEHAVIOUR(Topping_Main);
