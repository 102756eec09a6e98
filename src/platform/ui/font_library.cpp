/*
 * Opens one font file at the sizes asked for and turns text runs into white textures whose alpha
 * holds the glyph coverage. All state sits in the single Library behind L(). Measuring and drawing
 * go through FontFor, which starts the font library and opens a size on first use; Render then
 * looks the run up in a cache that drops the least recently used one when full. Changing the path
 * closes the fonts and empties the cache.
 */
#include "platform/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <unordered_map>

#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/core/utf8.h"

namespace platform {
namespace {

// Enough for every label of a busy screen; older runs go first.
constexpr std::size_t kMaxRuns = 1024;
constexpr int kMaxPixelSize = 512;

struct Library {
  std::string path = FontLibrary::kDefaultPath;
  bool ttfReady = false;
  bool failed = false;  // the file would not open; logged once per path
  std::map<int, TTF_Font*> fonts;
  using Key = std::pair<int, std::string>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string>()(k.second) ^
             (static_cast<std::size_t>(k.first) * 0x9e3779b97f4a7c15ULL);
    }
  };
  std::list<Key> order;  // most recent first
  // Holds the same keys as order; each entry keeps its own place in that list, so a reuse can move
  // it to the front without a search.
  std::unordered_map<Key, std::pair<std::shared_ptr<Texture2D>, std::list<Key>::iterator>, KeyHash>
      runs;

  void CloseFonts() {
    for (auto& [size, font] : fonts)
      if (font) TTF_CloseFont(font);
    fonts.clear();
    order.clear();
    runs.clear();
  }
};

// Never destroyed: the fonts stay open until the program ends, and the
// font library must not be asked to close them after it has shut down.
Library& L() {
  static Library* lib = new Library();
  return *lib;
}

const bool kRegistered = SharedState::Register("FontLibrary", [] {
  Library& l = L();
  l.CloseFonts();
  l.path = FontLibrary::kDefaultPath;
  // ttfReady stays as it is, because closing the fonts does not stop the font library.
  l.failed = false;
});

int Clamp(int px) {
  return px < 1 ? 1 : (px > kMaxPixelSize ? kMaxPixelSize : px);
}

TTF_Font* FontFor(int pixelSize) {
  Library& l = L();
  // After a failure no size is tried again, not even one already open, until the path is set or
  // the state is reset.
  if (l.failed) return nullptr;
  pixelSize = Clamp(pixelSize);
  if (auto it = l.fonts.find(pixelSize); it != l.fonts.end()) return it->second;
  if (!l.ttfReady) {
    if (TTF_Init() != 0) {
      Debug::LogError(std::string("Text: the font library did not start: ") + TTF_GetError() +
                      "; texts are not drawn");
      l.failed = true;
      return nullptr;
    }
    l.ttfReady = true;
  }
  TTF_Font* font = TTF_OpenFont(l.path.c_str(), pixelSize);
  if (!font) {
    Debug::LogError("Text: cannot open the font '" + l.path + "': " + TTF_GetError() +
                    "; texts are not drawn");
    l.failed = true;
    return nullptr;
  }
  l.fonts[pixelSize] = font;
  return font;
}

std::shared_ptr<Texture2D> Draw(TTF_Font* font, const std::string& text) {
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  // In this format the bytes lie as red, green, blue, alpha on every machine, which is why the
  // loop below can take the coverage from byte 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return nullptr;
  auto tex = Texture2D::Create(rgba->w, rgba->h);
  tex->filterMode = FilterMode::Point;
  tex->wrapMode = TextureWrapMode::Clamp;
  std::vector<Color32> px(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, since a surface row may be padded beyond its width times 4 bytes.
    const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    // Surface rows run from the top, the picture's from the bottom.
    Color32* out =
        &px[static_cast<std::size_t>(rgba->h - 1 - y) * static_cast<std::size_t>(rgba->w)];
    for (int x = 0; x < rgba->w; ++x) out[x] = Color32{255, 255, 255, row[x * 4 + 3]};
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  tex->SetPixels32(px);
  tex->Apply();
  return tex;
}

}  // namespace

void FontLibrary::SetFontPath(const std::string& path) {
  Library& l = L();
  // Setting the same path again does nothing unless it failed before; then it allows another
  // attempt.
  if (path == l.path && !l.failed) return;
  l.CloseFonts();
  l.path = path;
  l.failed = false;
}

const std::string& FontLibrary::fontPath() {
  return L().path;
}

bool FontLibrary::available() {
  return FontFor(16) != nullptr;
}

int FontLibrary::MeasureWidth(const std::string& text, int pixelSize) {
  if (text.empty()) return 0;
  TTF_Font* font = FontFor(pixelSize);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::string FontLibrary::Drawable(const std::string& text) {
  // Whether a glyph is there does not depend on the size.
  TTF_Font* font = FontFor(16);
  if (!font) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = DecodeUtf8(text, at, code);
    if (length > 0 && TTF_GlyphIsProvided32(font, code)) {
      out.append(text, at, length);
      at += length;
      continue;
    }
    // A length of 0 marks bytes that do not decode; stepping over one keeps the loop moving.
    at += length > 0 ? length : 1;
    // If # has no glyph, "a # b" loses the # and the space after it and becomes "a b", while "a #"
    // loses the space before it and becomes "a".
    if (at < text.size() && text[at] == ' ')
      ++at;
    else if (at >= text.size() && !out.empty() && out.back() == ' ')
      out.pop_back();
  }
  return out;
}

int FontLibrary::LineHeight(int pixelSize) {
  TTF_Font* font = FontFor(pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

std::shared_ptr<Texture2D> FontLibrary::Render(const std::string& text, int pixelSize) {
  if (text.empty()) return nullptr;  // the font library draws an empty run as nothing at all
  // Clamped before the key is made, so sizes 512 and 600 share one cached run.
  pixelSize = Clamp(pixelSize);
  TTF_Font* font = FontFor(pixelSize);
  if (!font) return nullptr;
  Library& l = L();
  Library::Key key{pixelSize, text};
  if (auto it = l.runs.find(key); it != l.runs.end()) {
    l.order.splice(l.order.begin(), l.order, it->second.second);
    return it->second.first;
  }
  std::shared_ptr<Texture2D> tex = Draw(font, text);
  if (!tex) return nullptr;
  if (l.runs.size() >= kMaxRuns) {
    // The map entry goes first, as its key is read from the list's last node.
    l.runs.erase(l.order.back());
    l.order.pop_back();
  }
  l.order.push_front(key);
  l.runs.emplace(std::move(key), std::make_pair(tex, l.order.begin()));
  return tex;
}

std::size_t FontLibrary::cachedRuns() {
  return L().runs.size();
}

void FontLibrary::ClearCache() {
  L().order.clear();
  L().runs.clear();
}

}  // namespace platform
