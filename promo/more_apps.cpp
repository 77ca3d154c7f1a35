/*
 * Fills the more-apps page with rows, first from the list set in the scene, then from the
 * downloaded document. Start puts up the static rows and turns to the cache; updateUI, given a
 * current descriptor, waits for the icon fetches and swaps the rows. Both passes skip the running
 * game and add rows through AddItem, which copies the template under the content object.
 * MoreAppsPage opens and closes the panel without touching the rows.
 */
#include "promo/more_apps.h"

#include <algorithm>

#include "ads/ads_ids.h"
#include "engine/quoted_text.h"
#include "engine/registry.h"
#include "promo/click_listeners.h"
#include "shell/sound_manager.h"

// ---- the static list's field type -------------------------------------------------------------

namespace engine {

std::string FieldCodec<ItemElement>::TypeName() {
    return "an app {\"AppIcon\": picture, \"AppName\": text, \"AppId\": text}";
}

// Unknown keys are refused before missing ones are looked for, so an entry that spells "AppId" as
// "Id" is reported as having an unknown key, not as lacking "AppId".
ItemElement FieldCodec<ItemElement>::Read(const nlohmann::json& j, const FieldContext& context) {
    if (!j.is_object()) ThrowFieldError(TypeName(), j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "AppIcon" && it.key() != "AppName" && it.key() != "AppId")
            throw FieldError{"unknown key " + engine::Quoted(it.key()) + " in " + TypeName()};
    auto part = [&](const char* key) -> const nlohmann::json& {
        if (!j.contains(key)) throw FieldError{std::string("\"") + key + "\" missing in " + TypeName()};
        return j.at(key);
    };
    ItemElement e;
    // A missing key, thrown by part, is caught here too and gets the same prefix as a bad value.
    try {
        e.AppIcon = FieldCodec<ArtId>::Read(part("AppIcon"), context);
        e.AppName = FieldCodec<std::string>::Read(part("AppName"), context);
        e.AppId = FieldCodec<std::string>::Read(part("AppId"), context);
    } catch (const FieldError& inner) {
        throw FieldError{"in an app: " + inner.message};
    }
    return e;
}

}  // namespace engine

// ---- ItemLoader, ItemView ---------------------------------------------------------------------

void ItemLoader::Describe(engine::BehaviourInfo& info) {
    info.Field("AndroidApps", &ItemLoader::AndroidApps);
    info.Field("IosApps", &ItemLoader::IosApps);
}

void ItemView::Describe(engine::BehaviourInfo& info) {
    info.Field("icon", &ItemView::icon);
    info.Field("appName", &ItemView::appName);
    info.Field("btn", &ItemView::btn);
}

// ---- MoreAppsScrollController ---------------------------------------------------------------

void MoreAppsScrollController::Describe(engine::BehaviourInfo& info) {
    info.Field("_itemTemplate", &MoreAppsScrollController::_itemTemplate);
    info.Field("_fitter", &MoreAppsScrollController::_fitter);
}

// The copy stays hidden while it is filled, because the template is kept inactive, and is switched
// on last.
void MoreAppsScrollController::AddItem(const ItemContainer& container) {
    engine::ObjectHandle copy = Instantiate(_itemTemplate, {0, 0, 0}, 0);
    // Numbered from the count before it goes up: a template named Row gives Row_0, then Row_1.
    copy->SetName(_itemTemplate->Name() + "_" + std::to_string(_itemCount));
    ItemView& view = copy->RequireBehaviour<ItemView>();
    ClickListeners::AddListener(view.btn, container.btnAction);
    view.appName->text = container.appName;
    view.icon->art = container.sprite.art;
    copy->SetParent(_fitter.Raw(), false);
    copy->SetLocalPosition({0, 0, 0});
    copy->SetLocalScale({1, 1, 1});
    copy->SetActive(true);
    ++_itemCount;
}

// Takes every child of the content object, whoever put it there, so a template kept there would be
// lost to later AddItem calls. Row names start again at _0.
void MoreAppsScrollController::ClearList() {
    _itemCount = 0;
    // Hidden at once, gone at the end of the frame: the list never shows both sets of rows.
    const auto children = _fitter->Children();
    for (const auto& child : children) {
        child->SetActive(false);
        Destroy(engine::ObjectHandle(child));
    }
}

// ---- MoreAppsHandler --------------------------------------------------------------------------

bool MoreAppsHandler::_updatesChecked = false;

