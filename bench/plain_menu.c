// plain_menu: what the menu draws each frame once consent is given, with nothing but SDL's
// renderer: in its two changed boxes (the play button's, the mixer's bowl), the backdrop and
// every picture reaching into the box, as textures of the menu's own sizes on screen, linear
// filtering, blended, the turning and pulsing ones turned and scaled as the menu does, vsync on,
// in a 1200x800 window. bench/compare.sh times it beside the game and testsprite2: the least any
// program pays to show that menu through SDL's renderer.
#include <SDL2/SDL.h>
#include <math.h>

typedef struct { int w, h; float x, y, turn, pulse; } Picture;  // screen pixels, degrees a second, scale swing

static SDL_Texture* Soft(SDL_Renderer* r, int w, int h) {
    // A round picture fading out at its edge, as most of the menu's pictures are.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            const float a = fmaxf(0.0f, 1.0f - sqrtf(dx * dx + dy * dy));
            ((Uint32*)s->pixels)[y * w + x] = (Uint32)(a * 255) << 24 | (x & 255) << 8 | (y & 255);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

int main(void) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("plain menu", 0, 0, 1200, 800, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) return 1;
    const SDL_Rect boxes[2] = {{381, 289, 361, 370}, {777, 326, 164, 168}};
    const Picture pictures[] = {
        {318, 77, 402, 259, 0, 0},     {222, 38, 450, 276, 0, 0},   {346, 346, 388, 295, 0, 0.09f},
        {280, 280, 421, 328, 50, 0},   {201, 202, 460, 367, 0, 0.05f}, {157, 164, 590, 502, 0, 0},
        {250, 279, 759, 246, 0, 0},    {66, 129, 825, 326, 20, 0},  {166, 117, 776, 379, 4, 0}};
    const int count = sizeof pictures / sizeof *pictures;
    SDL_Texture* textures[sizeof pictures / sizeof *pictures];
    for (int i = 0; i < count; ++i) textures[i] = Soft(r, pictures[i].w, pictures[i].h);
    SDL_Texture* backdrop = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1203, 803);
    SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
    for (long frame = 0;; ++frame) {
        for (SDL_Event e; SDL_PollEvent(&e);) if (e.type == SDL_QUIT) return 0;
        const float t = frame / 60.0f;
        for (int b = 0; b < 2; ++b) {
            SDL_RenderSetClipRect(r, &boxes[b]);
            SDL_RenderCopyF(r, backdrop, NULL, &(SDL_FRect){-1.5f, -1.5f, 1203, 803});
            for (int i = 0; i < count; ++i) {
                const Picture* p = &pictures[i];
                const float k = 1 + p->pulse * sinf(t * 4), w = p->w * k, h = p->h * k;
                const float x = p->x + p->w / 2.0f - w / 2 + (i == 5 ? 8 * sinf(t * 6) : 0);
                SDL_RenderCopyExF(r, textures[i], NULL, &(SDL_FRect){x + 0.3f, p->y + p->h / 2.0f - h / 2 + 0.3f, w, h},
                                  p->turn * t, NULL, SDL_FLIP_NONE);
            }
        }
        SDL_RenderPresent(r);
    }
}
