// Checks that a screenshot shows a drawn screen: it loads, has the expected size and enough distinct
// colours. Used by the window tests; exits non-zero with the reason otherwise.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

// Loads the image, turns it into 32-bit pixels and tests its size and the number of distinct
// colours in a sample of them. Both tests run before the exit, so one run can report both. A
// missing file argument exits with 2, a failed load, conversion or test with 1.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png_check FILE [--size WxH] [--min-colours N]\n");
        return 2;
    }
    int wantW = 0, wantH = 0;
    size_t minColours = 8;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &wantW, &wantH);
        else if (std::strcmp(argv[i], "--min-colours") == 0)
            minColours = static_cast<size_t>(std::atoi(argv[i + 1]));
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // Four bytes per pixel let the loop below read Uint32 values whatever format the file had.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s)
        return 1;
    int code = 0;
    // Width 0 means no size was asked for.
    if (wantW && (s->w != wantW || s->h != wantH)) {
        std::fprintf(stderr, "png_check: %s is %dx%d, expected %dx%d\n", argv[1], s->w, s->h, wantW, wantH);
        code = 1;
    }
    std::set<Uint32> colours;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y += 2) {
        // The pitch counts bytes and can exceed four times the width, so it is added to a byte
        // pointer before the cast.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x += 2)
            colours.insert(row[x]);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    std::printf("png_check: %s: %zu colours\n", argv[1], colours.size());
    if (colours.size() < minColours) {
        std::fprintf(stderr, "png_check: only %zu colours, the screen looks undrawn\n", colours.size());
        code = 1;
    }
    return code;
}
