// plain_sprites [count] [picture.bmp]: the least a program can do through SDL's renderer to draw
// moving sprites: one texture, one SDL_RenderCopy per sprite, a 1200x800 window without vsync.
// bench/compare.sh times it beside testsprite2 so that the renderer's own cost shows.
#include <SDL2/SDL.h>
#include <stdlib.h>

typedef struct { float x, y, vx, vy; } Sprite;

int main(int argc, char** argv) {
    const int count = argc > 1 ? atoi(argv[1]) : 10000;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("plain sprites", 0, 0, 1200, 800, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_Surface* picture = SDL_LoadBMP(argc > 2 ? argv[2] : "icon.bmp");
    if (!renderer || !picture) return 1;
    SDL_SetColorKey(picture, SDL_TRUE, *(Uint8*)picture->pixels);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    const int w = picture->w, h = picture->h;
    Sprite* sprites = malloc(sizeof(Sprite) * count);
    for (int i = 0; i < count; ++i)
        sprites[i] = (Sprite){rand() % (1200 - w), rand() % (800 - h), rand() % 5 - 2, rand() % 5 - 2};
    for (SDL_Event e;;) {
        while (SDL_PollEvent(&e)) if (e.type == SDL_QUIT) return 0;
        SDL_SetRenderDrawColor(renderer, 0xA0, 0xA0, 0xA0, 0xFF);
        SDL_RenderClear(renderer);
        for (Sprite* s = sprites; s < sprites + count; ++s) {
            s->x += s->vx, s->y += s->vy;
            if (s->x < 0 || s->x >= 1200 - w) s->vx = -s->vx;
            if (s->y < 0 || s->y >= 800 - h) s->vy = -s->vy;
            SDL_RenderCopy(renderer, texture, NULL, &(SDL_Rect){(int)s->x, (int)s->y, w, h});
        }
        SDL_RenderPresent(renderer);
    }
}
