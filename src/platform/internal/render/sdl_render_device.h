#pragma once
#include "platform/internal/guard.h"
// The SDL device: SDL_Renderer with SDL_RenderGeometry for triangles and
// exact copies for whole pictures, in a window or on SDL's offscreen driver.
// Offscreen it uses the software renderer by default (the same pixels every
// run); in a window, SDL's default (GL). In a window the frame is drawn into
// a picture of its own that Present copies to the window, so the frame can
// still be read after it was shown. Draws are queued and joined where texture
// and blending allow, and a long frame goes to the driver in slices, so a GL
// driver that draws on the CPU starts before the whole frame is queued.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/render_device.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class Texture2D;

struct SdlDeviceOptions {
  bool offscreen = true;
  int width = 1280;
  int height = 720;
  // "software", "opengl", "opengles2"; empty: SDL's choice.
  std::string renderDriver = "software";
  bool vsync = false;
  bool fullscreen = false;
  // The top-left corner a window had last time; it opens centred when that
  // lies on no screen now.
  bool positioned = false;
  int x = 0;
  int y = 0;
  std::string title = "Kraylo";
};

class SdlRenderDevice : public RenderDevice {
 public:
  // None, with the reason, when SDL cannot make the window or the renderer.
  static std::unique_ptr<SdlRenderDevice> Open(const SdlDeviceOptions& options, std::string& error);
  ~SdlRenderDevice() override;

  std::string name() const override;
  void OutputSize(int& width, int& height) override;
  void BeginFrame(Color32 clear) override;
  void Draw(const DrawList& list) override;
  bool ReadPixels(int x, int y, int width, int height, std::vector<Color32>& out) override;
  void Present() override;

  SDL_Window* window() const { return window_; }
  bool offscreen() const { return offscreen_; }
  // Textures uploaded and still kept.
  std::size_t cachedTextures() const { return cache_.size(); }

 private:
  SdlRenderDevice() = default;
  // The device's copy of a picture, made or brought up to date; whether it
  // is opaque (software only: kept in the frame's format, copied unblended).
  SDL_Texture* Upload(const std::shared_ptr<Texture2D>& tex, int& magnify, bool& opaque);
  // A command's triangles in runs by their corners' alpha, each run blended
  // only where it must be.
  void DrawByAlpha(SDL_Texture* tex, bool opaque, const SDL_Vertex* v, int vertexCount,
                   const int* indices, int indexCount);
  void DrawTriangles(SDL_Texture* tex, const void* verts, int vertexCount, const int* indices,
                     int indexCount);
  // Software only: true when some triangle was too large for its stepping,
  // with the run cut into small enough ones in cutVerts_/cutIndices_.
  bool CutForSoftware(SDL_Texture* tex, const SDL_Vertex* v, int vertexCount, const int* indices,
                      int indexCount);
  // Software only: true when some turned picture would be taken for an
  // upright rectangle, with the run rewritten in turnVerts_/turnIndices_.
  bool KeepTurnedAsTriangles(const SDL_Vertex* v, int vertexCount, const int* indices,
                             int indexCount);
  void Submitted(int triangles);
  // Offscreen GL: waits as a swap would, so frames never pile up in the driver.
  void WaitForLastFrame();
  void ForgetUnused();

  struct Cached {
    std::weak_ptr<Texture2D> owner;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    int magnify = 1;  // device texels per picture texel
    bool opaque = false;
    std::int64_t lastUsed = 0;
  };
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;  // windowed: the frame, kept readable after Present
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  bool offscreen_ = true;
  bool videoStarted_ = false;
  bool software_ = false;
  std::vector<SDL_Vertex> cutVerts_;  // reused: pictures too large for software stepping
  std::vector<int> cutIndices_;
  std::vector<SDL_Vertex> turnVerts_;  // reused: turned pictures given corners of their own
  std::vector<int> turnIndices_;
  // GL's own flush, so the driver starts on what it has while we queue the rest.
  void (*glFlush_)() = nullptr;
  // GL's fences (from 3.2, or ARB_sync), by hand: none of GL's headers are needed.
  struct GlFences {
    using Fence = void* (*)(unsigned condition, unsigned flags);
    using ClientWait = unsigned (*)(void* sync, unsigned flags, std::uint64_t timeout);
    using DeleteSync = void (*)(void* sync);
    Fence fence = nullptr;
    ClientWait clientWait = nullptr;
    DeleteSync deleteSync = nullptr;
    void (*finish)() = nullptr;
    void* lastFrame = nullptr;  // the fence after the frame presented last
  };
  GlFences gl_;
  int unflushedTriangles_ = 0;
  std::vector<DrawVertex> shifted_;
  std::int64_t frames_ = 0;
  std::unordered_map<std::uint64_t, Cached> cache_;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace platform
