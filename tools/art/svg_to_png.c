/* Renders an SVG through SDL2_image, the loader the game itself uses, so a
 * picture that looks right here looks right in the game. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: %s IN.svg OUT.png [SCALE]\n", argv[0]);
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) {
        fprintf(stderr, "%s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* s = NULL;
    if (argc == 4) {
        /* Size from the file first, then ask for the scaled size. */
        SDL_Surface* natural = IMG_LoadSVG_RW(rw);
        if (natural) {
            double k = atof(argv[3]);
            int w = (int)(natural->w * k + 0.5), h = (int)(natural->h * k + 0.5);
            SDL_FreeSurface(natural);
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            s = IMG_LoadSizedSVG_RW(rw, w, h);
        }
    } else {
        s = IMG_LoadSVG_RW(rw);
    }
    SDL_RWclose(rw);
    if (!s) {
        fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    if (IMG_SavePNG(s, argv[2]) != 0) {
        fprintf(stderr, "%s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(s);
    return 0;
}
