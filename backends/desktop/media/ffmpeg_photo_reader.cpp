// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/media/ffmpeg_photo_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "backends/desktop/files/atomic_file.h"
#include "backends/desktop/media/exif_orientation.h"
#include "backends/desktop/media/jpeg_segments.h"

#include "backends/desktop/media/ffmpeg_handles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace desktop {
namespace {

// swscale's vector code writes whole blocks past the end of a row and of the picture.
constexpr int kScalerAlign = 64;

bool starts_with(const std::vector<uint8_t>& b, std::initializer_list<int> sig, size_t at = 0) {
  if (b.size() < at + sig.size()) return false;
  size_t i = at;
  for (int c : sig)
    if (b[i++] != c) return false;
  return true;
}

// The decoder for the file's signature; none for anything else.
AVCodecID codec_for(const std::vector<uint8_t>& b) {
  if (starts_with(b, {0xFF, 0xD8, 0xFF})) return AV_CODEC_ID_MJPEG;
  if (starts_with(b, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return AV_CODEC_ID_PNG;
  if (starts_with(b, {'R', 'I', 'F', 'F'}) && starts_with(b, {'W', 'E', 'B', 'P'}, 8))
    return AV_CODEC_ID_WEBP;
  return AV_CODEC_ID_NONE;
}

// JPEG decoders report full-range YUV as formats of their own, which swscale wants as the
// plain format with the range given separately.
AVPixelFormat plain_format(AVPixelFormat f, bool& full_range) {
  switch (f) {
    case AV_PIX_FMT_YUVJ420P:
      full_range = true;
      return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
      full_range = true;
      return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
      full_range = true;
      return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
      full_range = true;
      return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
      full_range = true;
      return AV_PIX_FMT_YUV411P;
    default:
      return f;
  }
}

// Where output pixel (x, y), counted from the top-left of the upright picture, is stored in
// the w x h picture as decoded (also from its top-left).
struct Stored {
  int x, y;
};
Stored stored_at(int orientation, int x, int y, int w, int h) {
  switch (orientation) {
    case 2:
      return {w - 1 - x, y};
    case 3:
      return {w - 1 - x, h - 1 - y};
    case 4:
      return {x, h - 1 - y};
    case 5:
      return {y, x};
    case 6:
      return {y, h - 1 - x};
    case 7:
      return {w - 1 - y, h - 1 - x};
    case 8:
      return {w - 1 - y, x};
    default:
      return {x, y};
  }
}

}  // namespace

engine::Result<std::shared_ptr<engine::Texture>> FfmpegPhotoReader::read(
    const std::filesystem::path& file) const {
  const std::string name = file.filename().string();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxPhotoBytes)
    return engine::fail(name + " is too large to be a photo (" + std::to_string(size >> 20) +
                        " MB)");
  const auto bytes = read_file(file);
  if (!bytes) return engine::fail("cannot read " + name);
  const AVCodecID id = codec_for(*bytes);
  if (id == AV_CODEC_ID_NONE) return engine::fail(name + " is not a JPEG, PNG or WebP picture");

  const AVCodec* codec = avcodec_find_decoder(id);
  if (!codec) return engine::fail("no decoder for " + name);
  std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  if (!decoder || !packet || !frame) return engine::fail("out of memory reading " + name);
  decoder->max_pixels = kMaxPhotoPixels;
  decoder->thread_count = 1;
  // A large JPEG is decoded at a half, a quarter or an eighth of its size where that still
  // gives kMaxSide: a 4000 x 3000 photo then decodes a quarter of the pixels.
  if (id == AV_CODEC_ID_MJPEG)
    if (const auto stored = jpeg_frame_size(*bytes)) {
      const int longest = std::max(stored->width, stored->height);
      int lowres = 0;
      while (lowres < std::min(3, int(codec->max_lowres)) && (longest >> (lowres + 1)) >= kMaxSide)
        ++lowres;
      decoder->lowres = lowres;
    }
  if (int e = avcodec_open2(decoder.get(), codec, nullptr); e < 0)
    return engine::fail("cannot decode " + name + ": " + av_message(e));
  if (int e = av_new_packet(packet.get(), static_cast<int>(bytes->size())); e < 0)
    return engine::fail("out of memory reading " + name);
  std::memcpy(packet->data, bytes->data(), bytes->size());
  int e = avcodec_send_packet(decoder.get(), packet.get());
  if (e >= 0) e = avcodec_send_packet(decoder.get(), nullptr);
  if (e >= 0 || e == AVERROR_EOF) e = avcodec_receive_frame(decoder.get(), frame.get());
  if (e < 0) return engine::fail("cannot decode " + name + ": " + av_message(e));
  const int w = frame->width, h = frame->height;
  if (w <= 0 || h <= 0 || int64_t{w} * h > kMaxPhotoPixels)
    return engine::fail(name + " has no picture size fit for a photo");

  // Scaled down (averaging) so that the longer side is at most kMaxSide.
  const double scale = std::min(1.0, double(kMaxSide) / double(std::max(w, h)));
  const int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
  bool full_range = frame->color_range == AVCOL_RANGE_JPEG;
  const AVPixelFormat source = plain_format(static_cast<AVPixelFormat>(frame->format), full_range);
  std::unique_ptr<SwsContext, ScalerFreer> scaler(
      sws_getContext(w, h, source, sw, sh, AV_PIX_FMT_RGBA, SWS_AREA | SWS_ACCURATE_RND, nullptr,
                     nullptr, nullptr));
  if (!scaler) return engine::fail("cannot convert the pixels of " + name);
  if (full_range) {
    const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
    sws_setColorspaceDetails(scaler.get(), coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
  }
  const int stride = (sw * 4 + kScalerAlign - 1) / kScalerAlign * kScalerAlign;
  std::vector<uint8_t> rgba(static_cast<size_t>(stride) * static_cast<size_t>(sh) + kScalerAlign);
  uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {stride, 0, 0, 0};
  sws_scale(scaler.get(), frame->data, frame->linesize, 0, h, planes, strides);

  // Upright, bottom row first as textures are stored, transparent parts over white.
  const int orientation = exif_orientation(*bytes);
  const bool turned = orientation >= 5;
  const int ow = turned ? sh : sw, oh = turned ? sw : sh;
  auto out = std::make_shared<engine::Texture>(ow, oh, engine::PixelFormat::RGB24);
  for (int y = 0; y < oh; ++y) {
    uint8_t* row = out->row(oh - 1 - y);
    for (int x = 0; x < ow; ++x, row += 3) {
      const Stored s = stored_at(orientation, x, y, sw, sh);
      const uint8_t* p = rgba.data() + static_cast<size_t>(s.y) * stride + size_t(s.x) * 4;
      const int a = p[3];
      for (int c = 0; c < 3; ++c) row[c] = static_cast<uint8_t>((p[c] * a + 255 * (255 - a)) / 255);
    }
  }
  return out;
}

}  // namespace desktop
