// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/png_codec.h"

#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

struct CtxDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using CtxPtr = std::unique_ptr<spng_ctx, CtxDeleter>;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// Ancillary chunks (text, colour profiles) are of no use here; keep them from costing memory.
constexpr size_t kMaxChunkBytes = kMaxPngChunkBytes;
constexpr size_t kMaxChunkCacheBytes = 4 << 20;
constexpr size_t kMaxDecodedBytes = size_t{kMaxPngSide} * kMaxPngSide * 4;

Error spng_error(const char* what, int err) {
  return fail(std::string("PNG ") + what + ": " + spng_strerror(err));
}

bool is_lower(char c) {
  return c >= 'a' && c <= 'z';
}
bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

uint32_t be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// The private chunks of a file libspng has read whole (every chunk's length and checksum
// checked). libspng 0.7 counts every unknown chunk but hands back only the first, so they are
// picked from the file's chunk sequence here.
std::vector<PngChunk> private_chunks(std::span<const uint8_t> bytes) {
  std::vector<PngChunk> chunks;
  constexpr size_t kSignature = 8, kFrame = 12;
  for (size_t at = kSignature; at + kFrame <= bytes.size();) {
    const size_t length = be32(bytes.data() + at);
    if (length > bytes.size() - at - kFrame) break;
    PngChunk chunk;
    std::memcpy(chunk.type.data(), bytes.data() + at + 4, 4);
    if (is_private_chunk_type(chunk.type) && length <= kMaxPngChunkBytes) {
      chunk.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
      chunks.push_back(std::move(chunk));
    }
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) break;
    at += kFrame + length;
  }
  return chunks;
}

}  // namespace

bool is_private_chunk_type(const std::array<char, 4>& t) {
  return is_lower(t[0]) && is_lower(t[1]) && is_upper(t[2]) && (is_lower(t[3]) || is_upper(t[3]));
}

Result<void> decode_png(std::span<const uint8_t> bytes, Texture& texture,
                        std::vector<PngChunk>* extra) {
  if (bytes.empty()) return fail("PNG decode: no data");
  CtxPtr ctx(spng_ctx_new(0));
  if (!ctx) return fail("PNG decode: out of memory");
  if (int err = spng_set_image_limits(ctx.get(), kMaxPngSide, kMaxPngSide))
    return spng_error("limits", err);
  if (int err = spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes))
    return spng_error("limits", err);
  if (extra)
    if (int err = spng_set_option(ctx.get(), SPNG_KEEP_UNKNOWN_CHUNKS, 1))
      return spng_error("decode", err);
  if (int err = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()))
    return spng_error("decode", err);

  spng_ihdr ihdr{};
  if (int err = spng_get_ihdr(ctx.get(), &ihdr)) return spng_error("header", err);

  spng_trns trns{};
  const bool keyed = spng_get_trns(ctx.get(), &trns) == 0;
  const bool rgb = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR && !keyed;
  const PixelFormat format = rgb ? PixelFormat::RGB24 : PixelFormat::RGBA32;
  const int fmt = rgb ? SPNG_FMT_RGB8 : SPNG_FMT_RGBA8;

  size_t size = 0;
  if (int err = spng_decoded_image_size(ctx.get(), fmt, &size)) return spng_error("size", err);
  const size_t stride = size_t{ihdr.width} * bytes_per_pixel(format);
  if (size > kMaxDecodedBytes || size != stride * ihdr.height)
    return fail("PNG decode: image too large");

  std::vector<uint8_t> pixels(size);
  if (int err = spng_decode_image(ctx.get(), pixels.data(), size, fmt, SPNG_DECODE_TRNS))
    return spng_error("decode", err);
  // The chunks after the pixel data, and with them the last data chunk's checksum, are only
  // checked when read: a file damaged there would otherwise pass as whole.
  if (int err = spng_decode_chunks(ctx.get())) return spng_error("decode", err);

  std::vector<PngChunk> chunks;
  uint32_t unknown = 0;
  if (extra && spng_get_unknown_chunks(ctx.get(), nullptr, &unknown) == 0 && unknown > 0)
    chunks = private_chunks(bytes);

  // The file's first row is the top of the image, which is the texture's last row.
  const int w = static_cast<int>(ihdr.width), h = static_cast<int>(ihdr.height);
  texture.reinitialize(w, h, format);
  for (int y = 0; y < h; ++y)
    std::memcpy(texture.row(y), pixels.data() + static_cast<size_t>(h - 1 - y) * stride, stride);
  if (extra) *extra = std::move(chunks);
  return {};
}

Result<std::vector<uint8_t>> encode_png(const Texture& texture, std::span<const PngChunk> extra) {
  if (texture.empty()) return fail("PNG encode: empty texture");
  std::vector<spng_unknown_chunk> chunks;
  for (const PngChunk& c : extra) {
    if (!is_private_chunk_type(c.type)) return fail("PNG encode: not a private chunk type");
    if (c.data.size() > kMaxPngChunkBytes) return fail("PNG encode: chunk too large");
    spng_unknown_chunk chunk{};
    std::memcpy(chunk.type, c.type.data(), 4);
    chunk.length = c.data.size();
    // libspng copies nothing here and writes from this pointer; it never writes through it.
    chunk.data = const_cast<uint8_t*>(c.data.data());
    chunk.location = SPNG_AFTER_IHDR;
    chunks.push_back(chunk);
  }
  CtxPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return fail("PNG encode: out of memory");
  if (int err = spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1))
    return spng_error("encode", err);

  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(texture.width());
  ihdr.height = static_cast<uint32_t>(texture.height());
  ihdr.bit_depth = 8;
  ihdr.color_type = texture.format() == PixelFormat::RGBA32 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA
                                                            : SPNG_COLOR_TYPE_TRUECOLOR;
  if (int err = spng_set_ihdr(ctx.get(), &ihdr)) return spng_error("header", err);
  if (!chunks.empty())
    if (int err =
            spng_set_unknown_chunks(ctx.get(), chunks.data(), static_cast<uint32_t>(chunks.size())))
      return spng_error("chunks", err);

  // Rows go out top first, so they are fed one at a time from the texture's last row.
  if (int err = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                                  SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE))
    return spng_error("encode", err);
  const size_t stride = static_cast<size_t>(texture.stride());
  for (int y = texture.height() - 1; y >= 0; --y) {
    int err = spng_encode_row(ctx.get(), texture.row(y), stride);
    if (err != 0 && !(err == SPNG_EOI && y == 0)) return spng_error("encode", err);
  }

  size_t length = 0;
  int err = 0;
  std::unique_ptr<void, FreeDeleter> buffer(spng_get_png_buffer(ctx.get(), &length, &err));
  if (!buffer) return spng_error("encode", err);
  const auto* data = static_cast<const uint8_t*>(buffer.get());
  return std::vector<uint8_t>(data, data + length);
}

}  // namespace engine
