// Prints what the X display's clipboard holds, as SDL reads it, for the
// window tests of the copy key; status 1 when it holds no text.
#include <SDL.h>

#include <cstdio>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "clipboard_text: %s\n", SDL_GetError());
        return 2;
    }
    int status = 1;
    if (SDL_HasClipboardText() == SDL_TRUE) {
        char* text = SDL_GetClipboardText();
        if (text != nullptr && *text != '\0') {
            std::printf("%s\n", text);
            status = 0;
        }
        SDL_free(text);
    }
    SDL_Quit();
    return status;
}
