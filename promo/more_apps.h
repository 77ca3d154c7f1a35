#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/behaviour.h"
#include "engine/field_types.h"
#include "promo/cached_document.h"
#include "promo/picture.h"
#include "promo/promo_utils.h"

// One app of the static list a build carries (set in the scene):
//   {"AppIcon": "<art id>", "AppName": "Pizza Maker", "AppId": "com.example.pizza"}
struct ItemElement {
    engine::ArtId AppIcon;
    std::string AppName;
    std::string AppId;
};

namespace engine {
template <>
struct FieldCodec<ItemElement> : ScalarCodec<ItemElement> {
    static std::string TypeName();
    static ItemElement Read(const nlohmann::json& j, const FieldContext& context);
};
}  // namespace engine

// The static list of the maker's apps, shown until the document's apps arrive.
class ItemLoader : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    std::vector<ItemElement> AndroidApps;
    std::vector<ItemElement> IosApps;  // for an iOS build; unused here
};

// One row's data.
struct ItemContainer {
    promo::Sprite sprite;
    std::string appName;
    std::function<void()> btnAction;
};

// On each row: its icon, its name and its store button.
class ItemView : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    engine::ComponentRef<engine::UiImage> icon;
    engine::ComponentRef<engine::UiText> appName;
    engine::ComponentRef<engine::Button> btn;
};

// The list's rows: copies of a template row under the scroll view's content object.
class MoreAppsScrollController : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    engine::ObjectHandle _itemTemplate;  // a row with an ItemView, kept inactive
    engine::ObjectHandle _fitter;        // the content object of the scroll view
    int32_t _itemCount = 0;

    void AddItem(const ItemContainer& container);
    void ClearList();
    int32_t ItemCount() const { return _itemCount; }
};

// The more-apps page: the static rows first, then the apps of the more-apps document (never
// the running game), once the icons, fetched side by side, are in. An app whose icon
// download fails is left out; one whose icon file is not a picture keeps its row, with a
// placeholder tile for the icon.
class MoreAppsHandler : public promo::CachedDocument<MoreAppsHandler, MoreAppsDescriptor, Utils> {
public:
    static void Describe(engine::BehaviourInfo& info);
    static constexpr const char* kLog = "MoreAppsPage: ";
    // AdsIds.instance.moreGamesLink.
    static std::string DocumentAddress();

    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_APPLIST = "AppsList";
    static constexpr const char* KEY_IOS = "-iOS";
    static constexpr const char* KEY_ANDROID = "-Android";
    bool SplashLoadCrossPromotion = false;
    bool logOn = false;
    engine::ComponentRef<engine::Button> _moreAppsBtn;  // only a reference; not used here
    std::string configFileUrl;
    std::optional<MoreAppsDescriptor> _currentDesc;
    static bool _updatesChecked;

    void Start() override;
    void loadStaticItems();
    engine::StepSequence updateMoreAppsPage(std::string text) { return AcceptDocument(std::move(text)); }
    engine::StepSequence updateUI(bool forceReplace);

private:
    engine::StepSequence RemoveLoaderLater(engine::Ref<ItemLoader> loader);
};

// Opens and closes the page (the panel object named by `panel`). The menu's more-games
// button calls Open; the page's own close button calls Close. Both play the click.
class MoreAppsPage : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    engine::ObjectHandle panel;
    engine::ComponentRef<engine::ScrollView> list;  // scrolled back to the top on opening

    void Open();
    void Close();
    bool IsOpen() const { return panel.Alive() && panel->ActiveSelf(); }
};