void MoreAppsHandler::Describe(engine::BehaviourInfo& info) {
    info.Field("SplashLoadCrossPromotion", &MoreAppsHandler::SplashLoadCrossPromotion);
    info.Field("logOn", &MoreAppsHandler::logOn);
    info.Field("_moreAppsBtn", &MoreAppsHandler::_moreAppsBtn);
    info.Operation("checkForUpdates", &MoreAppsHandler::checkForUpdates);
    info.Operation("DownloadJsonDescriptor", &MoreAppsHandler::DownloadJsonDescriptor);
}

std::string MoreAppsHandler::DocumentAddress() {
    return promo::DocumentLink(&AdsIds::moreGamesLink, "web.more_apps");
}

void MoreAppsHandler::Start() {
    configFileUrl = DocumentAddress();
    loadStaticItems();
    StartFromCache();
}

// Without an ItemLoader this returns before the scroll controller is required, so a handler that
// shows no list needs neither.
void MoreAppsHandler::loadStaticItems() {
    ItemLoader* loader = Object().GetBehaviour<ItemLoader>();
    if (!loader) return;
    auto& list = Object().RequireBehaviour<MoreAppsScrollController>();
    const std::string package = promo::RunningPackage();
    for (const ItemElement& app : loader->AndroidApps) {
        if (app.AppId == package) continue;
        promo::Sprite icon;
        icon.art = app.AppIcon.id;
        list.AddItem({icon, app.AppName, getBtnAction(app.AppId)});
    }
    StartSequence(RemoveLoaderLater(engine::Ref<ItemLoader>(loader)), "RemoveItemLoader");
}

engine::StepSequence MoreAppsHandler::RemoveLoaderLater(engine::Ref<ItemLoader> loader) {
    co_await engine::Wait(0.1f);
    // The loader may have gone during the wait, so the reference is looked up again before use.
    if (ItemLoader* l = loader.Raw()) Object().RemoveBehaviour(*l);
}

engine::StepSequence MoreAppsHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        Error("desciptor is NULL");
        co_return;
    }
    const auto fetches = StartIconFetches(forceReplace);
    while (fetches->running > 0) co_await engine::Wait(0.05f);
    // In a splash scene the work ends with the icon files, before the scroll controller is
    // required.
    if (SplashLoadCrossPromotion) co_return;
    // The old rows stay until an app with an icon file turns up, so a document whose icons all
    // failed leaves them in place. With three apps and only icon 1 on disk, position 0 is skipped,
    // position 1 clears the list and adds its row, and position 2 is skipped.
    bool listEmpty = false;
    const std::string package = promo::RunningPackage();
    for (int i = 0; i < _currentDesc->AppsCount; ++i) {
        if (!platform::DataFiles().Exists(Utils::ImageFileName(i))) continue;  // its download failed
        auto& list = Object().RequireBehaviour<MoreAppsScrollController>();
        if (!listEmpty) {
            list.ClearList();
            listEmpty = true;
        }
        const AppItem& item = _currentDesc->Items[static_cast<size_t>(i)];
        if (item.Id == package) continue;
        promo::Sprite icon;
        // Icon files are numbered by document position, not by row, so i stays right after skipped
        // apps.
        icon.art = IconArt(i);
        list.AddItem({icon, item.AppTitle, getBtnAction(item.Id)});
    }
    // A forced pass starts no check of its own. The flag is static, so handlers in later scenes
    // share it.
    if (!SplashLoadCrossPromotion && !forceReplace && !_updatesChecked) checkForUpdates();
}

// ---- MoreAppsPage ----------------------------------------------------------------------------

void MoreAppsPage::Describe(engine::BehaviourInfo& info) {
    info.Field("panel", &MoreAppsPage::panel);
    info.Field("list", &MoreAppsPage::list);
    info.Operation("Open", &MoreAppsPage::Open);
    info.Operation("Close", &MoreAppsPage::Close);
}

void MoreAppsPage::Open() {
    if (SoundManager* sound = SoundManager::Instance.Raw()) sound->playClick();
    // The scroll position is reset before the panel is switched on; a page without a list still
    // opens.
    if (list.Alive()) list->offset = 0;
    panel->SetActive(true);
}

void MoreAppsPage::Close() {
    if (SoundManager* sound = SoundManager::Instance.Raw()) sound->playClick();
    panel->SetActive(false);
}

CAKE_REGISTER_BEHAVIOUR(ItemLoader);
CAKE_REGISTER_BEHAVIOUR(ItemView);
CAKE_REGISTER_BEHAVIOUR(MoreAppsScrollController);
CAKE_REGISTER_BEHAVIOUR(MoreAppsHandler);
CAKE_REGISTER_BEHAVIOUR(MoreAppsPage);
