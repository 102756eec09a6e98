#include "platform/internal/render/sdl_render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/debug.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture2d.h"
#include "platform/render/window_placement.h"

namespace platform {
namespace {

// Our vertices go to SDL as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

constexpr std::int64_t kForgetAfterFrames = 120;

// A GL driver that rasterises on the CPU (llvmpipe) starts only when told to
// flush; until then its threads idle while we queue the rest of the frame.
// Handing it work every few thousand triangles lets it draw the first part
// while the next is queued. Much smaller slices cost more in flushes than
// they win.
constexpr int kTrianglesPerFlush = 4096;

// The software renderer truncates each vertex's texture position to a whole
// texel, which shifts a small repeated picture by up to a texel. Small
// pictures go up magnified, so the error becomes a fraction of a texel.
constexpr int kSoftwareMinTexels = 64;

// The software renderer's frame: what an opaque picture is kept in.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;

// The pixel edge nearest to a target coordinate.
float WholePixel(float v) {
  return std::floor(v + 0.5f);
}

// An opaque picture drawn at full alpha covers what is under it: it is
// copied. Anything else blends.
void SetBlend(SDL_Texture* tex, bool opaque, Uint8 alpha) {
  SDL_SetTextureBlendMode(tex, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

int Magnification(bool software, int w, int h) {
  const int side = std::max(w, h);
  if (!software || side >= kSoftwareMinTexels) return 1;
  return (kSoftwareMinTexels + side - 1) / side;
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Open(const SdlDeviceOptions& o,
                                                       std::string& error) {
  std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
  d->offscreen_ = o.offscreen;
  if (o.width < 1 || o.height < 1) {
    error = "window size " + std::to_string(o.width) + "x" + std::to_string(o.height) +
            " is not a size";
    return nullptr;
  }
  if (o.offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Software drawing straight into memory, the same pixels every run.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // The mouse is the first touch already; SDL must not invent one from the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  d->videoStarted_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // With no display SDL falls back to drivers nobody can see; a window there would be a silent run.
  if (!o.offscreen && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
    error =
        "no display to open a window on (run with --headless, or --headless --render for pictures)";
    return nullptr;
  }
  const bool gl = o.renderDriver == "opengl" || o.renderDriver == "opengles2" ||
                  (o.renderDriver.empty() && !o.offscreen);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (gl) flags |= SDL_WINDOW_OPENGL;
  if (!o.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowPlacement place{
      .x = o.x, .y = o.y, .width = o.width, .height = o.height, .positioned = o.positioned};
  if (!o.offscreen) {
    std::vector<ScreenArea> screens;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayUsableBounds(i, &r) == 0) screens.push_back({r.x, r.y, r.w, r.h});
    }
    place = PlaceOnScreens(place, screens);
  }
  d->window_ = SDL_CreateWindow(
      o.title.c_str(), place.positioned ? place.x : SDL_WINDOWPOS_CENTERED,
      place.positioned ? place.y : SDL_WINDOWPOS_CENTERED, place.width, place.height, flags);
  if (!d->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (!o.offscreen) {
    // Opened fullscreen, the window covers the screen: the windowed place
    // stays the one asked for, to come back to.
    if (!o.fullscreen) SDL_GetWindowPosition(d->window_, &place.x, &place.y);
    place.positioned = place.positioned || !o.fullscreen;
    place.fullscreen = o.fullscreen;
    WindowMemory::Set(place);
  }
  if (!o.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.renderDriver.c_str());
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, o.vsync ? "1" : "0");
  // Naming a driver makes SDL stop batching, in case we mix in GL calls of our
  // own. The one we make (glFlush) comes after SDL_RenderFlush, so batching
  // stays on: runs of copies and triangles with one texture become one draw.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  Uint32 rflags = SDL_RENDERER_TARGETTEXTURE;
  if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
  d->renderer_ = SDL_CreateRenderer(d->window_, -1, rflags);
  if (!d->renderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  d->software_ = d->name() == "software";
  if (d->name().rfind("opengl", 0) == 0) {
    d->glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    d->gl_.finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    d->gl_.fence = reinterpret_cast<GlFences::Fence>(SDL_GL_GetProcAddress("glFenceSync"));
    d->gl_.clientWait =
        reinterpret_cast<GlFences::ClientWait>(SDL_GL_GetProcAddress("glClientWaitSync"));
    d->gl_.deleteSync =
        reinterpret_cast<GlFences::DeleteSync>(SDL_GL_GetProcAddress("glDeleteSync"));
  }
  int w = 0, h = 0;
  d->OutputSize(w, h);
  Debug::Log(std::string("video: ") + SDL_GetCurrentVideoDriver() + ", renderer " + d->name() +
             ", " + std::to_string(w) + "x" + std::to_string(h) +
             (o.offscreen ? " offscreen" : ""));
  return d;
}

SdlRenderDevice::~SdlRenderDevice() {
  if (gl_.lastFrame && gl_.deleteSync) gl_.deleteSync(gl_.lastFrame);
  for (auto& [uid, c] : cache_) SDL_DestroyTexture(c.texture);
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlRenderDevice::name() const {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
  return "sdl";
}

void SdlRenderDevice::OutputSize(int& width, int& height) {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width < 1 || height < 1) {
    width = frameWidth_ > 0 ? frameWidth_ : 1;
    height = frameHeight_ > 0 ? frameHeight_ : 1;
  }
}

void SdlRenderDevice::BeginFrame(Color32 clear) {
  ++frames_;
  unflushedTriangles_ = 0;
  if (!offscreen_) {
    int w = 0, h = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    OutputSize(w, h);
    if (!frame_ || w != frameWidth_ || h != frameHeight_) {
      if (frame_) SDL_DestroyTexture(frame_);
      frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
      frameWidth_ = w;
      frameHeight_ = h;
      if (!frame_) Debug::LogError(std::string("renderer: no frame picture: ") + SDL_GetError());
    }
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  } else {
    OutputSize(frameWidth_, frameHeight_);
  }
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderDevice::Upload(const std::shared_ptr<Texture2D>& tex, int& magnify,
                                     bool& opaque) {
  Cached& c = cache_[tex->uid()];
  c.lastUsed = frames_;
  magnify = c.magnify;
  opaque = c.opaque;
  if (c.texture && c.version == tex->version() && c.width == tex->width() &&
      c.height == tex->height())
    return c.texture;
  const std::vector<Color32>& px = tex->GetPixels32();
  // The software renderer copies an opaque picture in the frame's own format
  // straight across, without blending or converting each pixel; blending a
  // texel of full alpha gives that texel, so the pixels are the same.
  opaque =
      software_ && std::all_of(px.begin(), px.end(), [](const Color32& p) { return p.a == 255; });
  if (c.texture && (c.width != tex->width() || c.height != tex->height() || c.opaque != opaque)) {
    SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
  }
  const int k = Magnification(software_, tex->width(), tex->height());
  if (!c.texture) {
    c.texture = SDL_CreateTexture(renderer_, opaque ? kFrameFormat : Uint32{SDL_PIXELFORMAT_RGBA32},
                                  SDL_TEXTUREACCESS_STATIC, tex->width() * k, tex->height() * k);
    if (!c.texture) {
      Debug::LogError(std::string("renderer: cannot make a texture: ") + SDL_GetError());
      cache_.erase(tex->uid());
      return nullptr;
    }
  }
  SDL_SetTextureScaleMode(
      c.texture, tex->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // Our rows go up from the bottom; the device's go down from the top.
  const int w = tex->width(), h = tex->height();
  if (k == 1) {
    scratch_.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      std::memcpy(&scratch_[static_cast<std::size_t>(h - 1 - y) * w * 4],
                  &px[static_cast<std::size_t>(y) * w], static_cast<std::size_t>(w) * 4);
  } else {
    const int mw = w * k, mh = h * k;
    scratch_.resize(static_cast<std::size_t>(mw) * mh * 4);
    for (int y = 0; y < mh; ++y)
      for (int x = 0; x < mw; ++x)
        std::memcpy(&scratch_[(static_cast<std::size_t>(y) * mw + x) * 4],
                    &px[static_cast<std::size_t>(h - 1 - y / k) * w + x / k], 4);
  }
  if (opaque)
    for (std::size_t i = 0; i < scratch_.size(); i += 4) {
      const Uint32 xrgb = 0xFF000000u | Uint32{scratch_[i]} << 16 | Uint32{scratch_[i + 1]} << 8 |
                          Uint32{scratch_[i + 2]};
      std::memcpy(&scratch_[i], &xrgb, 4);
    }
  SDL_UpdateTexture(c.texture, nullptr, scratch_.data(), w * k * 4);
  c.owner = tex;
  c.opaque = opaque;
  c.version = tex->version();
  c.width = w;
  c.height = h;
  c.magnify = k;
  magnify = k;
  return c.texture;
}

void SdlRenderDevice::Draw(const DrawList& list) {
  const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  if (software_) {
    // The software renderer truncates every corner to a whole pixel, and it
    // draws two triangles that make an upright rectangle as one rectangle,
    // truncating its corner and its size apart: a row of such quads (a
    // straight stroke) loses a pixel column wherever the fractions add up.
    // Flat corners on the nearest whole pixel fill the pixels whose centres
    // are inside, as GL does, and make both ways give the same edges.
    // Textured corners only move half a pixel on. (That alone does not keep
    // a picture turned a quarter off the rectangle path, which would copy it
    // mirrored: DrawTriangles sees to that.)
    shifted_ = list.vertices();
    for (DrawVertex& v : shifted_) v.x += 0.5f, v.y += 0.5f;
    const auto& original = list.vertices();
    for (const DrawCommand& cmd : list.commands()) {
      if (cmd.kind != DrawCommand::Kind::Triangles || cmd.texture) continue;
      for (int i = cmd.firstVertex; i < cmd.firstVertex + cmd.vertexCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        shifted_[at].x = WholePixel(original[at].x);
        shifted_[at].y = WholePixel(original[at].y);
      }
    }
    verts = reinterpret_cast<const SDL_Vertex*>(shifted_.data());
  }
  const int* indices = list.indices().data();
  for (const DrawCommand& cmd : list.commands()) {
    int k = 1;
    bool opaque = false;
    SDL_Texture* tex = cmd.texture ? Upload(cmd.texture, k, opaque) : nullptr;
    if (cmd.texture && !tex) continue;
    if (cmd.kind == DrawCommand::Kind::Triangles) {
      if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
      }
      DrawByAlpha(tex, opaque, verts + cmd.firstVertex, cmd.vertexCount, indices + cmd.firstIndex,
                  cmd.indexCount);
      continue;
    }
    if (!tex || cmd.dstW <= 0.0f || cmd.dstH <= 0.0f || cmd.tint.a == 0) continue;
    SDL_SetTextureColorMod(tex, cmd.tint.r, cmd.tint.g, cmd.tint.b);
    SDL_SetTextureAlphaMod(tex, cmd.tint.a);
    SetBlend(tex, opaque, cmd.tint.a);
    const SDL_Rect src{cmd.srcX * k, cmd.srcY * k, cmd.srcW * k, cmd.srcH * k};
    SDL_FRect dst{cmd.dstX, cmd.dstY, cmd.dstW, cmd.dstH};
    if (software_ && cmd.angle == 0.0) {
      // Whole pixels whose centres the rectangle covers, as for triangles.
      const float x0 = std::round(dst.x), y0 = std::round(dst.y);
      dst = {x0, y0, std::round(cmd.dstX + cmd.dstW) - x0, std::round(cmd.dstY + cmd.dstH) - y0};
      if (dst.w <= 0.0f || dst.h <= 0.0f) continue;
    }
    const int flip = (cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, cmd.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    Submitted(2);
  }
  ForgetUnused();
}

namespace {

// The software renderer steps across a textured triangle in 32-bit integers:
// twice its area in quarter pixels times a texel coordinate must fit, or the
// picture comes out in shifted pieces. A large picture drawn large goes over
// that, so such triangles are cut into smaller ones first (same texture
// positions at the same places, so the same picture).
constexpr double kSoftwareStepLimit = 1u << 30;  // half of what fits, for the rounding
constexpr int kMostCuts = 10;

double TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::fabs(
      static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
      static_cast<double>(c.position.x - a.position.x) * (b.position.y - a.position.y));
}

bool FitsStepping(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double texels) {
  return 4.0 * TwiceArea(a, b, c) * texels < kSoftwareStepLimit;
}

SDL_Vertex Middle(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
          {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
           mid(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

struct SafeTriangles {
  double texels;  // the texture's longer side
  std::vector<SDL_Vertex>& verts;
  std::vector<int>& indices;

  bool Fits(int a, int b, int c) const {
    return FitsStepping(verts[a], verts[b], verts[c], texels);
  }
  // Four halves-of-the-sides triangles until each fits.
  void Add(int a, int b, int c, int cuts) {
    if (cuts >= kMostCuts || Fits(a, b, c)) {
      indices.insert(indices.end(), {a, b, c});
      return;
    }
    const int ab = Push(Middle(verts[a], verts[b]));
    const int bc = Push(Middle(verts[b], verts[c]));
    const int ca = Push(Middle(verts[c], verts[a]));
    Add(a, ab, ca, cuts + 1);
    Add(ab, b, bc, cuts + 1);
    Add(ca, bc, c, cuts + 1);
    Add(ab, bc, ca, cuts + 1);
  }
  int Push(const SDL_Vertex& v) {
    verts.push_back(v);
    return static_cast<int>(verts.size()) - 1;
  }
};

// The software renderer draws two triangles in a row that share two corners
// and make an upright rectangle as one copy of the texture rectangle between
// two opposite corners. A copy can mirror a picture but not turn it, so it is
// right only while u follows x alone and v follows y alone. A picture turned
// a quarter makes just such a rectangle and would come out mirrored instead
// of turned, so it is drawn as the triangles it is.
bool Upright(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const double ex = b.position.x - a.position.x, ey = b.position.y - a.position.y;
  const double fx = c.position.x - a.position.x, fy = c.position.y - a.position.y;
  const double det = ex * fy - ey * fx;
  if (det == 0.0) return true;  // covers nothing
  const double eu = b.tex_coord.x - a.tex_coord.x, fu = c.tex_coord.x - a.tex_coord.x;
  const double ev = b.tex_coord.y - a.tex_coord.y, fv = c.tex_coord.y - a.tex_coord.y;
  // How u and v change along x and y.
  const double dudx = (eu * fy - ey * fu) / det, dudy = (ex * fu - fx * eu) / det;
  const double dvdx = (ev * fy - ey * fv) / det, dvdy = (ex * fv - fx * ev) / det;
  constexpr double kSlack = 1e-4;
  return std::fabs(dudy) <= kSlack * std::fabs(dudx) + 1e-12 &&
         std::fabs(dvdx) <= kSlack * std::fabs(dvdy) + 1e-12;
}

int SharedCorners(const int* p, const int* q) {
  int n = 0;
  for (int i = 0; i < 3; ++i) n += (p[i] == q[0] || p[i] == q[1] || p[i] == q[2]) ? 1 : 0;
  return n;
}

}  // namespace

void SdlRenderDevice::DrawByAlpha(SDL_Texture* tex, bool opaque, const SDL_Vertex* v,
                                  int vertexCount, const int* indices, int indexCount) {
  auto corners = [&](int at, Uint8 alpha) {
    return v[indices[at]].color.a == alpha && v[indices[at + 1]].color.a == alpha &&
           v[indices[at + 2]].color.a == alpha;
  };
  int from = 0;
  while (from + 2 < indexCount) {
    const bool full = corners(from, 255);
    bool clear = !full && corners(from, 0);
    int to = from + 3;
    for (; to + 2 < indexCount && corners(to, 255) == full; to += 3)
      clear = clear && corners(to, 0);
    // Triangles of full alpha cover what is under them: an opaque picture is
    // copied and a flat colour filled, the same pixels as blending them.
    // Triangles that are wholly clear change nothing and are left out.
    if (!clear) {
      if (tex) {
        SetBlend(tex, opaque, full ? 255 : 0);
      } else {
        SDL_SetRenderDrawBlendMode(renderer_, full ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      }
      DrawTriangles(tex, v, vertexCount, indices + from, to - from);
    }
    from = to;
  }
}

void SdlRenderDevice::DrawTriangles(SDL_Texture* tex, const void* verts, int vertexCount,
                                    const int* indices, int indexCount) {
  const auto* v = static_cast<const SDL_Vertex*>(verts);
  if (software_ && tex && CutForSoftware(tex, v, vertexCount, indices, indexCount)) {
    v = cutVerts_.data();
    vertexCount = static_cast<int>(cutVerts_.size());
    indices = cutIndices_.data();
    indexCount = static_cast<int>(cutIndices_.size());
  }
  if (software_ && tex && KeepTurnedAsTriangles(v, vertexCount, indices, indexCount)) {
    v = turnVerts_.data();
    vertexCount = static_cast<int>(turnVerts_.size());
    indices = turnIndices_.data();
    indexCount = static_cast<int>(turnIndices_.size());
  }
  // A long run goes in slices so the driver can start on the first while the
  // rest is queued; cut between triangles, the picture is the same. Every
  // renderer takes the same path, so the software pictures vouch for it.
  const int slice = kTrianglesPerFlush * 3;
  for (int at = 0; at < indexCount; at += slice) {
    const int n = std::min(slice, indexCount - at);
    if (SDL_RenderGeometry(renderer_, tex, v, vertexCount, indices + at, n) != 0) {
      static bool warned = false;
      if (!warned) Debug::LogError(std::string("renderer: triangles refused: ") + SDL_GetError());
      warned = true;
      return;
    }
    Submitted(n / 3);
  }
}

bool SdlRenderDevice::CutForSoftware(SDL_Texture* tex, const SDL_Vertex* v, int vertexCount,
                                     const int* indices, int indexCount) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) return false;
  const double texels = std::max(w, h);
  int first = 0;  // the first triangle too large, in indices
  while (first + 2 < indexCount &&
         FitsStepping(v[indices[first]], v[indices[first + 1]], v[indices[first + 2]], texels))
    first += 3;
  if (first + 2 >= indexCount) return false;  // the usual case: nothing to cut

  cutVerts_.assign(v, v + vertexCount);
  cutIndices_.assign(indices, indices + first);
  SafeTriangles safe{texels, cutVerts_, cutIndices_};
  for (int i = first; i + 2 < indexCount; i += 3)
    safe.Add(indices[i], indices[i + 1], indices[i + 2], 0);
  return true;
}

bool SdlRenderDevice::KeepTurnedAsTriangles(const SDL_Vertex* v, int vertexCount,
                                            const int* indices, int indexCount) {
  auto turnedPair = [&](int at) {
    const int* p = indices + at - 3;
    const int* q = indices + at;
    return SharedCorners(p, q) == 2 &&
           !(Upright(v[p[0]], v[p[1]], v[p[2]]) && Upright(v[q[0]], v[q[1]], v[q[2]]));
  };
  int first = 3;  // the first triangle to get corners of its own, in indices
  while (first + 2 < indexCount && !turnedPair(first)) first += 3;
  if (first + 2 >= indexCount) return false;  // the usual case: nothing turned

  turnVerts_.assign(v, v + vertexCount);
  turnIndices_.assign(indices, indices + indexCount);
  for (int at = first; at + 2 < indexCount; at += 3) {
    // Against the triangle as it now stands before it, so a run of them is
    // broken up pair by pair.
    const int* p = turnIndices_.data() + at - 3;
    int* q = turnIndices_.data() + at;
    if (SharedCorners(p, q) != 2) continue;
    const SDL_Vertex corner[3] = {turnVerts_[static_cast<std::size_t>(q[0])],
                                  turnVerts_[static_cast<std::size_t>(q[1])],
                                  turnVerts_[static_cast<std::size_t>(q[2])]};
    const auto at0 = static_cast<std::size_t>(p[0]), at1 = static_cast<std::size_t>(p[1]),
               at2 = static_cast<std::size_t>(p[2]);
    if (Upright(turnVerts_[at0], turnVerts_[at1], turnVerts_[at2]) &&
        Upright(corner[0], corner[1], corner[2]))
      continue;
    for (int k = 0; k < 3; ++k) {
      turnVerts_.push_back(corner[k]);
      q[k] = static_cast<int>(turnVerts_.size()) - 1;
    }
  }
  return true;
}

void SdlRenderDevice::Submitted(int triangles) {
  unflushedTriangles_ += triangles;
  if (unflushedTriangles_ < kTrianglesPerFlush) return;
  unflushedTriangles_ = 0;
  SDL_RenderFlush(renderer_);  // SDL's queue into GL first, then GL's to the driver
  if (glFlush_) glFlush_();
}

void SdlRenderDevice::WaitForLastFrame() {
  if (!glFlush_) return;  // the software renderer has drawn it already
  // A window's swap lets the driver run at most a frame ahead; offscreen
  // nothing does, and a run that never reads a frame back would have the
  // driver queue frame after frame, its memory growing with each. So the
  // frame before this one is waited for (this one may still be drawing
  // while the next is built), or, where the driver has no fences, this one.
  if (!gl_.fence || !gl_.clientWait || !gl_.deleteSync) {
    if (gl_.finish) gl_.finish();
    return;
  }
  if (gl_.lastFrame) {
    constexpr unsigned kFlushCommands = 0x1;          // GL_SYNC_FLUSH_COMMANDS_BIT
    constexpr unsigned kTimeoutExpired = 0x911B;      // GL_TIMEOUT_EXPIRED
    constexpr std::uint64_t kPatience = 100'000'000;  // nanoseconds a wait
    for (int tries = 0; tries < 20; ++tries)
      if (gl_.clientWait(gl_.lastFrame, kFlushCommands, kPatience) != kTimeoutExpired) break;
    gl_.deleteSync(gl_.lastFrame);
  }
  constexpr unsigned kCommandsComplete = 0x9117;  // GL_SYNC_GPU_COMMANDS_COMPLETE
  gl_.lastFrame = gl_.fence(kCommandsComplete, 0);
  glFlush_();
}

void SdlRenderDevice::ForgetUnused() {
  // Pictures that are gone, or have not been drawn for a while, give their memory back.
  if (frames_ % 60 != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.owner.expired() || frames_ - it->second.lastUsed > kForgetAfterFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlRenderDevice::ReadPixels(int x, int y, int width, int height, std::vector<Color32>& out) {
  int fw = 0, fh = 0;
  if (offscreen_) {
    OutputSize(fw, fh);
  } else {
    if (!frame_) return false;
    SDL_SetRenderTarget(renderer_, frame_);
    fw = frameWidth_, fh = frameHeight_;
  }
  const SDL_Rect r{x, fh - y - height, width, height};
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
  const bool ok =
      SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rows.data(), width * 4) == 0;
  if (!ok) Debug::LogError(std::string("renderer: cannot read the screen: ") + SDL_GetError());
  (void)fw;
  if (!ok) return false;
  out.resize(static_cast<std::size_t>(width) * height);
  for (int j = 0; j < height; ++j)
    std::memcpy(&out[static_cast<std::size_t>(j) * width],
                &rows[static_cast<std::size_t>(height - 1 - j) * width * 4],
                static_cast<std::size_t>(width) * 4);
  return true;
}

void SdlRenderDevice::Present() {
  if (offscreen_) {
    // Nothing shows an offscreen frame; it stays in place to be read.
    SDL_RenderFlush(renderer_);
    WaitForLastFrame();
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  if (frame_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
