/*
 * Plays a scene's sound effects on one audio source and drives its spoken lines. Awake settles
 * which manager is Instance and loads the line table, and OnEnable attaches the source. The play
 * methods all end in PlayOn, while SayLine goes through the hint watcher instead. Update advances
 * hints and voice for the registered manager alone. PlayOn uses Controller, so OnEnable must have
 * run before a clip is asked for.
 */
#include "shell/sound_manager.h"

#include "engine/registry.h"
#include "engine/scene_library.h"
#include "engine/world.h"
#include "shell/language.h"
#include "shell/sound_switches.h"
#include "shell/voice.h"

engine::Ref<SoundManager> SoundManager::Instance;

// Controller is not listed, as OnEnable sets it from the manager's own object.
void SoundManager::Describe(engine::BehaviourInfo& info) {
    info.Field("partSound", &SoundManager::partSound);
    info.Field("clickSound", &SoundManager::clickSound);
    info.Field("open_dish", &SoundManager::open_dish);
    info.Field("zoom", &SoundManager::zoom);
    info.Field("Lamp", &SoundManager::Lamp);
    info.Field("FlightSchedule", &SoundManager::FlightSchedule);
    info.Field("CoffeePour", &SoundManager::CoffeePour);
    info.Field("walkThrougSound", &SoundManager::walkThrougSound);
    info.Field("BagError", &SoundManager::BagError);
    info.Field("PhotoClick", &SoundManager::PhotoClick);
    info.Field("flush", &SoundManager::flush);
    info.Field("Cabin", &SoundManager::Cabin);
    info.Field("_click", &SoundManager::_click);
    info.Field("OxygenClick", &SoundManager::OxygenClick);
    info.Field("yummy", &SoundManager::yummy);
    info.Operation("playClick", &SoundManager::playClick);
    info.Operation("partSound_", &SoundManager::partSound_);
    info.Operation("PlayObjectsSounds", &SoundManager::PlayObjectsSounds);
}

void SoundManager::Awake() {
    shell::InstallSoundSwitches(GetWorld());  // the grown-ups' sound switch
    // The previous scene's manager is gone by now, so only a second one in this scene loses.
    if (!Instance.Alive()) {
        Instance = this;
        shell::StartLanguage();
        LoadLines();
    } else {
        // The second manager leaves Instance as it is and loads no lines.
        Destroy(Handle());
    }
}

// Leaves hints_ null when there is no scene library, the scene is unnamed or unknown to it, or its
// table has no lines; Update and SayLine both check for that.
void SoundManager::LoadLines() {
    const engine::SceneLibrary* scenes = GetWorld().Scenes();
    const std::string& scene = Object().SceneName();
    if (!scenes || scene.empty() || !scenes->Has(scene)) return;
    shell::LineTable table = shell::LoadLineTable(scenes->Assets().Root(), scenes->FileOf(scene));
    if (!table.lines.empty()) hints_ = std::make_shared<shell::HintWatcher>(std::move(table));
}

void SoundManager::Update() {
    // The voice state is shared, so a second manager ticking it in the same frame would count the
    // time twice.
    if (Instance.Raw() != this) return;
    if (hints_) hints_->Tick(GetWorld(), DeltaTime());
    shell::TickVoice(GetWorld(), DeltaTime());
}

bool SoundManager::SayLine(const std::string& key) {
    // A key missing from the table ends here and never reaches the watcher.
    if (!hints_ || !hints_->Table().Find(key)) return false;
    return hints_->SayFromCode(GetWorld(), key);
}

void SoundManager::OnEnable() {
    // OnEnable can run again when the object is shown again; the source is set up only the first
    // time.
    if (controllerSet_) return;
    controllerSet_ = true;
    Object().RequireAudioSource();
    Controller = engine::ComponentRef<engine::AudioSource>(Handle());
}

void SoundManager::PlayOn(const engine::SoundId& clip) { Controller.Object()->PlayAudio(clip.id); }

// An empty list throws, naming the object and the missing clips, since there is no index to draw.
void SoundManager::PlayRandom(const std::vector<engine::SoundId>& clips, const char* what) {
    if (clips.empty()) throw engine::EngineError("SoundManager on " + Object().Describe() + " has no " + what);
    // Relies on RandomRange leaving out its upper bound: with three clips the index has to be 0, 1
    // or 2.
    PlayOn(clips[static_cast<size_t>(RandomRange(0, static_cast<int>(clips.size())))]);
}

void SoundManager::playClick() { PlayRandom(clickSound, "clickSound clips"); }

void SoundManager::partSound_() { PlayRandom(partSound, "partSound clips"); }

void SoundManager::PlayObjectsSounds(int32_t ObjIndex) {
    // Index order is not declaration order: 0 is _click, 2 is Lamp, 3 is zoom.
    const engine::SoundId* slots[] = {&_click,     &open_dish, &Lamp,       &zoom,   &FlightSchedule,
                                      &CoffeePour, &walkThrougSound, &BagError, &PhotoClick, &flush,
                                      &Cabin,      &OxygenClick, &yummy};
    // There are 13 slots, so -1 and 13 both return without a sound.
    if (ObjIndex < 0 || ObjIndex >= static_cast<int32_t>(std::size(slots))) return;
    // Compares the slot's address rather than the number 12, so the special case follows yummy if
    // the table is reordered.
    if (slots[ObjIndex] == &yummy) return PlayYummy();
    PlayOn(*slots[ObjIndex]);
}

// The bite's "Yummy!" is a word: said in the child's language ("yummy_it" beside the English
// "yummy"), and not at all in a language without a voice, rather than in English.
void SoundManager::PlayYummy() {
    const std::string& language = shell::VoiceLanguage();
    if (language.empty()) return;
    // English plays the field's clip as it is; for other languages the code is appended to
    // whatever id the field holds.
    PlayOn(language == "en" ? yummy : engine::SoundId{yummy.id + "_" + language});
}

CAKE_REGISTER_BEHAVIOUR(SoundManager);
