#include "platform/ui/text_mesh.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/transform.h"
#include "platform/ui/font_library.h"

namespace platform {
namespace {

// Bounds are asked without a camera: the block is measured at this size and
// scaled, with room to spare for the font's uneven growth between sizes.
constexpr int kMeasurePixels = 64;
constexpr float kBoundsMargin = 1.1f;
constexpr int kMaxPixelSize = 512;

}  // namespace

TextMesh::Block TextMesh::Lay(int pixelSize) const {
  Block block;
  const float lineHeight = static_cast<float>(FontLibrary::LineHeight(pixelSize));
  if (lineHeight <= 0.0f) return block;  // no font
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t end = nl == std::string::npos ? text.size() : nl;
    Line line;
    line.run = text.substr(start, end - start);
    line.width = FontLibrary::MeasureWidth(line.run, pixelSize);
    block.width = std::max(block.width, static_cast<float>(line.width));
    block.lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  block.height = lineHeight * static_cast<float>(block.lines.size());
  const int a = static_cast<int>(anchor);
  const float column = static_cast<float>(a % 3) * 0.5f, row = static_cast<float>(a / 3) * 0.5f;
  block.left = -block.width * column;
  block.top = block.height * row;
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    Line& line = block.lines[i];
    line.x = block.left + (block.width - static_cast<float>(line.width)) * column;
    line.top = block.top - lineHeight * static_cast<float>(i);
  }
  return block;
}

Bounds TextMesh::bounds() const {
  const Matrix4x4& m = transform()->localToWorldMatrix();
  const Block block = Lay(kMeasurePixels);
  if (block.lines.empty() || !(emLocal() > 0.0f))
    return Bounds(m.MultiplyPoint(Vector3::zero()), Vector3::zero());
  const float k = emLocal() / static_cast<float>(kMeasurePixels);
  const float mx = block.width * k * (kBoundsMargin - 1.0f) * 0.5f;
  const float my = block.height * k * (kBoundsMargin - 1.0f) * 0.5f;
  const float x0 = block.left * k - mx, x1 = (block.left + block.width) * k + mx;
  const float y1 = block.top * k + my, y0 = (block.top - block.height) * k - my;
  const Bounds local({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0}, {x1 - x0, y1 - y0, 0});
  return local.Transformed(m);
}

void TextMesh::Draw(const CameraView& view, DrawList& out) {
  if (text.empty() || fontSize <= 0 || !(characterSize > 0.0f)) return;
  const Matrix4x4& m = transform()->localToWorldMatrix();
  // Screen pixels per local unit upwards: the size the glyphs are drawn at.
  const float upwards = m.MultiplyVector({0, 1, 0}).magnitude() * view.pixelsPerUnit;
  const float wanted = emLocal() * upwards;
  if (!std::isfinite(wanted) || wanted < 1.0f) return;  // smaller than a pixel
  const int px = std::min(static_cast<int>(std::lround(wanted)), kMaxPixelSize);
  const Block block = Lay(px);
  const float k = emLocal() / static_cast<float>(px);  // local units per glyph pixel

  const Material* mat = sharedMaterial().get();
  const Color32 tint(mat ? color * mat->color : color);
  for (const Line& line : block.lines) {
    std::shared_ptr<Texture2D> run = FontLibrary::Render(line.run, px);
    if (!run) continue;  // an empty line, or no font
    const float tw = static_cast<float>(run->width()), th = static_cast<float>(run->height());
    const float x0 = line.x * k, x1 = (line.x + tw) * k;
    const float y1 = line.top * k, y0 = (line.top - th) * k;
    // Lower left, lower right, upper right, upper left on the target (y down).
    const Vector3 p[4] = {
        view.ToTarget(m.MultiplyPoint({x0, y0, 0})), view.ToTarget(m.MultiplyPoint({x1, y0, 0})),
        view.ToTarget(m.MultiplyPoint({x1, y1, 0})), view.ToTarget(m.MultiplyPoint({x0, y1, 0}))};
    const bool upright = std::fabs(p[1].y - p[0].y) < 1e-3f && std::fabs(p[3].x - p[0].x) < 1e-3f &&
                         p[1].x > p[0].x && p[3].y < p[0].y;
    if (upright) {
      // Copied whole onto whole pixels, which keeps every glyph crisp.
      DrawCommand cmd;
      cmd.texture = run;
      cmd.srcW = run->width();
      cmd.srcH = run->height();
      cmd.dstX = std::round(p[3].x);
      cmd.dstY = std::round(p[3].y);
      cmd.dstW = p[1].x - p[0].x;
      cmd.dstH = p[0].y - p[3].y;
      cmd.tint = tint;
      out.AddPicture(cmd);
      continue;
    }
    // Turned or mirrored in the world: two textured triangles.
    static const int quad[] = {0, 1, 2, 0, 2, 3};
    static const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    DrawVertex* v = out.AddTriangles(run, 4, quad, 6);
    for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, tint, us[i], vs[i]};
  }
}

void TextMesh::DumpFields(nlohmann::json& out) const {
  out["text"] = text;
  out["sortingOrder"] = sortingOrder;
}

}  // namespace platform
