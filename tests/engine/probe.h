/*
 * Records what the engine does to a behaviour so that tests can check it afterwards. Most handlers
 * add a line to one static journal, while updates and drags only raise a counter and leave no
 * line. The journal lasts from test to test, so a test that reads it has to clear it first.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/registry.h"

// A behaviour that writes every handler it receives into one shared journal.
class Probe : public engine::Behaviour {
public:
    static std::vector<std::string>& Journal();
    static void Describe(engine::BehaviourInfo& info);

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnPointerDown() override { Note("Down"); }
    void OnPointerDrag() override { ++drags; }
    void OnPointerUp() override { Note("Up"); }
    void OnTriggerEnter(engine::ObjectHandle other) override { Note("Enter " + other.Name()); }
    void OnTriggerExit(engine::ObjectHandle other) override { Note("Exit " + other.Name()); }

    void Count() { ++count; }
    void CountBy(int n) { count += n; }
    void Ping() { Note("Ping"); }
    engine::StepSequence Steps();

    std::string label;
    engine::ObjectHandle partner;
    int count = 0;
    int updates = 0;
    int drags = 0;

private:
    // A probe labelled box-a writes "box-a:Awake"; one whose label is not set writes ":Awake".
    void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
};
