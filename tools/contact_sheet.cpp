// Contact sheet: PNG pictures (a world's level overviews) side by side in one PNG.
//
//   contact_sheet OUT.png IN.png... [--columns N] [--cell-width W]
//
// Cells keep the first picture's proportions, W pixels wide (default 640), in reading
// order; a picture that cannot be read stops the tool with a message naming it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fputs("usage: contact_sheet OUT.png IN.png... [--columns N] [--cell-width W]\n", stderr);
    return 2;
}

// The whole string has to be a number from lo to hi: "8" passes, "8x" and "" fail at the end
// pointer. On failure out keeps its old value. strtol clamps a number too long for it, so the
// range test still rejects it.
bool Count(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    int columns = 4, cellW = 640;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--columns") {
            if (i + 1 >= argc || !Count(argv[++i], 1, 64, columns)) return Usage();
        } else if (a == "--cell-width") {
            if (i + 1 >= argc || !Count(argv[++i], 16, 4096, cellW)) return Usage();
        } else if (!a.empty() && a[0] != '-') {
            // Options may stand anywhere between the names, so the first plain word is OUT and the
            // rest are inputs; hence the minimum of two below.
            files.push_back(a);
        } else {
            return Usage();
        }
    }
    if (files.size() < 2) return Usage();
    const std::string out = files.front();
    files.erase(files.begin());

    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "contact_sheet: %s\n", IMG_GetError());
        return 2;
    }
    std::vector<SDL_Surface*> pictures;
    int code = 0;
    for (const std::string& f : files) {
        SDL_Surface* s = IMG_Load(f.c_str());
        if (!s) {
            std::fprintf(stderr, "contact_sheet: cannot read %s: %s\n", f.c_str(), IMG_GetError());
            code = 2;
            break;
        }
        pictures.push_back(s);
    }
    if (code == 0) {
        // Multiplying before dividing keeps the proportion in whole numbers: a 1920 x 1080 picture
        // at width 640 gives 640 * 1080 / 1920 = 360.
        const int cellH = cellW * pictures[0]->h / std::max(1, pictures[0]->w);
        const int gap = 4;
        const int n = static_cast<int>(pictures.size());
        // Columns are capped at the number of pictures, so a single row has no empty cells. Rows
        // round up: 5 pictures in 4 columns give (5 + 3) / 4 = 2.
        const int cols = std::min(columns, n), rows = (n + cols - 1) / cols;
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cellW + (cols + 1) * gap,
                                                            rows * cellH + (rows + 1) * gap, 32, SDL_PIXELFORMAT_RGBA32);
        if (!sheet) {
            std::fprintf(stderr, "contact_sheet: %s\n", SDL_GetError());
            code = 2;
        } else {
            SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 44, 52, 255));
            for (int i = 0; i < n; ++i) {
                SDL_Surface* p = SDL_ConvertSurfaceFormat(pictures[static_cast<size_t>(i)], SDL_PIXELFORMAT_RGBA32, 0);
                // With 640 x 360 cells in 4 columns, i = 5 is column 1, row 1, at x 4 + 644 = 648
                // and y 4 + 364 = 368. A picture of other proportions is stretched to the cell.
                SDL_Rect dst{gap + (i % cols) * (cellW + gap), gap + (i / cols) * (cellH + gap), cellW, cellH};
                if (!p || SDL_BlitScaled(p, nullptr, sheet, &dst) != 0) {
                    std::fprintf(stderr, "contact_sheet: %s: %s\n", files[static_cast<size_t>(i)].c_str(), SDL_GetError());
                    // The loop goes on, so further failing pictures are named too, but the sheet
                    // is then not saved.
                    code = 2;
                }
                SDL_FreeSurface(p);
            }
            if (code == 0 && IMG_SavePNG(sheet, out.c_str()) != 0) {
                std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
                code = 2;
            }
            if (code == 0) std::printf("%s: %d pictures, %d x %d\n", out.c_str(), n, sheet->w, sheet->h);
            SDL_FreeSurface(sheet);
        }
    }
    // Reached after a failed load as well, to free the pictures read before it.
    for (SDL_Surface* s : pictures) SDL_FreeSurface(s);
    IMG_Quit();
    return code;
}
