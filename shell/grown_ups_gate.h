#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class BehaviourInfo;
class World;
}  // namespace engine

namespace shell {

// Before the game hands the child anything outside it (a store or web page, an ad's
// click-through, a consent), a grown-up answers a sum written in words ("What is seven plus
// five?") on a pad of ten number keys. Every answer has two digits (10 to 18), so a child
// tapping keys at random gets through about once in a hundred. A wrong key, the close button
// or a tap beside the card takes the child straight back to the game, and nothing opens. No
// text needs reading to get back: the close button and the dim say it.
//
// The build setting family.grown_ups_gate (1 on, 0 off; on when the key is absent) switches
// it; off, or with no build settings installed, every way out opens at once as before. The
// platform's own ways out (a test ad's click-through, platform/leaving_game.h) ask it too.
bool GrownUpsGateOn();

// Runs `passed` at once when the gate is off; otherwise puts the gate over everything on the
// screen (ads included) and runs it only once the right number is tapped. A second ask while a
// gate is up replaces the first one, whose action is dropped.
void AskGrownUp(engine::World& world, std::function<void()> passed);

// Opens a web or store address once a grown-up has let it through, then runs `opened`.
void OpenBehindGate(engine::World& world, const std::string& address, std::function<void()> opened = {});

}  // namespace shell

// The behaviour on the gate's root object "Grown_Ups_Gate". Its children: "Grown_Ups_Gate_Dim"
// (back), "Grown_Ups_Gate_Card", "Grown_Ups_Gate_Title", "Grown_Ups_Gate_Question",
// "Grown_Ups_Gate_Entry_0" and "_1" (the answer's two boxes, each with a "..._Text" child),
// "Grown_Ups_Gate_Key_0" to "_9" (each with a "..._Text" child), "Grown_Ups_Gate_Back".
class GrownUpsGate : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Key(int digit);  // a number key tapped
    void Back();

    // The sum asked; its answer is always two digits.
    int first = 0, second = 0;
    int Answer() const { return first + second; }
    std::vector<int> typed;  // the right digits tapped so far

    std::function<void()> passed;

private:
    void ShowTyped();
    void Close();
};

namespace shell {

// "seven" for 7; 0 to 20.
std::string NumberInWords(int n);
// "What is seven plus five?" in the language in use.
std::string GateQuestion(int first, int second);

}  // namespace shell
