// plain_memory ASSETS: the least memory the consented menu can be shown with through plain SDL
// calls: the libraries the game loads (libcurl opened and one request made, as the game's start
// does; SQLite with the settings read; fontconfig and a font with the menu's two texts; the
// mixer only where a sound output opens, as the game), every picture the menu shows rasterised
// at the size it is drawn and kept only as a texture, a window-sized layer under the moving ones,
// 1200x800, vsync. bench/compare.sh takes its peak beside the game's and testsprite2's.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <sqlite3.h>
#include <stdio.h>

static const struct { const char* art; int w, h, moves; } kShown[] = {
    {"kitchen_backdrop", 1200, 800, 0}, {"title", 656, 208, 0}, {"subtitle", 448, 104, 0},
    {"shelf_jars", 240, 104, 0}, {"cupcake", 160, 208, 0}, {"flour_box", 120, 168, 0},
    {"juice_box", 112, 168, 0}, {"btn_store", 128, 128, 0}, {"btn_rate", 128, 128, 0},
    {"btn_privacy", 128, 128, 0}, {"btn_more", 128, 128, 0}, {"btn_grown_ups", 64, 64, 0},
    {"glow", 480, 480, 1}, {"sunburst", 272, 272, 1}, {"btn_play", 176, 176, 1}, {"hand_pointer", 96, 128, 1},
    {"mixing_machine", 272, 304, 1}, {"bowl", 176, 120, 1}, {"rod", 64, 136, 1}};
enum { kCount = sizeof kShown / sizeof kShown[0] };

static void LikeTheGamesStart(void) {
    void* curl = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    int (*global_init)(long) = curl ? (int (*)(long))dlsym(curl, "curl_global_init") : NULL;
    if (global_init && global_init(3) == 0) {
        void* (*easy_init)(void) = (void* (*)(void))dlsym(curl, "curl_easy_init");
        int (*setopt)(void*, int, ...) = (int (*)(void*, int, ...))dlsym(curl, "curl_easy_setopt");
        int (*perform)(void*) = (int (*)(void*))dlsym(curl, "curl_easy_perform");
        void* request = easy_init();
        setopt(request, 10002 /* CURLOPT_URL */, "https://apps.sweetkitchen.example/ads.json");
        perform(request);
    }
    sqlite3* db = NULL;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, value); SELECT * FROM settings;", NULL, NULL, NULL);
    SDL_AudioSpec want = {.freq = 44100, .format = AUDIO_S16SYS, .channels = 2, .samples = 1024}, got;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioDeviceID out = SDL_OpenAudioDevice(NULL, 0, &want, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
        if (out && dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW)) SDL_CloseAudioDevice(out);
    }
}

int main(int argc, char** argv) {
    if (argc < 2 || SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0 || !FcInit()) return 1;
    LikeTheGamesStart();
    SDL_Window* window = SDL_CreateWindow("plain memory", 0, 0, 1200, 800, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_Texture* layer = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1200, 800);
    if (!r || !layer) return 1;
    SDL_Texture* pictures[kCount];
    for (int i = 0; i < kCount; ++i) {
        char path[1024];
        snprintf(path, sizeof path, "%s/art/%s.svg", argv[1], kShown[i].art);
        SDL_RWops* file = SDL_RWFromFile(path, "rb");
        SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, kShown[i].w, kShown[i].h) : NULL;
        if (!surface) return 1;
        pictures[i] = SDL_CreateTextureFromSurface(r, surface);
        SDL_FreeSurface(surface);
        SDL_RWclose(file);
    }
    FcPattern* sans = FcNameParse((const FcChar8*)"sans");
    FcConfigSubstitute(NULL, sans, FcMatchPattern);
    FcDefaultSubstitute(sans);
    FcResult found;
    FcPattern* match = FcFontMatch(NULL, sans, &found);
    FcChar8* file = NULL;
    TTF_Font* font = match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch ? TTF_OpenFont((char*)file, 48) : NULL;
    SDL_Texture* texts[2] = {NULL, NULL};
    const char* words[2] = {"Cake Maker Kids", "Let's bake a cake!"};
    for (int i = 0; font && i < 2; ++i) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, words[i], (SDL_Color){255, 255, 255, 255});
        texts[i] = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
    }
    SDL_SetRenderTarget(r, layer);
    for (int i = 0; i < kCount; ++i)
        if (!kShown[i].moves) SDL_RenderCopy(r, pictures[i], NULL, &(SDL_Rect){(i * 97) % 900, (i * 61) % 600, kShown[i].w, kShown[i].h});
    for (int i = 0; i < 2; ++i) SDL_RenderCopy(r, texts[i], NULL, &(SDL_Rect){400, 180 + 120 * i, 400, 60});
    SDL_SetRenderTarget(r, NULL);
    for (Uint32 frame = 0;; ++frame) {
        for (SDL_Event e; SDL_PollEvent(&e);) if (e.type == SDL_QUIT) return 0;
        SDL_RenderCopy(r, layer, NULL, NULL);
        for (int i = 0; i < kCount; ++i)
            if (kShown[i].moves)
                SDL_RenderCopyEx(r, pictures[i], NULL, &(SDL_Rect){300 + 40 * i, 300, kShown[i].w, kShown[i].h}, frame % 360, NULL, 0);
        SDL_RenderPresent(r);
    }
}
